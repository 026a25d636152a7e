#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The 7-bit variable-length integers of the settings file and of the tables' byte form:
// seven bits a byte, low bits first, the top bit set on every byte but the last
// (0..127 in one byte, 128 as 0x80 0x01, a negative 32-bit value in five bytes).
namespace framework::binary {

enum class Read7BitResult {
    Ok,
    Truncated, // the data ends inside the value
    TooLong,   // more than five bytes, or a fifth byte with more than the four top bits
};

Read7BitResult Read7BitEncoded(const uint8_t* data, size_t size, size_t& pos, uint32_t& value);

template <class Bytes> void Write7BitEncoded(Bytes& out, uint32_t value) {
    using Byte = typename Bytes::value_type;
    while (value >= 0x80) {
        out.push_back(Byte(uint8_t(value | 0x80)));
        value >>= 7;
    }
    out.push_back(Byte(uint8_t(value)));
}

// The settings file's forms: false when the input ends early or the value does not fit
// 32 bits.
bool Read7BitEncoded(const std::string& in, size_t& pos, uint32_t& value);
void WriteString(std::string& out, const std::string& s);
// A length-prefixed string; false when the length runs past the end of the input.
bool ReadString(const std::string& in, size_t& pos, std::string& s);

} // namespace framework::binary
