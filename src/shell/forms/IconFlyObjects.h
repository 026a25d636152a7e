#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {
class Image;
}

namespace Moru {

// One icon of a flight: its sprite and start screen point (z is ignored); the start
// scale is kept for the callers, the flight does not read it.
struct IconData {
    std::string iconPath;
    glm::vec3 iconStartScreenPos{0.f};
    glm::vec3 iconStartScale{1.f};
};

// One flight: the icons, the start point of a plain curve flight, the end screen point
// and the duration.
struct IconFlyData {
    glm::vec3 startPos{0.f};
    std::vector<IconData> iconDataLst;
    glm::vec3 endScreenPos{0.f};
    float duration = 1.f;

    IconFlyData() = default;
    IconFlyData(const glm::vec3& start, const glm::vec3& end, float duration_)
        : startPos(start), endScreenPos(end), duration(duration_) {}
    IconFlyData(std::vector<IconData> icons, const glm::vec3& end, float duration_)
        : iconDataLst(std::move(icons)), endScreenPos(end), duration(duration_) {}
    // A path of points flies only to its last one.
    IconFlyData(const std::vector<glm::vec3>& points, const glm::vec3& end, float duration_)
        : endScreenPos(end), duration(duration_) {
        (void)points;
    }
};

// A fly object: shown, played, and when its time is over it calls back once.
class IconFlyBase : public engine::ComponentT<IconFlyBase> {
public:
    virtual void Init(const std::map<std::string, std::any>& params, std::function<void()> playOverCallBack);
    virtual void Play(float time, std::function<void()> playCallBack);
    virtual void Show();
    virtual void Hide();

protected:
    void RunPlayOver();
    std::function<void()> m_PlayOverCallBack;
    std::function<void()> m_PlayCallBack;
    engine::RoutineHandle m_Routine;
};

// Icons on curved paths: each first drifts away from the target and sideways, then
// accelerates into it and lands with a small scale pop; the icons leave 0.05 s apart.
// The paths advance on fixed steps, so they do not depend on the frame rate.
class IconCurveFlyBase : public engine::ComponentT<IconCurveFlyBase, IconFlyBase> {
public:
    static constexpr float AnimTime = 1.f;
    static constexpr float Interval = 0.05f;

    using IconFlyBase::Init;
    void Play(float time, std::function<void()> playCallBack) override;
    virtual void Init(const IconFlyData& flyData, std::function<void()> playOverCallBack);
    virtual engine::Routine IconFlyEff();

    std::vector<engine::Ref<engine::Image>> allIcons;
    glm::vec3 m_startPos{0.f};
    glm::vec3 m_endPos{0.f};
    IconFlyData m_IconFlyData;

    // The position of a curve at time tau (0..t) from start to end, with the side speed
    // factor r and the forward factor k; the tests read paths through it.
    static glm::vec3 CurveAt(const glm::vec3& start, const glm::vec3& end, float t, float r, float k,
                             float tau);

protected:
    void CollectIcons();
    // Launches count icons from start to end, then waits out the flight.
    engine::Routine Launch(size_t count, glm::vec3 start, glm::vec3 end);
    engine::Routine Curve(engine::Ref<engine::Image> icon, glm::vec3 start, glm::vec3 end, float t);
};

// The fly object of every fly asset: its icons start from screen points on the canvas.
class IconFlyDebris : public engine::ComponentT<IconFlyDebris, IconCurveFlyBase> {
public:
    using IconCurveFlyBase::Init;
    void Init(const IconFlyData& flyData, std::function<void()> playOverCallBack) override;
    engine::Routine IconFlyEff() override;

private:
    glm::vec3 ToCanvas(const glm::vec3& screen) const;
};

// A flyer of its own for a scene object: its images fly in world space from one point to
// another, the play callback when the first lands.
class IconFlyCtrl : public engine::ComponentT<IconFlyCtrl> {
public:
    std::vector<engine::Ref<engine::Image>> allIcons;
    glm::vec3 m_startPos{0.f};
    glm::vec3 m_endPos{0.f};
    std::function<void()> m_PlayCallBack;
    engine::Ref<engine::Transform> meatIconPos, foodIconPos, diamondIconPos;

    void ShowEffect(const glm::vec3& startPos, const glm::vec3& endPos, const std::string& iconName);

private:
    engine::Routine Launch();
    engine::Routine Curve(engine::Ref<engine::Image> icon, glm::vec3 start, glm::vec3 end, float t);
};

} // namespace Moru
