/*
 * Turns the account password into encrypted save text and back, and keeps the key in a separate
 * file. FromStored opens a sealed text or, failing that, holds it unchanged; ToStored hands back
 * the held or cached text and seals only when there is neither. Both take the key from one shared
 * source, created on first use, so a custom source has to be set before the first secret is read
 * or written.
 */
#include "save/archive/AccountSecret.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/App.h"
#include "engine/Log.h"
#include "framework/WebModule.h"

namespace Moru {
namespace {
constexpr size_t NonceSize = 12;
constexpr size_t TagSize = 16;
// Binds the cipher text to its use.
constexpr unsigned char Label[] = "Moru.AccountPassword";

std::shared_ptr<IAccountKeySource>& Source() {
    static std::shared_ptr<IAccountKeySource> s;
    return s;
}

framework::IWebModule* Crypto() {
    std::string unavailable;
    framework::IWebModule* web = framework::WebBackEnd(unavailable);
    if (!web) engine::Log::Error("No cryptography for the account password: " + unavailable);
    return web;
}

std::optional<std::vector<unsigned char>> FromBase64(framework::IWebModule& web, std::string_view text) {
    // The empty check also protects the back() call below.
    if (text.empty() || text.size() % 4) return std::nullopt;
    std::vector<unsigned char> out;
    if (!web.FromBase64(text, out)) return std::nullopt;
    // Padding is counted as decoded bytes and cut off here: "QUI=" is taken as three bytes, one is
    // dropped and two remain. Left in, they would shift the tag that OpenSealed finds from the
    // end.
    size_t pad = 0;
    if (text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    if (out.size() < pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

std::optional<std::string> Seal(const std::string& plain, const std::array<uint8_t, 32>& key) {
    framework::IWebModule* web = Crypto();
    if (!web) return std::nullopt;
    // Layout is nonce, cipher text, tag. A 10-byte password gives 12 + 10 + 16 = 38 bytes, which
    // is 52 Base64 characters after the prefix.
    std::vector<unsigned char> blob(NonceSize + plain.size() + TagSize);
    // A fresh nonce for each sealing, because GCM breaks down when one repeats under the same key.
    if (!web->RandomBytes(blob.data(), NonceSize)) return std::nullopt;
    // Drops the terminating zero. OpenSealed must pass the identical label or the tag will not
    // match.
    const std::string_view label(reinterpret_cast<const char*>(Label), sizeof Label - 1);
    if (!web->Seal(key.data(), blob.data(), NonceSize, label, plain, blob.data() + NonceSize, TagSize))
        return std::nullopt;
    return AccountSecret::Prefix + web->Base64(blob.data(), blob.size());
}

// The text must begin with Prefix, which FromStored checks first; it is cut off here by length
// alone.
std::optional<std::string> OpenSealed(std::string_view stored, const std::array<uint8_t, 32>& key) {
    framework::IWebModule* web = Crypto();
    if (!web) return std::nullopt;
    auto blob = FromBase64(*web, stored.substr(std::string_view(AccountSecret::Prefix).size()));
    // Keeps the unsigned subtraction below from wrapping. Exactly 28 bytes is valid and means an
    // empty password.
    if (!blob || blob->size() < NonceSize + TagSize) return std::nullopt;
    size_t textSize = blob->size() - NonceSize - TagSize;
    std::string plain(textSize, '\0');
    const std::string_view label(reinterpret_cast<const char*>(Label), sizeof Label - 1);
    if (!web->Open(key.data(), blob->data(), NonceSize, label, blob->data() + NonceSize, textSize,
                   blob->data() + NonceSize + textSize, TagSize,
                   reinterpret_cast<unsigned char*>(plain.data())))
        return std::nullopt;
    return plain;
}
} // namespace

AccountKeyFile::AccountKeyFile(std::string path)
    : m_Path(path.empty() ? engine::App::DataDir() + "/account.key" : std::move(path)) {}

// Tries the key in memory, then the file, then makes a new one. m_Key is set only on success, so a
// failed call is tried afresh next time.
std::optional<std::array<uint8_t, 32>> AccountKeyFile::GetOrCreateKey() {
    if (m_Key) return m_Key;
    std::array<uint8_t, 32> key{};
    {
        std::ifstream in(m_Path, std::ios::binary);
        if (in.read(reinterpret_cast<char*>(key.data()), key.size()) &&
            in.gcount() == std::streamsize(key.size())) {
            m_Key = key;
            return m_Key;
        }
    }
    if (std::filesystem::exists(m_Path)) {
        // Never replace a key file that exists: the passwords sealed with it would be lost.
        engine::Log::Error("Account key file '" + m_Path + "' cannot be read; passwords stay sealed");
        return std::nullopt;
    }
    framework::IWebModule* web = Crypto();
    if (!web || !web->RandomBytes(key.data(), key.size())) return std::nullopt;
    std::error_code ec;
    auto parent = std::filesystem::path(m_Path).parent_path();
    // The error is not examined, since a missing folder makes the open below fail and that is
    // logged.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // O_EXCL makes this fail if the file has appeared since the check above, so another process's
    // key is not overwritten.
    int fd = ::open(m_Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("Account key file '" + m_Path + "' cannot be made");
        return std::nullopt;
    }
    // The key must be written in full and synced before it is used; a password sealed with a key
    // that never reached the disk could not be opened after a restart.
    bool ok = ::write(fd, key.data(), key.size()) == ssize_t(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        // A partial file left behind would count as an existing, unreadable key and block every
        // later attempt.
        std::filesystem::remove(m_Path, ec);
        engine::Log::Error("Account key file '" + m_Path + "' cannot be written");
        return std::nullopt;
    }
    m_Key = key;
    return m_Key;
}

void AccountSecret::SetKeySource(std::shared_ptr<IAccountKeySource> source) {
    Source() = std::move(source);
}

// Setting a null source brings the default back at the next call. The reference may dangle once
// SetKeySource replaces the source, so it should not be kept.
IAccountKeySource& AccountSecret::KeySource() {
    auto& s = Source();
    if (!s) s = std::make_shared<AccountKeyFile>();
    return *s;
}

std::optional<std::string> AccountSecret::ToStored() const {
    // Text that could not be opened goes back out unchanged, before the plain value is looked at.
    if (m_Sealed) return m_Sealed;
    if (!m_Plain) return std::nullopt;
    if (m_Stored) return m_Stored;
    auto key = KeySource().GetOrCreateKey();
    // Sealing twice gives different texts because of the new nonce, hence the cache. Without a key
    // it stays empty and the next call tries again.
    if (key) m_Stored = Seal(*m_Plain, *key);
    if (!m_Stored) {
        // Never written in the clear.
        engine::Log::Error("The account password cannot be encrypted; it is left out of the save text");
        return std::nullopt;
    }
    return m_Stored;
}

void AccountSecret::FromStored(const std::optional<std::string>& stored) {
    m_Plain.reset();
    m_Sealed.reset();
    m_Stored.reset();
    if (!stored) return;
    if (stored->rfind(Prefix, 0) != 0) {
        m_Plain = stored; // an older plain value: sealed at the next write
        return;
    }
    auto key = KeySource().GetOrCreateKey();
    std::optional<std::string> plain = key ? OpenSealed(*stored, *key) : std::nullopt;
    if (!plain) {
        engine::Log::Error("The stored account password cannot be opened; it is kept sealed");
        m_Sealed = stored;
        return;
    }
    m_Plain = std::move(plain);
    // Keeps the text as read, so saving an unchanged password needs no new sealing.
    m_Stored = stored;
}

} // namespace Moru
