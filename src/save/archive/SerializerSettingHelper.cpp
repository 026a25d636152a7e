#include "save/archive/SerializerSettingHelper.h"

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
    framework::ThrowTypeCannotBeRead();
}

bool SerializerSettingHelper::KeepFileAside(const std::string& reason) {
    if (!framework::file::Exists(m_FilePath)) return true;
    if (m_KeptThisLoad) {
        engine::Log::Error("Settings file '" + m_FilePath + "': " + reason + "; its copy is '" +
                           m_MovedAside + "'");
        return true;
    }
    m_FileIsGood = false;
    std::string error;
    const std::string target = framework::file::CopyAside(m_FilePath, error);
    if (target.empty()) {
        // The framework moves it aside before the next save instead.
        m_MoveAsidePending = true;
        engine::Log::Error("Settings file '" + m_FilePath + "': " + reason + "; it cannot be copied aside (" +
                           error + "), it will be moved aside before the next save");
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
