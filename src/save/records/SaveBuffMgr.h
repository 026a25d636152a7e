#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "save/records/SaveBuffData.h"

namespace Moru {

// The colony's running bonuses, one record each in the player's buff list: timed
// buffs counted down once a second, permanent buffs (garrisons), plant buffs and the
// buffs of heroes on guard posts. Additions are summed in hundredths for the formulas.
class SaveBuffMgr : public Singleton<SaveBuffMgr> {
public:
    using BuffList = std::vector<std::shared_ptr<SaveBuffData>>;

    // The list of the tree the archive held when the manager was made.
    BuffList& BuffLst() { return *buffLst; }

    // A timed buff: a running buff of the type (the first one) is extended and takes
    // the new strength, unless canRepeat asks for a buff of its own.
    void AddBuff(BuffType buffType, int CD, const std::string& buffData, bool canRepeat);
    // A permanent buff; its id, to remove it later.
    int AddBuff(BuffType buffType, const std::string& buffData);
    // A permanent buff of one plant; its id.
    int AddBuff(int plantId, const std::string& buffData, bool canRepeat);
    // The buffs of the hero on a post, from the hero's first guard skill; the post's
    // old buffs go first. Announces nothing.
    void AddGuardBuff(GuardPosType guardPosType, int heroId);
    void RemoveGuardBuff(GuardPosType guardPosType);

    std::shared_ptr<SaveBuffData> CreateBuff(BuffType buffType);
    std::shared_ptr<SaveBuffData> CreateBuff(int plantId);
    std::shared_ptr<SaveBuffData> GetBuff(BuffType buffType) const;
    std::shared_ptr<SaveBuffData> GetBuff(BuffType buffType, int plantId) const;
    BuffList GetAllBuffByType(BuffType buffType) const;

    // Sum of the strengths of a type, as a fraction (100 gives 1.0).
    float GetBuffAddition(BuffType buffType) const;
    float GetGuardBuffAddition(GuardPosType guardPosType) const;
    float GetGuardBuffAddition(GuardPosType guardPosType, int plantId) const;

    void RemoveBuff(int id);
    void RemoveAllBuff();
    // One second of countdown; a timed buff whose seconds fall below 1 ends.
    void BuffUpdate();
    // The colony's per-second routine: BuffUpdate once per second of scaled game time
    // (so nothing runs down at time scale 0), for as long as the owner's object is
    // active. The colony scene starts it at its delayed start.
    engine::RoutineHandle StartBuffCountdown(engine::Component* owner);
    // Announces every stored buff again, so listeners re-apply their effects.
    void Init();
    void SendSaveToServer();

private:
    friend class Singleton<SaveBuffMgr>;
    SaveBuffMgr();
    // Keeps the list alive with the tree it belongs to.
    std::shared_ptr<BuffList> buffLst;
};

} // namespace Moru
