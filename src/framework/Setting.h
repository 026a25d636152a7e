#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/BackgroundWriter.h"
#include "engine/Log.h"
#include "framework/AtomicFile.h"
#include "framework/Framework.h"
#include "framework/SettingDictionary.h"
#include "framework/SettingSerializer.h"

namespace framework {

// Objects of a type named only at run time cannot be read back; every reader of JSON
// objects answers such a request with this error.
[[noreturn]] void ThrowTypeCannotBeRead();

// What the settings store asks of its helper. The framework's default helper keeps
// the file; the game may install its own (derived from the default) to chain work
// onto the load.
class SettingHelperBase {
public:
    virtual ~SettingHelperBase() = default;
    virtual int Count() const = 0;
    virtual bool Load() = 0;
    // Writes the store and answers whether it reached the disk.
    virtual bool Save() = 0;
    // Writes the store without waiting for the disk; false only when it could not even
    // be started. A helper without a background writer saves at once.
    virtual bool SaveInBackground() { return Save(); }
    // Waits for the writes started; false when one of them failed (it is logged).
    virtual bool WaitForWrites() { return true; }
    // Logs the background writes that failed since the last look (once a frame).
    virtual void ReportFinishedWrites() {}
    virtual std::vector<std::string> GetAllSettingNames() const = 0;
    virtual bool HasSetting(const std::string& name) const = 0;
    virtual bool RemoveSetting(const std::string& name) = 0;
    virtual void RemoveAllSettings() = 0;
    virtual bool GetBool(const std::string& name) const = 0;
    virtual bool GetBool(const std::string& name, bool defaultValue) const = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
    virtual int GetInt(const std::string& name) const = 0;
    virtual int GetInt(const std::string& name, int defaultValue) const = 0;
    virtual void SetInt(const std::string& name, int value) = 0;
    virtual float GetFloat(const std::string& name) const = 0;
    virtual float GetFloat(const std::string& name, float defaultValue) const = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
    virtual std::string GetString(const std::string& name) const = 0;
    virtual std::string GetString(const std::string& name, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& name, const std::string& value) = 0;

    // Stores an object's JSON text; every object write passes here, with its log line.
    void SetObjectText(const std::string& name, std::string_view json) {
        engine::Log::Debug(">>>>>>>>>setString:" + name);
        StoreText(name, json);
    }
    // The same for a text the caller hands over: `json` is left holding some other
    // string (where the store keeps its entries, the room of a text it no longer holds,
    // old bytes and all), whose room the caller's next text may reuse.
    void SwapObjectText(const std::string& name, std::string& json) {
        engine::Log::Debug(">>>>>>>>>setString:" + name);
        SwapText(name, json);
    }

protected:
    virtual void StoreText(const std::string& name, std::string_view value) {
        SetString(name, std::string(value));
    }
    virtual void SwapText(const std::string& name, std::string& value) { StoreText(name, value); }
};

// The settings file in the player's data folder. Loading a file that cannot be read
// keeps the entries read before the problem, and the file itself is moved aside
// ("<name>.bad") before the next save writes a new one, so it is never overwritten.
// Saving writes a temporary file, flushes it and renames it over the old one, on the
// store's background writer; the file it replaces, when it was one the store read or
// wrote, stays beside it ("<name>.prev"). A start that finds the file unreadable, or
// missing while the previous one exists, takes the previous one.
class DefaultSettingHelper : public SettingHelperBase {
public:
    static constexpr const char* DefaultFileName = "Settings.dat";

    // The file is DataDir()/fileName unless a full path is given.
    explicit DefaultSettingHelper(std::string filePath = {});
    // Waits for the writes in flight.
    ~DefaultSettingHelper() override;

    int Count() const override { return m_Settings.Count(); }
    const std::string& FilePath() const { return m_FilePath; }
    SettingDictionary& Setting() { return m_Settings; }
    const SettingDictionary& Setting() const { return m_Settings; }
    SettingSerializer& Serializer() { return m_Serializer; }
    // Replaces the file writer (tests make it fail half-way), after the writes in flight.
    void SetWriter(std::unique_ptr<IFileWriter> writer);
    // True after a load found a file it could not read and before that file is moved.
    bool UnreadableFilePending() const { return m_MoveAsidePending; }
    // Where the last unreadable file went, if anywhere.
    const std::string& MovedAsidePath() const { return m_MovedAside; }
    // True when the last load took the previous file.
    bool LoadedPreviousFile() const { return m_LoadedPrevious; }

    // Missing file: true (nothing to read, or the previous file). Unreadable: false,
    // logged; the entries are then the previous file's when it can be read.
    bool Load() override;
    bool Save() override;
    bool SaveInBackground() override;
    bool WaitForWrites() override;
    void ReportFinishedWrites() override;

