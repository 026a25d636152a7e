/*
 * Reads a step action's JSON parameters as optional values and handles an action's creation,
 * delayed calls and single completion. Int, Float and Vec3 all parse what Text returns, so 3 and
 * "3" read alike, while Bool looks at the JSON value itself. Create makes an action from the
 * registry by name; After and AfterSeconds then hold it by shared pointer until their timer fires.
 */
#include "meta/guide/GuideBaseAction.h"

#include "core/AsciiText.h"
#include "core/NumberParse.h"
#include "core/TimerTool.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Moru {

GuideJson::GuideJson(const std::string& text, std::string where)
    : m_Doc(nlohmann::json::parse(text, nullptr, false)), m_Where(std::move(where)) {
    if (!m_Doc.is_object()) {
        engine::Log::Error("guide: " + m_Where + " is no JSON object: " + text);
        m_Doc = nlohmann::json();
    }
}

void GuideJson::Bad(const char* key) const {
    engine::Log::Error("guide: " + m_Where + " has no usable \"" + key + "\"");
}

std::optional<std::string> GuideJson::Text(const char* key) const {
    if (!Has(key)) return std::nullopt;
    const auto& v = m_Doc[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return v.dump();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return std::nullopt;
}

std::optional<int> GuideJson::Int(const char* key) const {
    // 2.7 fails the integer parse and comes back as 2 through the float, -2.7 as -2.
    auto text = Text(key);
    int out = 0;
    if (text && TryParseInt(Ascii::Trim(*text), out)) return out;
    // A float written where an integer is read: its whole part.
    float f = 0.f;
    if (text && TryParseFloat(Ascii::Trim(*text), f)) return int(f);
    return std::nullopt;
}

std::optional<float> GuideJson::Float(const char* key) const {
    auto text = Text(key);
    float out = 0.f;
    if (text && TryParseFloat(Ascii::Trim(*text), out)) return out;
    return std::nullopt;
}

std::optional<bool> GuideJson::Bool(const char* key) const {
    if (!Has(key)) return std::nullopt;
    const auto& v = m_Doc[key];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    bool out = false;
    if (v.is_string() && TryParseBool(v.get<std::string>(), out)) return out;
    return std::nullopt;
}

std::optional<glm::vec3> GuideJson::Vec3(const char* key) const {
    auto text = Text(key);
    if (!text) return std::nullopt;
    const auto parts = Ascii::Split(*text, "|", false);
    if (parts.size() < 3) return std::nullopt;
    glm::vec3 v{0.f};
    for (int i = 0; i < 3; ++i)
        if (!TryParseFloat(Ascii::Trim(parts[size_t(i)]), v[i])) return std::nullopt;
    return v;
}

void GuideBaseAction::ActionFinish() {
    if (m_Finished) return;
    // Set before the callback runs, so a callback that reaches ActionFinish again returns at once.
    m_Finished = true;
    // Calls a copy, so the callback may replace or clear the member while it runs.
    if (auto cb = callBack) cb("1");
}

void GuideBaseAction::After(float frames, std::function<void()> f) {
    // With a last frame of 0.02 s, 1.5 frames become a 0.03 s timer.
    AfterSeconds(frames * engine::Time::dt, std::move(f));
}

void GuideBaseAction::AfterSeconds(float seconds, std::function<void()> f) {
    // Needs an action already owned by a shared_ptr, as Create returns it; not usable from a
    // constructor.
    auto self = shared_from_this();
    TimerTool::OpenOnce(seconds, [self, f = std::move(f)] { f(); });
}

engine::Registry<GuideBaseAction>& GuideBaseAction::Registry() {
    static engine::Registry<GuideBaseAction> registry;
    return registry;
}

std::shared_ptr<GuideBaseAction> GuideBaseAction::Create(const std::string& className) {
    std::unique_ptr<GuideBaseAction> made = Registry().TryCreate(className);
    return std::shared_ptr<GuideBaseAction>(std::move(made));
}

} // namespace Moru
