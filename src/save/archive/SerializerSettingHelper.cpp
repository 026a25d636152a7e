/*
 * Loads the settings file, hands its save entry to the archive, and keeps copies of files that
 * could not be used. Load reads through the framework's helper, copies a damaged file aside and
 * only then starts the archive. The Keep methods share the inherited flags that say whether the
 * file is good and whether a move is still due, so their order of calls matters.
 */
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
    // The archive loads even after a failed read, and ok still reports only how the file itself
    // was read.
    ArchiveMgr::Instance()->LoadSave();
    return ok;
}

void SerializerSettingHelper::GetObject(const std::type_info&, const std::string&) const {
    framework::ThrowTypeCannotBeRead();
}

bool SerializerSettingHelper::KeepFileAside(const std::string& reason) {
    if (!framework::file::Exists(m_FilePath)) return true;
    // A second complaint within one load, such as a damaged file followed by an unusable save
    // text, points to the first copy instead of making another.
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
    // Cancels a move left pending by an earlier failed attempt, since the copy now exists.
    m_MoveAsidePending = false;
    m_KeptThisLoad = true;
    m_MovedAside = target;
    engine::Log::Error("Settings file '" + m_FilePath + "': " + reason + "; a copy is kept as '" + target +
                       "'");
    return true;
}

bool SerializerSettingHelper::KeepSaveTextAside(const std::string& reason) {
    // Cleared before the branch because KeepPreviousAside does not touch this flag itself.
    m_FileIsGood = false;
    return LoadedPreviousFile() ? KeepPreviousAside(reason) : KeepFileAside(reason);
}

bool SerializerSettingHelper::KeepPreviousAside(const std::string& reason) {
    const std::string previous = framework::file::PreviousName(m_FilePath);
    if (!framework::file::Exists(previous)) return true;
    std::string error;
    const std::string target = framework::file::CopyAside(previous, error);
    if (target.empty()) {
        // Moved instead, so no rotation can write over it.
        const std::string moved = framework::file::MoveAside(previous);
        engine::Log::Error("Previous settings file '" + previous + "': " + reason +
                           "; it cannot be copied (" + error + ")" +
                           (moved.empty() ? std::string() : ", it is kept as '" + moved + "'"));
        // False means that neither the copy nor the move produced a file name.
        return !moved.empty();
    }
    m_MovedAside = target;
    engine::Log::Error("Previous settings file '" + previous + "': " + reason + "; a copy is kept as '" +
                       target + "'");
    return true;
}

std::optional<std::string> SerializerSettingHelper::PreviousText(const std::string& name) {
    if (LoadedPreviousFile()) return std::nullopt;
    framework::SettingDictionary entries;
    if (!ReadPrevious(entries)) return std::nullopt;
    const std::string* text = entries.Find(name);
    if (!text) return std::nullopt;
    return *text;
}

bool SerializerSettingHelper::EntriesAreGood(const framework::SettingDictionary& entries) const {
    const ArchiveMgr* archive = ArchiveMgr::Existing();
    // Without an archive there is no save name to look up, so the entries pass.
    if (!archive) return true;
    const std::string* text = entries.Find(archive->m_SaveName);
    // A file that lacks the save entry is judged the same as one whose text HoldsPlayer rejects.
    return text && ArchiveMgr::HoldsPlayer(*text);
}

} // namespace Moru
