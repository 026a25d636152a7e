/*
 * Turns a SettingDictionary into the bytes of a settings file and back. Writing picks the highest
 * registered version and passes the image to its routine; reading checks the header, picks the
 * routine by the version byte and requires it to end exactly at the last byte. The version 0
 * routines mirror each other, so a change to the order or encoding in one needs the same change in
 * the other.
 */
#include "framework/SettingSerializer.h"

#include <limits>

namespace framework {

SettingSerializer::SettingSerializer() {
    RegisterSerializeCallback(0, &SettingSerializer::WriteV0);
    RegisterDeserializeCallback(0, &SettingSerializer::ReadV0);
}

bool SettingSerializer::Serialize(const SettingDictionary& settings, engine::FileImage& out) const {
    if (m_Writers.empty()) return false;
    // The map is sorted by version, so its last element is the newest: with writers for 0 and 2,
    // version 2 is written.
    auto it = m_Writers.rbegin();
    out.Clear();
    out.Append(std::string_view(reinterpret_cast<const char*>(Header), 3));
    out.push_back(char(it->first));
    return it->second(out, settings);
}

bool SettingSerializer::Serialize(const SettingDictionary& settings, std::string& out) const {
    engine::FileImage image;
    // The caller's string is cleared only after this succeeds, so a failed write routine leaves
    // its old content.
    if (!Serialize(settings, image)) return false;
    out.clear();
    out.reserve(image.Size());
    return image.EachPiece([&](std::string_view piece) {
        out.append(piece);
        return true;
    });
}

bool SettingSerializer::Deserialize(const std::string& bytes, SettingDictionary& settings,
                                    std::string& error) const {
    if (bytes.size() < 3 || uint8_t(bytes[0]) != Header[0] || uint8_t(bytes[1]) != Header[1] ||
        uint8_t(bytes[2]) != Header[2]) {
        error = "bad header";
        return false;
    }
    if (bytes.size() < 4) {
        error = "no version byte";
        return false;
    }
    // The cast keeps versions above 127 positive where char is signed: byte 0xC8 is looked up as
    // 200, not -56.
    uint8_t version = uint8_t(bytes[3]);
    auto it = m_Readers.find(version);
    if (it == m_Readers.end()) {
        error = "unknown version " + std::to_string(version);
        return false;
    }
    // The body starts after three header bytes and one version byte. The read routine advances
    // pos, which the check below relies on.
    size_t pos = 4;
    if (!it->second(bytes, pos, settings, error)) return false;
    // Bytes the body does not account for mean its counts or lengths are wrong.
    if (pos != bytes.size()) {
        error = std::to_string(bytes.size() - pos) + " bytes after the last entry";
        return false;
    }
    return true;
}

bool SettingSerializer::WriteV0(engine::FileImage& out, const SettingDictionary& settings) {
    binary::Write7BitEncoded(out, uint32_t(settings.Count()));
    for (auto& [name, value] : settings.Entries()) { // std::map: sorted by name
        binary::Write7BitEncoded(out, uint32_t(name.size()));
        out.Append(name);
        binary::Write7BitEncoded(out, uint32_t(value->size()));
        out.Append(value);
    }
    return true;
}

bool SettingSerializer::ReadV0(const std::string& in, size_t& pos, SettingDictionary& settings,
                               std::string& error) {
    uint32_t count = 0;
    // The cap keeps the count within what the dictionary's int Count() can return.
    if (!binary::Read7BitEncoded(in, pos, count) || count > uint32_t(std::numeric_limits<int32_t>::max())) {
        error = "bad entry count";
        return false;
    }
    // Old entries go only once the count is accepted, so a bad header, version or count leaves the
    // dictionary as it was.
    settings.RemoveAll();
    std::string previous;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name, value;
        if (!binary::ReadString(in, pos, name) || !binary::ReadString(in, pos, value)) {
            // The index counts from zero: "truncated at entry 2 of 3" means the third one.
            error = "truncated at entry " + std::to_string(i) + " of " + std::to_string(count);
            return false;
        }
        // The writer sorts the names, so a name before the one read last means the
        // file is not what the writer made.
        if (i > 0 && name < previous) {
            error = "entry '" + name + "' is out of order after '" + previous + "'";
            return false;
        }
        // An equal name passes the order check above, so repeats are caught by Add refusing them.
        // The name is copied as the key, which leaves it free to be moved into previous
        // afterwards.
        if (!settings.Add(name, std::move(value))) {
            error = "entry '" + name + "' appears twice";
            return false;
        }
        previous = std::move(name);
    }
    return true;
}

} // namespace framework
