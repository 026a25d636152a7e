#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Log.h"
#include "framework/AtomicFile.h"
#include "framework/Framework.h"
#include "framework/SettingDictionary.h"
#include "framework/SettingSerializer.h"

namespace framework {

// What the settings store asks of its helper. The framework's default helper keeps
// the file; the game may install its own (derived from the default) to chain work
// onto the load.
class SettingHelperBase {
public:
    virtual ~SettingHelperBase() = default;
    virtual int Count() const = 0;
    virtual bool Load() = 0;
    virtual bool Save() = 0;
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
};

// The settings file in the player's data folder. Loading a file that cannot be read
// keeps the entries read before the problem, and the file itself is moved aside
// ("<name>.bad") before the next save writes a new one, so it is never overwritten.
// Saving writes a temporary file, flushes it and renames it over the old one.
class DefaultSettingHelper : public SettingHelperBase {
public:
    static constexpr const char* DefaultFileName = "Settings.dat";

    // The file is DataDir()/fileName unless a full path is given.
    explicit DefaultSettingHelper(std::string filePath = {});

    int Count() const override { return m_Settings.Count(); }
    const std::string& FilePath() const { return m_FilePath; }
    SettingDictionary& Setting() { return m_Settings; }
    const SettingDictionary& Setting() const { return m_Settings; }
    SettingSerializer& Serializer() { return m_Serializer; }
    // Replaces the file writer (tests make it fail half-way).
    void SetWriter(std::unique_ptr<IFileWriter> writer) { m_Writer = std::move(writer); }
    // True after a load found a file it could not read and before that file is moved.
    bool UnreadableFilePending() const { return m_MoveAsidePending; }
    // Where the last unreadable file went, if anywhere.
    const std::string& MovedAsidePath() const { return m_MovedAside; }

    // Missing file: true (nothing to read). Unreadable: false, logged.
    bool Load() override;
    bool Save() override;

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
    void WarnMissing(const std::string& name) const;
    std::string m_FilePath;
    SettingDictionary m_Settings;
    SettingSerializer m_Serializer;
    std::unique_ptr<IFileWriter> m_Writer;
    bool m_MoveAsidePending = false;
    std::string m_MovedAside;
};

// The settings store service. Every operation goes through the installed helper.
class Setting : public Service {
public:
    Setting();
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
        engine::Log::Info(">>>>>>>>>setString:" + name);
        m_Helper->SetString(name, nlohmann::json(value).dump());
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
