#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AnimClip.h"
#include "engine/Component.h"
#include "engine/RuntimeList.h"

namespace engine {

class Runtime;

struct AnimClipData {
    std::string name;
    float length = 0.f;
    bool loop = false;
    std::vector<AnimEvent> events;
};

enum class AnimParamType { Int, Float, Bool, Trigger };

// An animation controller asset, shared by every animator that uses it. Document:
//   {"name": "...",
//    "parameters": [{"name": "IsIdle", "type": "bool"|"int"|"float"|"trigger", "default": v}],
//    "clips": [{"name": "Attack", "length": 1.2, "loop": false,
//               "events": [{"time": 0.5, "function": "CallBack_Event_1", "text": ""}]}],
//    "states": [{"name": "Attack", "clip": "Attack", "speed": 1, "loop": false, "next": "Idle"}],
//    "defaultState": "Idle",
//    "transitions": [{"from": "Idle" | "any", "to": "Attack", "interrupts": true,
//                     "conditions": [{"param": "IsTgAttack"},
//                                    {"param": "IsIdle", "value": true},
//                                    {"param": "AnimCondition", "op": "equals"|"notEqual"|"greater"|"less",
//                                     "value": 8}]}]}
// A state's "loop" defaults to its clip's; "next" is entered when a clip that does not
// loop ends. A transition with "interrupts": false waits until the current state is not
// in the middle of a clip that does not loop. A transition from any state never
// re-enters the state already playing.
class AnimatorController {
public:
    struct Param {
        std::string name;
        int id = 0;
        AnimParamType type = AnimParamType::Float;
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        enum class Op { If, IfNot, Equals, NotEqual, Greater, Less };
        int param = -1; // index into params
        Op op = Op::If;
        float value = 0.f;
    };
    struct State {
        std::string name;
        int clip = -1;
        float speed = 1.f;
        bool loop = false;
        int next = -1;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = -1;
        bool interrupts = true;
        std::vector<Condition> conditions;
    };

    // Throws std::runtime_error naming what is wrong.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc);
    // Loads a controller file under the content folder, once per run: every animator
    // naming the same asset shares it. Missing or bad files are logged and give null.
    static std::shared_ptr<AnimatorController> Load(const std::string& assetPath);

    const std::string& name() const { return m_Name; }
    const std::vector<Param>& params() const { return m_Params; }
    const std::vector<AnimClipData>& clips() const { return m_Clips; }
    const std::vector<State>& states() const { return m_States; }
    const std::vector<Transition>& transitions() const { return m_Transitions; }
    int defaultState() const { return m_Default; }
    int FindParam(int id) const;
    int FindState(const std::string& name) const;
    const AnimClipData* FindClip(const std::string& name) const;

    // Adds an event to the first clip of that name (no duplicate check: callers test
    // HasEvent first when they must not pile events up). False when there is no such clip.
    bool AddEvent(const std::string& clipName, const std::string& function, float time,
                  const std::string& text);
    bool HasEvent(const std::string& clipName, const std::string& function, float time) const;
    // Removes every event from every clip.
    void ClearAllEvents();

    // Logs a problem once per controller and key.
    void WarnOnce(const std::string& key, const std::string& message);

private:
    std::string m_Name;
    std::vector<Param> m_Params;
    std::vector<AnimClipData> m_Clips;
    std::vector<State> m_States;
    std::vector<Transition> m_Transitions;
    int m_Default = -1;
    std::set<std::string> m_Warned;
};

// Plays a controller. Evaluated in the animation phase while enabled on an active
// object (not at all at time scale 0): time advances by dt x speed x state speed and
// crossed clip events fire; then one transition is tested (any-state ones first, then
// the current state's) and taken, consuming the triggers it tested; entering a state
// starts it at time 0 and fires its events at 0; a clip that does not loop and has no
// transition enters its "next" state when it ends, or holds its last frame.
// Events are delivered, after the whole evaluation, to OnAnimationEvent of the enabled
// components of the animator's object; parameters changed by handlers count from the
// next evaluation. Play(state) takes effect at the next evaluation.
// Rebind() keeps parameter values, the current state and its time: it only re-reads
// the controller's parameter and state tables (values and state kept by name).
// A copy (Clone) shares the controller, keeps parameter values and starts in the
// default state.
class Animator : public ComponentT<Animator> {
public:
    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;

    float speed = 1.f;

    // Stable for the whole run, shared by every controller.
    static int ParamId(const std::string& name);

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& controller() const { return m_Controller; }

    void SetTrigger(const std::string& name) { SetTrigger(ParamId(name)); }
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(ParamId(name)); }
    void ResetTrigger(int id);
    bool GetTrigger(int id) const; // still set, not yet consumed
    void SetInteger(const std::string& name, int v) { SetInteger(ParamId(name), v); }
    void SetInteger(int id, int v);
    int GetInteger(const std::string& name) const { return GetInteger(ParamId(name)); }
    int GetInteger(int id) const;
    void SetBool(const std::string& name, bool v) { SetBool(ParamId(name), v); }
    void SetBool(int id, bool v);
    bool GetBool(const std::string& name) const { return GetBool(ParamId(name)); }
    bool GetBool(int id) const;
    void SetFloat(const std::string& name, float v) { SetFloat(ParamId(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(const std::string& name) const { return GetFloat(ParamId(name)); }
    float GetFloat(int id) const;

    void Play(const std::string& stateName);
    std::string CurrentStateName() const;
    float StateTime() const { return m_Time; }

    struct ClipInfo {
        std::string name;
        float length;
    };
    std::vector<ClipInfo> clips() const;
    // Run-time events go to the shared controller: every instance sees them.
    bool AddEvent(const std::string& clipName, const std::string& function, float time,
                  const std::string& text);
    void ClearAllEvents();
    void Rebind();

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

    void Evaluate(float dt); // one animation-phase step (called by the engine)

private:
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    int Slot(int id, AnimParamType type, const char* op) const;
    void ResetValues();
    // Enters a state at time 0; its clip's events at 0 are the caller's to fire.
    const AnimClipData* Enter(int state);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    bool InMiddleOfClip() const;

    std::shared_ptr<AnimatorController> m_Controller;
    std::vector<Value> m_Values; // one per controller parameter
    int m_State = -1;
    int m_PendingState = -1;
    float m_Time = 0.f;
    ListMembership<Animator> m_InList;
};

namespace detail {
void InstallAnimation(Runtime& runtime);
}

} // namespace engine
