#include "tables/DataRowCells.h"

#include <cstring>

#include "core/NumberParse.h"

namespace Moru {
namespace {

bool IsNumberSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimSpace(std::string_view t) {
    size_t b = 0, e = t.size();
    while (b < e && IsNumberSpace(t[b]))
        ++b;
    while (e > b && IsNumberSpace(t[e - 1]))
        --e;
    return t.substr(b, e - b);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

[[noreturn]] void Malformed(std::string_view text, const char* kind) {
    throw DataRowError("'" + std::string(text) + "' is not a valid " + kind);
}

[[noreturn]] void PastEnd() {
    throw DataRowError("Unable to read beyond the end of the stream.");
}

} // namespace

// ---- byte form ---------------------------------------------------------------------

uint8_t BinaryReader::ReadByte() {
    if (m_Pos >= m_End) PastEnd();
    return m_Data[m_Pos++];
}

int32_t BinaryReader::Read7BitEncodedInt32() {
    try {
        return framework::Read7BitEncodedInt32(m_Data, m_Pos, m_End);
    } catch (const std::runtime_error& e) {
        throw DataRowError(e.what());
    }
}

float BinaryReader::ReadSingle() {
    if (m_End - m_Pos < 4) PastEnd();
    uint32_t bits = uint32_t(m_Data[m_Pos]) | uint32_t(m_Data[m_Pos + 1]) << 8 |
                    uint32_t(m_Data[m_Pos + 2]) << 16 | uint32_t(m_Data[m_Pos + 3]) << 24;
    m_Pos += 4;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool BinaryReader::ReadBoolean() {
    return ReadByte() != 0;
}

std::string BinaryReader::ReadString() {
    int32_t length = Read7BitEncodedInt32();
    if (length < 0) throw DataRowError("Invalid string length " + std::to_string(length) + ".");
    if (size_t(length) > m_End - m_Pos) PastEnd();
    std::string s(reinterpret_cast<const char*>(m_Data.data() + m_Pos), size_t(length));
    m_Pos += size_t(length);
    return s;
}

std::vector<int32_t> BinaryReader::ReadInt32Array() {
    int32_t count = Read7BitEncodedInt32();
    if (count < 0) throw DataRowError("Invalid array length " + std::to_string(count) + ".");
    std::vector<int32_t> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back(Read7BitEncodedInt32());
    return out;
}

std::vector<std::string> BinaryReader::ReadStringArray() {
    int32_t count = Read7BitEncodedInt32();
    if (count < 0) throw DataRowError("Invalid array length " + std::to_string(count) + ".");
    std::vector<std::string> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back(ReadString());
    return out;
}

void BinaryWriter::Write7BitEncodedInt32(int32_t value) {
    framework::Write7BitEncodedInt32(m_Bytes, value);
}

void BinaryWriter::WriteSingle(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        WriteByte(uint8_t(bits >> (8 * i)));
}

void BinaryWriter::WriteString(std::string_view value) {
    Write7BitEncodedInt32(int32_t(value.size()));
    for (char c : value)
        WriteByte(uint8_t(c));
}

void BinaryWriter::WriteInt32Array(const std::vector<int32_t>& values) {
    Write7BitEncodedInt32(int32_t(values.size()));
    for (int32_t v : values)
        Write7BitEncodedInt32(v);
}

void BinaryWriter::WriteStringArray(const std::vector<std::string>& values) {
    Write7BitEncodedInt32(int32_t(values.size()));
    for (const auto& v : values)
        WriteString(v);
}

// ---- text form ---------------------------------------------------------------------

namespace Cell {

bool TryParseInt32(std::string_view text, int32_t& out) { return TryParseInt(text, out); }

int32_t ParseInt32(std::string_view text) {
    int32_t v = 0;
    if (!TryParseInt(text, v)) Malformed(text, "int");
    return v;
}

float ParseSingle(std::string_view text) {
    float v = 0;
    if (!TryParseFloat(text, v)) Malformed(text, "float");
    return v;
}

bool ParseBoolean(std::string_view text) {
    std::string_view t = TrimSpace(text);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    Malformed(text, "bool");
}

std::vector<int32_t> ParseInt32Array(std::string_view text) {
    std::vector<int32_t> out;
    if (text.empty() || EqualsIgnoreCase(text, "null")) return out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        out.push_back(ParseInt32(text.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::vector<std::string> ParseStringArray(std::string_view text) {
    std::vector<std::string> out;
    if (text.empty() || EqualsIgnoreCase(text, "null")) return out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        out.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string_view TrimQuotes(std::string_view cell) {
    size_t b = 0, e = cell.size();
    while (b < e && cell[b] == '"')
        ++b;
    while (e > b && cell[e - 1] == '"')
        --e;
    return cell.substr(b, e - b);
}

} // namespace Cell
} // namespace Moru
