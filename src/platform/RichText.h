#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace platform {

// One styled stretch of a rich text, or an inline sprite.
struct RichRun {
    std::string text;   // empty for a sprite
    std::string sprite; // the sprite's name when this run is one
    std::optional<glm::vec4> color;
    std::optional<float> size;
    bool bold = false;
    bool italic = false;

    bool IsSprite() const { return !sprite.empty(); }
    bool SameStyle(const RichRun& o) const {
        return color == o.color && size == o.size && bold == o.bold && italic == o.italic;
    }
};

// Tags understood: <color=#RRGGBB> <color=#RRGGBBAA> <color=name> ... </color>, <size=N>
// ... </size>, <b> ... </b>, <i> ... </i> and <sprite name=NAME>. Anything else that
// looks like a tag (unknown, malformed, or a closing tag with nothing open) is text, shown
// as written; tags left open end with the text. Line breaks are the text's own '\n'.
std::vector<RichRun> ParseRichText(std::string_view raw);
// The text the reader sees, tags removed (sprites take no characters).
std::string PlainText(std::string_view raw);
// A colour from "#RRGGBB", "#RRGGBBAA" or a colour name, components 0..1.
std::optional<glm::vec4> ParseColor(std::string_view text);

// A text label that keeps its text raw, tags included, and hands the renderer styled runs.
class RichText : public engine::ComponentT<RichText> {
public:
    const std::string& Text() const { return m_Text; }
    void SetText(std::string raw);
    const std::vector<RichRun>& Runs() const;
    std::string PlainText() const { return platform::PlainText(m_Text); }

    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    glm::vec4 Color() const { return m_Color; }
    void SetColor(const glm::vec4& c) { m_Color = c; }

    // Layout width in pixels ignoring tags: characters at half the font size each
    // (their own size where a size tag sets one), sprites a square of the font size.
    float PreferredWidth() const;

    void ReadFields(const engine::FieldReader& fields) override;

private:
    std::string m_Text;
    float m_FontSize = 24.f;
    glm::vec4 m_Color{1.f, 1.f, 1.f, 1.f};
    mutable std::vector<RichRun> m_Runs;
    mutable bool m_Parsed = false;
};

} // namespace platform
