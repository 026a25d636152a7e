#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/ObjectPool.h"
#include "shell/forms/IconFlyObjects.h"

namespace engine {
class Canvas;
}

namespace Moru {

// Where the main screen's counters are, for the hall's and the offline flights: the main
// form answers with the world position of its counter of a hall food (the origin for a
// food without one).
class IHallFoodCounters {
public:
    virtual ~IHallFoodCounters() = default;
    virtual glm::vec3 GetButtonPos(HallFoodType type) const = 0;
};

// The pooled wrapper of one fly object; its target is the fly object's component.
class IconFlyObject : public framework::ObjectBase {
public:
    static std::unique_ptr<IconFlyObject> Create(IconCurveFlyBase* target);
    IconCurveFlyBase* Fly() const { return m_Fly.Get(); }
    void Release(bool isShutdown) override;
    bool IsGone() const override { return !m_Fly.IsAlive(); }
    bool GoneOnlyWithEngineObjects() const override { return true; }

private:
    engine::Ref<IconCurveFlyBase> m_Fly;
};

// The service that flies bursts of reward icons to the counters that receive them. A
// flight is a pooled fly object (a template of icon images) loaded by asset name and
// placed on the service's canvas "IconInstances".
class IconFlyCompoment : public engine::ComponentT<IconFlyCompoment> {
public:
    static constexpr float FlyTime = 1.f;
    static constexpr int PoolCapacity = 2;

    engine::Canvas* UICanvas() const { return m_Canvas.Get(); }

    // Flies the icons from the first icon's start point to the end screen point.
    void ShowFlyDebris(const std::string& assetName, const std::vector<IconData>& icons,
                       const glm::vec3& endPos, bool overrideSroting);
    // flyCount icons of one sprite, each start scattered within radiu of the start point.
    void ShowConmon(const std::string& assetName, const std::string& iconName, int flyCount, float startX,
                    float startY, float endX, float endY, float radiu, bool overrideSroting);
    // One flight of a plain curve object from start to end, the object at the canvas origin.
    void ShowConmon(const std::string& assetName, const glm::vec3& startPos, const glm::vec3& endPos,
                    float duration);
    // The hall's collect stream: at most 10 icons of the pile's kind from the world point
    // on screen, scattered within 50 pixels, to the main screen's counter of that kind.
    void FlyHallColloct(int count, const glm::vec3& startPos, HallFoodType hallFoodType);
    // The same from the screen centre; the crystals end 350 pixels left of their counter.
    void FlyOfflineColloct(int count, HallFoodType hallFoodType);
    void FlyPlantFood() {}
    void FlyMeatFood() {}

    // The pool of fly objects of one asset, made when missing.
    framework::ObjectPoolOf<IconFlyObject>* GetPool(const std::string& assetName, int capacity);
    // Hides the fly object and hands it back to its asset's pool.
    void Hide(const std::string& assetName, IconFlyBase* fly);

    // The flights started so far, newest last (asset name and icon count).
    struct Flight {
        std::string assetName;
        size_t iconCount = 0;
        glm::vec3 endPos{0.f};
    };
    const std::vector<Flight>& Flights() const { return m_Flights; }

    void OnStart() override;

private:
    engine::GameObject* CanvasObject();
    glm::vec3 CounterScreenPos(HallFoodType type) const;
    void Fly(const std::string& assetName, const IconFlyData& data, bool overrideSorting);
    void Launch(const std::string& assetName, IconCurveFlyBase* fly, const IconFlyData& data,
                bool overrideSorting);
    engine::Ref<engine::Canvas> m_Canvas;
    std::vector<Flight> m_Flights;
};

} // namespace Moru
