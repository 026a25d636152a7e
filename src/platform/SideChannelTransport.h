#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/Task.h"

// The transport of the side channel: the signed request text, the binary reply, the
// message counters per server and the address look-up thread. What the actions carry is
// the game's (its action table); this layer only writes and reads the fields it is given.
namespace platform {

// A field of a request or a reply body as it crosses the wire.
enum class SideFieldKind { Int32, Int64, Byte, Text };

struct SideField {
    std::string name;
    SideFieldKind kind = SideFieldKind::Text;
};

// A value of a parameter or result set: none (a null text), a number or a text.
using SideValue = std::variant<std::monostate, int64_t, std::string>;

// Key/value bag whose keys compare without regard to case ("Pid" and "pid" are one key).
class SideParams {
public:
    void Set(const std::string& key, SideValue value) { m_Values[key] = std::move(value); }
    bool Has(const std::string& key) const { return m_Values.count(key) > 0; }
    const SideValue* Find(const std::string& key) const;
    // A text value, or none when missing, null or a number.
    std::optional<std::string> Text(const std::string& key) const;
    int64_t Number(const std::string& key) const;

private:
    struct CaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, SideValue, CaseLess> m_Values;
};

// One action: its id, the request fields in wire order and the reply body's fields.
struct SideAction {
    int id = 0;
    std::vector<SideField> request;
    std::vector<SideField> reply;
};

struct SideReply {
    int status = 0;
    int counter = 0;
    std::string description;
    int actionId = 0;
    std::string stamp;
    SideParams body;
};

class SideChannelTransport {
public:
    // Replies larger than this are refused before anything is read from them.
    static constexpr size_t MaxReplyBytes = 1 << 20;
    // The status of a reply that the server carried out.
    static constexpr int StatusSuccess = 0;
    // Reported when a request fails or times out: the link is gone.
    static constexpr int ErrorConnectionLost = 10001;

    // The parameter text before its signature: the head, the action id and the action's
    // fields present in params, in the action's order.
    static std::string RequestText(int messageId, const SideAction& action, const SideParams& params);
    // A reply as received; none when its lengths do not hold together or a body field
    // does not fit (logged).
    static std::optional<SideReply> DecodeReply(const std::string& bytes, const SideAction& action);
    // The scheme and host of an address ("https://a.b:8080/x" → "https://a.b"), lower
    // case; empty when it has neither.
    static std::string Origin(const std::string& address);

    using ReplyHandler = std::function<void(std::optional<SideReply>)>;
    // The signature of a parameter text (the game's digest with its key, which this layer
    // never sees); appended as "&sign=".
    using Signer = std::function<std::string(const std::string& text)>;
    void SetSigner(Signer signer) { m_Signer = std::move(signer); }
    // Posts one request to the address; the handler hears the decoded reply, or none
    // after a failure, a time-out or a reply that does not decode (each also reported
    // with its code to OnErrorCode). The counter is kept per server number.
    void Send(int server, const std::string& address, const SideAction& action, const SideParams& params,
              ReplyHandler handler);
    std::function<void(int code, const std::string& message)> OnErrorCode;
    int Counter(int server) const;

private:
    Task<void> Post(std::string address, SideAction action, std::string text, ReplyHandler handler,
                    std::weak_ptr<bool> alive);
    Signer m_Signer;
    std::map<int, int> m_Counters;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The address look-up: one HTTP GET on a thread of its own. The answer (the body, at most
// MaxBytes of printable ASCII, else empty) is published with release order; the main
// thread takes it once Ready().
class SideAddressLookup {
public:
    static constexpr size_t MaxBytes = 2048;
    ~SideAddressLookup();
    void Start(const std::string& address);
    bool Ready() const { return m_Ready.load(std::memory_order_acquire); }
    // The answer once Ready(); empty for a failed request or an unusable body.
    std::string Answer() const;
    // Blocks until the look-up thread has ended (tests).
    void WaitForTests() {
        if (m_Thread.joinable()) m_Thread.join();
    }

private:
    std::thread m_Thread;
    std::string m_Answer;
    std::atomic<bool> m_Ready = false;
};

} // namespace platform
