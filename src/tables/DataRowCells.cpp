/*
 * Converts single cells between values and their two stored forms: bytes through BinaryReader and
 * BinaryWriter, text through the Cell functions. The reader moves m_Pos forward towards m_End and
 * throws DataRowError rather than pass it. The writer methods emit the layout their reader
 * counterparts expect, so the two sides must change together. Lists carry a leading count in bytes
 * and separating commas in text.
 */
#include "tables/DataRowCells.h"

#include <cstring>

#include "core/AsciiText.h"
#include "core/NumberParse.h"

namespace Moru {
namespace {

[[noreturn]] void Malformed(std::string_view text, const char* kind) {
    throw DataRowError("'" + std::string(text) + "' is not a valid " + kind);
}

[[noreturn]] void PastEnd() {
    throw DataRowError("Unable to read beyond the end of the stream.");
}

// The pieces of a list cell between ',' in order, empty ones included; an empty cell or
// "null" in any letter case is no list.
std::vector<std::string_view> ListPieces(std::string_view text) {
    // A lone "," is still a list, of two empty pieces. The pieces are views, so the text must
    // outlive them.
    if (text.empty() || Ascii::EqualsIgnoreCase(text, "null")) return {};
    return Ascii::Split(text, ",", true);
}

} // namespace

// ---- byte form ---------------------------------------------------------------------

uint8_t BinaryReader::ReadByte() {
    if (m_Pos >= m_End) PastEnd();
    return m_Data[m_Pos++];
}

int32_t BinaryReader::Read7BitEncodedInt32() {
    // The rethrow matters to ParseBytes, which adds the column name only to a DataRowError.
    try {
        return framework::Read7BitEncodedInt32(m_Data, m_Pos, m_End);
    } catch (const std::runtime_error& e) {
        throw DataRowError(e.what());
    }
}

float BinaryReader::ReadSingle() {
    if (m_End - m_Pos < 4) PastEnd();
    // Lowest byte first, whatever the host's byte order: 00 00 80 3F gives bits 0x3F800000, which
    // is 1.0.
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
    // Checked before the string is built, so a corrupt length cannot cause a huge allocation. The
    // length counts bytes, not characters.
    if (size_t(length) > m_End - m_Pos) PastEnd();
    std::string s(reinterpret_cast<const char*>(m_Data.data() + m_Pos), size_t(length));
    m_Pos += size_t(length);
    return s;
}

std::vector<int32_t> BinaryReader::ReadInt32Array() {
    int32_t count = Read7BitEncodedInt32();
    if (count < 0) throw DataRowError("Invalid array length " + std::to_string(count) + ".");
    // Nothing is reserved from count: it comes from the data, and one that is too large ends in a
    // throw once the bytes run out.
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
    // Step 0 writes bits 0 to 7 and step 3 writes bits 24 to 31, the order in which ReadSingle
    // puts them together.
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

// Reports bad text through the result, where ParseInt32 throws instead.
bool TryParseInt32(std::string_view text, int32_t& out) {
    return TryParseInt(text, out);
}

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
    bool v = false;
    if (!TryParseBool(text, v)) Malformed(text, "bool");
    return v;
}

std::vector<int32_t> ParseInt32Array(std::string_view text) {
    std::vector<int32_t> out;
    for (std::string_view piece : ListPieces(text))
        out.push_back(ParseInt32(piece));
    return out;
}

std::vector<std::string> ParseStringArray(std::string_view text) {
    const std::vector<std::string_view> pieces = ListPieces(text);
    // Copies the pieces, which are only views into the cell text.
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

// Strips every quote at either end, not just one pair, and keeps inner ones: ""a"b" becomes a"b. A
// cell of quotes alone ends with b == e and gives an empty view.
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
