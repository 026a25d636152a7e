/*
 * Turns bytes into an MD5 digest through the web module and writes it as hexadecimal text.
 */
#include "save/sidechannel/MD5Utils.h"

#include "engine/Log.h"
#include "framework/WebModule.h"

namespace Moru {

std::string MD5Utils::Encrypt(const std::vector<uint8_t>& bytes) {
    return Encrypt(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string MD5Utils::Encrypt(std::string_view bytes) {
    std::string unavailable;
    framework::IWebModule* web = framework::WebBackEnd(unavailable);
    unsigned char digest[16];
    // With no back end, or when the digest fails, the reason is logged and the result is an empty
    // text.
    if (!web || !web->Md5(bytes, digest)) {
        engine::Log::Error("No MD5 digest: " + (web ? std::string("the digest failed") : unavailable));
        return {};
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned char b : digest) {
        // High half first, so the byte 0x3f becomes "3f".
        out.push_back(Digits[b >> 4]);
        out.push_back(Digits[b & 15]);
    }
    return out;
}

} // namespace Moru
