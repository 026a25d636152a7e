#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/RenderList.h"

namespace engine_sdl {

// The font files the window needs and the Debian package of each.
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string chinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // Empty when every file can be read; otherwise which one is missing and its package.
    std::string Check() const;
};

// One run of text as drawn: its string, its rectangle in output pixels (top-left
// origin, as in the picture) and its colour.
struct DrawnText {
    std::string text;
    SDL_Rect rect{0, 0, 0, 0};
    glm::vec4 color{1.f};
};

// Replaces what is not well-formed UTF-8 with U+FFFD, one per bad byte.
std::string SanitizeUtf8(std::string_view text);

// Lays out and draws the labels of a render list with SDL_ttf: rich-text runs with their
// colour, size, bold and italic (DejaVu has no oblique face, so italic is synthesised),
// wrapped and aligned in the rect, outlines as offset copies. Rendered pieces are cached
// by (text, font, size, style, colour), up to a bound.
class TextPainter {
public:
    static constexpr size_t kCacheEntries = 512;

    ~TextPainter();
    bool Open(const FontFiles& files, std::string& error);
    // While the game's language is Chinese every label uses the Chinese face.
    void SetChinese(bool on) { m_Chinese = on; }
    void SetMaxTextureWidth(int w) { m_MaxWidth = w > 0 ? w : 16384; }

    // Draws one text command onto the renderer's current target of the given height.
    void Draw(SDL_Renderer* r, const engine::DrawCmd& cmd, float outputHeight, std::vector<DrawnText>* record);
    // Writes a name across a rectangle (engine pixels) when it fits there.
    void DrawName(SDL_Renderer* r, std::string_view name, glm::vec4 rect, float outputHeight,
                  std::vector<DrawnText>* record);
    size_t CachedPieces() const { return m_Cache.size(); }
    void Clear();

private:
    struct Piece {
        std::string text;
        int px = 0;
        uint8_t style = 0;
        glm::vec4 color{1.f};
        int width = 0;
        int x = 0; // within the line
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0, height = 0, ascent = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator age;
    };

    TTF_Font* Font(int px, uint8_t style);
    int Width(TTF_Font* f, const std::string& s);
    Entry* Render(SDL_Renderer* r, const Piece& p);
    void Layout(const engine::DrawCmd& cmd, float maxWidth, std::vector<Line>& lines);
    void Paint(SDL_Renderer* r, const std::vector<Line>& lines, const engine::DrawCmd& cmd, float outputHeight,
               std::vector<DrawnText>* record);

    FontFiles m_Files;
    bool m_Chinese = false;
    int m_MaxWidth = 16384;
    std::map<std::pair<int, int>, TTF_Font*> m_Fonts; // (face, px)
    std::unordered_map<std::string, Entry> m_Cache;
    std::list<std::string> m_Ages; // most recent first
    std::vector<Line> m_Lines;
};

} // namespace engine_sdl
