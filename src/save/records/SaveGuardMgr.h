#pragma once
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/archive/OrderedDict.h"
#include "save/records/SaveSpecialAntData.h"

namespace Moru {

// The hero posted on each guard post of the current world (0 once taken off), and the
// guard buffs that keep step with the postings.
class SaveGuardMgr : public Singleton<SaveGuardMgr> {
public:
    using GuardDic = OrderedDict<GuardPosType, int>;
    std::shared_ptr<GuardDic> guardDataDic;

    // None for a post without an entry or with no hero on it.
    std::shared_ptr<SaveSpecialAntInfo> GetGuardHeroInfo(GuardPosType guardPosType) const;
    // Posts the hero (0 takes the post's hero off) and adjusts the post's buff.
    void SetGuardHeroInfo(GuardPosType guardPosType, int heroId);
    // The heroes on every other post, in dictionary order.
    std::vector<int> GetAreadyGuardHeroInfo(GuardPosType exceptPos) const;
    // The heroes with a guard skill for the post's buff that stand on no other post.
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> GetCanGuardHeros(GuardPosType guardPosType) const;
    void SendSaveToServer();
    void Init();

    // The buff a hero on the post gives (the fixed table of the guard posts).
    static BuffType GetBuffTypeByGuardPos(GuardPosType guardPosType);

private:
    friend class Singleton<SaveGuardMgr>;
    SaveGuardMgr();
    EventSubscription m_OnReborn;
};

} // namespace Moru
