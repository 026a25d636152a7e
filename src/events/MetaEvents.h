#pragma once
#include <memory>
#include <string>

#include "core/GameEnums.h"
#include "framework/EventPool.h"
#include "tables/TableEnums.h"

// The events of the tasks and the shop that the main screen hears or raises.
namespace Moru {

class UserTaskInfo;
namespace Rows {
class DRSignInAward;
}

// A task reached its goal.
class TaskCompleteArgs : public framework::EventArgsT<TaskCompleteArgs> {
public:
    std::shared_ptr<UserTaskInfo> taskInfo;
    int childrenTaskTypeId = 0;
    static TaskCompleteArgs* Create(std::shared_ptr<UserTaskInfo> taskInfo, int childrenTaskTypeId) {
        auto* e = Acquire();
        e->taskInfo = std::move(taskInfo);
        e->childrenTaskTypeId = childrenTaskTypeId;
        return e;
    }
    void Clear() override { taskInfo.reset(); }
};

// The main screen's tracker was redrawn for a task; the guide listens.
class MainTaskRefreshEventAgrs : public framework::EventArgsT<MainTaskRefreshEventAgrs> {
public:
    int taskId = 0;
    int childrenTaskTypeId = 0;
    TaskState state = TaskState::None;
    static MainTaskRefreshEventAgrs* Create(int taskId, int childrenTaskTypeId, TaskState state) {
        auto* e = Acquire();
        e->taskId = taskId;
        e->childrenTaskTypeId = childrenTaskTypeId;
        e->state = state;
        return e;
    }
};

// A gift pack was bought.
class BuyGiftEventArgs : public framework::EventArgsT<BuyGiftEventArgs> {
public:
    int giftId = 0;
    static BuyGiftEventArgs* Create(int giftId) {
        auto* e = Acquire();
        e->giftId = giftId;
        return e;
    }
};

// Items were used from the bag through the use picker: the item, its group, the count.
class UseItemEventArgs : public framework::EventArgsT<UseItemEventArgs> {
public:
    int itemId = 0;
    ItemGroupType groupType = ItemGroupType::None;
    int num = 0;

    static UseItemEventArgs* Create(int itemId, ItemGroupType groupType, int num) {
        auto* e = Acquire();
        e->itemId = itemId;
        e->groupType = groupType;
        e->num = num;
        return e;
    }
};

// A special offer was bought: the store's special panel rebuilds itself.
class StoreItemUpdateArgs : public framework::EventArgsT<StoreItemUpdateArgs> {
public:
    static StoreItemUpdateArgs* Create() { return Acquire(); }
};

// The open store switches to the panel of that number (kept as its text).
class StorePanelSwitchEventArgs : public framework::EventArgsT<StorePanelSwitchEventArgs> {
public:
    std::string index;
    static StorePanelSwitchEventArgs* Create(int panel) {
        auto* e = Acquire();
        e->index = std::to_string(panel);
        return e;
    }
    void Clear() override { index.clear(); }
};

// An item was bought (in the shop or the buy form).
class BuyItemEventArgs : public framework::EventArgsT<BuyItemEventArgs> {
public:
    int itemId = 0;
    int count = 0;
    int price = 0;
    int itemType = 0;

    static BuyItemEventArgs* Create(int itemId, int count, int price, int itemType) {
        auto* e = Acquire();
        e->itemId = itemId;
        e->count = count;
        e->price = price;
        e->itemType = itemType;
        return e;
    }
};

// A rewarded advert paid its reward.
class AdRewardEventArgs : public framework::EventArgsT<AdRewardEventArgs> {
public:
    static AdRewardEventArgs* Create() { return Acquire(); }
};

// A real-money purchase went through: its product id (for a product number, its name)
// and the price the buyer passed.
class RechargeEventArgs : public framework::EventArgsT<RechargeEventArgs> {
public:
    std::string payId;
    float money = 0.f;
    static RechargeEventArgs* Create(std::string payId, float money) {
        auto* e = Acquire();
        e->payId = std::move(payId);
        e->money = money;
        return e;
    }
    void Clear() override {
        payId.clear();
        money = 0.f;
    }
};

// A free egg was taken from the egg popup; eggId is the egg's bag item.
class GetFreeEggEventArgs : public framework::EventArgsT<GetFreeEggEventArgs> {
public:
    int eggId = 0;
    static GetFreeEggEventArgs* Create(int eggId) {
        auto* e = Acquire();
        e->eggId = eggId;
        return e;
    }
    void Clear() override {}
};

// The blind box run changed: 9999 after a re-deal, the daily clear or a chosen big
// reward (the form redraws everything), 9998 after a dug cell, 0 after a claimed dig task.
class BlindBoxEventArgs : public framework::EventArgsT<BlindBoxEventArgs> {
public:
    static constexpr int Redraw = 9999;
    static constexpr int Dug = 9998;
    static constexpr int TaskClaimed = 0;
    int actionId = 0;
    static BlindBoxEventArgs* Create(int actionId) {
        auto* e = Acquire();
        e->actionId = actionId;
        return e;
    }
};

// Declared for the diamonds and the ant treasure; nothing sends or hears them yet.
class DiamondChangeEventArgs : public framework::EventArgsT<DiamondChangeEventArgs> {
public:
    static DiamondChangeEventArgs* Create() { return Acquire(); }
};
class ReceiveAntTreasureEventArgs : public framework::EventArgsT<ReceiveAntTreasureEventArgs> {
public:
    static ReceiveAntTreasureEventArgs* Create() { return Acquire(); }
};

// A day of the sign-in calendar was tapped: its 1-based number and its award row.
class SignInClickEventArgs : public framework::EventArgsT<SignInClickEventArgs> {
public:
    int dayNum = 0;
    const Rows::DRSignInAward* awardData = nullptr;
    static SignInClickEventArgs* Create(int dayNum, const Rows::DRSignInAward* awardData) {
        auto* e = Acquire();
        e->dayNum = dayNum;
        e->awardData = awardData;
        return e;
    }
};

} // namespace Moru
