#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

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

// The one markup rule of every label. Tags understood: <color=#RRGGBB> <color=#RRGGBBAA>
// <color=name> ... </color>, <size=N> ... </size>, <b> ... </b>, <i> ... </i> and
// <sprite name=NAME>. Anything else that looks like a tag (unknown, malformed, or a
// closing tag with nothing open) is text, shown as written; tags left open end with the
// text. Line breaks are the text's own '\n'.
std::vector<RichRun> ParseRichText(std::string_view raw);
// The text the reader sees, tags removed (sprites take no characters).
std::string PlainText(std::string_view raw);
// A colour from "#RRGGBB", "#RRGGBBAA" or a colour name, components 0..1.
std::optional<glm::vec4> ParseColor(std::string_view text);

} // namespace engine
