#include "save/archive/AccountSecret.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/App.h"
#include "engine/Log.h"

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

std::string Base64(const std::vector<unsigned char>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
    if (text.empty() || text.size() % 4) return std::nullopt;
    std::vector<unsigned char> out(3 * text.size() / 4);
    int n =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0) return std::nullopt;
    size_t pad = 0;
    if (text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    out.resize(size_t(n) - pad);
    return out;
}

std::optional<std::string> Seal(const std::string& plain, const std::array<uint8_t, 32>& key) {
    std::vector<unsigned char> blob(NonceSize + plain.size() + TagSize);
    if (RAND_bytes(blob.data(), int(NonceSize)) != 1) return std::nullopt;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return std::nullopt;
    int len = 0;
    bool ok =
        EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.data(), blob.data()) == 1 &&
        EVP_EncryptUpdate(ctx, nullptr, &len, Label, int(sizeof Label - 1)) == 1 &&
        EVP_EncryptUpdate(ctx, blob.data() + NonceSize, &len,
                          reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx, blob.data() + NonceSize + len, &len) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, int(TagSize),
                            blob.data() + NonceSize + plain.size()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return AccountSecret::Prefix + Base64(blob);
}

std::optional<std::string> OpenSealed(std::string_view stored, const std::array<uint8_t, 32>& key) {
    auto blob = FromBase64(stored.substr(std::string_view(AccountSecret::Prefix).size()));
    if (!blob || blob->size() < NonceSize + TagSize) return std::nullopt;
    size_t textSize = blob->size() - NonceSize - TagSize;
    std::string plain(textSize, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return std::nullopt;
    int len = 0;
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.data(), blob->data()) == 1 &&
              EVP_DecryptUpdate(ctx, nullptr, &len, Label, int(sizeof Label - 1)) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                                blob->data() + NonceSize, int(textSize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, int(TagSize),
                                  blob->data() + NonceSize + textSize) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return plain;
}
} // namespace

AccountKeyFile::AccountKeyFile(std::string path)
    : m_Path(path.empty() ? engine::App::DataDir() + "/account.key" : std::move(path)) {}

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
    if (RAND_bytes(key.data(), int(key.size())) != 1) return std::nullopt;
    std::error_code ec;
    auto parent = std::filesystem::path(m_Path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int fd = ::open(m_Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("Account key file '" + m_Path + "' cannot be made");
        return std::nullopt;
    }
    bool ok = ::write(fd, key.data(), key.size()) == ssize_t(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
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

IAccountKeySource& AccountSecret::KeySource() {
    auto& s = Source();
    if (!s) s = std::make_shared<AccountKeyFile>();
    return *s;
}

std::optional<std::string> AccountSecret::ToStored() const {
    if (m_Sealed) return m_Sealed;
    if (!m_Plain) return std::nullopt;
    if (m_Stored) return m_Stored;
    auto key = KeySource().GetOrCreateKey();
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
    m_Stored = stored;
}

} // namespace Moru
