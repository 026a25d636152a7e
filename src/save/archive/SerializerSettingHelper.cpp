#include "save/archive/SerializerSettingHelper.h"

#include <filesystem>
#include <stdexcept>

#include "framework/AtomicFile.h"
#include "save/archive/ArchiveMgr.h"

namespace Moru {

SerializerSettingHelper::SerializerSettingHelper(std::string filePath)
    : framework::DefaultSettingHelper(std::move(filePath)) {}

bool SerializerSettingHelper::Load() {
    m_KeptThisLoad = false;
    bool ok = framework::DefaultSettingHelper::Load();
    // An unreadable file is copied aside now, before a new player can be made from what
    // was read and saved over it.
    if (!ok) KeepFileAside("the settings file cannot be read");
    ArchiveMgr::Instance()->LoadSave();
    return ok;
}

void SerializerSettingHelper::GetObject(const std::type_info&, const std::string&) const {
    throw std::logic_error("ToObject(Type objectType, string json)");
}

bool SerializerSettingHelper::KeepFileAside(const std::string& reason) {
    if (!framework::file::Exists(m_FilePath)) return true;
    if (m_KeptThisLoad) {
        engine::Log::Error("Settings file '" + m_FilePath + "': " + reason + "; its copy is '" +
                           m_MovedAside + "'");
        return true;
    }
    std::string target = m_FilePath + ".bad";
    for (int n = 1; framework::file::Exists(target); ++n)
        target = m_FilePath + ".bad." + std::to_string(n);
    std::error_code ec;
    std::filesystem::copy_file(m_FilePath, target, ec);
    if (ec) {
        // The framework moves it aside before the next save instead.
        m_MoveAsidePending = true;
        engine::Log::Error("Settings file '" + m_FilePath + "': " + reason + "; it cannot be copied aside (" +
                           ec.message() + "), it will be moved aside before the next save");
        return false;
    }
    m_MoveAsidePending = false;
    m_KeptThisLoad = true;
    m_MovedAside = target;
    engine::Log::Error("Settings file '" + m_FilePath + "': " + reason + "; a copy is kept as '" + target +
                       "'");
    return true;
}

} // namespace Moru
