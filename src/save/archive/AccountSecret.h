#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "save/archive/NetJsonHelper.h"

namespace Moru {

// Where the key that protects the account password comes from.
class IAccountKeySource {
public:
    virtual ~IAccountKeySource() = default;
    // A 256-bit key, made on first use and the same afterwards; none when it cannot be had.
    virtual std::optional<std::array<uint8_t, 32>> GetOrCreateKey() = 0;
};

// The stand-in of the phone's secure key store: a random key in a file of its own in
// the data folder, readable by the owner only, never logged and never in the save.
class AccountKeyFile : public IAccountKeySource {
public:
    // The file defaults to the data folder's "account.key".
    explicit AccountKeyFile(std::string path = {});
    std::optional<std::array<uint8_t, 32>> GetOrCreateKey() override;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    std::optional<std::array<uint8_t, 32>> m_Key;
};

// A secret text (the account password): plain in memory, only ever encrypted in a JSON
// text (AES-256-GCM). A plain value met when reading is taken and encrypted at the
// next write; a sealed value that cannot be opened is kept as it is, so it is never lost.
class AccountSecret {
public:
    static constexpr const char* Prefix = "enc:v1:";

    AccountSecret() = default;
    AccountSecret(std::optional<std::string> plain) : m_Plain(std::move(plain)) {}

    const std::optional<std::string>& Get() const { return m_Plain; }
    void Set(std::optional<std::string> plain) {
        m_Plain = std::move(plain);
        m_Sealed.reset();
        m_Stored.reset();
    }
    // True while the stored text could not be opened (a lost or changed key).
    bool IsSealed() const { return m_Sealed.has_value(); }

    // The text written into JSON: the encrypted form, or none.
    std::optional<std::string> ToStored() const;
    // Takes a text read from JSON.
    void FromStored(const std::optional<std::string>& stored);

    // The key source used by every secret (the key file in the data folder by default).
    static void SetKeySource(std::shared_ptr<IAccountKeySource> source);
    static IAccountKeySource& KeySource();

    bool operator==(const AccountSecret& o) const { return m_Plain == o.m_Plain && m_Sealed == o.m_Sealed; }

private:
    std::optional<std::string> m_Plain;
    std::optional<std::string> m_Sealed; // stored text that could not be opened
    // The encrypted text of m_Plain made last, reused until the value changes, so an
    // unchanged password gives the same save text.
    mutable std::optional<std::string> m_Stored;
};

} // namespace Moru

template <> struct platform::json::Leaf<Moru::AccountSecret> {
    static constexpr bool IsLeaf = true;
    static void Write(TextOut& out, const Moru::AccountSecret& value) {
        auto stored = value.ToStored();
        if (stored)
            out.String(*stored);
        else
            out.Null();
    }
    static void Read(const JsonNode& n, Moru::AccountSecret& value, ReadContext& ctx, const PathFrame* at) {
        if (n.kind == JsonNode::Null) {
            value.FromStored(std::nullopt);
        } else if (n.kind == JsonNode::String) {
            value.FromStored(std::string(n.text));
        } else {
            ctx.Error(at, "expected text, found " + DescribeNode(n));
        }
    }
};
