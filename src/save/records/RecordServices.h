#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "core/Port.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The ports (core/Port.h) of the systems outside the save layer that the hero, soldier,
// occupy and domestic managers call: the soldier system, the colony's scene points, the
// form manager's room test, the red points, the domestic-insect form and analytics.
// Each system installs its side when it starts. Until one is installed its calls do
// nothing (a question gets the answer of its body here), so the records work on their
// own and in tests.
namespace Moru {

class SaveSoldierAntDataBase;

// Analytics: one event by its finished name.
class IGameRecord {
public:
    virtual ~IGameRecord() = default;
    virtual void NormalRecord(const std::string& /*eventName*/) {}
};

// A shown soldier entity.
class ISoldierEntity {
public:
    virtual ~ISoldierEntity() = default;
    virtual void StopMove(bool stop) = 0;
    virtual void BornMoveLand(const glm::vec3& target) = 0;
};

// The soldier system: shows a soldier entity for a record; the callback gets the entity
// once it is shown.
class ISoldierSystem {
public:
    using ShownCallback = std::function<void(ISoldierEntity&)>;
    virtual ~ISoldierSystem() = default;
    virtual void CreateShortAnt(ShownCallback /*onShown*/, int /*serialId*/,
                                std::shared_ptr<SaveSoldierAntDataBase> /*record*/, int /*nodeId*/) {}
    virtual void CreateRemoteAnt(ShownCallback /*onShown*/, int /*serialId*/,
                                 std::shared_ptr<SaveSoldierAntDataBase> /*record*/, int /*nodeId*/) {}
};

// Named points of the colony scene. Unanswered: the origin.
class IColonyPoints {
public:
    virtual ~IColonyPoints() = default;
    virtual glm::vec3 AntSoulPoint() const { return glm::vec3(0.f); }
    virtual glm::vec3 GetRemoteSoldierRandomPoint() { return glm::vec3(0.f); }
};

// The form manager's room test. Unanswered: no room has been dug.
class IRoomJumps {
public:
    virtual ~IRoomJumps() = default;
    virtual bool JudgeJumpOfRoom(RoomType /*roomType*/) { return false; }
};

// A red-point node's state.
enum class RedPointState { None = 0, Show = 1, Hide = 2 };

// The red-point badges.
class IRedPoints {
public:
    virtual ~IRedPoints() = default;
    virtual void CheckWar() {}
    // The forest map badge: some locked map meets all its conditions.
    virtual void CheckForestMap() {}
    // The task badges of a task kind; the main screen asks after a claim.
    virtual void CheckTask(TaskType) {}
    // Whether the plant food pays for the next plant upgrades.
    virtual bool CheckPlantFood() { return false; }
    // Binds a badge (with its optional button and count text) to a node.
    virtual void Init(const std::string& /*key*/, const std::string& /*subKey*/,
                      engine::GameObject* /*badge*/, engine::Button* /*button*/ = nullptr,
                      engine::Text* /*countText*/ = nullptr) {}
    // The state of a node. Unanswered: None.
    virtual RedPointState GetState(const std::string& /*key*/, const std::string& /*subKey*/) {
        return RedPointState::None;
    }
    // The special egg badges from the eggs held.
    virtual void CheckSpecialHatch() {}
    // Re-counts the heroes that can rise a star.
    virtual void CheckSpecialAntBtn(int /*kind*/) {}
    // The line-up badges: free places and guard posts that unplaced heroes could fill.
    virtual void CheckSpecialAntArrange() {}
    // The fold menu's badge from the badges folded into it.
    virtual void CheckMainMenu() {}
    // The bag tab badges from the new marks of the items held.
    virtual void CheckBagNewItem() {}
    // The feed badge: heroes whose next ten levels the meat pays for. Unanswered: 0.
    virtual int CheckSpecialFeed() { return 0; }
};

// The open domestic-insect form.
class IDomesticView {
public:
    virtual ~IDomesticView() = default;
    virtual void RefreshInsectInfo() {}
};

// The advert manager: shows an advert of a kind and reports its result on the main
// thread. Unanswered: no advert is ready, the result is failed.
class IAdverts {
public:
    virtual ~IAdverts() = default;
    virtual void ShowAd(AdPlayType /*kind*/, std::function<void(AdResultType)> callBack) {
        if (callBack) callBack(AdResultType::failed);
    }
};

} // namespace Moru
