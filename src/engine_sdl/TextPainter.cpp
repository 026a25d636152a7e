/*
 * Lays out the text of engine draw commands and paints it through SDL_ttf and an SDL renderer.
 * Draw turns a command into wrapped lines of pieces, keeps that layout under a byte key, and
 * passes it to Paint, which positions the lines and fetches one texture per text piece from a
 * second cache. Layouts name their textures by key only, so a dropped texture is rendered again
 * when next painted. Both keys include the Chinese flag, since it changes the font file behind the
 * same size and style. Open must succeed first, because fonts are loaded on demand from the paths
 * it stores.
 */
#include "engine_sdl/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/SpriteAtlas.h"
#include "engine/ui/TextMarkup.h"

namespace engine_sdl {

namespace {

// Opens the file instead of only looking for it, so a file without read permission counts as
// missing too.
bool Readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0.
size_t SequenceLength(std::string_view s, size_t i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would turn negative and the
    // shifts and comparisons below would fail.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so three bytes. A continuation
    // byte or 0xF8 and above matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Keeps only the payload bits of the lead byte; the loop then adds six bits from each
    // continuation byte.
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (b(i + k) & 0x3F);
    // Smallest code point each length may encode, indexed by n. It rejects overlong forms: C0 80
    // decodes to 0, which is below 0x80. Surrogates and values past 0x10FFFF are refused as well.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Decodes without checking, so n must come from SequenceLength, or be 1 for a malformed byte,
// which then yields its own raw value. E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
uint32_t CodePoint(std::string_view s, size_t i, size_t n) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    uint32_t cp = n == 1 ? b(i) : n == 2 ? b(i) & 0x1F : n == 3 ? b(i) & 0x0F : b(i) & 0x07;
    for (size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (b(i + k) & 0x3F);
    return cp;
}

// Scripts written without spaces break between any two of their characters.
bool BreaksAnywhere(uint32_t cp) {
    // Hangul syllables, from 0xAC00 up, lie outside these ranges and so wrap at spaces like Latin
    // words.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Alpha is fixed at 255 because fading is applied later as texture alpha, which lets one cached
// texture serve every fade level. Channels are clamped, then rounded: 0.5 becomes 127.5 and then
// 128.
SDL_Color ToSdlOpaque(glm::vec4 c) {
    auto to = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {to(c.x), to(c.y), to(c.z), 255};
}

// The weights add up to 1, so white stays white and black stays black; alpha passes through.
glm::vec4 Gray(glm::vec4 c) {
    const float l = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
    return {l, l, l, c.w};
}

} // namespace

// Returns the message for the first unreadable file, or an empty string when all three can be
// read.
std::string FontFiles::Check() const {
    const std::pair<const std::string*, const char*> files[] = {
        {&regular, "fonts-dejavu-core"}, {&bold, "fonts-dejavu-core"}, {&chinese, "fonts-wqy-microhei"}};
    for (auto& [path, package] : files)
        if (!Readable(*path)) return "font " + *path + " is missing (Debian package " + package + ")";
    return {};
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = SequenceLength(s, i);
        if (n == 0) {
            // Each bad byte becomes U+FFFD, and the scan moves on by one byte only, so a valid
            // character right after it is still found.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

// Full-width forms sit at a fixed distance from ASCII: 0xFF01 - 0xFEE0 is 0x21, '!'. The
// ideographic comma and full stop lie outside that block and are mapped by hand. 0 means there is
// no counterpart.
uint32_t AsciiCounterpart(uint32_t cp) {
    if (cp >= 0xFF01 && cp <= 0xFF5E) return cp - 0xFEE0;
    if (cp == 0x3001) return ',';
    if (cp == 0x3002) return '.';
    return 0;
}

std::string WithAsciiStandIns(std::string_view s, const std::function<bool(uint32_t)>& provided) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // SequenceLength gives 0 for a malformed byte; taking at least 1 keeps the loop moving.
        const size_t n = std::max<size_t>(1, SequenceLength(s, i));
        const uint32_t cp = CodePoint(s, i, n);
        const uint32_t ascii = AsciiCounterpart(cp);
        if (ascii && !provided(cp))
            out += char(ascii);
        else
            out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

// The callback owns the release of a texture. Blanking the entry afterwards makes a second call on
// it harmless.
TextPainter::TextPainter()
    : m_Layouts(kLayoutEntries), m_Textures(kCacheEntries, [](Entry& e) {
          if (e.texture) SDL_DestroyTexture(e.texture);
          e = Entry{};
      }) {}

TextPainter::~TextPainter() {
    Clear();
    for (auto& [key, face] : m_Fonts)
        TTF_CloseFont(face.font);
}

// Drops textures but keeps layouts, which hold only keys. Call it while the renderer still exists,
// because SDL destroys a renderer's textures along with it.
void TextPainter::Clear() {
    m_Textures.Clear();
}

bool TextPainter::Open(const FontFiles& files, std::string& error) {
    error = files.Check();
    if (!error.empty()) return false;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Has to be stored before Font is called, since FaceFor takes its paths from here.
    m_Files = files;
    // Check only proves that the files can be read. Opening one face now reports a file that is
    // not a usable font at start; the other faces are first opened when text needs them.
    if (!Font(16, 0)) {
        error = "font " + files.regular + " cannot be opened: " + TTF_GetError();
        return false;
    }
    return true;
}

// Returns the face for a size and style, opening it on first use, or null after logging if it
// cannot be opened. Sizes are clamped to 1..512 before the lookup, so out-of-range requests share
// an entry.
TextPainter::Face* TextPainter::FaceFor(int px, uint8_t style) {
    px = std::clamp(px, 1, 512);
    const bool bold = style & engine::TextStyle::Bold, italic = style & engine::TextStyle::Italic;
    const int face = m_Chinese ? 2 : bold ? 1 : 0;
    // Face, italic and bold are packed into one number: bold italic DejaVu at 20 px is 1 * 4 + 2 +
    // 1, so {7, 20}; Chinese bold at 20 px is {9, 20}.
    const std::pair<int, int> key{face * 4 + (italic ? 2 : 0) + (bold ? 1 : 0), px};
    if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return &it->second;
    const std::string& path = face == 2 ? m_Files.chinese : face == 1 ? m_Files.bold : m_Files.regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        engine::Log::Error("window: font " + path + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    // The Chinese face has no bold file, and no face here has an oblique one.
    TTF_SetFontStyle(f, (italic ? TTF_STYLE_ITALIC : 0) | (face == 2 && bold ? TTF_STYLE_BOLD : 0));
    Face entry;
    entry.font = f;
    entry.narrowest = px;
    // Finds the smallest advance among printable ASCII, starting from px as the upper limit.
    // CannotFit relies on it as the least width a character can take.
    for (Uint16 c = 0x20; c < 0x7F; ++c) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics(f, c, &minx, &maxx, &miny, &maxy, &advance) == 0)
            entry.narrowest = std::min(entry.narrowest, advance);
    }
    return &m_Fonts.emplace(key, entry).first->second;
}

TTF_Font* TextPainter::Font(int px, uint8_t style) {
    Face* face = FaceFor(px, style);
    return face ? face->font : nullptr;
}

// A null font, an empty string and a failed measurement all give 0, so callers need no separate
// error path.
int TextPainter::Width(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

namespace {

// Appends the value's raw bytes. Use it for plain values without padding, as stray padding bytes
// would make equal values give different keys.
template <class T> void Put(std::string& key, T value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Leaves alpha out, so a text whose colour only fades keeps its key.
void PutColor(std::string& key, glm::vec4 c) {
    const SDL_Color s = ToSdlOpaque(c);
    key += char(s.r);
    key += char(s.g);
    key += char(s.b);
}

// The comparisons are strict: a rectangle ending at x = 100 does not overlap an area that begins
// at 100.
bool Overlaps(const SDL_FRect& a, const SDL_Rect& v) {
    return a.x < float(v.x + v.w) && a.x + a.w > float(v.x) && a.y < float(v.y + v.h) &&
           a.y + a.h > float(v.y);
}

} // namespace

// The fields after the text have a fixed size, so two different pieces cannot run together into
// the same key.
std::string TextPainter::PieceKey(const std::string& text, int px, uint8_t style, glm::vec4 color) const {
    std::string key = text;
    key += '\0';
    Put(key, px);
    Put(key, style);
    Put(key, m_Chinese);
    PutColor(key, color);
    return key;
}

// Returns the cached texture for the key or renders and stores it. Null means no font, no
// character that fits, or an SDL failure; nothing is stored then, so a later call tries again.
TextPainter::Entry* TextPainter::Render(SDL_Renderer* r, const Piece& p, const std::string& key,
                                        glm::vec4 color) {
    if (Entry* e = m_Textures.Find(key)) return e;
    TTF_Font* f = Font(p.px, p.style);
    if (!f) return nullptr;
    // Text wider than the largest texture is cut at the last character that fits.
    std::string text = p.text;
    while (!text.empty() && Width(f, text) > m_MaxWidth) {
        size_t cut = text.size() - 1;
        // Steps back over continuation bytes so that a whole character is removed. With "a" plus a
        // three-byte character, cut goes 3, 2, 1 and leaves "a".
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    if (text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), ToSdlOpaque(color));
    if (!s) return nullptr;
    Entry e;
    e.texture = SDL_CreateTextureFromSurface(r, s);
    e.w = s->w;
    e.h = s->h;
    // The size has been copied out by now, and freeing before the texture check releases the
    // surface on failure too.
    SDL_FreeSurface(s);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return &m_Textures.Insert(key, e);
}

// Builds the key in m_Key, overwriting the last one. It covers what shapes the lines; position,
// alignment and caret are read from the command by Paint, so moving a label does not lay it out
// again.
void TextPainter::LayoutKey(const engine::DrawCmd& cmd, int maxWidth) {
    m_Key.assign(cmd.text);
    m_Key += '\0';
    Put(m_Key, int(std::lround(cmd.fontSize)));
    // Scale is compared in steps of 1/1024, so 1.5 is stored as 1536 and tiny float differences
    // share a layout.
    Put(m_Key, int(std::lround(cmd.textScale * 1024.f)));
    Put(m_Key, maxWidth);
    Put(m_Key, cmd.style);
    Put(m_Key, cmd.rich);
    Put(m_Key, cmd.gray);
    Put(m_Key, m_Chinese);
    // A layout made before the sprite collection was read is made again once it is.
    Put(m_Key, engine::SpriteAtlas::Names().size());
    PutColor(m_Key, cmd.color);
    PutColor(m_Key, cmd.outlineColor);
}

const engine::Sprite* TextPainter::InlineSprite(const std::string& name) {
    if (engine::SpriteAtlas::Has(name)) {
        const engine::Sprite& s = engine::SpriteAtlas::Find(name);
        // Layout divides by the rect's height, so a sprite without a positive size is treated as
        // absent.
        if (s.texture && s.rect.z > 0.f && s.rect.w > 0.f) return &s;
    }
    // insert reports true only the first time a name is added, which limits the warning to one per
    // name.
    if (m_MissingSprites.insert(name).second)
        engine::Log::Warn("window: inline sprite \"" + name +
                          "\" is not in the sprite collection; its name is written instead");
    return nullptr;
}

void TextPainter::PaintSprite(SDL_Renderer* r, const Piece& p, float x, float y, const engine::DrawCmd& cmd) {
    const engine::Texture* page = p.sprite.texture.Get();
    SDL_Texture* t = page && m_TextureSource ? m_TextureSource(page, cmd.gray) : nullptr;
    if (!t || page->width() <= 0 || page->height() <= 0) return;
    // The rect is in the page's pixels as the collection states them; the picture read
    // may differ in size (the marker of an unreadable page does).
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Example: a page stated as 1024 wide but read as 512 gives sx = 0.5, so a rect starting at x
    // = 100 is read from 50. The minimum of 1 below keeps a shrunken rect from becoming empty.
    const float sx = float(tw) / float(page->width()), sy = float(th) / float(page->height());
    const glm::vec4 rect = p.sprite.rect;
    const SDL_Rect src{int(std::lround(rect.x * sx)), int(std::lround(rect.y * sy)),
                       std::max(1, int(std::lround(rect.z * sx))),
                       std::max(1, int(std::lround(rect.w * sy)))};
    const SDL_FRect dst{x, y, float(p.width), float(p.height)};
    // The art keeps its own colours; the label's fade applies.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, Uint8(std::lround(std::clamp(p.color.w * cmd.color.w, 0.f, 1.f) * 255.f)));
    SDL_RenderCopyF(r, t, &src, &dst);
    // The texture comes from outside the painter and may be drawn elsewhere, so the fade must not
    // stay on it.
    SDL_SetTextureAlphaMod(t, 255);
}

// Works in two passes: the first splits runs into tokens and places them on lines; the second sets
// baselines, texture keys and total height, which need each line's final ascent and height. A
// maxWidth of 0 turns wrapping off.
TextPainter::Laid TextPainter::Layout(const engine::DrawCmd& cmd, int maxWidth) {
    Laid laid;
    std::vector<Line>& lines = laid.lines;
    // There is at least one line from here on, which lines.back() and Draw's single-line check
    // depend on.
    lines.emplace_back();
    const int basePx = int(std::lround(cmd.fontSize));
    std::vector<engine::RichRun> runs;
    std::string clean = SanitizeUtf8(cmd.text);
    if (cmd.rich) {
        runs = engine::ParseRichText(clean);
    } else {
        runs.emplace_back();
        runs.back().text = clean;
    }
    for (auto& run : runs) {
        Piece style;
        // A size set in the markup is multiplied by textScale, while the base size is taken as it
        // stands.
        style.px = run.size ? int(std::lround(*run.size * cmd.textScale)) : basePx;
        style.style = uint8_t(cmd.style | (run.bold ? engine::TextStyle::Bold : 0) |
                              (run.italic ? engine::TextStyle::Italic : 0));
        style.color = run.color ? *run.color : glm::vec4(cmd.color.x, cmd.color.y, cmd.color.z, 1.f);
        if (cmd.gray) style.color = Gray(style.color);
        TTF_Font* f = Font(style.px, style.style);
        if (!f) continue;
        // The line a piece w wide goes on, and what it takes of it.
        auto lineFor = [&](int w, bool mayBreak) {
            Line* line = &lines.back();
            // The width > 0 test keeps a token wider than the whole line on an empty line instead
            // of leaving a blank one above it. With maxWidth 100, a 30 wide token after 80 moves
            // down, since 110 > 100.
            if (mayBreak && maxWidth > 0 && line->width > 0 && line->width + w > maxWidth) {
                lines.emplace_back();
                line = &lines.back();
            }
            return line;
        };
        // Must run after the piece has taken its x from line->width, because it moves that width
        // on. The line ends up with the largest line skip and ascent of its pieces.
        auto take = [&](Line* line, int w) {
            line->width += w;
            line->height = std::max(line->height, TTF_FontLineSkip(f));
            line->ascent = std::max(line->ascent, TTF_FontAscent(f));
        };
        if (const engine::Sprite* sprite = run.IsSprite() ? InlineSprite(run.sprite) : nullptr) {
            Piece p = style;
            p.sprite = *sprite;
            p.height = TTF_FontHeight(f);
            // Keeps the sprite's proportions at the font's height: a 64 by 32 sprite at height 20
            // becomes 40 wide.
            p.width = std::max(1, int(std::lround(float(p.height) * sprite->rect.z / sprite->rect.w)));
            Line* line = lineFor(p.width, true);
            p.x = line->width;
            take(line, p.width);
            line->pieces.push_back(std::move(p));
            continue;
        }
        // A sprite the collection lacks shows its name; a full-width sign the font lacks
        // its ASCII counterpart.
        std::string text =
            run.IsSprite()
                ? run.sprite.substr(run.sprite.rfind('/') + 1)
                : WithAsciiStandIns(run.text, [f](uint32_t cp) { return TTF_GlyphIsProvided32(f, cp) != 0; });
        auto place = [&](const std::string& token) {
            if (token.empty()) return;
            const int w = Width(f, token);
            // A lone space may run past the edge rather than start a new line.
            Line* line = lineFor(w, token != " ");
            const Piece* last = line->pieces.empty() ? nullptr : &line->pieces.back();
            // A token that matches the piece before it in size, style and colour joins it, so a
            // stretch of words on one line needs a single texture. Sprites never merge.
            if (last && last->sprite.name.empty() && last->px == style.px && last->style == style.style &&
                last->color == style.color) {
                line->pieces.back().text += token;
                line->pieces.back().width += w;
            } else {
                Piece p = style;
                p.text = token;
                p.width = w;
                p.x = line->width;
                line->pieces.push_back(std::move(p));
            }
            take(line, w);
        };
        std::string token;
        for (size_t i = 0; i < text.size();) {
            size_t n = std::max<size_t>(1, SequenceLength(text, i));
            const uint32_t cp = CodePoint(text, i, n);
            if (cp == '\n') {
                place(token);
                token.clear();
                // Gives an empty line its height: in "a\n\nb" the middle line is still one line
                // skip tall.
                lines.back().height = std::max(lines.back().height, TTF_FontLineSkip(f));
                lines.emplace_back();
            } else if (cp == ' ' || BreaksAnywhere(cp)) {
                // The space stays on the word before it and counts towards its width. A character
                // that breaks anywhere first ends the pending word and is then placed alone:
                // "hi中文" gives "hi", "中", "文".
                if (cp == ' ') token += ' ';
                place(token);
                token.clear();
                if (cp != ' ') place(std::string(text.substr(i, n)));
            } else {
                token.append(text, i, n);
            }
            i += n;
        }
        // Places the run's last word. As tokens end with their run, a word whose style changes
        // midway can wrap at that change.
        place(token);
    }
    TTF_Font* base = Font(basePx, cmd.style);
    const bool outline = cmd.outlineColor.w > 0.f;
    const glm::vec4 shadow = cmd.gray ? Gray(cmd.outlineColor) : cmd.outlineColor;
    for (auto& l : lines) {
        // A line that received nothing, as with empty text or after a final newline, takes the
        // base font's height, which also gives the caret its height.
        if (l.height == 0 && base) {
            l.height = TTF_FontLineSkip(base);
            l.ascent = TTF_FontAscent(base);
        }
        for (auto& p : l.pieces) {
            TTF_Font* f = Font(p.px, p.style);
            // Moves smaller pieces down to a shared baseline: with a line ascent of 20 and a piece
            // ascent of 12, the piece drops by 8.
            p.raise = l.ascent - (f ? TTF_FontAscent(f) : l.ascent);
            if (!p.sprite.name.empty()) continue;
            p.key = PieceKey(p.text, p.px, p.style, p.color);
            if (outline) p.shadowKey = PieceKey(p.text, p.px, p.style, shadow);
        }
        laid.height += l.height;
    }
    return laid;
}

// Cheap test before any layout, counting printable ASCII bytes only. With 20 of them and a
// narrowest advance of 5, the bound is 20 * 5 * 0.75 = 75, so a 60 wide rect is ruled out. A face
// that cannot be opened also counts as not fitting.
bool TextPainter::CannotFit(const engine::DrawCmd& cmd) {
    Face* face = FaceFor(int(std::lround(cmd.fontSize)), cmd.style);
    if (!face) return true;
    size_t printable = 0;
    for (char c : cmd.text)
        printable += c >= 0x20 && c < 0x7F;
    // A lower bound with room for kerning: a name it rules out can never fit.
    return float(printable) * float(face->narrowest) * 0.75f > cmd.rect.z;
}

void TextPainter::Paint(SDL_Renderer* r, const Laid& laid, const engine::DrawCmd& cmd, float outputHeight,
                        const SDL_Rect& visible, std::vector<DrawnText>* record) {
    const int align = int(cmd.align);
    // Alignment counts row by row: 5 gives column 2 and row 1, which is right and middle.
    const int column = align % 3, row = align / 3; // left/centre/right, upper/middle/lower
    const float left = cmd.rect.x, width = cmd.rect.z;
    // Engine y grows upwards and SDL y downwards. With an output height of 960, a rect at y = 100
    // and 40 high has its top at 960 - 140 = 820.
    const float top = outputHeight - (cmd.rect.y + cmd.rect.w), height = cmd.rect.w;
    float y = row == 0   ? top
              : row == 1 ? top + (height - float(laid.height)) * 0.5f
                         : top + height - float(laid.height);
    const glm::vec2 o = cmd.outlineOffset;
    const bool outline = cmd.outlineColor.w > 0.f && (o.x != 0.f || o.y != 0.f);
    const glm::vec4 shadowColor = cmd.gray ? Gray(cmd.outlineColor) : cmd.outlineColor;
    const float alpha = cmd.color.w;
    float endX = left, endY = y;
    const int endH = laid.lines.empty() ? 0 : laid.lines.back().height;
    for (const Line& l : laid.lines) {
        const float x0 = column == 0   ? left
                         : column == 1 ? left + (width - float(l.width)) * 0.5f
                                       : left + width - float(l.width);
        for (const Piece& p : l.pieces) {
            const float px = x0 + float(p.x), py = y + float(p.raise);
            if (!p.sprite.name.empty()) {
                if (Overlaps({px, py, float(p.width), float(p.height)}, visible))
                    PaintSprite(r, p, px, py, cmd);
                continue;
            }
            // Pieces of spaces draw nothing, but their width is already part of the layout.
            if (p.text.find_first_not_of(' ') == std::string::npos) continue;
            // The outline copies reach beyond the piece, so the visibility test is widened;
            // otherwise an outline could vanish while part of it is still in view. Pieces skipped
            // here are not recorded either.
            const float margin = outline ? std::abs(o.x) + std::abs(o.y) : 0.f;
            if (!Overlaps(
                    {px - margin, py - margin, float(p.width) + 2.f * margin, float(l.height) + 2.f * margin},
                    visible))
                continue;
            // The four diagonal copies go down first so that the text covers their middle.
            // Render's entry is finished with before the next one is requested, so two entries
            // need not stay cached together.
            if (outline) {
                if (Entry* e = Render(r, p, p.shadowKey, shadowColor)) {
                    SDL_SetTextureAlphaMod(e->texture,
                                           Uint8(std::lround(std::clamp(shadowColor.w, 0.f, 1.f) * 255.f)));
                    for (glm::vec2 d : {glm::vec2(o.x, o.y), glm::vec2(-o.x, o.y), glm::vec2(o.x, -o.y),
                                        glm::vec2(-o.x, -o.y)}) {
                        SDL_FRect dst{px + d.x, py - d.y, float(e->w), float(e->h)};
                        SDL_RenderCopyF(r, e->texture, nullptr, &dst);
                    }
                }
            }
            Entry* e = Render(r, p, p.key, p.color);
            if (!e) continue;
            const float a = std::clamp(p.color.w * alpha, 0.f, 1.f);
            // Alpha is set before each draw because a cached texture keeps the value of its last
            // use.
            SDL_SetTextureAlphaMod(e->texture, Uint8(std::lround(a * 255.f)));
            SDL_FRect dst{px, py, float(e->w), float(e->h)};
            SDL_RenderCopyF(r, e->texture, nullptr, &dst);
            if (record) {
                // Only the string is trimmed; the recorded rect is that of the whole texture,
                // spaces included.
                size_t first = p.text.find_first_not_of(' '), last = p.text.find_last_not_of(' ');
                record->push_back({p.text.substr(first, last - first + 1),
                                   {int(std::lround(dst.x)), int(std::lround(dst.y)), e->w, e->h},
                                   glm::vec4(p.color.x, p.color.y, p.color.z, p.color.w * alpha)});
            }
        }
        endX = x0 + float(l.width);
        // Taken before y moves on, so after the loop endX and endY mark the end of the last line,
        // where the caret goes.
        endY = y;
        y += float(l.height);
    }
    if (cmd.caret) {
        const SDL_Color c = ToSdlOpaque(cmd.color);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, Uint8(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f)));
        // The caret is a twelfth of the font size wide but at least one pixel: 4 at size 48, 1 at
        // size 10.
        SDL_FRect caret{endX + 1.f, endY, std::max(1.f, cmd.fontSize / 12.f), float(endH)};
        SDL_RenderFillRectF(r, &caret);
    }
}

void TextPainter::Draw(SDL_Renderer* r, const engine::DrawCmd& cmd, float outputHeight,
                       const SDL_Rect& visible, std::vector<DrawnText>* record) {
    // Written as a negated >= so that a NaN size is rejected along with sizes below 1. Empty text
    // goes on only when a caret has to be shown.
    if (!(cmd.fontSize >= 1.f) || (cmd.text.empty() && !cmd.caret)) return;
    // A name is written only where it fits: most are ruled out before any layout.
    if (cmd.ifFits && CannotFit(cmd)) return;
    // Text that must fit is laid out unwrapped so its true width can be compared below. Otherwise
    // the width is rounded down, 99.7 to 99, and a rect narrower than 1 gives 0, meaning no
    // wrapping.
    const int maxWidth = cmd.ifFits ? 0 : std::max(0, int(std::floor(cmd.rect.z)));
    LayoutKey(cmd, maxWidth);
    Laid* laid = m_Layouts.Find(m_Key);
    if (!laid) laid = &m_Layouts.Insert(m_Key, Layout(cmd, maxWidth));
    // The exact check after the rough one: the text must be a single line no wider than the rect.
    // The layout stays cached, so a rejected name is not measured again while its entry lasts.
    if (cmd.ifFits && (laid->lines.size() != 1 || float(laid->lines[0].width) > cmd.rect.z)) return;
    Paint(r, *laid, cmd, outputHeight, visible, record);
}

} // namespace engine_sdl
