/*
 * Keeps the hero postings of the current world and brings the guard buffs along with them. The
 * postings live in the world's own record, which Init binds at construction and again on each
 * rebirth. SetGuardHeroInfo changes buff and posting together, and GetCanGuardHeros uses the
 * post's buff type and the other postings to find who may still be posted.
 */
#include "save/records/SaveGuardMgr.h"

#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {

SaveGuardMgr::SaveGuardMgr() {
    Init();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}

void SaveGuardMgr::Init() {
    const auto& world = SaveWorldMgr::Instance().SaveData();
    // Shares ownership of the world's record. Without a new binding after a rebirth, postings
    // would keep going into the record bound before.
    guardDataDic = std::shared_ptr<GuardDic>(world, &world->guardDataDic);
}

BuffType SaveGuardMgr::GetBuffTypeByGuardPos(GuardPosType guardPosType) {
    // Indexed by the post's number, with a filler at 0. Posts 1 to 3 give Meat, 4 gives Plant, and
    // 5 to 9 the five mines; for example, post 6 gives Mine2_Ice.
    static constexpr BuffType byPost[] = {
        BuffType::None,           BuffType::Meat,          BuffType::Meat,      BuffType::Meat,
        BuffType::Plant,          BuffType::Mine1_Fire,    BuffType::Mine2_Ice, BuffType::Mine3_Poison,
        BuffType::Mine4_Electric, BuffType::Mine5_Physical};
    const int v = static_cast<int>(guardPosType);
    return v >= 1 && v <= 9 ? byPost[v] : BuffType::None;
}

std::shared_ptr<SaveSpecialAntInfo> SaveGuardMgr::GetGuardHeroInfo(GuardPosType guardPosType) const {
    const int* heroId = guardDataDic->TryGet(guardPosType);
    if (!heroId || *heroId == 0) return nullptr;
    return SaveSpecialAntMgr::Instance().GetSpecialAntById(*heroId);
}

void SaveGuardMgr::SetGuardHeroInfo(GuardPosType guardPosType, int heroId) {
    if (heroId != 0)
        SaveBuffMgr::Instance().AddGuardBuff(guardPosType, heroId);
    else
        SaveBuffMgr::Instance().RemoveGuardBuff(guardPosType);
    // Taking a hero off stores 0 and keeps the entry, which is why the readers here test for 0 as
    // well as for a missing entry.
    guardDataDic->insert_or_assign(guardPosType, heroId);
    FireEvent<OfflineNumChangeEventArgs>(this); // guards change the offline gain
}

std::vector<int> SaveGuardMgr::GetAreadyGuardHeroInfo(GuardPosType exceptPos) const {
    std::vector<int> out;
    for (const auto& [pos, heroId] : *guardDataDic)
        if (pos != exceptPos && heroId != 0) out.push_back(heroId);
    return out;
}

std::vector<std::shared_ptr<SaveSpecialAntInfo>>
SaveGuardMgr::GetCanGuardHeros(GuardPosType guardPosType) const {
    auto candidates = SaveSpecialAntMgr::Instance().GetGuradByType(GetBuffTypeByGuardPos(guardPosType));
    // The hero already on this post is left out of the removal, so it can remain among the
    // candidates.
    for (int heroId : GetAreadyGuardHeroInfo(guardPosType)) {
        // The comparison uses i before it is decremented, so the unsigned index stops at 0 and an
        // empty list is never entered.
        for (size_t i = candidates.size(); i-- > 0;) {
            if (candidates[i]->Id == heroId) {
                candidates.erase(candidates.begin() + long(i));
                break;
            }
        }
    }
    return candidates;
}

void SaveGuardMgr::SendSaveToServer() {
    CloudRecordSink::Write("GuardPosType", "GuardPosType",
                           NetJsonHelper::ToJson(*guardDataDic, JsonSettingsCustom::Settings));
}

} // namespace Moru
