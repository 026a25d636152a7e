#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/Binary.h"
#include "framework/SettingDictionary.h"

namespace framework {

// The versioned container of the settings file: three header bytes, a version byte,
// then the body written by the routine registered for that version.
class SettingSerializer {
public:
    static constexpr unsigned char Header[3] = {0x47, 0x46, 0x53};

    // Appends the body to the file's image (long texts shared into it, not copied).
    using WriteRoutine = std::function<bool(engine::FileImage& out, const SettingDictionary& settings)>;
    // Adds entries as it reads them, so a failure keeps what came before it.
    using ReadRoutine = std::function<bool(const std::string& in, size_t& pos, SettingDictionary& settings,
                                           std::string& error)>;

    // With the version 0 routines registered.
    SettingSerializer();

    void RegisterSerializeCallback(uint8_t version, WriteRoutine routine) {
        m_Writers[version] = std::move(routine);
    }
    void RegisterDeserializeCallback(uint8_t version, ReadRoutine routine) {
        m_Readers[version] = std::move(routine);
    }
    // The newest version with a write routine.
    uint8_t CurrentVersion() const { return m_Writers.empty() ? 0 : m_Writers.rbegin()->first; }

    // The file's image (its previous pieces replaced, its room kept).
    bool Serialize(const SettingDictionary& settings, engine::FileImage& out) const;
    // The same bytes in one string.
    bool Serialize(const SettingDictionary& settings, std::string& out) const;
    // False with a reason for a bad header, a version without a read routine, a body
    // that ends early or is malformed (names out of order or repeated), or bytes after
    // the body; entries read before the failure stay.
    bool Deserialize(const std::string& bytes, SettingDictionary& settings, std::string& error) const;

    // The version 0 body: entry count, then sorted name/value strings.
    static bool WriteV0(engine::FileImage& out, const SettingDictionary& settings);
    static bool ReadV0(const std::string& in, size_t& pos, SettingDictionary& settings, std::string& error);

private:
    std::map<uint8_t, WriteRoutine> m_Writers;
    std::map<uint8_t, ReadRoutine> m_Readers;
};

} // namespace framework
