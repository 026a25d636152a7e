/*
 * Sends numbered, signed requests to a server and decodes its binary replies. Send builds the text
 * from the action's request fields, signs it and starts Post, which waits for the web answer and
 * passes it through DecodeReply to the handler. The action's field lists fix the order on both
 * sides, so they must match what the server reads and writes. Separately, SideAddressLookup
 * fetches a short text on its own thread and publishes it through a ready flag.
 */
#include "platform/SideChannelTransport.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <memory>

#include "engine/Log.h"
#include "framework/HttpWorker.h"
#include "framework/WebModule.h"
#include "framework/WebRequest.h"
#include "platform/FrameworkTasks.h"

namespace platform {

namespace {

// Little-endian reads that never pass the end of what was received.
class ReplyReader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit ReplyReader(const std::string& bytes) : m_Bytes(bytes) {}
    size_t Left() const { return m_Bytes.size() - m_Pos; }
    bool Int(int64_t& out, size_t width) {
        // A read that is too short moves nothing and leaves out untouched. This check also keeps
        // m_Pos within the size, so Left cannot wrap below zero.
        if (Left() < width) return false;
        uint64_t v = 0;
        for (size_t i = 0; i < width; ++i)
            v |= uint64_t(uint8_t(m_Bytes[m_Pos + i])) << (8 * i);
        m_Pos += width;
        // Four bytes are sign-extended and a single byte is not: FF FF FF FF reads as -1, a lone
        // FF as 255.
        out = width == 4 ? int64_t(int32_t(uint32_t(v))) : width == 1 ? int64_t(v) : int64_t(v);
        return true;
    }
    bool Int32(int& out) {
        int64_t v = 0;
        if (!Int(v, 4)) return false;
        out = int(v);
        return true;
    }
    // A count below 1 is the empty text; a count past the bytes left is a broken reply.
    bool Text(std::string& out) {
        int count = 0;
        if (!Int32(count)) return false;
        out.clear();
        if (count < 1) return true;
        if (size_t(count) > Left()) return false;
        out.assign(m_Bytes, m_Pos, size_t(count));
        m_Pos += size_t(count);
        return true;
    }

private:
    const std::string& m_Bytes;
    size_t m_Pos = 0;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

// Orders keys without regard to case, so two spellings that differ only in case name one entry.
// The unsigned char parameters matter: tolower is undefined for negative values other than EOF.
bool SideParams::CaseLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

const SideValue* SideParams::Find(const std::string& key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

// Gives nothing both for a missing key and for a value that is not text; numbers are not
// converted.
std::optional<std::string> SideParams::Text(const std::string& key) const {
    const SideValue* v = Find(key);
    if (!v || !std::holds_alternative<std::string>(*v)) return std::nullopt;
    return std::get<std::string>(*v);
}

// A missing key and a non-number both give 0, so use Find where the difference matters.
int64_t SideParams::Number(const std::string& key) const {
    const SideValue* v = Find(key);
    return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : 0;
}

// Writes fields in the action's order, not that of params. With message 3, action 7, a text field
// name set to "ab" and an unset number field count, the result is
// "MsgId=3&Sid=&Uid=0&St=&actionId=7&name=ab&count=0".
std::string SideChannelTransport::RequestText(int messageId, const SideAction& action,
                                              const SideParams& params) {
    std::string text = "MsgId=" + std::to_string(messageId) + "&Sid=&Uid=0&St=";
    text += "&actionId=" + std::to_string(action.id);
    for (const SideField& f : action.request) {
        const SideValue* v = params.Find(f.name);
        if (f.kind == SideFieldKind::Text) {
            // A null text leaves no trace; an empty one keeps its name.
            if (!v || std::holds_alternative<std::monostate>(*v)) continue;
            // With the null and text cases ruled out, the value has to be an int64_t; get would
            // throw on any further alternative added to SideValue.
            const std::string value = std::holds_alternative<std::string>(*v)
                                          ? std::get<std::string>(*v)
                                          : std::to_string(std::get<int64_t>(*v));
            text += "&" + f.name + "=" + framework::WebRequest::UrlEncode(value);
        } else {
            const int64_t value = v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : 0;
            text += "&" + f.name + "=" + std::to_string(value);
        }
    }
    return text;
}

std::optional<SideReply> SideChannelTransport::DecodeReply(const std::string& bytes,
                                                           const SideAction& action) {
    if (bytes.size() > MaxReplyBytes) {
        engine::Log::Warn("side channel: a reply of " + std::to_string(bytes.size()) +
                          " bytes is over the cap");
        return std::nullopt;
    }
    ReplyReader in(bytes);
    int total = 0;
    // The leading length counts the whole reply, its own four bytes included. The sign is tested
    // before the cast, which would turn a negative length into a huge one.
    if (!in.Int32(total) || total < 0 || size_t(total) != bytes.size()) {
        engine::Log::Warn("side channel: a reply's length does not match the bytes received");
        return std::nullopt;
    }
    SideReply reply;
    // The reads run left to right in the order of the bytes and stop at the first failure, so they
    // cannot be reordered. With both texts empty the head takes 24 bytes, the length included.
    if (!in.Int32(reply.status) || !in.Int32(reply.counter) || !in.Text(reply.description) ||
        !in.Int32(reply.actionId) || !in.Text(reply.stamp)) {
        engine::Log::Warn("side channel: a reply's head is broken");
        return std::nullopt;
    }
    for (const SideField& f : action.reply) {
        // A field past the end reads as 0 or the empty text; one cut short breaks the reply.
        if (in.Left() == 0) {
            reply.body.Set(f.name,
                           f.kind == SideFieldKind::Text ? SideValue(std::string()) : SideValue(int64_t(0)));
            continue;
        }
        bool ok = true;
        if (f.kind == SideFieldKind::Text) {
            std::string text;
            ok = in.Text(text);
            reply.body.Set(f.name, std::move(text));
        } else {
            int64_t v = 0;
            // Any number kind other than Int64 and Int32 takes one byte. With 2 bytes left, an
            // Int32 field fails and the whole reply is dropped, whereas with none left it would
            // have read as 0.
            ok = in.Int(v, f.kind == SideFieldKind::Int64 ? 8 : f.kind == SideFieldKind::Int32 ? 4 : 1);
            reply.body.Set(f.name, v);
        }
        if (!ok) {
            engine::Log::Warn("side channel: the reply of action " + std::to_string(action.id) +
                              " breaks off in " + f.name);
            return std::nullopt;
        }
    }
    return reply;
}

// Reduces an address to its scheme and host in lower case, without port or path, so that addresses
// can be compared; a host part of "Host:8080" becomes "host". An address that cannot be reduced
// gives the empty text.
std::string SideChannelTransport::Origin(const std::string& address) {
    std::string origin, path;
    if (!framework::HttpWorker::SplitAddress(address, origin, path)) return {};
    const size_t scheme = origin.find("://");
    if (scheme == std::string::npos) return {};
    std::string host = origin.substr(scheme + 3);
    if (const size_t at = host.rfind('@'); at != std::string::npos) return {}; // no credentials in addresses
    // A host with a bracket is left whole, because the last colon may belong to the address inside
    // the brackets.
    if (const size_t colon = host.rfind(':');
        colon != std::string::npos && host.find(']') == std::string::npos)
        host.resize(colon);
    if (host.empty()) return {};
    return Lower(origin.substr(0, scheme + 3) + host);
}

int SideChannelTransport::Counter(int server) const {
    auto it = m_Counters.find(server);
    return it == m_Counters.end() ? 0 : it->second;
}

void SideChannelTransport::Send(int server, const std::string& address, const SideAction& action,
                                const SideParams& params, ReplyHandler handler) {
    // Raised before use, so the first request to a server carries 1. Each server has its own
    // count, and a request that fails still uses up its number.
    const int counter = ++m_Counters[server];
    std::string text = RequestText(counter, action, params);
    // The signature covers everything before it, so it has to be added last. Without a signer the
    // name is still sent, with an empty value.
    text += "&sign=" + (m_Signer ? m_Signer(text) : std::string());
    Tasks::Run(Post(address, action, std::move(text), std::move(handler), m_Alive), "side channel request");
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's data could dangle once it suspends.
Task<void> SideChannelTransport::Post(std::string address, SideAction action, std::string text,
                                      ReplyHandler handler, std::weak_ptr<bool> alive) {
    framework::WebForm form;
    form.emplace_back(std::string("d"), std::move(text));
    WebResult web = co_await Tasks::WebRequest(address, form);
    // The transport may have been destroyed during the wait. This test must come before any use of
    // its members, and once it has gone the handler is not called.
    if (alive.expired()) co_return;
    if (web.isError) {
        // Any error text containing "timed out" is reported as "timeout.". OnErrorCode runs first,
        // then the handler gets no reply.
        const bool timedOut = web.errorMessage.find("timed out") != std::string::npos;
        const std::string message = timedOut ? std::string("timeout.") : web.errorMessage;
        engine::Log::Warn("side channel: action " + std::to_string(action.id) + " failed: " + message);
        if (OnErrorCode) OnErrorCode(ErrorConnectionLost, message);
        if (handler) handler(std::nullopt);
        co_return;
    }
    // A reply that cannot be decoded also reaches the handler as nullopt, but without a call to
    // OnErrorCode. A decoded status is passed on unjudged.
    std::optional<SideReply> reply = DecodeReply(web.bytes, action);
    if (handler) handler(std::move(reply));
}

SideAddressLookup::~SideAddressLookup() {
    // The thread writes to this object's members, so destruction waits for it, for as long as the
    // request takes.
    if (m_Thread.joinable()) m_Thread.join();
}

void SideAddressLookup::Start(const std::string& address) {
    // A finished thread stays joinable until it is joined, so one object makes one lookup and
    // later calls do nothing.
    if (m_Thread.joinable()) return;
    m_Thread = std::thread([this, address] {
        std::string answer;
        std::string origin, path;
        if (framework::HttpWorker::SplitAddress(address, origin, path)) {
            std::string unavailable;
            framework::IWebModule* web = framework::WebBackEnd(unavailable);
            std::unique_ptr<framework::IHttpCall> client =
                web ? web->NewCall(origin, {10, 10, 0, false}) : nullptr;
            size_t got = 0;
            bool fits = true;
            framework::HttpReply res;
            if (client)
                res = client->Get(path, [&](const char* data, size_t length) {
                    got += length;
                    // Counted before appending, so the answer never grows past MaxBytes; the piece
                    // that crosses the limit is not added.
                    if (got > MaxBytes) return fits = false;
                    answer.append(data, length);
                    return true;
                });
            else
                engine::Log::Warn("side channel: no address lookup: " + unavailable);
            const bool printable = std::all_of(answer.begin(), answer.end(),
                                               [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
            // A partial or odd answer is dropped whole. Only 0x20 to 0x7e count as printable, so
            // even a trailing line break empties it.
            if (!res.ok || res.status != 200 || !fits || !printable) answer.clear();
        }
        // The answer must be complete before the release store that announces it. The flag is set
        // after a failure too, so a caller that waits for it is not left hanging.
        m_Answer = std::move(answer);
        m_Ready.store(true, std::memory_order_release);
    });
}

// Empty both while the lookup runs and after it failed; Ready tells the two apart.
std::string SideAddressLookup::Answer() const {
    return Ready() ? m_Answer : std::string();
}

} // namespace platform
