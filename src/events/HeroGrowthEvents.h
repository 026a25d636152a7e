#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "core/GameEnums.h"
#include "framework/Asset.h"
#include "framework/EventPool.h"

// The game events of hero hatching and growth (raised with FireEvent, events/FireEvent.h).
// Clear keeps the payload: a pooled event holds its last values until the next Create.
namespace Moru {

class SaveSpecialAntInfo;

// Heroes were hatched: one record for a single draw, ten for a ten draw, in slot order.
// The records are the drawn (unsaved) ones.
class SpecialAntHatchEventArgs : public framework::EventArgsT<SpecialAntHatchEventArgs> {
public:
    bool isTenDraw = false;
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> infoLst;

    static SpecialAntHatchEventArgs* Create(std::vector<std::shared_ptr<SaveSpecialAntInfo>> infos,
                                            bool isTenDraw) {
        auto* e = Acquire();
        e->infoLst = std::move(infos);
        e->isTenDraw = isTenDraw;
        return e;
    }
    void Clear() override {}
};

// A hero gained levels by feeding: count levels, lv the level reached.
class SpecialAntFeedEventArgs : public framework::EventArgsT<SpecialAntFeedEventArgs> {
public:
    std::shared_ptr<SaveSpecialAntInfo> info;
    int count = 0;
    int lv = 0;

    static SpecialAntFeedEventArgs* Create(std::shared_ptr<SaveSpecialAntInfo> info, int count, int lv) {
        auto* e = Acquire();
        e->info = std::move(info);
        e->count = count;
        e->lv = lv;
        return e;
    }
    void Clear() override {}
};

// The fight line-up changed: isFightArrange true for the fight line-up (no sender fires
// false), count the line-up's size record or, from the in-battle panel, its counter.
class SpecialAntArrangeEventArgs : public framework::EventArgsT<SpecialAntArrangeEventArgs> {
public:
    bool isFightArrange = false;
    int count = 0;

    static SpecialAntArrangeEventArgs* Create(bool isFightArrange, int count) {
        auto* e = Acquire();
        e->isFightArrange = isFightArrange;
        e->count = count;
        return e;
    }
    void Clear() override {}
};

// A hero rose a star by cards: heroId is its table id.
class SpecialAntStarUpEventArgs : public framework::EventArgsT<SpecialAntStarUpEventArgs> {
public:
    int heroId = 0;

    static SpecialAntStarUpEventArgs* Create(int heroId, const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->heroId = heroId;
        return e;
    }
    void Clear() override {}
};

// A hero broke through: starUpgradeCount its breakthrough count after it.
class SpecialAntDevelopEventArgs : public framework::EventArgsT<SpecialAntDevelopEventArgs> {
public:
    int starUpgradeCount = 0;
    QualityType qualityType = QualityType::None;

    static SpecialAntDevelopEventArgs* Create(int developCount, QualityType qualityType,
                                              const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->starUpgradeCount = developCount;
        e->qualityType = qualityType;
        return e;
    }
    void Clear() override {}
};

} // namespace Moru