    std::vector<std::string> GetAllSettingNames() const override { return m_Settings.Names(); }
    bool HasSetting(const std::string& name) const override { return m_Settings.Has(name); }
    bool RemoveSetting(const std::string& name) override { return m_Settings.Remove(name); }
    void RemoveAllSettings() override { m_Settings.RemoveAll(); }
    bool GetBool(const std::string& name) const override;
    bool GetBool(const std::string& name, bool d) const override { return m_Settings.GetBool(name, d); }
    void SetBool(const std::string& name, bool value) override { m_Settings.SetBool(name, value); }
    int GetInt(const std::string& name) const override;
    int GetInt(const std::string& name, int d) const override { return m_Settings.GetInt(name, d); }
    void SetInt(const std::string& name, int value) override { m_Settings.SetInt(name, value); }
    float GetFloat(const std::string& name) const override;
    float GetFloat(const std::string& name, float d) const override { return m_Settings.GetFloat(name, d); }
    void SetFloat(const std::string& name, float value) override { m_Settings.SetFloat(name, value); }
    std::string GetString(const std::string& name) const override;
    std::string GetString(const std::string& name, const std::string& d) const override {
        return m_Settings.GetString(name, d);
    }
    void SetString(const std::string& name, const std::string& value) override {
        m_Settings.SetString(name, value);
    }

protected:
    void StoreText(const std::string& name, std::string_view value) override {
        m_Settings.SetText(name, value);
    }
    // A megabyte of save text is handed over, not copied, and the room of the one it
    // replaces comes back once that one's file is written.
    void SwapText(const std::string& name, std::string& value) override { m_Settings.SwapText(name, value); }
    void WarnMissing(const std::string& name) const;
    // Reads a whole settings file into entries (which keep what was read before a problem).
    bool ReadFile(const std::string& path, SettingDictionary& entries, std::string& error) const;
    // The previous file's entries; false when there is none or it cannot be read (then it
    // is moved aside, so no later write replaces it).
    bool ReadPrevious(SettingDictionary& entries);
    bool LoadPrevious(const std::string& reason);
    // Whether the entries of a file this store wrote are what a good file holds, so that
    // it may be kept as the previous one; a game's helper checks its own entries too.
    virtual bool EntriesAreGood(const SettingDictionary&) const { return true; }
    // The file this store last wrote, read back from the disk and checked.
    bool WrittenFileReadsBack() const;
    // Sets an unreadable file aside and serialises the store; false when it must not be written.
    bool PrepareWrite(engine::FileImage& image);
    // False when a write failed; each failure is logged once.
    bool LogFailedWrites();
    std::string m_FilePath;
    SettingDictionary m_Settings;
    SettingSerializer m_Serializer;
    std::unique_ptr<IFileWriter> m_Writer;
    bool m_MoveAsidePending = false;
    std::string m_MovedAside;
    bool m_LoadedPrevious = false;
    // The file at the path is one this store read whole, or wrote and read back, so a
    // write keeps it as the previous file; an unreadable one is never kept that way.
    bool m_FileIsGood = false;
    std::shared_future<bool> m_LastWrite;
    // Last, so it finishes its writes before the members they use go.
    engine::BackgroundWriter m_Writes;
};

// The settings store service. Every operation goes through the installed helper.
class Setting : public Service {
public:
    Setting();
    // Logs background writes that failed.
    void Update(float, float) override { m_Helper->ReportFinishedWrites(); }
    void SetHelper(std::unique_ptr<SettingHelperBase> helper);
    SettingHelperBase& Helper() { return *m_Helper; }
    // The default helper, or null when the game installed another kind.
    DefaultSettingHelper* File() { return dynamic_cast<DefaultSettingHelper*>(m_Helper.get()); }

    int Count() const { return m_Helper->Count(); }
    bool Load() { return m_Helper->Load(); }
    bool Save() { return m_Helper->Save(); }
    std::vector<std::string> GetAllSettingNames() const { return m_Helper->GetAllSettingNames(); }
    void GetAllSettingNames(std::vector<std::string>& out) const { out = m_Helper->GetAllSettingNames(); }
    bool HasSetting(const std::string& name) const { return m_Helper->HasSetting(name); }
    bool RemoveSetting(const std::string& name) { return m_Helper->RemoveSetting(name); }
    void RemoveAllSettings() { m_Helper->RemoveAllSettings(); }
    bool GetBool(const std::string& name) const { return m_Helper->GetBool(name); }
    bool GetBool(const std::string& name, bool d) const { return m_Helper->GetBool(name, d); }
    void SetBool(const std::string& name, bool v) { m_Helper->SetBool(name, v); }
    int GetInt(const std::string& name) const { return m_Helper->GetInt(name); }
    int GetInt(const std::string& name, int d) const { return m_Helper->GetInt(name, d); }
    void SetInt(const std::string& name, int v) { m_Helper->SetInt(name, v); }
    float GetFloat(const std::string& name) const { return m_Helper->GetFloat(name); }
    float GetFloat(const std::string& name, float d) const { return m_Helper->GetFloat(name, d); }
    void SetFloat(const std::string& name, float v) { m_Helper->SetFloat(name, v); }
    std::string GetString(const std::string& name) const { return m_Helper->GetString(name); }
    std::string GetString(const std::string& name, const std::string& d) const {
        return m_Helper->GetString(name, d);
    }
    void SetString(const std::string& name, const std::string& v) { m_Helper->SetString(name, v); }

    // The entry's text read as JSON into T (through T's from_json). A missing entry or
    // text that is not valid JSON for T throws std::runtime_error after logging.
    template <class T> T GetObject(const std::string& name) const {
        if (!HasSetting(name)) Fail("Setting '" + name + "' does not exist");
        return Parse<T>(name, m_Helper->GetString(name));
    }
    template <class T> T GetObject(const std::string& name, T defaultValue) const {
        if (!HasSetting(name)) return defaultValue;
        return Parse<T>(name, m_Helper->GetString(name));
    }
    // Objects of a type known only at run time cannot be read back.
    [[noreturn]] void GetObject(const std::type_info& objectType, const std::string& name) const;
    template <class T> void SetObject(const std::string& name, const T& value) {
        m_Helper->SetObjectText(name, nlohmann::json(value).dump());
    }

private:
    [[noreturn]] static void Fail(const std::string& message);
    template <class T> static T Parse(const std::string& name, const std::string& text) {
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            Fail("Setting '" + name + "' is not valid JSON for the requested type: " + e.what());
        }
    }
    std::unique_ptr<SettingHelperBase> m_Helper;
};

} // namespace framework
