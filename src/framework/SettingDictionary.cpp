/*
 * Converts setting texts to bool, int and float and back, and looks them up by name. A typed
 * getter finds the text, hands it to the matching parser, and falls back on the caller's default
 * when the name is missing or the parser returns nothing; only the second case is logged. Replaced
 * texts are released through the shared pointers and the text room, so a holder elsewhere keeps
 * its text intact.
 */
#include "framework/SettingDictionary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <strings.h>
#include <utility>

#include "engine/Log.h"

namespace framework {
namespace {
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    // The cast matters: std::isspace is undefined for negative values, which a plain char holding
    // a non-ASCII byte can be.
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}
void LogBad(const std::string& name, const std::string& text, const char* kind) {
    engine::Log::Error("Setting '" + name + "' holds '" + text + "', which is not a " + kind +
                       "; the default is used");
}
} // namespace

std::vector<std::string> SettingDictionary::Names() const {
    std::vector<std::string> out;
    out.reserve(m_Entries.size());
    for (auto& [k, v] : m_Entries)
        out.push_back(k);
    return out;
}

// The pointer is borrowed from the entry's shared text, so replacing or removing the entry can
// leave it dangling.
const std::string* SettingDictionary::Find(const std::string& name) const {
    auto it = m_Entries.find(name);
    return it == m_Entries.end() ? nullptr : it->second.get();
}

void SettingDictionary::SwapText(const std::string& name, std::string& value) {
    // A new name makes an empty entry first, so old is then null and the reset below does nothing.
    // Taking room must come after that reset, or the replaced text would still be held here.
    engine::SharedText old = std::exchange(m_Entries[name], m_Room.Share(std::move(value)));
    old.reset(); // its room comes back now unless a write still holds it
    value = m_Room.Take();
}

bool SettingDictionary::SameEntries(const SettingDictionary& other) const {
    // The four-iterator form also returns false when the sizes differ. Texts are compared by
    // content, so two dictionaries with separate copies of a text still match.
    return std::equal(
        m_Entries.begin(), m_Entries.end(), other.m_Entries.begin(), other.m_Entries.end(),
        [](const auto& a, const auto& b) { return a.first == b.first && *a.second == *b.second; });
}

std::string SettingDictionary::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // to_chars ignores the locale and writes no terminating zero, so the string is built up to
    // r.ptr; 0.1f gives "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::optional<bool> SettingDictionary::ParseBool(const std::string& text) {
    std::string t = Trim(text);
    if (strcasecmp(t.c_str(), "true") == 0) return true;
    if (strcasecmp(t.c_str(), "false") == 0) return false;
    return std::nullopt;
}

std::optional<int> SettingDictionary::ParseInt(const std::string& text) {
    std::string t = Trim(text);
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars does not accept a leading plus, so "+5" is parsed from the 5.
    if (b != e && *b == '+') ++b;
    int v = 0;
    auto r = std::from_chars(b, e, v);
    // Requiring r.ptr to reach the end refuses partial numbers: "12px" stops at the p.
    // "2147483648" does not fit an int and sets r.ec, so it is refused too.
    if (r.ec != std::errc() || r.ptr != e || b == e) return std::nullopt;
    return v;
}

std::optional<float> SettingDictionary::ParseFloat(const std::string& text) {
    std::string t = Trim(text);
    // These three spellings are the ones FormatFloat writes, matched here with exact letter case.
    if (t == "NaN") return std::nanf("");
    if (t == "Infinity") return INFINITY;
    if (t == "-Infinity") return -INFINITY;
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    float v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || b == e) return std::nullopt;
    return v;
}

bool SettingDictionary::GetBool(const std::string& name, bool defaultValue) const {
    const std::string* s = Find(name);
    if (!s) return defaultValue;
    if (auto v = ParseBool(*s)) return *v;
    LogBad(name, *s, "bool");
    return defaultValue;
}

int SettingDictionary::GetInt(const std::string& name, int defaultValue) const {
    const std::string* s = Find(name);
    if (!s) return defaultValue;
    if (auto v = ParseInt(*s)) return *v;
    LogBad(name, *s, "32-bit integer");
    return defaultValue;
}

float SettingDictionary::GetFloat(const std::string& name, float defaultValue) const {
    const std::string* s = Find(name);
    if (!s) return defaultValue;
    if (auto v = ParseFloat(*s)) return *v;
    LogBad(name, *s, "float");
    return defaultValue;
}

std::string SettingDictionary::GetString(const std::string& name, const std::string& defaultValue) const {
    const std::string* s = Find(name);
    return s ? *s : defaultValue;
}

} // namespace framework
