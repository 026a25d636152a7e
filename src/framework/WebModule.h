#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// What one HTTP exchange ended with.
struct HttpReply {
    bool ok = false; // an answer came (of any status)
    int status = 0;
    std::string body;          // empty when a receiver took the body
    std::string error;         // why no answer came
    bool timedOutKind = false; // the connection or a read waited past its time
};

// Time limits of an exchange; 0 keeps the back end's own.
struct HttpLimits {
    double connectSeconds = 0, readSeconds = 0, writeSeconds = 0;
    bool followRedirects = false;
};

// One client of an origin ("https://host:port"); its exchanges block the calling thread.
class IHttpCall {
public:
    virtual ~IHttpCall() = default;
    // `receive`, when set, is handed the body piece by piece; returning false breaks it off.
    virtual HttpReply Get(const std::string& path,
                          const std::function<bool(const char*, size_t)>& receive) = 0;
    virtual HttpReply Post(const std::string& path, const std::string& body,
                           const std::string& contentType) = 0;
    // Breaks off the exchange under way; safe from another thread.
    virtual void Stop() = 0;
};

// The web back end: HTTP over TLS and the cryptography the game's requests and its stored
// secrets use. It is a module of its own beside the program (antcolony-web.so), opened on
// the first use, so that a run which sends nothing never maps the TLS, compression and
// crypto libraries.
class IWebModule {
public:
    virtual ~IWebModule() = default;
    virtual std::unique_ptr<IHttpCall> NewCall(const std::string& origin, const HttpLimits& limits) = 0;
    // The 16-byte MD5 digest.
    virtual bool Md5(std::string_view bytes, unsigned char out[16]) = 0;
    // Bytes from the system's secure random source.
    virtual bool RandomBytes(unsigned char* out, size_t count) = 0;
    // AES-256-GCM with `label` as its additional data: `out` gets the cipher text (as long
    // as `plain`) and then the tag.
    virtual bool Seal(const unsigned char key[32], const unsigned char* nonce, size_t nonceSize,
                      std::string_view label, std::string_view plain, unsigned char* out, size_t tagSize) = 0;
    // The reverse: false when the tag does not match (a changed text or key).
    virtual bool Open(const unsigned char key[32], const unsigned char* nonce, size_t nonceSize,
                      std::string_view label, const unsigned char* cipher, size_t cipherSize,
                      const unsigned char* tag, size_t tagSize, unsigned char* plainOut) = 0;
    virtual std::string Base64(const unsigned char* bytes, size_t count) = 0;
    // Decodes groups of four; the padding's zero bytes are kept, as the caller trims them.
    // False when the text is no base64.
    virtual bool FromBase64(std::string_view text, std::vector<unsigned char>& out) = 0;
};

// The module's one entry point, by the C name it exports.
inline constexpr const char* kWebModuleEntry = "AntcolonyWebModule";
inline constexpr const char* kWebModuleFile = "antcolony-web.so";
using WebModuleEntry = IWebModule* (*)();

// The web back end, opened on the first call from any thread; null with the reason when
// it is not there or cannot be opened (asked again, the same reason).
IWebModule* WebBackEnd(std::string& error);

} // namespace framework
