#include "framework/SettingSerializer.h"

#include <limits>

namespace framework {

namespace binary {
void Write7BitEncoded(std::string& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(char(uint8_t(value | 0x80)));
        value >>= 7;
    }
    out.push_back(char(uint8_t(value)));
}

bool Read7BitEncoded(const std::string& in, size_t& pos, uint32_t& value) {
    uint32_t result = 0;
    for (int i = 0; i < 5; ++i) {
        if (pos >= in.size()) return false;
        uint8_t b = uint8_t(in[pos++]);
        if (i == 4 && b > 0x0F) return false; // more than 32 bits
        result |= uint32_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            value = result;
            return true;
        }
    }
    return false;
}

void WriteString(std::string& out, const std::string& s) {
    Write7BitEncoded(out, uint32_t(s.size()));
    out.append(s);
}

bool ReadString(const std::string& in, size_t& pos, std::string& s) {
    uint32_t len = 0;
    if (!Read7BitEncoded(in, pos, len)) return false;
    if (len > uint32_t(std::numeric_limits<int32_t>::max()) || in.size() - pos < len) return false;
    s.assign(in, pos, len);
    pos += len;
    return true;
}
} // namespace binary

SettingSerializer::SettingSerializer() {
    RegisterSerializeCallback(0, &SettingSerializer::WriteV0);
    RegisterDeserializeCallback(0, &SettingSerializer::ReadV0);
}

bool SettingSerializer::Serialize(const SettingDictionary& settings, std::string& out) const {
    if (m_Writers.empty()) return false;
    auto it = m_Writers.rbegin();
    out.clear();
    out.append(reinterpret_cast<const char*>(Header), 3);
    out.push_back(char(it->first));
    return it->second(out, settings);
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
    uint8_t version = uint8_t(bytes[3]);
    auto it = m_Readers.find(version);
    if (it == m_Readers.end()) {
        error = "unknown version " + std::to_string(version);
        return false;
    }
    size_t pos = 4;
    return it->second(bytes, pos, settings, error);
}

bool SettingSerializer::WriteV0(std::string& out, const SettingDictionary& settings) {
    binary::Write7BitEncoded(out, uint32_t(settings.Count()));
    for (auto& [name, value] : settings.Entries()) { // std::map: sorted by name
        binary::WriteString(out, name);
        binary::WriteString(out, value);
    }
    return true;
}

bool SettingSerializer::ReadV0(const std::string& in, size_t& pos, SettingDictionary& settings,
                               std::string& error) {
    uint32_t count = 0;
    if (!binary::Read7BitEncoded(in, pos, count) || count > uint32_t(std::numeric_limits<int32_t>::max())) {
        error = "bad entry count";
        return false;
    }
    settings.RemoveAll();
    for (uint32_t i = 0; i < count; ++i) {
        std::string name, value;
        if (!binary::ReadString(in, pos, name) || !binary::ReadString(in, pos, value)) {
            error = "truncated at entry " + std::to_string(i) + " of " + std::to_string(count);
            return false;
        }
        if (!settings.Add(name, std::move(value))) {
            error = "entry '" + name + "' appears twice";
            return false;
        }
    }
    return true;
}

} // namespace framework
