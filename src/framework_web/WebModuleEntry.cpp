// The web back end as the module the program opens on its first request or secret.
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "framework/WebModule.h"

namespace framework_web {
namespace {

// The cast drops fractions of a microsecond: 0.25 seconds become 250000, while a limit below one
// microsecond becomes 0.
std::chrono::microseconds Micros(double seconds) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

// An empty result means that no HTTP answer came. A status such as 404 is still an answer, so ok
// is true and the caller has to check the status itself.
framework::HttpReply ReplyOf(httplib::Result&& res) {
    framework::HttpReply reply;
    if (!res) {
        reply.error = httplib::to_string(res.error());
        reply.timedOutKind =
            res.error() == httplib::Error::Read || res.error() == httplib::Error::ConnectionTimeout;
        return reply;
    }
    reply.ok = true;
    reply.status = res->status;
    reply.body = std::move(res->body);
    return reply;
}

class HttpCall : public framework::IHttpCall {
public:
    // The limits are fixed for the life of the client; a time of 0 or less leaves the library's
    // default in place.
    HttpCall(const std::string& origin, const framework::HttpLimits& limits) : m_Client(origin) {
        if (limits.connectSeconds > 0) m_Client.set_connection_timeout(Micros(limits.connectSeconds));
        if (limits.readSeconds > 0) m_Client.set_read_timeout(Micros(limits.readSeconds));
        if (limits.writeSeconds > 0) m_Client.set_write_timeout(Micros(limits.writeSeconds));
        m_Client.set_follow_location(limits.followRedirects);
    }
    framework::HttpReply Get(const std::string& path,
                             const std::function<bool(const char*, size_t)>& receive) override {
        if (!receive) return ReplyOf(m_Client.Get(path));
        // The lambda may capture by reference because Get blocks until the exchange is over. With
        // a receiver the library does not gather the body, and a receiver that returns false ends
        // the exchange as an error, so ok is false.
        return ReplyOf(m_Client.Get(path, [&](const char* data, size_t len) { return receive(data, len); }));
    }
    framework::HttpReply Post(const std::string& path, const std::string& body,
                              const std::string& contentType) override {
        return ReplyOf(m_Client.Post(path, body, contentType.c_str()));
    }
    void Stop() override { m_Client.stop(); }

private:
    httplib::Client m_Client;
};

// Has no fields, and each cipher call makes its own context, so the one shared instance holds no
// state between calls.
class WebModule : public framework::IWebModule {
public:
    std::unique_ptr<framework::IHttpCall> NewCall(const std::string& origin,
                                                  const framework::HttpLimits& limits) override {
        return std::make_unique<HttpCall>(origin, limits);
    }
    bool Md5(std::string_view bytes, unsigned char out[16]) override {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // The digest goes to a buffer large enough for any EVP digest first, so out is written
        // only on success.
        if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
            return false;
        std::memcpy(out, digest, 16);
        return true;
    }
    bool RandomBytes(unsigned char* out, size_t count) override { return RAND_bytes(out, int(count)) == 1; }
    // The buffer out must hold plain.size() + tagSize bytes: 20 bytes of text with a 16-byte tag
    // need 36, the tag starting at byte 20. GCM requires a nonce never to be used twice with the
    // same key.
    bool Seal(const unsigned char key[32], const unsigned char* nonce, size_t nonceSize,
              std::string_view label, std::string_view plain, unsigned char* out, size_t tagSize) override {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        if (!ctx) return false;
        int len = 0;
        // The order is fixed: the nonce length must be set before the nonce is read, the label
        // goes in before the text, with a null output marking it as additional data, and the tag
        // exists only after the final step. The chain stops at the first failure, and the context
        // is freed either way.
        bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, int(nonceSize), nullptr) == 1 &&
                  EVP_EncryptInit_ex(ctx, nullptr, nullptr, key, nonce) == 1 &&
                  EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(label.data()),
                                    int(label.size())) == 1 &&
                  EVP_EncryptUpdate(ctx, out, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                                    int(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx, out + len, &len) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, int(tagSize), out + plain.size()) == 1;
        EVP_CIPHER_CTX_free(ctx);
        return ok;
    }
    // Needs the same nonce and label that Seal was given. The text is written to plainOut before
    // the tag is checked, so the caller must discard it when this returns false.
    bool Open(const unsigned char key[32], const unsigned char* nonce, size_t nonceSize,
              std::string_view label, const unsigned char* cipher, size_t cipherSize,
              const unsigned char* tag, size_t tagSize, unsigned char* plainOut) override {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        if (!ctx) return false;
        int len = 0;
        // The expected tag must be set before the final step, which does the comparison and fails
        // on a mismatch.
        bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, int(nonceSize), nullptr) == 1 &&
                  EVP_DecryptInit_ex(ctx, nullptr, nullptr, key, nonce) == 1 &&
                  EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(label.data()),
                                    int(label.size())) == 1 &&
                  EVP_DecryptUpdate(ctx, plainOut, &len, cipher, int(cipherSize)) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, int(tagSize),
                                      const_cast<unsigned char*>(tag)) == 1 &&
                  EVP_DecryptFinal_ex(ctx, plainOut + len, &len) == 1;
        EVP_CIPHER_CTX_free(ctx);
        return ok;
    }
    std::string Base64(const unsigned char* bytes, size_t count) override {
        // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 = 2
        // groups, so 8 characters. EVP_EncodeBlock also writes a closing zero, which falls on the
        // string's own terminator.
        std::string out(4 * ((count + 2) / 3), '\0');
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, int(count));
        out.resize(size_t(n));
        return out;
    }
    bool FromBase64(std::string_view text, std::vector<unsigned char>& out) override {
        // Eight characters reserve 9 bytes, though at most 6 are decoded; the resize below cuts
        // the rest. "TQ==" yields three bytes, 4D 00 00, of which the caller has to drop two.
        out.assign(3 * text.size() / 4 + 3, 0);
        const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      int(text.size()));
        if (n < 0) return false;
        out.resize(size_t(n));
        return true;
    }
};

} // namespace
} // namespace framework_web

// C linkage keeps the name unmangled, so it must stay equal to kWebModuleEntry for the lookup by
// name. The module owns the returned object; callers must not delete it.
extern "C" __attribute__((visibility("default"))) framework::IWebModule* AntcolonyWebModule() {
    static framework_web::WebModule module;
    return &module;
}
