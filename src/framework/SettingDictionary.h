#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileImage.h"

namespace framework {

// The settings' sorted name-to-text dictionary. Typed values are kept as text: bools
// "true"/"false" (reading also takes other letter cases), integers in decimal, floats
// in shortest round-trip form with '.', objects as JSON. Names sort by bytes. Each text
// is shared, never changed in place, so the file's writer can hold the texts of a save
// while the store takes new ones.
class SettingDictionary {
public:
    int Count() const { return int(m_Entries.size()); }
    std::vector<std::string> Names() const;
    bool Has(const std::string& name) const { return m_Entries.count(name) > 0; }
    bool Remove(const std::string& name) { return m_Entries.erase(name) > 0; }
    void RemoveAll() { m_Entries.clear(); }
    // Refuses a name that is present (false); Set replaces.
    bool Add(const std::string& name, std::string value) {
        auto [it, added] = m_Entries.try_emplace(name);
        if (added) it->second = m_Room.Share(std::move(value));
        return added;
    }
    void Set(const std::string& name, std::string value) { m_Entries[name] = m_Room.Share(std::move(value)); }
    void SetText(const std::string& name, std::string_view value) { Set(name, std::string(value)); }
    // The entry takes `value`; `value` takes the room of a text no longer held (the one
    // it replaces once its file is written), with old bytes to write over, or is empty.
    void SwapText(const std::string& name, std::string& value);
    const std::string* Find(const std::string& name) const;
    // Every entry with its shared text, sorted by name.
    const std::map<std::string, engine::SharedText>& Entries() const { return m_Entries; }
    // The same names with the same texts.
    bool SameEntries(const SettingDictionary& other) const;

    // Missing or unparsable: the default (an unparsable text is logged as an error).
    bool GetBool(const std::string& name, bool defaultValue = false) const;
    int GetInt(const std::string& name, int defaultValue = 0) const;
    float GetFloat(const std::string& name, float defaultValue = 0.f) const;
    std::string GetString(const std::string& name, const std::string& defaultValue = {}) const;
    void SetBool(const std::string& name, bool value) { Set(name, FormatBool(value)); }
    void SetInt(const std::string& name, int value) { Set(name, std::to_string(value)); }
    void SetFloat(const std::string& name, float value) { Set(name, FormatFloat(value)); }
    void SetString(const std::string& name, std::string value) { Set(name, std::move(value)); }

    static std::string FormatBool(bool value) { return value ? "true" : "false"; }
    static std::string FormatFloat(float value);
    static std::optional<bool> ParseBool(const std::string& text);
    static std::optional<int> ParseInt(const std::string& text);
    static std::optional<float> ParseFloat(const std::string& text);

private:
    std::map<std::string, engine::SharedText> m_Entries; // never null
    engine::TextRoom m_Room;
};

} // namespace framework
