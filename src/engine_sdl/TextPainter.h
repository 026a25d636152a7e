#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/RenderList.h"
#include "engine/Texture.h"
#include "engine_sdl/LruCache.h"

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

// The ASCII character a full-width form (U+FF01..U+FF5E) or the ideographic comma or full
// stop stands for; 0 for any other character.
uint32_t AsciiCounterpart(uint32_t codePoint);
// Well-formed UTF-8 text with each character that has an ASCII counterpart and that
// `provided` says the font lacks written as that counterpart.
std::string WithAsciiStandIns(std::string_view text, const std::function<bool(uint32_t)>& provided);

// Lays out and draws the labels of a render list with SDL_ttf: rich-text runs with their
// colour, size, bold and italic (DejaVu has no oblique face, so italic is synthesised),
// wrapped and aligned in the rect, outlines as offset copies. Both the layouts and the
// rendered pieces are kept, each up to a bound: a label drawn again as it was costs a
// lookup and the copies, and allocates nothing. Pieces are keyed by (text, font, size,
// style, colour); a label's own alpha is applied when it is copied. An inline sprite is
// the atlas sprite of its name, as tall as a glyph of its run and placed like one; a name
// the atlas lacks is written as text (and logged once).
class TextPainter {
public:
    static constexpr size_t kCacheEntries = 512;   // rendered pieces
    static constexpr size_t kLayoutEntries = 1024; // laid-out labels

    TextPainter();
    ~TextPainter();
    bool Open(const FontFiles& files, std::string& error);
    // While the game's language is Chinese every label uses the Chinese face.
    void SetChinese(bool on) { m_Chinese = on; }
    void SetMaxTextureWidth(int w) { m_MaxWidth = w > 0 ? w : 16384; }
    // Where the pictures of atlas pages come from (the back end's textures): a page and
    // whether it is wanted grey, to the texture or null.
    using TextureSource = std::function<SDL_Texture*(const engine::Texture*, bool gray)>;
    void SetTextureSource(TextureSource source) { m_TextureSource = std::move(source); }

    // Draws one text command onto the renderer's current target; `visible` is the part
    // of the target that can show anything (x, y, width, height, top-left origin): runs
    // outside it are neither drawn nor recorded.
    void Draw(SDL_Renderer* r, const engine::DrawCmd& cmd, float outputHeight, const SDL_Rect& visible,
              std::vector<DrawnText>* record);
    size_t CachedPieces() const { return m_Textures.Size(); }
    size_t CachedLayouts() const { return m_Layouts.Size(); }
    // Drops every rendered piece (their textures belong to the renderer).
    void Clear();

private:
    struct Piece {
        std::string text;
        std::string key, shadowKey; // of its rendered texture, and of its outline's
        int px = 0;
        uint8_t style = 0;
        glm::vec4 color{1.f}; // the run's own alpha; the label's multiplies it when drawn
        int width = 0;
        int x = 0;             // within the line
        int raise = 0;         // from the line's top to the piece's top
        engine::Sprite sprite; // an inline sprite when it has a name (text empty)
        int height = 0;        // the sprite's, in output pixels
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0, height = 0, ascent = 0;
    };
    struct Laid {
        std::vector<Line> lines;
        int height = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct Face {
        TTF_Font* font = nullptr;
        int narrowest = 0; // the smallest advance of the printable ASCII characters
    };

    Face* FaceFor(int px, uint8_t style);
    TTF_Font* Font(int px, uint8_t style);
    int Width(TTF_Font* f, const std::string& s);
    std::string PieceKey(const std::string& text, int px, uint8_t style, glm::vec4 color) const;
    Entry* Render(SDL_Renderer* r, const Piece& p, const std::string& key, glm::vec4 color);
    // The atlas sprite of an inline sprite's name, or null (logged once per name).
    const engine::Sprite* InlineSprite(const std::string& name);
    void PaintSprite(SDL_Renderer* r, const Piece& p, float x, float y, const engine::DrawCmd& cmd);
    void LayoutKey(const engine::DrawCmd& cmd, int maxWidth);
    Laid Layout(const engine::DrawCmd& cmd, int maxWidth);
    bool CannotFit(const engine::DrawCmd& cmd);
    void Paint(SDL_Renderer* r, const Laid& laid, const engine::DrawCmd& cmd, float outputHeight,
               const SDL_Rect& visible, std::vector<DrawnText>* record);

    FontFiles m_Files;
    bool m_Chinese = false;
    int m_MaxWidth = 16384;
    std::map<std::pair<int, int>, Face> m_Fonts; // (face and style, px)
    LruCache<Laid> m_Layouts;
    LruCache<Entry> m_Textures;
    std::string m_Key; // the layout key being looked up, its storage kept
    TextureSource m_TextureSource;
    std::set<std::string> m_MissingSprites; // inline sprite names already reported
};

} // namespace engine_sdl
