#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>

#include "framework/Framework.h"

namespace framework {

class Config;

// Turns a configuration text into name/value pairs through config.AddConfig.
class ConfigHelperBase {
public:
    virtual ~ConfigHelperBase() = default;
    virtual bool ParseData(Config& config, const std::string& text, const std::any& userData) = 0;
};

// Lines "name<TAB>value"; empty lines and lines starting with '#' are skipped.
class DefaultConfigHelper : public ConfigHelperBase {
public:
    bool ParseData(Config& config, const std::string& text, const std::any& userData) override;
};

// Read-only configuration values, kept as text and read as bool, int, float or text.
class Config : public Service {
public:
    Config();
    UpdateSlot Slot() const override { return UpdateSlot::Loads; }

    void SetHelper(std::unique_ptr<ConfigHelperBase> helper);
    // Reads the asset on a later frame and queues the config loaded or failed event.
    void Load(const std::string& assetName, int priority = 0, std::any userData = {});
    bool ParseData(const std::string& text, const std::any& userData = {});

    // Refuses a name that is present.
    bool AddConfig(const std::string& name, const std::string& value);
    bool Has(const std::string& name) const { return m_Values.count(name) > 0; }
    bool Remove(const std::string& name) { return m_Values.erase(name) > 0; }
    void RemoveAll() { m_Values.clear(); }
    int Count() const { return int(m_Values.size()); }

    // Without a default a missing name is logged and reads as false / 0 / "".
    bool GetBool(const std::string& name) const;
    bool GetBool(const std::string& name, bool defaultValue) const;
    int GetInt(const std::string& name) const;
    int GetInt(const std::string& name, int defaultValue) const;
    float GetFloat(const std::string& name) const;
    float GetFloat(const std::string& name, float defaultValue) const;
    std::string GetString(const std::string& name) const;
    std::string GetString(const std::string& name, const std::string& defaultValue) const;

private:
    const std::string* Find(const std::string& name, bool warn) const;
    std::unique_ptr<ConfigHelperBase> m_Helper;
    std::map<std::string, std::string> m_Values;
};

} // namespace framework
