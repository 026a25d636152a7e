#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text read by several owners at once (a store and the thread writing its file), so it
// is handed over instead of copied; nobody changes it while it is shared.
using SharedText = std::shared_ptr<const std::string>;

// Shares texts and takes back their room: when the last owner of a text lets go (on
// whichever thread), its storage is kept for the next text to be made in, so a
// megabyte made every few seconds is neither allocated nor faulted in each time. The
// largest room let go is kept; copies of a TextRoom keep the same one.
class TextRoom {
public:
    SharedText Share(std::string text);
    // The room kept, with its old bytes (the caller writes over them); an empty string
    // when there is none.
    std::string Take();

    struct Spare {
        std::mutex mutex;
        std::string room;
        void Keep(std::string&& text);
    };

private:
    std::shared_ptr<Spare> m_Spare;
};

// The bytes of a file to be written: its own bytes with shared texts between them,
// written in order. A long text is shared, not copied, so the image of a file that
// holds a megabyte of text costs no copy of it; short ones are copied.
class FileImage {
public:
    using value_type = char;
    // Texts shorter than this are copied: a piece of their own is not worth a write call.
    static constexpr size_t ShareFrom = 4096;

    FileImage() = default;
    explicit FileImage(std::string bytes) : m_Own(std::move(bytes)) {}

    void push_back(char c) { m_Own.push_back(c); }
    void Append(std::string_view bytes) { m_Own.append(bytes); }
    void Append(const SharedText& text);
    size_t Size() const;
    // How many texts are shared rather than copied.
    size_t SharedCount() const { return m_Shared.size(); }
    // Every piece in order; stops at the first the callback refuses (false then).
    template <class F> bool EachPiece(F&& write) const {
        size_t at = 0;
        for (const auto& s : m_Shared) {
            if (s.at > at && !write(std::string_view(m_Own).substr(at, s.at - at))) return false;
            at = s.at;
            if (!s.text->empty() && !write(std::string_view(*s.text))) return false;
        }
        return at == m_Own.size() || write(std::string_view(m_Own).substr(at));
    }
    // The bytes in one string.
    std::string Flat() const;
    // Empty again, keeping the room of its own bytes; the shared texts are let go.
    void Clear();

private:
    struct Shared {
        size_t at; // the text goes after this many of the own bytes
        SharedText text;
    };
    std::string m_Own;
    std::vector<Shared> m_Shared;
};

} // namespace engine
