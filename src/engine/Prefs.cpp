/*
 * Keeps typed preferences in memory and stores them as one JSON file with separate sections for
 * ints, floats and strings. A PrefsStore reads its file once, when constructed; setters change
 * only memory and mark it dirty, and Save() rewrites the whole file. The static Prefs calls go
 * through Store(), which opens a store on first use and replaces it when the data folder changes.
 * A file with unreadable content is moved aside or, failing that, saving is blocked.
 */
#include "engine/Prefs.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int kVersion = 1;

// JSON has no NaN or infinities; they are kept as text.
json FloatToJson(float v) {
    // The JSON library would write NaN as null, which FloatFromJson refuses, and one refused value
    // rejects the whole file.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}
bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if (s == "NaN")
            out = std::nanf("");
        else if (s == "Infinity")
            out = INFINITY;
        else if (s == "-Infinity")
            out = -INFINITY;
        else
            return false;
        return true;
    }
    return false;
}

} // namespace

PrefsStore::PrefsStore(std::string path) : m_Path(std::move(path)) {
    Load();
}

void PrefsStore::Load() {
    std::error_code ec;
    // No file yet is a normal start: the store stays empty and may save.
    if (!fs::exists(m_Path, ec)) return;
    if (fs::exists(m_Path + ".tmp", ec)) Log::Warn("prefs: ignoring a stale temporary file beside " + m_Path);

    std::string problem;
    // Filled apart from m_Values, so a problem found halfway leaves the store empty rather than
    // half loaded.
    std::map<std::string, Value> values;
    std::ifstream in(m_Path, std::ios::binary);
    if (!in) {
        problem = "cannot open";
    } else {
        std::stringstream buffer;
        buffer << in.rdbuf();
        // With false as the last argument, bad JSON yields a discarded value instead of an
        // exception.
        json doc = json::parse(buffer.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            problem = "not a preferences document";
        } else if (!doc.contains("version") || !doc["version"].is_number_integer() ||
                   doc["version"].get<int>() > kVersion) {
            problem = "unknown version";
        } else {
            // A missing section is fine and gives null; one of the wrong type rejects the file.
            auto section = [&](const char* name) -> const json* {
                auto it = doc.find(name);
                if (it == doc.end()) return nullptr;
                if (!it->is_object()) problem = std::string("section ") + name + " is not an object";
                return it->is_object() ? &*it : nullptr;
            };
            // A bad entry does not stop the loops, so problem names the last one found. A key
            // present in two sections takes its value from the later one.
            if (auto* ints = section("ints"))
                for (auto& [k, v] : ints->items()) {
                    if (!v.is_number_integer())
                        problem = "int " + k + " is not an integer";
                    else
                        values[k] = v.get<int>();
                }
            if (auto* floats = section("floats"))
                for (auto& [k, v] : floats->items()) {
                    float f;
                    if (!FloatFromJson(v, f))
                        problem = "float " + k + " is not a number";
                    else
                        values[k] = f;
                }
            if (auto* strings = section("strings"))
                for (auto& [k, v] : strings->items()) {
                    if (!v.is_string())
                        problem = "string " + k + " is not text";
                    else
                        values[k] = v.get<std::string>();
                }
        }
    }
    // Closed before MoveAside, since some platforms refuse to rename an open file.
    in.close();
    if (problem.empty()) {
        m_Values = std::move(values);
        return;
    }
    // Keep the unreadable file for inspection instead of overwriting it on the next save.
    std::string aside = file::MoveAside(m_Path);
    if (aside.empty()) {
        // From here on Save() refuses, so the data on disk is not replaced by an empty store.
        m_Blocked = true;
        Log::Error("prefs: " + m_Path + " is unreadable (" + problem +
                   ") and could not be set aside; it will not be overwritten");
    } else {
        Log::Error("prefs: " + m_Path + " is unreadable (" + problem + "); set aside as " + aside +
                   ", starting empty");
    }
}

bool PrefsStore::Save() {
    if (m_Blocked) {
        Log::Error("prefs: not saving over the unreadable " + m_Path);
        return false;
    }
    // Explicit objects, so an empty section is written as an empty object and not as null, which
    // Load() would reject.
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (auto& [k, v] : m_Values) {
        if (auto* i = std::get_if<int>(&v))
            ints[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            floats[k] = FloatToJson(*f);
        else
            strings[k] = std::get<std::string>(v);
    }
    json doc = {{"version", kVersion}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    PosixFileWriter writer;
    std::string error;
    if (!file::WriteAtomically(m_Path, doc.dump(1), writer, error)) {
        Log::Error("prefs: could not save " + m_Path + ": " + error);
        return false;
    }
    // Cleared only after a successful write, so Close() tries again after a failed Save().
    m_Dirty = false;
    return true;
}

// Types are not converted: a key set with SetFloat gives def here.
int PrefsStore::GetInt(const std::string& key, int def) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return def;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}
// Replaces the value whatever its type was; the next save then puts the key in the ints section.
void PrefsStore::SetInt(const std::string& key, int value) {
    m_Values[key] = value;
    m_Dirty = true;
}
float PrefsStore::GetFloat(const std::string& key, float def) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    m_Values[key] = value;
    m_Dirty = true;
}
std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return def;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    m_Values[key] = value;
    m_Dirty = true;
}
// True whatever the type, so a getter of another type may still return its default.
bool PrefsStore::HasKey(const std::string& key) const {
    return m_Values.count(key) != 0;
}
void PrefsStore::DeleteKey(const std::string& key) {
    // Removing an absent key does not mark the store dirty.
    if (m_Values.erase(key)) m_Dirty = true;
}
void PrefsStore::DeleteAll() {
    // Tested before clear(), after which the map is always empty.
    if (!m_Values.empty()) m_Dirty = true;
    m_Values.clear();
}

// ---- the game's store ----

namespace {
std::unique_ptr<PrefsStore>& CurrentPrefs() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
std::string DefaultPath() {
    return (fs::path(App::DataDir()) / Prefs::kFileName).string();
}
} // namespace

// The reference is good until the next Close(), or until a call made after the data folder
// changed.
PrefsStore& Prefs::Store() {
    auto& s = CurrentPrefs();
    std::string path = DefaultPath();
    // Close() saves a changed store to its old path and empties s, which refers to the shared
    // pointer, so the next line opens a new one.
    if (s && s->Path() != path) Close(); // the data folder moved (tests, --data-dir)
    if (!s) s = std::make_unique<PrefsStore>(path);
    return *s;
}

// Writes only if something changed. A later Prefs call reads the file afresh.
void Prefs::Close() {
    auto& s = CurrentPrefs();
    if (s && s->Dirty()) s->Save();
    s.reset();
}

int Prefs::GetInt(const std::string& k, int d) {
    return Store().GetInt(k, d);
}
void Prefs::SetInt(const std::string& k, int v) {
    Store().SetInt(k, v);
}
float Prefs::GetFloat(const std::string& k, float d) {
    return Store().GetFloat(k, d);
}
void Prefs::SetFloat(const std::string& k, float v) {
    Store().SetFloat(k, v);
}
std::string Prefs::GetString(const std::string& k, const std::string& d) {
    return Store().GetString(k, d);
}
void Prefs::SetString(const std::string& k, const std::string& v) {
    Store().SetString(k, v);
}
bool Prefs::HasKey(const std::string& k) {
    return Store().HasKey(k);
}
void Prefs::DeleteKey(const std::string& k) {
    Store().DeleteKey(k);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
// Writes even when nothing changed, unlike Close().
bool Prefs::Save() {
    return Store().Save();
}

} // namespace engine
