#pragma once
#include <string>
#include <vector>

#include "framework/EventPool.h"

// The personal boss event's ranking records and the event that would carry them. No
// ranking source exists yet, so nothing fires it.
namespace Moru {

// One ranked player.
struct BossRankInfo {
    int UserId = 0;
    std::string UserName;
    int UserIconId = 0;
    int UserIconFrameId = 0;
    // Total damage in the stored big-number form ("value_power").
    std::string HarmRecord;
    int RankNum = 0;
    std::string ATK;
};

// The ranking's network side; today it only names the reward bracket record.
struct PvpNetSendSystem {
    // One rank bracket of boss rewards; the award lists run parallel, joined by "|"
    // (type 1 an item row, 2 an award row). MaxValue -1: the bracket has no last rank.
    struct RewardInfo {
        int Id = 0;
        std::string AwardType;
        std::string AwardId;
        std::string AwardNum;
        int MinValue = 0;
        int MaxValue = 0;
    };
};

class BossBattleEventArgs : public framework::EventArgsT<BossBattleEventArgs> {
public:
    // The player's own rank record.
    static constexpr int OwnRankAction = 18203;

    int actionId = 0;
    BossRankInfo bossRankInfo;
    std::vector<BossRankInfo> bossRankInfos;
    std::vector<PvpNetSendSystem::RewardInfo> rewardList;

    static BossBattleEventArgs* Create() { return Acquire(); }
    static BossBattleEventArgs* Create(int actionId) {
        auto* e = Acquire();
        e->actionId = actionId;
        return e;
    }
    static BossBattleEventArgs* Create(int actionId, const BossRankInfo& info) {
        auto* e = Create(actionId);
        e->bossRankInfo = info;
        return e;
    }
    static BossBattleEventArgs* Create(int actionId, const std::vector<BossRankInfo>& infos) {
        auto* e = Create(actionId);
        e->bossRankInfos = infos;
        return e;
    }
    static BossBattleEventArgs* Create(int actionId,
                                       const std::vector<PvpNetSendSystem::RewardInfo>& rewards) {
        auto* e = Create(actionId);
        e->rewardList = rewards;
        return e;
    }
};

} // namespace Moru
