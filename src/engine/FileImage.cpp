#include "engine/FileImage.h"

#include <utility>

namespace engine {

namespace {
// One allocation per text: the text with the way back of its room.
struct HeldText {
    HeldText(std::string t, std::shared_ptr<TextRoom::Spare> s) : text(std::move(t)), spare(std::move(s)) {}
    HeldText(const HeldText&) = delete;
    HeldText& operator=(const HeldText&) = delete;
    ~HeldText() { spare->Keep(std::move(text)); }
    std::string text;
    std::shared_ptr<TextRoom::Spare> spare;
};
} // namespace

void TextRoom::Spare::Keep(std::string&& text) {
    std::string dropped;
    {
        std::lock_guard lock(mutex);
        if (text.capacity() > room.capacity()) room.swap(text);
        dropped.swap(text);
    }
    // The smaller room is freed outside the lock.
}

SharedText TextRoom::Share(std::string text) {
    if (!m_Spare) m_Spare = std::make_shared<Spare>();
    auto held = std::make_shared<HeldText>(std::move(text), m_Spare);
    // The last owner's release comes after every read of the text by any owner, so its
    // room may be written again once it is back.
    return SharedText(held, &held->text);
}

std::string TextRoom::Take() {
    if (!m_Spare) return {};
    std::lock_guard lock(m_Spare->mutex);
    return std::exchange(m_Spare->room, {});
}

void FileImage::Append(const SharedText& text) {
    if (text->size() < ShareFrom) {
        m_Own.append(*text);
        return;
    }
    m_Shared.push_back({m_Own.size(), text});
}

size_t FileImage::Size() const {
    size_t n = m_Own.size();
    for (const auto& s : m_Shared)
        n += s.text->size();
    return n;
}

std::string FileImage::Flat() const {
    std::string out;
    out.reserve(Size());
    EachPiece([&](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

void FileImage::Clear() {
    m_Own.clear();
    m_Shared.clear();
}

} // namespace engine
