#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/AsciiText.h"
#include "core/EnumInfo.h"
#include "framework/DataTable.h"

namespace Moru {

// Raised out of a row parse or a group accessor; the table read turns it into a table
// error naming the table.
class DataRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the packed byte form of a row, data[start, end): 7-bit encoded integers,
// little-endian singles, one-byte booleans and length-prefixed UTF-8 strings. Reading
// past the end raises.
class BinaryReader {
public:
    BinaryReader(const std::vector<uint8_t>& data, size_t start, size_t end)
        : m_Data(data), m_Pos(start), m_End(end) {}

    size_t Position() const { return m_Pos; }
    bool AtEnd() const { return m_Pos >= m_End; }

    uint8_t ReadByte();
    int32_t Read7BitEncodedInt32();
    float ReadSingle();
    bool ReadBoolean();
    std::string ReadString();
    std::vector<int32_t> ReadInt32Array();
    std::vector<std::string> ReadStringArray();

private:
    const std::vector<uint8_t>& m_Data;
    size_t m_Pos;
    size_t m_End;
};

// Appends the byte form; used to build byte tables and by tests.
class BinaryWriter {
public:
    void WriteByte(uint8_t b) { m_Bytes.push_back(b); }
    void Write7BitEncodedInt32(int32_t value);
    void WriteSingle(float value);
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteString(std::string_view value);
    void WriteInt32Array(const std::vector<int32_t>& values);
    void WriteStringArray(const std::vector<std::string>& values);
    void WriteBytes(const std::vector<uint8_t>& bytes) {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};

// Text cells, read with '.' as the decimal point whatever the machine's locale.
namespace Cell {
// Optional surrounding white space, optional sign, decimal digits; nothing else.
bool TryParseInt32(std::string_view text, int32_t& out);
int32_t ParseInt32(std::string_view text);
// Sign, ',' group separators in the whole part and an exponent are accepted.
float ParseSingle(std::string_view text);
// "True" or "False" in any letter case, white space around allowed.
bool ParseBoolean(std::string_view text);
// Empty or "null" (any case) gives no list; otherwise ',' pieces, each an int.
std::vector<int32_t> ParseInt32Array(std::string_view text);
std::vector<std::string> ParseStringArray(std::string_view text);
// All leading and trailing double quotes go; inner ones and white space stay.
std::string_view TrimQuotes(std::string_view cell);
} // namespace Cell

// Text to enumeration value: a number must be one the enumeration defines; otherwise
// the text, trimmed and lowered, is compared with the lowered value names in the order
// of their numbers.
template <ReflectedEnum E> E EnumParse(std::string_view text) {
    if (text.empty()) throw DataRowError("enum stringValue can not empty or null");
    int32_t number = 0;
    if (Cell::TryParseInt32(text, number)) {
        if (EnumIsDefined<E>(number)) return static_cast<E>(number);
    } else {
        const std::string_view trimmed = Ascii::Trim(text);
        for (const auto& entry : EnumEntries<E>)
            if (Ascii::EqualsIgnoreCase(entry.name, trimmed)) return static_cast<E>(entry.value);
    }
    throw DataRowError("EnumStringValue :" + std::string(text) + " is can not parse to " +
                       std::string(EnumFullName<E>));
}

// How one cell kind reads its text and byte forms. The C++ type of a column picks it.
template <class T, class = void> struct CellCodec;

template <> struct CellCodec<int32_t> {
    static int32_t FromText(std::string_view t) { return Cell::ParseInt32(t); }
    static int32_t FromBytes(BinaryReader& r) { return r.Read7BitEncodedInt32(); }
    static void ToBytes(BinaryWriter& w, int32_t v) { w.Write7BitEncodedInt32(v); }
};
template <> struct CellCodec<float> {
    static float FromText(std::string_view t) { return Cell::ParseSingle(t); }
    static float FromBytes(BinaryReader& r) { return r.ReadSingle(); }
    static void ToBytes(BinaryWriter& w, float v) { w.WriteSingle(v); }
};
template <> struct CellCodec<bool> {
    static bool FromText(std::string_view t) { return Cell::ParseBoolean(t); }
    static bool FromBytes(BinaryReader& r) { return r.ReadBoolean(); }
    static void ToBytes(BinaryWriter& w, bool v) { w.WriteBoolean(v); }
};
template <> struct CellCodec<std::string> {
    static std::string FromText(std::string_view t) { return std::string(t); }
    static std::string FromBytes(BinaryReader& r) { return r.ReadString(); }
    static void ToBytes(BinaryWriter& w, const std::string& v) { w.WriteString(v); }
};
template <> struct CellCodec<std::vector<int32_t>> {
    static std::vector<int32_t> FromText(std::string_view t) { return Cell::ParseInt32Array(t); }
    static std::vector<int32_t> FromBytes(BinaryReader& r) { return r.ReadInt32Array(); }
    static void ToBytes(BinaryWriter& w, const std::vector<int32_t>& v) { w.WriteInt32Array(v); }
};
template <> struct CellCodec<std::vector<std::string>> {
    static std::vector<std::string> FromText(std::string_view t) { return Cell::ParseStringArray(t); }
    static std::vector<std::string> FromBytes(BinaryReader& r) { return r.ReadStringArray(); }
    static void ToBytes(BinaryWriter& w, const std::vector<std::string>& v) { w.WriteStringArray(v); }
};
template <class E> struct CellCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E FromText(std::string_view t) { return EnumParse<E>(t); }
    static E FromBytes(BinaryReader& r) { return static_cast<E>(r.Read7BitEncodedInt32()); }
    static void ToBytes(BinaryWriter& w, E v) { w.Write7BitEncodedInt32(static_cast<int32_t>(v)); }
};

} // namespace Moru
