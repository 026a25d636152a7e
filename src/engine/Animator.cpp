/*
 * Loads animator controllers from JSON and runs the state machine of each enabled animator.
 * FromJson turns names into checked indices, so evaluation can index the tables directly. Load
 * hands out one controller per path, so an event added through one animator reaches the others
 * that share it. Setters and Play only store their request; the frame hook calls Evaluate, which
 * enters a state, advances its clip, takes at most one transition and last sends out the collected
 * events. The values of an animator must stay parallel to the parameter table of its controller.
 */
#include "engine/Animator.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NestedScratch.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"

namespace engine {
namespace detail {
namespace {

struct AnimatorWorld {
    LiveList<Animator> animators; // in the order they were enabled
    // Keyed by asset path; a null entry stands for a controller that failed to load.
    std::map<std::string, std::shared_ptr<AnimatorController>> loaded;
};

// Empty before InstallAnimation and again after the shutdown hook, so code that may run outside
// that span tests it first.
std::unique_ptr<AnimatorWorld>& AnimState() {
    static std::unique_ptr<AnimatorWorld> w;
    return w;
}

// The two members are inverses: ids gives the position of a name in names. Entries are only ever
// added, so an id stays valid once given out.
struct ParamNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
ParamNames& Names() {
    static ParamNames n;
    return n;
}
const std::string& ParamName(int id) {
    static const std::string unknown = "?";
    auto& n = Names();
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[id] : unknown;
}

} // namespace

void InstallAnimation(Runtime& runtime) {
    AnimState() = std::make_unique<AnimatorWorld>();
    runtime.AddHook(
        Phase::Animation,
        [] {
            // Animators stand still at time scale 0.
            if (!(Time::dt > 0.f)) return;
            AnimState()->animators.ForEach([](Animator* a) {
                if (a->IsEnabledCalled()) a->Evaluate(Time::dt);
            });
        },
        0, "animators");
    // Frees the list and the cached controllers with the runtime. An animator destroyed later
    // finds no world and passes a null list when leaving.
    runtime.AddShutdownHook([] { AnimState().reset(); });
}

} // namespace detail

using detail::AnimState;

// ---------------------------------------------------------------- controller

namespace {

AnimParamType ParseType(const std::string& s) {
    if (s == "int") return AnimParamType::Int;
    if (s == "float") return AnimParamType::Float;
    if (s == "bool") return AnimParamType::Bool;
    if (s == "trigger") return AnimParamType::Trigger;
    throw std::runtime_error("unknown parameter type '" + s + "'");
}

// An explicit JSON null counts as absent and gives the default. A value that cannot be converted,
// such as text where a number is wanted, throws, and FromJson reports it.
template <class T> T Get(const nlohmann::json& j, const char* key, T def) {
    if (!j.contains(key) || j[key].is_null()) return def;
    return j[key].get<T>();
}

} // namespace

// Reads the sections in the order they depend on each other: states name clips, and transitions
// name states and parameters. Bad input throws a std::runtime_error, so a caller never gets a
// half-built controller.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc) {
    auto c = std::make_shared<AnimatorController>();
    try {
        if (!doc.is_object()) throw std::runtime_error("a controller is a JSON object");
        // Read before the other sections so that their error messages can carry the controller's
        // name.
        c->m_Name = Get<std::string>(doc, "name", "");
        for (auto& p : doc.value("parameters", nlohmann::json::array())) {
            Param param;
            param.name = p.at("name").get<std::string>();
            param.id = Animator::ParamId(param.name);
            param.type = ParseType(p.at("type").get<std::string>());
            switch (param.type) {
            case AnimParamType::Int:
                param.i = Get<int>(p, "default", 0);
                break;
            case AnimParamType::Float:
                param.f = Get<float>(p, "default", 0.f);
                break;
            case AnimParamType::Bool:
                param.b = Get<bool>(p, "default", false);
                break;
            case AnimParamType::Trigger:
                break;
            }
            // FindParam returns the first match, so a second parameter of the same name could
            // never be reached.
            if (c->FindParam(param.id) >= 0)
                throw std::runtime_error("parameter '" + param.name + "' declared twice");
            c->m_Params.push_back(param);
        }
        for (auto& j : doc.value("clips", nlohmann::json::array())) {
            AnimClipData clip;
            clip.name = j.at("name").get<std::string>();
            clip.length = Get<float>(j, "length", 0.f);
            clip.loop = Get<bool>(j, "loop", false);
            // Events need not be in time order in the document, because InsertEvent sorts them in.
            for (auto& e : j.value("events", nlohmann::json::array()))
                detail::InsertEvent(clip.events,
                                    {Get<float>(e, "time", 0.f), e.at("function").get<std::string>(),
                                     Get<std::string>(e, "text", "")});
            c->m_Clips.push_back(std::move(clip));
        }
        auto states = doc.value("states", nlohmann::json::array());
        for (auto& j : states) {
            State s;
            s.name = j.at("name").get<std::string>();
            // Checked before the state is added, otherwise it would find itself.
            if (c->FindState(s.name) >= 0) throw std::runtime_error("state '" + s.name + "' declared twice");
            std::string clip = Get<std::string>(j, "clip", "");
            if (!clip.empty()) {
                // The search ends at the first clip of that name, the same one FindClip and
                // AddEvent pick.
                for (size_t i = 0; i < c->m_Clips.size() && s.clip < 0; ++i)
                    if (c->m_Clips[i].name == clip) s.clip = static_cast<int>(i);
                if (s.clip < 0)
                    throw std::runtime_error("state '" + s.name + "' names unknown clip '" + clip + "'");
            }
            s.speed = Get<float>(j, "speed", 1.f);
            // The state's own setting overrides the clip's, so one clip can loop in one state and
            // play once in another. Evaluate goes by the state's value.
            s.loop = Get<bool>(j, "loop", s.clip >= 0 && c->m_Clips[s.clip].loop);
            c->m_States.push_back(s);
        }
        auto stateIndex = [&](const std::string& name, const std::string& where) {
            int i = c->FindState(name);
            if (i < 0) throw std::runtime_error(where + " names unknown state '" + name + "'");
            return i;
        };
        // A second pass, because a state may name a next state that is declared after it: "attack"
        // can come before the "idle" it leads to.
        for (size_t i = 0; i < states.size(); ++i) {
            std::string next = Get<std::string>(states[i], "next", "");
            if (!next.empty()) c->m_States[i].next = stateIndex(next, "state '" + c->m_States[i].name + "'");
        }
        if (c->m_States.empty()) throw std::runtime_error("a controller needs at least one state");
        std::string def = Get<std::string>(doc, "defaultState", "");
        // Index 0 is valid here because an empty state list was rejected just above.
        c->m_Default = def.empty() ? 0 : stateIndex(def, "defaultState");
        for (auto& j : doc.value("transitions", nlohmann::json::array())) {
            Transition t;
            std::string from = j.at("from").get<std::string>();
            // The word "any" is reserved and stored as -1, which Evaluate reads as a transition
            // open to every state.
            t.from = from == "any" ? -1 : stateIndex(from, "a transition");
            t.to = stateIndex(j.at("to").get<std::string>(), "a transition");
            t.interrupts = Get<bool>(j, "interrupts", true);
            for (auto& cj : j.value("conditions", nlohmann::json::array())) {
                Condition cond;
                std::string pname = cj.at("param").get<std::string>();
                cond.param = c->FindParam(Animator::ParamId(pname));
                if (cond.param < 0)
                    throw std::runtime_error("a condition names unknown parameter '" + pname + "'");
                // The parameter's type decides which condition forms are allowed, so a mistake
                // shows up on loading and not during play.
                const Param& p = c->m_Params[cond.param];
                std::string op = Get<std::string>(cj, "op", "");
                switch (p.type) {
                case AnimParamType::Trigger:
                    if (!op.empty()) throw std::runtime_error("trigger '" + pname + "' takes no operator");
                    cond.op = Condition::Op::If;
                    break;
                case AnimParamType::Bool:
                    if (!op.empty()) throw std::runtime_error("bool '" + pname + "' takes no operator");
                    // Leaving out the value means true; an explicit false makes the condition hold
                    // while the parameter is off.
                    cond.op = Get<bool>(cj, "value", true) ? Condition::Op::If : Condition::Op::IfNot;
                    break;
                case AnimParamType::Int:
                    if (op == "equals")
                        cond.op = Condition::Op::Equals;
                    else if (op == "notEqual")
                        cond.op = Condition::Op::NotEqual;
                    else if (op == "greater")
                        cond.op = Condition::Op::Greater;
                    else if (op == "less")
                        cond.op = Condition::Op::Less;
                    else
                        throw std::runtime_error("int '" + pname +
                                                 "' needs op equals, notEqual, greater or less");
                    // Held as a float and cast back when compared, which is exact for whole
                    // numbers up to 16777216 in size.
                    cond.value = static_cast<float>(cj.at("value").get<int>());
                    break;
                case AnimParamType::Float:
                    throw std::runtime_error("float '" + pname + "' cannot be a transition condition");
                }
                t.conditions.push_back(cond);
            }
            c->m_Transitions.push_back(std::move(t));
        }
    } catch (const nlohmann::json::exception& e) {
        // JSON exceptions do not derive from std::runtime_error, so they need a handler of their
        // own to get the same prefix.
        throw std::runtime_error("animator controller '" + c->m_Name + "': " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("animator controller '" + c->m_Name + "': " + e.what());
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& assetPath) {
    auto& w = AnimState();
    // Without an installed world loading still works, but nothing is cached and each call reads
    // the file again.
    if (w) {
        auto it = w->loaded.find(assetPath);
        if (it != w->loaded.end()) return it->second;
    }
    std::shared_ptr<AnimatorController> c;
    std::string file = App::ContentDir() + "/" + assetPath;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("animator controller not found: " + assetPath);
    } else {
        try {
            c = FromJson(nlohmann::json::parse(in));
        } catch (const std::exception& e) {
            Log::Error("animator controller " + assetPath + ": " + e.what());
        }
    }
    // Failures are remembered too, so a missing asset is reported once.
    if (w) w->loaded[assetPath] = c;
    return c;
}

// Turns an id shared by the whole program into an index in this controller: id 12 may sit at index
// 2. The index also addresses an animator's values.
int AnimatorController::FindParam(int id) const {
    for (size_t i = 0; i < m_Params.size(); ++i)
        if (m_Params[i].id == id) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].name == name) return static_cast<int>(i);
    return -1;
}
const AnimClipData* AnimatorController::FindClip(const std::string& name) const {
    for (auto& c : m_Clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool AnimatorController::AddEvent(const std::string& clipName, const std::string& function, float time,
                                  const std::string& text) {
    for (auto& c : m_Clips) {
        if (c.name != clipName) continue;
        // Repeated calls add repeated events, and each one fires; HasEvent lets a caller check
        // first.
        detail::InsertEvent(c.events, {time, function, text});
        return true;
    }
    WarnOnce("clip:" + clipName, "animator controller '" + m_Name + "' has no clip '" + clipName + "'");
    return false;
}

bool AnimatorController::HasEvent(const std::string& clipName, const std::string& function,
                                  float time) const {
    const AnimClipData* c = FindClip(clipName);
    if (!c) return false;
    // Times are compared exactly, so the caller must pass the very value the event was added with.
    for (auto& e : c->events)
        if (e.function == function && e.time == time) return true;
    return false;
}

void AnimatorController::ClearAllEvents() {
    for (auto& c : m_Clips)
        c.events.clear();
}

void AnimatorController::WarnOnce(const std::string& key, const std::string& message) {
    // The insertion succeeds only the first time a key is seen. The set belongs to the controller,
    // so animators that share it also share the single warning.
    if (m_Warned.insert(key).second) Log::Warn(message);
}

// ---------------------------------------------------------------- animator

int Animator::ParamId(const std::string& name) {
    auto& n = detail::Names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    // Taken before the name is appended, so the id equals the index the name is about to get; the
    // first name gets 0.
    int id = static_cast<int>(n.names.size());
    n.ids.emplace(name, id);
    n.names.push_back(name);
    return id;
}

// The copy shares the controller and takes the parameter values, but not the current or pending
// state, the clip time or the list membership.
Animator::Animator(const Animator& o)
    : ComponentT<Animator>(o), speed(o.speed), m_Controller(o.m_Controller), m_Values(o.m_Values) {}

Animator::~Animator() {
    m_InList.Leave(AnimState() ? &AnimState()->animators : nullptr, this);
}

// A null controller is allowed and leaves the animator idle. State -1 makes the next Evaluate
// enter the default state, and the values are rebuilt last because they follow the new
// controller's parameters.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_State = -1;
    m_PendingState = -1;
    m_Time = 0.f;
    ResetValues();
}

// Builds one value per parameter in table order, so a single index serves both tables.
void Animator::ResetValues() {
    m_Values.clear();
    if (!m_Controller) return;
    for (auto& p : m_Controller->params())
        m_Values.push_back({p.f, p.i, p.b});
}

void Animator::OnEnabled() {
    m_InList.Join(AnimState() ? &AnimState()->animators : nullptr, this);
}

void Animator::OnDisabled() {
    m_InList.Leave(AnimState() ? &AnimState()->animators : nullptr, this);
}

void Animator::ReadFields(const FieldReader& f) {
    speed = f.Float("speed", speed);
    std::string path = f.String("controller");
    // An empty path keeps the present controller, while a path that fails to load replaces it with
    // null.
    if (!path.empty()) SetController(AnimatorController::Load(path));
}

// Checks existence and type for the accessors and returns the value index, or -1, on which setters
// do nothing and getters return false or 0.
int Animator::Slot(int id, AnimParamType type, const char* op) const {
    if (!m_Controller) return -1;
    int i = m_Controller->FindParam(id);
    const std::string& name = detail::ParamName(id);
    if (i < 0) {
        m_Controller->WarnOnce("param:" + name, "animator controller '" + m_Controller->name() +
                                                    "' has no parameter '" + name + "'");
        return -1;
    }
    if (m_Controller->params()[i].type != type) {
        // The operation is part of the key, so a wrong SetBool and a wrong GetBool on one
        // parameter are each reported once.
        m_Controller->WarnOnce(std::string("type:") + op + ":" + name,
                               std::string(op) + " on parameter '" + name +
                                   "' of another type in controller '" + m_Controller->name() + "'");
        return -1;
    }
    return i < static_cast<int>(m_Values.size()) ? i : -1;
}

void Animator::SetTrigger(int id) {
    // The trigger stays set over later frames until a transition that tests it is taken or
    // ResetTrigger clears it.
    if (int i = Slot(id, AnimParamType::Trigger, "SetTrigger"); i >= 0) m_Values[i].b = true;
}
void Animator::ResetTrigger(int id) {
    if (int i = Slot(id, AnimParamType::Trigger, "ResetTrigger"); i >= 0) m_Values[i].b = false;
}
bool Animator::GetTrigger(int id) const {
    int i = Slot(id, AnimParamType::Trigger, "GetTrigger");
    return i >= 0 && m_Values[i].b;
}
void Animator::SetInteger(int id, int v) {
    if (int i = Slot(id, AnimParamType::Int, "SetInteger"); i >= 0) m_Values[i].i = v;
}
int Animator::GetInteger(int id) const {
    int i = Slot(id, AnimParamType::Int, "GetInteger");
    return i >= 0 ? m_Values[i].i : 0;
}
void Animator::SetBool(int id, bool v) {
    if (int i = Slot(id, AnimParamType::Bool, "SetBool"); i >= 0) m_Values[i].b = v;
}
bool Animator::GetBool(int id) const {
    int i = Slot(id, AnimParamType::Bool, "GetBool");
    return i >= 0 && m_Values[i].b;
}
void Animator::SetFloat(int id, float v) {
    if (int i = Slot(id, AnimParamType::Float, "SetFloat"); i >= 0) m_Values[i].f = v;
}
float Animator::GetFloat(int id) const {
    int i = Slot(id, AnimParamType::Float, "GetFloat");
    return i >= 0 ? m_Values[i].f : 0.f;
}

void Animator::Play(const std::string& stateName) {
    if (!m_Controller) return;
    int s = m_Controller->FindState(stateName);
    if (s < 0) {
        m_Controller->WarnOnce("state:" + stateName, "animator controller '" + m_Controller->name() +
                                                         "' has no state '" + stateName + "'");
        return;
    }
    // Only noted here and entered by the next Evaluate, so a second call before then replaces the
    // first. At time scale 0 the request waits, since the frame hook skips evaluation.
    m_PendingState = s;
}

std::string Animator::CurrentStateName() const {
    if (!m_Controller) return {};
    // Before the first evaluation no state has been entered, so the default state's name stands
    // in.
    int s = m_State >= 0 ? m_State : m_Controller->defaultState();
    return m_Controller->states()[s].name;
}

std::vector<Animator::ClipInfo> Animator::clips() const {
    std::vector<ClipInfo> out;
    if (m_Controller)
        for (auto& c : m_Controller->clips())
            out.push_back({c.name, c.length});
    return out;
}

bool Animator::AddEvent(const std::string& clipName, const std::string& function, float time,
                        const std::string& text) {
    return m_Controller && m_Controller->AddEvent(clipName, function, time, text);
}

void Animator::ClearAllEvents() {
    if (m_Controller) m_Controller->ClearAllEvents();
}

void Animator::Rebind() {
    if (!m_Controller) return;
    // Values are matched by parameter name, the state by its name.
    std::map<int, Value> kept;
    // m_Values is aligned with the parameter table it was built for, which is the
    // controller's current one; rebuild so tables and values stay the same length.
    const auto& params = m_Controller->params();
    for (size_t i = 0; i < params.size() && i < m_Values.size(); ++i)
        kept[params[i].id] = m_Values[i];
    m_Values.clear();
    for (auto& p : params) {
        auto it = kept.find(p.id);
        m_Values.push_back(it != kept.end() ? it->second : Value{p.f, p.i, p.b});
    }
    // An index past the table becomes -1, which sends the next Evaluate to the default state
    // instead of reading out of range.
    if (m_State >= static_cast<int>(m_Controller->states().size())) m_State = -1;
}

// Restarts the clock even when the state is already current. The clip is returned so that the
// caller can collect its opening events; a state without one gives null.
const AnimClipData* Animator::Enter(int state) {
    m_State = state;
    m_Time = 0.f;
    const auto& st = m_Controller->states()[state];
    return st.clip < 0 ? nullptr : &m_Controller->clips()[st.clip];
}

// All conditions must hold, so a transition with none is always ready. The stored parameter index
// is used on the values unchecked, which relies on both tables having the same length.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (auto& c : t.conditions) {
        const Value& v = m_Values[c.param];
        bool ok = false;
        switch (c.op) {
        case AnimatorController::Condition::Op::If:
            ok = v.b;
            break;
        case AnimatorController::Condition::Op::IfNot:
            ok = !v.b;
            break;
        case AnimatorController::Condition::Op::Equals:
            ok = v.i == static_cast<int>(c.value);
            break;
        case AnimatorController::Condition::Op::NotEqual:
            ok = v.i != static_cast<int>(c.value);
            break;
        case AnimatorController::Condition::Op::Greater:
            ok = v.i > static_cast<int>(c.value);
            break;
        case AnimatorController::Condition::Op::Less:
            ok = v.i < static_cast<int>(c.value);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// False for looping states and states without a clip, so a transition that may not interrupt is
// never held back there. With length 0.5 it is true at 0.3 and false at 0.5, where AdvanceClip
// stops the clock. Needs a state to have been entered.
bool Animator::InMiddleOfClip() const {
    const auto& st = m_Controller->states()[m_State];
    return st.clip >= 0 && !st.loop && m_Time < m_Controller->clips()[st.clip].length;
}

namespace {
// The events one evaluation fires, copied (handlers may change the controller's clips),
// into storage kept between frames. A handler that evaluates an animator gets a list
// of its own.
class FiredEvents {
public:
    void push_back(const AnimEvent& e) {
        auto& buf = m_Buf.Get();
        // Only the first m_Count elements belong to this evaluation; those behind them are
        // leftovers whose storage is reused.
        if (m_Count < buf.size())
            buf[m_Count] = e; // keeps the strings' storage
        else
            buf.push_back(e);
        ++m_Count;
    }
    bool empty() const { return m_Count == 0; }
    const AnimEvent* begin() const { return m_Buf.Get().data(); }
    const AnimEvent* end() const { return begin() + m_Count; }

private:
    NestedScratch<std::vector<AnimEvent>> m_Buf;
    size_t m_Count = 0;
};
} // namespace

// Works in a fixed order: enter a requested or default state, advance, choose a transition, then
// send events. Handlers run last, so they see the animator after its state change.
void Animator::Evaluate(float dt) {
    if (!m_Controller) return;
    AnimatorController& c = *m_Controller;
    FiredEvents out;
    // Opening events are collected here because the advance below runs with fresh off and fires
    // only events later than the current time. Without this an event at 0 would be missed on
    // entry.
    auto enter = [&](int state) {
        if (const AnimClipData* clip = Enter(state))
            for (const AnimEvent& e : clip->events)
                if (e.time <= 0.f) out.push_back(e);
    };
    if (m_PendingState >= 0) {
        int s = m_PendingState;
        // Cleared before entering, so a request is served once. It wins over the default state,
        // and naming the current state restarts it.
        m_PendingState = -1;
        enter(s);
    } else if (m_State < 0) {
        enter(c.defaultState());
    }

    const auto& st = c.states()[m_State];
    if (st.clip >= 0) {
        const AnimClipData& clip = c.clips()[st.clip];
        bool fresh = false;
        // The step is the product of frame time, animator speed and state speed: 0.02 s at speeds
        // 1.5 and 2 advances 0.06 s. AdvanceClip treats a negative step as 0, so clips do not run
        // backwards.
        detail::AdvanceClip(clip.events, clip.length, st.loop, m_Time, dt * speed * st.speed, fresh,
                            [&](const AnimEvent& e) { out.push_back(e); });
    }

    const AnimatorController::Transition* taken = nullptr;
    // The first pass tries transitions from any state, the second those from the current state, so
    // the former win whatever their place in the list. Within a pass the first that qualifies is
    // taken.
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (auto& t : c.transitions()) {
            bool any = t.from < 0;
            // A transition from any state into the current one is skipped, otherwise it would
            // restart the state each frame while its conditions hold.
            if (pass == 0 ? !any || t.to == m_State : t.from != m_State) continue;
            if (!t.interrupts && InMiddleOfClip()) continue;
            if (!ConditionsHold(t)) continue;
            taken = &t;
            break;
        }
    }
    if (taken) {
        // Only the triggers tested by the taken transition are used up; others stay set for a
        // later frame.
        for (auto& cond : taken->conditions)
            if (c.params()[cond.param].type == AnimParamType::Trigger) m_Values[cond.param].b = false;
        // The new state stays at time 0 until the next evaluation, but its opening events go out
        // now, after those of the old clip.
        enter(taken->to);
    } else if (!st.loop && st.next >= 0 && !InMiddleOfClip()) {
        // Without a transition, a state that does not loop moves on once its clip has ended. One
        // without a clip does so in its first evaluation.
        enter(st.next);
    }

    if (out.empty()) return;
    // A handler may destroy this animator, so the token is held separately and tested before any
    // member is touched. A handler may also replace the controller, so the loop uses only the
    // copied events and not the references taken above.
    const std::shared_ptr<Life> self = LifeToken();
    for (const AnimEvent& e : out) {
        // A handler may have switched the animator or its object off.
        if (!self->alive || !IsActiveAndEnabled()) return;
        // Components get the function name and text and decide for themselves whether to act, as
        // AnimationEventTool does by comparing names.
        gameObject()->EachEnabledComponent([&](Component& comp) {
            comp.OnAnimationEvent(e.function, e.text);
            return true;
        });
    }
}

} // namespace engine
