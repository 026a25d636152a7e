/*
 * Keeps named settings in memory and moves them to and from one file, with the file it replaced as
 * a fallback. Loading reads on the calling thread, while saving serialises there and hands the
 * image to a background writer. Two flags link a load to later saves: m_MoveAsidePending makes the
 * next save set an unreadable file aside first, and m_FileIsGood decides whether the file being
 * replaced is kept as the previous one. The Setting service forwards to a helper that can be
 * exchanged.
 */
#include "framework/Setting.h"

#include <algorithm>
#include <chrono>

#include "engine/App.h"

namespace framework {

DefaultSettingHelper::DefaultSettingHelper(std::string filePath)
    : m_Writer(std::make_unique<PosixFileWriter>()) {
    if (filePath.empty()) filePath = engine::App::DataDir() + "/" + DefaultFileName;
    // Applies to the default path as well as a given one: "saves\a.dat" becomes "saves/a.dat".
    std::replace(filePath.begin(), filePath.end(), '\\', '/');
    m_FilePath = std::move(filePath);
}

// Waits while all members still exist, and logs writes that failed since the last look.
DefaultSettingHelper::~DefaultSettingHelper() {
    WaitForWrites();
}

void DefaultSettingHelper::SetWriter(std::unique_ptr<IFileWriter> writer) {
    // Submitted writes use the current writer by reference, so it must not be destroyed under
    // them.
    WaitForWrites();
    m_Writer = std::move(writer);
}

bool DefaultSettingHelper::ReadFile(const std::string& path, SettingDictionary& entries,
                                    std::string& error) const {
    std::string bytes;
    // A failed read skips the parser, so error describes the first step that went wrong.
    return file::ReadAll(path, bytes, error) && m_Serializer.Deserialize(bytes, entries, error);
}

bool DefaultSettingHelper::ReadPrevious(SettingDictionary& entries) {
    const std::string previous = file::PreviousName(m_FilePath);
    if (!file::Exists(previous)) return false;
    std::string error;
    if (!ReadFile(previous, entries, error)) {
        // Kept as any unreadable file, so the next write that keeps a previous file
        // cannot replace it.
        const std::string moved = file::MoveAside(previous);
        engine::Log::Error("Previous settings file '" + previous + "' cannot be read either (" + error + ")" +
                           (moved.empty() ? std::string() : "; kept as '" + moved + "'"));
        return false;
    }
    return true;
}

bool DefaultSettingHelper::LoadPrevious(const std::string& reason) {
    // Read into a separate dictionary, so when the previous file is no use, m_Settings keeps the
    // entries Load saved from the damaged one.
    SettingDictionary entries;
    if (!ReadPrevious(entries)) return false;
    m_Settings = std::move(entries);
    m_LoadedPrevious = true;
    engine::Log::Warn("Settings file '" + m_FilePath + "' " + reason + "; loaded the previous one, '" +
                      file::PreviousName(m_FilePath) + "', with " + std::to_string(m_Settings.Count()) +
                      " entries");
    return true;
}

bool DefaultSettingHelper::WrittenFileReadsBack() const {
    SettingDictionary entries;
    std::string error;
    if (ReadFile(m_FilePath, entries, error) && EntriesAreGood(entries)) return true;
    // The error is empty when the file parsed but EntriesAreGood rejected its contents.
    engine::Log::Error("Settings file '" + m_FilePath + "' does not read back as written" +
                       (error.empty() ? std::string() : " (" + error + ")") +
                       "; the previous file is kept until a save does");
    return false;
}

bool DefaultSettingHelper::Load() {
    // A write still in flight could replace the file while it is being read.
    WaitForWrites();
    m_LoadedPrevious = false;
    if (!file::Exists(m_FilePath)) {
        m_MoveAsidePending = false;
        m_FileIsGood = true; // nothing there to keep
        // The result is ignored: a missing file counts as a successful load, as on a first start,
        // with or without a previous one.
        LoadPrevious("is missing");
        return true;
    }
    std::string error;
    bool ok = ReadFile(m_FilePath, m_Settings, error);
    m_MoveAsidePending = !ok;
    m_FileIsGood = ok;
    if (!ok) {
        engine::Log::Error(
            "Settings file '" + m_FilePath + "' cannot be read (" + error + "); kept " +
            std::to_string(m_Settings.Count()) +
            " entries read before the problem, the file will be moved aside before the next save");
        // Even when the previous file is taken, the load answers false and the move aside stays
        // pending.
        LoadPrevious("cannot be read");
    }
    return ok;
}

// Runs before the new write is submitted, as that write replaces the file judged here. The check
// of the last write only polls with a zero wait, so a save is not held up by the disk; if that
// write is still running, the flag stays false and a later save checks again.
bool DefaultSettingHelper::PrepareWrite(engine::FileImage& image) {
    LogFailedWrites();
    if (m_MoveAsidePending && file::Exists(m_FilePath)) {
        std::string moved = file::MoveAside(m_FilePath);
        if (moved.empty()) {
            engine::Log::Error("Settings file '" + m_FilePath +
                               "' cannot be read and cannot be moved aside; not saving over it");
            // The flag stays set, so the next save tries the move again.
            return false;
        }
        m_MovedAside = moved;
        m_FileIsGood = true; // nothing there now
        engine::Log::Warn("Unreadable settings file kept as '" + moved + "'");
    }
    // Also reached when the unreadable file has disappeared by itself, which leaves nothing to
    // move.
    m_MoveAsidePending = false;
    if (!m_Serializer.Serialize(m_Settings, image)) {
        engine::Log::Error("Settings could not be serialised");
        return false;
    }
    // A file this store wrote is good once that write is known to have worked and the
    // file reads back.
    if (!m_FileIsGood && m_LastWrite.valid() &&
        m_LastWrite.wait_for(std::chrono::seconds(0)) == std::future_status::ready && m_LastWrite.get())
        m_FileIsGood = WrittenFileReadsBack();
    return true;
}

bool DefaultSettingHelper::SaveInBackground() {
    // The image shares the store's long texts (the save) with the writer rather than
    // copying them: the store's texts are never changed in place, so what the writer
    // holds stays this save's while the next one is made.
    engine::FileImage image = m_Writes.TakeSpareImage();
    if (!PrepareWrite(image)) return false;
    // The flag tells the writer whether to keep the file it replaces. On a helper that never
    // loaded it is false: the first Save keeps nothing, then reads its file back and sets the
    // flag, and the second Save keeps that file as the previous one.
    m_LastWrite = m_Writes.Submit(m_FilePath, std::move(image), *m_Writer, m_FileIsGood);
    return true;
}

bool DefaultSettingHelper::Save() {
    if (!SaveInBackground()) return false;
    // Blocks until this write is done. The future is shared, so PrepareWrite can ask it again
    // later.
    const bool ok = m_LastWrite.get();
    LogFailedWrites();
    if (ok && !m_FileIsGood) m_FileIsGood = WrittenFileReadsBack();
    // Tells only whether the write worked; a failed read back is logged and leaves m_FileIsGood
    // false.
    return ok;
}

bool DefaultSettingHelper::WaitForWrites() {
    m_Writes.WaitIdle();
    return LogFailedWrites();
}

void DefaultSettingHelper::ReportFinishedWrites() {
    LogFailedWrites();
}

// Failures are taken out of the writer, so true means none since the last look. One already logged
// by the frame update no longer counts in WaitForWrites.
bool DefaultSettingHelper::LogFailedWrites() {
    auto failures = m_Writes.TakeFailures();
    for (const auto& f : failures)
        file::LogWriteFailure(f.path, f.error);
    return failures.empty();
}

void DefaultSettingHelper::WarnMissing(const std::string& name) const {
    engine::Log::Warn("Setting '" + name + "' does not exist");
}

// The getters without a default warn about a missing name but do not throw; they answer false, 0,
// 0.f or an empty string. The overloads with a default do not warn.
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

// A helper is installed from the start and SetHelper refuses null, so the forwarding methods need
// no check. Nothing is read until Load is called.
Setting::Setting() : m_Helper(std::make_unique<DefaultSettingHelper>()) {}

void Setting::SetHelper(std::unique_ptr<SettingHelperBase> helper) {
    if (!helper) throw std::logic_error("Setting::SetHelper: null helper");
    // Entries are not carried over to the new helper. Destroying a default helper here waits for
    // its writes.
    m_Helper = std::move(helper);
}

void ThrowTypeCannotBeRead() {
    // A logic_error, since the call itself is wrong whatever is stored; Fail throws runtime_error
    // for missing or malformed entries.
    throw std::logic_error("ToObject(Type objectType, string json)");
}

void Setting::GetObject(const std::type_info&, const std::string&) const {
    ThrowTypeCannotBeRead();
}

// Must not return: Parse has no value to give back after calling it.
void Setting::Fail(const std::string& message) {
    engine::Log::Error(message);
    throw std::runtime_error(message);
}

} // namespace framework
