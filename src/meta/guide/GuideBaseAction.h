#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "core/EnumInfo.h"
#include "engine/Ref.h"
#include "engine/Registry.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace Moru {

// A step action's parameter object, read without throwing: a cell that is no JSON object,
// or a key that is missing or of the wrong form, is logged with the step and the column
// and answers none.
class GuideJson {
public:
    // where: the step and column, for the log ("GuideConfig 10001 ActionParam 0").
    GuideJson(const std::string& text, std::string where);
    bool Ok() const { return m_Doc.is_object(); }
    bool Has(const char* key) const { return Ok() && m_Doc.contains(key); }
    // A JSON string, or a number's text.
    std::optional<std::string> Text(const char* key) const;
    std::optional<int> Int(const char* key) const;
    std::optional<float> Float(const char* key) const;
    std::optional<bool> Bool(const char* key) const;
    // "x|y|z".
    std::optional<glm::vec3> Vec3(const char* key) const;
    // An enumeration value by its name (or its number).
    template <class E> std::optional<E> Enum(const char* key) const {
        auto text = Text(key);
        if (!text) return std::nullopt;
        if (auto v = EnumFromName<E>(*text)) return v;
        if (auto n = Int(key)) return static_cast<E>(*n);
        Bad(key);
        return std::nullopt;
    }
    const std::string& Where() const { return m_Where; }
    // Logs a key that the action needs and did not get.
    void Bad(const char* key) const;

private:
    nlohmann::json m_Doc;
    std::string m_Where;
};

// What a step hands its action: element 0 the parameter text; element 1 the guide form's
// full-screen image (the fade actions) or its world highlight area (the world clicks).
struct GuideParam {
    std::string text;
    std::string where; // the step and column, for the log
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> area;
    // The step paid its rewards before a restart: a paying action only completes.
    bool paidBefore = false;
};

// One step action. It owns itself through what it sets up (timers, listeners,
// subscriptions hold it), completes once, and never inside its own ActionStart but for
// WaitOccupyLoadAction's early case.
class GuideBaseAction : public std::enable_shared_from_this<GuideBaseAction> {
public:
    using CallBack = std::function<void(const std::string&)>;
    virtual ~GuideBaseAction() = default;

    CallBack callBack;

    virtual void ActionStart(CallBack callBack, const GuideParam& guideParam) = 0;
    // An action that waits for an event keeps itself alive until it comes; the guide form
    // cancels what still waits when it closes, which lets the action go.
    virtual void Cancel() {}
    virtual void ActionFinish();
    // Whether the action pays the player at its start (items, awards): such a step is
    // noted in the guide's save once it ran.
    virtual bool PaysRewards() const { return false; }
    // Whether the action places the colony's camera: the tutorial has then taken the
    // camera from its opening pose, and later starts take the player's own.
    virtual bool PlacesCamera() const { return false; }

    // The number of frames every deferred completion waits.
    static constexpr float kDeferFrames = 1.5f;
    // Calls f after frames times the last frame's duration (one-shot timer), keeping the
    // action alive until then.
    void After(float frames, std::function<void()> f);
    void AfterSeconds(float seconds, std::function<void()> f);
    // Completes after 1.5 frames.
    void FinishLater() {
        After(kDeferFrames, [this] { ActionFinish(); });
    }
    bool Finished() const { return m_Finished; }

    // The step action classes by name, filled by RegisterGuideActions. Closed: only the
    // registered names make an action.
    static engine::Registry<GuideBaseAction>& Registry();
    static std::shared_ptr<GuideBaseAction> Create(const std::string& className);

protected:
    bool m_Finished = false;
};

// Registers every step action class under its bare class name.
void RegisterGuideActions();

} // namespace Moru
