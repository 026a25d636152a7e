#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Moru {

// The signature digest of the side channel's requests.
class MD5Utils {
public:
    // The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
    static std::string Encrypt(const std::vector<uint8_t>& bytes);
    static std::string Encrypt(std::string_view bytes);
};

} // namespace Moru
