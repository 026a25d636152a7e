#pragma once
#include <map>
#include <string>
#include <variant>

namespace engine {

// Small typed key-value store in one file of its own, written atomically: a temporary
// file beside it is written and flushed, then renamed over the old one. A missing file
// reads as empty; a file that cannot be read is set aside (renamed "<file>.bad", kept)
// and the store starts empty. Floats are 32-bit on purpose: values stored here lose
// precision the way the game expects.
class PrefsStore {
public:
    explicit PrefsStore(std::string path);
    ~PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0.f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& def = {}) const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file; false (and an error in the log) when it could not.
    bool Save();

    const std::string& Path() const { return m_Path; }
    bool Dirty() const { return m_Dirty; }
    size_t Count() const { return m_Values.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    std::map<std::string, Value> m_Values;
    std::string m_Path;
    bool m_Dirty = false;
    bool m_Blocked = false; // an unreadable file could not be set aside: never overwrite it
};

// The game's preferences: a store in App::DataDir() opened on first use. It is saved on
// Save() and when the runtime shuts down.
class Prefs {
public:
    static inline const char* kFileName = "prefs.json";

    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0.f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    static PrefsStore& Store();
    // Saves pending changes and drops the store; the next use reads the file again.
    static void Close();
};

} // namespace engine
