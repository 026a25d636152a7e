#include "save/sidechannel/MD5Utils.h"

#include <openssl/evp.h>

namespace Moru {

std::string MD5Utils::Encrypt(const std::vector<uint8_t>& bytes) {
    return Encrypt(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string MD5Utils::Encrypt(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(Digits[digest[i] >> 4]);
        out.push_back(Digits[digest[i] & 15]);
    }
    return out;
}

} // namespace Moru
