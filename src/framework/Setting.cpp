#include "framework/Setting.h"

#include <algorithm>

#include "engine/App.h"

namespace framework {

DefaultSettingHelper::DefaultSettingHelper(std::string filePath)
    : m_Writer(std::make_unique<PosixFileWriter>()) {
    if (filePath.empty()) filePath = engine::App::DataDir() + "/" + DefaultFileName;
    std::replace(filePath.begin(), filePath.end(), '\\', '/');
    m_FilePath = std::move(filePath);
}

bool DefaultSettingHelper::Load() {
    if (!file::Exists(m_FilePath)) {
        m_MoveAsidePending = false;
        return true;
    }
    std::string bytes, error;
    bool ok = file::ReadAll(m_FilePath, bytes, error) && m_Serializer.Deserialize(bytes, m_Settings, error);
    m_MoveAsidePending = !ok;
    if (!ok)
        engine::Log::Error(
            "Settings file '" + m_FilePath + "' cannot be read (" + error + "); kept " +
            std::to_string(m_Settings.Count()) +
            " entries read before the problem, the file will be moved aside before the next save");
    return ok;
}

bool DefaultSettingHelper::Save() {
    if (m_MoveAsidePending && file::Exists(m_FilePath)) {
        std::string moved = file::MoveAside(m_FilePath);
        if (moved.empty()) {
            engine::Log::Error("Settings file '" + m_FilePath +
                               "' cannot be read and cannot be moved aside; not saving over it");
            return false;
        }
        m_MovedAside = moved;
        engine::Log::Warn("Unreadable settings file kept as '" + moved + "'");
    }
    m_MoveAsidePending = false;
    std::string bytes;
    if (!m_Serializer.Serialize(m_Settings, bytes)) {
        engine::Log::Error("Settings could not be serialised");
        return false;
    }
    return file::WriteAtomically(m_FilePath, bytes, *m_Writer);
}

void DefaultSettingHelper::WarnMissing(const std::string& name) const {
    engine::Log::Warn("Setting '" + name + "' does not exist");
}

bool DefaultSettingHelper::GetBool(const std::string& name) const {
    if (!m_Settings.Has(name)) WarnMissing(name);
    return m_Settings.GetBool(name, false);
}
int DefaultSettingHelper::GetInt(const std::string& name) const {
    if (!m_Settings.Has(name)) WarnMissing(name);
    return m_Settings.GetInt(name, 0);
}
float DefaultSettingHelper::GetFloat(const std::string& name) const {
    if (!m_Settings.Has(name)) WarnMissing(name);
    return m_Settings.GetFloat(name, 0.f);
}
std::string DefaultSettingHelper::GetString(const std::string& name) const {
    if (!m_Settings.Has(name)) WarnMissing(name);
    return m_Settings.GetString(name, {});
}

Setting::Setting() : m_Helper(std::make_unique<DefaultSettingHelper>()) {}

void Setting::SetHelper(std::unique_ptr<SettingHelperBase> helper) {
    if (!helper) throw std::logic_error("Setting::SetHelper: null helper");
    m_Helper = std::move(helper);
}

void Setting::GetObject(const std::type_info&, const std::string&) const {
    throw std::logic_error("ToObject(Type objectType, string json)");
}

void Setting::Fail(const std::string& message) {
    engine::Log::Error(message);
    throw std::runtime_error(message);
}

} // namespace framework
