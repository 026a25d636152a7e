#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "framework/Setting.h"
#include "save/archive/NetJsonHelper.h"

namespace Moru {

// The game's helper of the framework's settings store: the settings file with its
// container format, atomic writes and unreadable files kept aside (the framework's
// default helper), with the save archive's load chained onto the file's load.
class SerializerSettingHelper : public framework::DefaultSettingHelper {
public:
    // The file defaults to the data folder's settings file.
    explicit SerializerSettingHelper(std::string filePath = {});

    // Reads the file, then lets the archive read its save entry. False when the file
    // could not be read whole (the archive then loads from what was read).
    bool Load() override;

    framework::SettingDictionary& Setting() { return m_Settings; }
    framework::SettingSerializer& Serializer() { return m_Serializer; }
    const std::string& FilePath() const { return m_FilePath; }

    // The entry's text read as JSON into a new T (constructor defaults first); none when
    // the entry is missing or its text is no T.
    template <class T> std::shared_ptr<T> GetObject(const std::string& name) const {
        if (!HasSetting(name)) return nullptr;
        return NetJsonHelper::ToObject<T>(m_Settings.GetString(name, {}));
    }
    template <class T>
    std::shared_ptr<T> GetObject(const std::string& name, std::shared_ptr<T> defaultValue) const {
        if (!HasSetting(name)) return defaultValue;
        return GetObject<T>(name);
    }
    // Objects of a type named only at run time cannot be read.
    [[noreturn]] void GetObject(const std::type_info& objectType, const std::string& name) const;
    template <class T> void SetObject(const std::string& name, const T& value) {
        SetObjectText(name, NetJsonHelper::ToJson(value));
    }

    // Keeps a copy of the settings file as it is now ("<file>.bad", or ".bad.N" when
    // taken) before the game writes over what it could not read; the file is then no
    // longer kept as the previous one. True when the copy exists (or there is no file);
    // false leaves the file to be moved aside instead.
    bool KeepFileAside(const std::string& reason);
    // The same for a save text that cannot be used: the copy is of the file the entries
    // came from (the previous file when the load took it), and until a save has been
    // written and read back the previous file stays as it is.
    bool KeepSaveTextAside(const std::string& reason);
    // Keeps a copy of the previous file ("<file>.prev.bad") before a rotation can
    // replace it.
    bool KeepPreviousAside(const std::string& reason);
    // The previous file's text of an entry, for a current text that cannot be used;
    // none when the entries already came from that file, when there is none or when it
    // lacks the entry (a previous file that cannot be read is moved aside).
    std::optional<std::string> PreviousText(const std::string& name);
    // Where the last copy went, if anywhere.
    const std::string& KeptAsidePath() const { return m_MovedAside; }

protected:
    // A file written after a damaged start is kept as the previous one only when its
    // save text reads as the player's record.
    bool EntriesAreGood(const framework::SettingDictionary& entries) const override;

private:
    bool m_KeptThisLoad = false;
};

} // namespace Moru
