/*
 * Reads and writes strings prefixed with their length in 7-bit groups, lowest group first, moving
 * the caller's position along.
 */
#include "framework/Binary.h"

#include <limits>

namespace framework::binary {

Read7BitResult Read7BitEncoded(const uint8_t* data, size_t size, size_t& pos, uint32_t& value) {
    uint32_t result = 0;
    for (int i = 0; i < 5; ++i) {
        if (pos >= size) return Read7BitResult::Truncated;
        const uint8_t b = data[pos++];
        if (i == 4 && b > 0x0F) return Read7BitResult::TooLong; // more than 32 bits
        // The high bit only says that another byte follows: AC 02 gives 44 + (2 << 7) = 300.
        result |= uint32_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            value = result;
            return Read7BitResult::Ok;
        }
    }
    return Read7BitResult::TooLong;
}

bool Read7BitEncoded(const std::string& in, size_t& pos, uint32_t& value) {
    return Read7BitEncoded(reinterpret_cast<const uint8_t*>(in.data()), in.size(), pos, value) ==
           Read7BitResult::Ok;
}

void WriteString(std::string& out, const std::string& s) {
    Write7BitEncoded(out, uint32_t(s.size()));
    out.append(s);
}

bool ReadString(const std::string& in, size_t& pos, std::string& s) {
    uint32_t len = 0;
    if (!Read7BitEncoded(in, pos, len)) return false;
    // Subtracting can't wrap, as a successful prefix read leaves pos within the input. On failure
    // pos stays behind the prefix and s is unchanged.
    if (len > uint32_t(std::numeric_limits<int32_t>::max()) || in.size() - pos < len) return false;
    s.assign(in, pos, len);
    pos += len;
    return true;
}

} // namespace framework::binary
