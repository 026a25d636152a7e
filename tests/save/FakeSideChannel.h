/*
 * Plays the three services in one local server and records what the client sent. A look-up returns
 * the main address, and both game paths go through Answer, which undoes the URL escaping, checks
 * the signature, splits the fields, stores the request and then picks a reply by actionId. The
 * static helpers build the binary replies from integers and length-prefixed texts. Tests change
 * the switches to alter replies, and read the requests back as copies.
 */
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/LoopbackServer.h"
#include "save/sidechannel/MD5Utils.h"

namespace savetest {

// The side channel's servers on 127.0.0.1 in their wire format: the address service
// ("/environment.php"), the main server ("/main") and the branch server ("/branch").
// Every request's signature is checked; test switches change the answers.
class FakeSideChannel {
public:
    struct Request {
        std::string server; // "main" or "branch"
        int actionId = 0;
        std::map<std::string, std::string> fields;
        std::string text; // the parameter text, signature included
        bool signedRight = false;
    };

    explicit FakeSideChannel(std::string key = "testsign") : m_Key(std::move(key)) {
        server.server.Get("/environment.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // The whole target is kept, query included, so tests can check the parameters of the
            // look-up.
            lookups.push_back(req.target);
            res.set_content(mainAnswer.empty() ? server.Url("/main") : mainAnswer, "text/plain");
        });
        for (const char* name : {"main", "branch"})
            server.server.Post(std::string("/") + name,
                               [this, name](const httplib::Request& req, httplib::Response& res) {
                                   std::lock_guard lock(mutex);
                                   // Read before Answer runs, because Answer counts failNext down:
                                   // with failNext = 1 it is already 0 afterwards, and the 500
                                   // would be lost.
                                   const bool fail = failNext > 0;
                                   res.set_content(Answer(name, req.body), "application/octet-stream");
                                   if (fail) res.status = 500;
                               });
    }

    // The reply's wire form: head, then the body's fields already encoded.
    static std::string Reply(int status, int counter, int actionId, const std::string& body) {
        std::string head = Int(status) + Int(counter) + Text("ok") + Int(actionId) + Text("0") + body;
        // The leading length counts its own four bytes. With an empty body the head takes 4 + 4 +
        // 6 + 4 + 5 = 23 bytes, so the length says 27.
        return Int(int(head.size() + 4)) + head;
    }
    // Lowest byte first: 258 becomes the bytes 2, 1, 0, 0. The shift works on the unsigned value,
    // so negative numbers keep their bit pattern.
    static std::string Int(int32_t v) {
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xff);
        return out;
    }
    // Low half first, to keep the same byte order over all eight bytes.
    static std::string Long(int64_t v) { return Int(int32_t(v & 0xffffffff)) + Int(int32_t(v >> 32)); }
    // The length is in bytes, and no terminator follows the text.
    static std::string Text(const std::string& s) { return Int(int(s.size())) + s; }

    // Returns a copy, so a test can go through it while the server's threads add more.
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Goes through Requests, which takes and releases the lock; calling this with the mutex held
    // would block.
    std::vector<int> Actions() {
        std::vector<int> out;
        for (const Request& r : Requests())
            out.push_back(r.actionId);
        return out;
    }
    int Count(int actionId) {
        int n = 0;
        for (int a : Actions())
            n += a == actionId;
        return n;
    }

    std::mutex mutex;
    LoopbackServer server;
    std::vector<std::string> lookups;
    std::vector<Request> requests;
    // Switches, under the lock once the server runs.
    std::string mainAnswer;      // the look-up's answer; empty: this server's "/main"
    std::string branchAddress;   // given by registration and 17002; empty: this server's "/branch"
    std::string password = "pw"; // given by registration
    std::string divideIp;        // 17002's answer when set ("NoRecord", ...)
    int loginStatus = 0;         // the status of login replies
    int failNext = 0;            // the next requests answered 500
    std::string garbleNext;      // answered as these bytes, once
    std::string userId = "9001";

private:
    static std::string Unescape(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            // Both digits must be there: "%41" becomes "A", while a cut "%4" at the end is kept as
            // it is.
            if (s[i] == '%' && i + 2 < s.size()) {
                out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    }
    // Runs with the mutex held by the handler, since it changes the request list and the one-time
    // switches.
    std::string Answer(const std::string& name, const std::string& body) {
        Request r;
        r.server = name;
        r.text = Unescape(body.substr(body.rfind("d=", 0) == 0 ? 2 : 0));
        // The last "&sign=" is the one that counts. The hash covers the text before it plus the
        // key, and the 6 skips the six characters of "&sign=" itself. Without a signature
        // signedRight stays false, but the request is still answered.
        const size_t sign = r.text.rfind("&sign=");
        if (sign != std::string::npos)
            r.signedRight =
                Moru::MD5Utils::Encrypt(r.text.substr(0, sign) + m_Key) == r.text.substr(sign + 6);
        size_t start = 0;
        while (start < r.text.size()) {
            size_t end = r.text.find('&', start);
            if (end == std::string::npos) end = r.text.size();
            const std::string pair = r.text.substr(start, end - start);
            const size_t eq = pair.find('=');
            // Splits at the first '=' only, so a value may contain more of them. The value is
            // unescaped a second time, after the split, so an escaped '&' inside it cannot break
            // the fields apart.
            if (eq != std::string::npos) r.fields[pair.substr(0, eq)] = Unescape(pair.substr(eq + 1));
            start = end + 1;
        }
        // A missing id counts as 0 and gets the plain default reply.
        r.actionId = r.fields.count("actionId") ? std::stoi(r.fields["actionId"]) : 0;
        const int counter = r.fields.count("MsgId") ? std::stoi(r.fields["MsgId"]) : 0;
        // Stored before the failure switches apply, so failed and garbled requests are counted
        // too.
        requests.push_back(r);
        // Failure goes before garbling: with both set, garbleNext waits for the first request that
        // is not failed.
        if (failNext > 0) {
            --failNext;
            return "";
        }
        if (!garbleNext.empty()) {
            std::string g = std::move(garbleNext);
            garbleNext.clear();
            return g;
        }
        const std::string branch = branchAddress.empty() ? server.Url("/branch") : branchAddress;
        switch (r.actionId) {
        case 21002:
            return Reply(0, counter, 21002, Text("P-1") + Text(password) + Text(branch) + Text("NL"));
        case 17002:
            // divideIp takes the place of the address in the same text field; the reply's status
            // stays 0.
            return Reply(0, counter, 17002, Text(divideIp.empty() ? branch : divideIp));
        case 21004:
            return Reply(loginStatus, counter, 21004,
                         Text("now") + Long(1700000000) + Text("sid") + Text(userId) + Int(1) + Text("t") +
                             Int(0) + Text("P-1"));
        default:
            return Reply(0, counter, r.actionId, "");
        }
    }
    std::string m_Key;
};

} // namespace savetest
