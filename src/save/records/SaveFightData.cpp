/*
 * Resets crown boss kills and puts each unlocked nest, dead or not, on a fresh random cooldown;
 * null and locked nests keep their state.
 */
#include "save/records/SaveFightData.h"

#include "engine/Rng.h"

namespace Moru {

void SaveMonsterData::RebornSet() {
    crownBossFightSuccessCount = 0;
    for (auto& [pos, nest] : nestMonsterDic) {
        if (!nest || !nest->isUnLock) continue;
        nest->isCD = true;
        nest->isDie = false;
        nest->CD = float(engine::Rng::Int(10, 30));
    }
}

} // namespace Moru
