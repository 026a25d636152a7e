/*
 * Draws the engine's draw lists with SDL, either into a window or into a surface in memory. A
 * frame runs BeginFrame, Draw, EndFrame: Draw flattens the list into m_List, Execute walks its
 * commands, and EndFrame reads the frame back if asked and presents it. Commands use a y axis that
 * points up, while SDL's points down, so positions are flipped against the height of the current
 * target. Textures are made on first use, cached by name and bound to the renderer, so they must
 * go before it does.
 */
#include "engine_sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SpriteAtlas.h"
#include "engine/Texture.h"
#include "engine/ui/DrawList.h"

namespace engine_sdl {

namespace {

// Weights the channels for brightness when gray is asked and leaves alpha alone. Clamping comes
// before rounding, as a value outside 0..1 would wrap in a Uint8; 0.5 becomes 128.
SDL_Color ToSdl(glm::vec4 c, bool gray) {
    if (gray) {
        const float l = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
        c = {l, l, l, c.w};
    }
    auto to = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {to(c.x), to(c.y), to(c.z), to(c.w)};
}

// Makes a new surface and leaves the source untouched; the caller frees it. Null when the
// conversion fails.
SDL_Surface* GrayCopy(SDL_Surface* s) {
    SDL_Surface* g = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!g) return nullptr;
    SDL_LockSurface(g);
    for (int y = 0; y < g->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
        auto* row = static_cast<Uint8*>(g->pixels) + y * g->pitch;
        for (int x = 0; x < g->w; ++x) {
            Uint8* p = row + x * 4;
            // RGBA32 fixes the byte order as red, green, blue, alpha on any platform. The weights
            // add up to 1000, so the result stays within 255; pure red gives 299 * 255 / 1000 =
            // 76.
            const Uint8 l = Uint8((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(g);
    return g;
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(const WindowOptions& o, const FontFiles& fonts,
                                                   std::string& error) {
    // Held by a unique_ptr from the start, so an early return lets the destructor free whatever
    // had been made.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // SDL reads this hint when a renderer is created, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    b->m_Window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->m_Window) {
        error = std::string("the window cannot be made: ") + SDL_GetError();
        return nullptr;
    }
    b->m_Renderer =
        SDL_CreateRenderer(b->m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!b->m_Renderer) {
        engine::Log::Warn(std::string("window: no accelerated renderer (") + SDL_GetError() +
                          "); using SDL's software renderer");
        b->m_Renderer = SDL_CreateRenderer(b->m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->m_Renderer) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!b->Init(fonts, error)) return nullptr;
    return b;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenSurface(int width, int height, const FontFiles& fonts,
                                                    std::string& error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // A surface needs at least one pixel each way, but m_Width and m_Height keep the size asked
    // for, so a zero size still makes Draw and EndFrame skip their work.
    b->m_Surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
    b->m_Renderer = b->m_Surface ? SDL_CreateSoftwareRenderer(b->m_Surface) : nullptr;
    if (!b->m_Renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return nullptr;
    }
    b->m_Width = width;
    b->m_Height = height;
    if (!b->Init(fonts, error)) return nullptr;
    return b;
}

bool SdlBackend::Init(const FontFiles& fonts, std::string& error) {
    // IMG_Init returns the formats that are ready as bits, so the PNG bit is tested rather than
    // the whole value.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("SDL_image without PNG: ") + IMG_GetError();
        return false;
    }
    if (!m_Text.Open(fonts, error)) return false;
    // Inline sprites come from the atlas pages the images draw from.
    m_Text.SetTextureSource([this](const engine::Texture* page, bool gray) -> SDL_Texture* {
        Tex* t = TextureFor(page, gray);
        return t ? (gray && t->gray ? t->gray : t->texture) : nullptr;
    });
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_Renderer, &info) == 0) m_Text.SetMaxTextureWidth(info.max_texture_width);
    SyncSize();
    return true;
}

// Frees in order of dependence: textures, then the renderer they belong to, then the window or
// surface it draws on. SDL destroys a renderer's remaining textures with it, so destroying them
// afterwards would touch freed memory.
SdlBackend::~SdlBackend() {
    m_Text.Clear();
    auto drop = [](Tex& t) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.gray) SDL_DestroyTexture(t.gray);
        if (t.surface) SDL_FreeSurface(t.surface);
        t = Tex{};
    };
    for (auto& [n, t] : m_Files)
        if (t.texture != m_Stock.texture) drop(t);
    for (auto& [n, t] : m_Targets)
        drop(t);
    drop(m_Stock);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

// A window's size and its output size differ on high-density screens: 800 by 600 may have 1600 by
// 1200 pixels. Drawing uses the output size, and m_Mapping keeps both.
void SdlBackend::SyncSize() {
    if (m_Window) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(m_Window, &ww, &wh);
        SDL_GetRendererOutputSize(m_Renderer, &ow, &oh);
        // A minimised window is given no output size, which makes Draw and EndFrame skip drawing.
        if (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_MINIMIZED) ow = oh = 0;
        m_Mapping = {ww, wh, ow, oh};
        m_Width = ow;
        m_Height = oh;
    } else {
        m_Mapping = {m_Width, m_Height, m_Width, m_Height};
    }
}

void SdlBackend::Resize(int width, int height) {
    if (m_Window) {
        SDL_SetWindowSize(m_Window, width, height);
        SyncSize();
        return;
    }
    // A software surface has its renderer made anew, and with it every texture.
    m_Text.Clear();
    for (auto& [n, t] : m_Files)
        if (t.texture != m_Stock.texture) {
            SDL_DestroyTexture(t.texture);
            if (t.gray) SDL_DestroyTexture(t.gray);
            if (t.surface) SDL_FreeSurface(t.surface);
        }
    for (auto& [n, t] : m_Targets)
        SDL_DestroyTexture(t.texture);
    if (m_Stock.texture) SDL_DestroyTexture(m_Stock.texture);
    if (m_Stock.gray) SDL_DestroyTexture(m_Stock.gray);
    if (m_Stock.surface) SDL_FreeSurface(m_Stock.surface);
    m_Stock = Tex{};
    // Emptying the maps makes files load again on next use. Render targets stay absent until a
    // Target command draws into them again. m_Reported is kept, so a bad file is not reported a
    // second time.
    m_Files.clear();
    m_Targets.clear();
    SDL_DestroyRenderer(m_Renderer);
    SDL_FreeSurface(m_Surface);
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                               SDL_PIXELFORMAT_RGBA32);
    m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    m_Width = width;
    m_Height = height;
    SyncSize();
}

void SdlBackend::BeginFrame() {
    if (m_Window) SyncSize();
    m_Texts.clear();
    // The request is fixed here for the whole frame: texts are gathered only if a capture was
    // asked for before the frame began.
    m_Recording = m_Capture;
}

void SdlBackend::Draw(const engine::DrawList& list) {
    if (m_IsChinese) m_Text.SetChinese(m_IsChinese());
    // The list is rebuilt even when nothing can be drawn, so m_List matches the latest draw list.
    engine::BuildRenderList(list, m_List);
    if (m_Width <= 0 || m_Height <= 0) return; // minimised or zero-size: nothing to draw on
    Execute();
}

void SdlBackend::EndFrame() {
    ++m_Frames;
    // Frames without a size are counted but not captured, so a capture request waits for one that
    // can be drawn.
    if (m_Width <= 0 || m_Height <= 0) return;
    // The last command may have left a render target set; reading back and presenting are meant
    // for the screen. The read comes before SDL_RenderPresent, after which the back buffer's
    // content is no longer defined.
    SDL_SetRenderTarget(m_Renderer, nullptr);
    if (m_Capture) Capture();
    if (m_Window) SDL_RenderPresent(m_Renderer);
}

void SdlBackend::Capture() {
    m_CaptureW = m_Width;
    m_CaptureH = m_Height;
    // Four bytes per pixel with no padding, matching the pitch passed below. The casts make the
    // product size_t, which int could overflow.
    m_Pixels.assign(size_t(m_Width) * size_t(m_Height) * 4, 0);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_Pixels.data(), m_Width * 4) !=
        0) {
        // Returning here leaves m_Capture set, so the next frame with a size tries again.
        engine::Log::Error(std::string("window: the frame cannot be read back: ") + SDL_GetError());
        return;
    }
    m_CapturedTexts = m_Texts;
    m_Captured = true;
    m_Capture = false;
}

bool SdlBackend::SaveCapture(const std::string& path, std::string& error) const {
    if (!m_Captured) {
        error = "no frame was captured";
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_Pixels.data()), m_CaptureW, m_CaptureH, 32,
                                           m_CaptureW * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::string SdlBackend::CapturedTextsJson() const {
    nlohmann::json runs = nlohmann::json::array();
    // The JSON library takes a braced list of pairs that start with a string as an object and four
    // plain numbers as an array. With no texts the result is an empty array.
    for (auto& t : m_CapturedTexts)
        runs.push_back({{"text", t.text},
                        {"rect", {t.rect.x, t.rect.y, t.rect.w, t.rect.h}},
                        {"color", {t.color.x, t.color.y, t.color.z, t.color.w}}});
    return runs.dump(1) + "\n";
}

// Made on first use and then reused; after Resize has cleared it, the next call makes it for the
// new renderer.
SdlBackend::Tex* SdlBackend::Stock() {
    if (m_Stock.texture) return &m_Stock;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    // The marker of art that cannot be shown: the same magenta as a sprite with no art.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    // The surface is kept beside the texture because the gray version is made from it when first
    // needed.
    m_Stock.surface = s;
    m_Stock.texture = SDL_CreateTextureFromSurface(m_Renderer, s);
    m_Stock.w = m_Stock.h = 64;
    return &m_Stock;
}

// Finds a texture by name, loading a file when it is first asked for. The pointer belongs to this
// backend and must not be kept across Resize, which empties the maps. Null means there is nothing
// to draw from; an unreadable file gives the marker instead.
SdlBackend::Tex* SdlBackend::TextureFor(const engine::Texture* t, bool gray) {
    if (!t) return nullptr;
    Tex* tex = nullptr;
    if (t->IsRenderTarget()) {
        auto it = m_Targets.find(t->name());
        if (it == m_Targets.end()) return nullptr; // no camera has drawn into it yet
        tex = &it->second;
    } else {
        auto it = m_Files.find(t->name());
        if (it == m_Files.end()) {
            const std::string& name = t->name();
            // Texture names come from content: one that would leave the content folder is
            // refused like a file that cannot be read.
            const bool safe = engine::SpriteAtlas::SafeName(name);
            const std::string path = engine::App::ContentDir() + "/" + name;
            Tex loaded;
            SDL_Surface* raw = safe ? IMG_Load(path.c_str()) : nullptr;
            SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            if (s) {
                loaded.surface = s;
                loaded.texture = SDL_CreateTextureFromSurface(m_Renderer, s);
                loaded.w = s->w;
                loaded.h = s->h;
            }
            if (!loaded.texture) {
                // insert reports true only for a name not yet in the set, so the warning is given
                // once per name.
                if (m_Reported.insert(name).second)
                    engine::Log::Warn("window: texture \"" + name + "\" cannot be read (" +
                                      (safe ? IMG_GetError() : "its name leaves the content folder") +
                                      "); the marker stands in");
                if (loaded.surface) SDL_FreeSurface(loaded.surface);
                // The marker is stored under the file's name, so a file that failed is not read
                // from disk again on every draw.
                loaded = *Stock();
            } else {
                SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
            }
            it = m_Files.emplace(name, loaded).first;
        }
        // The stored copy of the marker does not see changes made to m_Stock later, so the shared
        // one is returned; its gray version is then made once for all failed files.
        tex = it->second.texture == m_Stock.texture ? Stock() : &it->second;
    }
    // The gray version is built when a gray draw first wants it. If that fails, gray stays null
    // and the callers use the colour texture.
    if (gray && !tex->gray && tex->surface) {
        if (SDL_Surface* g = GrayCopy(tex->surface)) {
            tex->gray = SDL_CreateTextureFromSurface(m_Renderer, g);
            SDL_FreeSurface(g);
        }
    }
    return tex;
}

void SdlBackend::SetClip(const glm::vec4& c) {
    // Skipping an equal clip is right only within one target, since the result depends on its
    // height. Execute calls ResetClip whenever the target changes.
    if (c == m_Clip) return;
    m_Clip = c;
    m_Visible = {0, 0, int(m_TargetWidth), int(m_TargetHeight)};
    // A negative width means no clipping; ResetClip stores such a value.
    if (c.z < 0.f) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // The clip is x, y, width, height measured from the bottom. On a target 600 high, (10, 20,
    // 100, 50) has its top at 600 - 70 = 530.
    const float top = m_TargetHeight - (c.y + c.w);
    // Edges are rounded outwards so partly covered pixels stay: x 10.5 with width 100 runs from 10
    // to 111, which is 101 pixels.
    SDL_Rect r{int(std::floor(c.x)), int(std::floor(top)), int(std::ceil(c.x + c.z) - std::floor(c.x)),
               int(std::ceil(top + c.w) - std::floor(top))};
    SDL_RenderSetClipRect(m_Renderer, &r);
    SDL_Rect both;
    // The clip may reach past the target; m_Visible is the part inside it, which text drawing is
    // given.
    m_Visible = SDL_IntersectRect(&r, &m_Visible, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

void SdlBackend::ResetClip() {
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_Clip = {0.f, 0.f, -1.f, -1.f};
    m_Visible = {0, 0, int(m_TargetWidth), int(m_TargetHeight)};
}

namespace {

// A polygon that is an upright rectangle whose texture, if any, lies upright on it too:
// drawn as a filled rect or a copy, which a software renderer does without scratch
// surfaces. Pixels are those whose centres lie inside, as for triangles.
struct Upright {
    SDL_Rect dst{0, 0, 0, 0};
    glm::vec2 uvLo{0.f}, uvHi{0.f}; // texture coordinates at the left/top and right/bottom edges
};

// Returns false for any shape the plain copy cannot show, and FillPolygon then draws triangles.
// The corners may come in any order.
bool AsUpright(const glm::vec2* p, const glm::vec2* uv, uint32_t n, bool textured, float outputHeight,
               Upright& out) {
    if (n != 4) return false;
    glm::vec2 lo = p[0], hi = p[0];
    for (uint32_t i = 1; i < 4; ++i) {
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    constexpr float eps = 1e-3f;
    auto at = [&](float v, float a) { return std::abs(v - a) < eps; };
    int corners = 0;
    glm::vec2 uvLeft{0.f}, uvRight{0.f}, uvTop{0.f}, uvBottom{0.f};
    for (uint32_t i = 0; i < 4; ++i) {
        const bool left = at(p[i].x, lo.x), right = at(p[i].x, hi.x), bottom = at(p[i].y, lo.y),
                   top = at(p[i].y, hi.y);
        if (!(left || right) || !(bottom || top)) return false;
        // One bit per corner: bottom left 1, bottom right 2, top left 4, top right 8. Only 0xF
        // means four different corners. A polygon without width counts every point as right,
        // misses two bits and is refused.
        corners |= 1 << ((right ? 1 : 0) + (top ? 2 : 0));
        if (textured) {
            (left ? uvLeft : uvRight) = uv[i];
            (top ? uvTop : uvBottom) = uv[i];
        }
    }
    if (corners != 0xF) return false;
    if (textured) {
        // u must follow x alone and v y alone.
        for (uint32_t i = 0; i < 4; ++i) {
            // A texture turned by a quarter has u changing with y, so the two left corners
            // disagree on u and the polygon is refused.
            const bool left = at(p[i].x, lo.x), top = at(p[i].y, hi.y);
            if (!at(uv[i].x, (left ? uvLeft : uvRight).x) || !at(uv[i].y, (top ? uvTop : uvBottom).y))
                return false;
        }
        // Lo takes u from the left edge and v from the top one, so Lo may be greater than Hi when
        // the texture is mirrored.
        out.uvLo = {uvLeft.x, uvTop.y};
        out.uvHi = {uvRight.x, uvBottom.y};
    }
    const float top = outputHeight - hi.y, bottom = outputHeight - lo.y;
    // ceil(v - 0.5) is the first pixel whose centre is at or past the edge. Edges at 10.2 and 20.6
    // give 10 and 21, so pixels 10 to 20 are filled. Rects that share an edge neither overlap nor
    // leave a gap.
    const int x0 = int(std::ceil(lo.x - 0.5f)), x1 = int(std::ceil(hi.x - 0.5f));
    const int y0 = int(std::ceil(top - 0.5f)), y1 = int(std::ceil(bottom - 0.5f));
    out.dst = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

} // namespace

void SdlBackend::FillPolygon(const engine::DrawCmd& c) {
    if (c.count < 3) return;
    Tex* tex = c.texture ? TextureFor(c.texture, c.gray) : nullptr;
    SDL_Texture* t = tex ? (c.gray && tex->gray ? tex->gray : tex->texture) : nullptr;
    // With a texture the gray comes from its gray version, so the colour is turned gray only when
    // there is none.
    const SDL_Color color = ToSdl(c.color, c.gray && !t);
    // Opaque colour needs no blending, and blending is what costs a software renderer.
    SDL_SetRenderDrawBlendMode(m_Renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const glm::vec2* points = m_List.points.data() + c.first;
    Upright up;
    if (AsUpright(points, m_List.uvs.data() + c.first, c.count, t != nullptr, m_TargetHeight, up)) {
        // A rect so thin that it covers no pixel centre draws nothing.
        if (up.dst.w <= 0 || up.dst.h <= 0) return;
        if (!t) {
            SDL_SetRenderDrawColor(m_Renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(m_Renderer, &up.dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        // Texture coordinates become pixels of the texture: 0.25 to 0.5 on a width of 256 gives x
        // 64 and width 64. min and max order the edges because a source rect cannot run backwards;
        // the flip below restores the direction. The width and height are at least 1.
        const glm::vec2 a = glm::min(up.uvLo, up.uvHi) * glm::vec2(float(tw), float(th));
        const glm::vec2 b = glm::max(up.uvLo, up.uvHi) * glm::vec2(float(tw), float(th));
        const SDL_Rect src{int(std::lround(a.x)), int(std::lround(a.y)),
                           std::max(1, int(std::lround(b.x - a.x))),
                           std::max(1, int(std::lround(b.y - a.y)))};
        const int flip = (up.uvLo.x > up.uvHi.x ? SDL_FLIP_HORIZONTAL : 0) |
                         (up.uvLo.y > up.uvHi.y ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, color.a);
        SDL_RenderCopyEx(m_Renderer, t, &src, &up.dst, 0.0, nullptr, SDL_RendererFlip(flip));
        // The tint stays set on the texture, which is cached and shared with other draws, so it is
        // put back to neutral.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        return;
    }
    m_Vertices.clear();
    m_Indices.clear();
    for (uint32_t i = 0; i < c.count; ++i) {
        const glm::vec2 p = ScreenMapping::ToOutput(points[i], m_TargetHeight);
        const glm::vec2 uv = m_List.uvs[c.first + i];
        m_Vertices.push_back({{p.x, p.y}, color, {uv.x, uv.y}});
    }
    // A fan around the first point: five points give (0,1,2), (0,2,3) and (0,3,4). This fills the
    // outline correctly only for a convex polygon.
    for (int i = 1; i + 1 < int(c.count); ++i) {
        m_Indices.push_back(0);
        m_Indices.push_back(i);
        m_Indices.push_back(i + 1);
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, t, m_Vertices.data(), int(m_Vertices.size()), m_Indices.data(),
                       int(m_Indices.size()));
}

void SdlBackend::FillTriangles(const engine::DrawCmd& c) {
    if (c.count < 3) return;
    // Without blending the triangles replace what lies below them, alpha included.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    m_Vertices.resize(c.count);
    for (uint32_t i = 0; i < c.count; ++i) {
        const engine::TriVertex& v = m_List.tris[c.first + i];
        const glm::vec2 p = ScreenMapping::ToOutput(v.p, m_TargetHeight);
        m_Vertices[i] = {{p.x, p.y}, {v.c.x, v.c.y, v.c.z, v.c.w}, {0.f, 0.f}};
    }
    // Without indices SDL takes the vertices three at a time, so a leftover one or two are cut
    // off: 8 vertices draw 6.
    SDL_RenderGeometry(m_Renderer, nullptr, m_Vertices.data(), int(c.count - c.count % 3), nullptr, 0);
}

// Each segment becomes a quad of its own, with nothing added at the joins or ends.
void SdlBackend::StrokeLine(const engine::DrawCmd& c) {
    const SDL_Color color = ToSdl(c.color, c.gray);
    SDL_SetRenderDrawBlendMode(m_Renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    m_Vertices.clear();
    m_Indices.clear();
    const float half = c.width * 0.5f;
    for (uint32_t i = 0; i + 1 < c.count; ++i) {
        const glm::vec2 a = ScreenMapping::ToOutput(m_List.points[c.first + i], m_TargetHeight);
        const glm::vec2 b = ScreenMapping::ToOutput(m_List.points[c.first + i + 1], m_TargetHeight);
        const glm::vec2 d = b - a;
        const float len = glm::length(d);
        // A segment without length has no direction and would divide by zero below; the negated
        // test skips NaN too.
        if (!(len > 0.f)) continue;
        // The segment turned by a quarter and scaled to half the width. From (0,0) to (10,0) with
        // width 4 this is (0,2), so the quad reaches two pixels to each side.
        const glm::vec2 n = glm::vec2(-d.y, d.x) * (half / len);
        const int base = int(m_Vertices.size());
        for (glm::vec2 p : {a + n, b + n, b - n, a - n})
            m_Vertices.push_back({{p.x, p.y}, color, {0.f, 0.f}});
        for (int k : {0, 1, 2, 0, 2, 3})
            m_Indices.push_back(base + k);
    }
    if (!m_Indices.empty())
        SDL_RenderGeometry(m_Renderer, nullptr, m_Vertices.data(), int(m_Vertices.size()), m_Indices.data(),
                           int(m_Indices.size()));
}

void SdlBackend::Execute() {
    bool toScreen = true;
    // Starts on the screen's size, to which EndFrame sets the target back.
    m_TargetWidth = float(m_Width);
    m_TargetHeight = float(m_Height);
    ResetClip();
    for (const engine::DrawCmd& c : m_List.cmds) {
        switch (c.op) {
        case engine::DrawOp::Target: {
            if (!c.texture) {
                SDL_SetRenderTarget(m_Renderer, nullptr);
                m_TargetWidth = float(m_Width);
                m_TargetHeight = float(m_Height);
                toScreen = true;
            } else {
                Tex& t = m_Targets[c.texture->name()];
                // A target is made on first use and again when its size changes, since an SDL
                // texture cannot be resized.
                if (!t.texture || t.w != c.texture->width() || t.h != c.texture->height()) {
                    if (t.texture) SDL_DestroyTexture(t.texture);
                    t.w = std::max(1, c.texture->width());
                    t.h = std::max(1, c.texture->height());
                    t.texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32,
                                                  SDL_TEXTUREACCESS_TARGET, t.w, t.h);
                    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                }
                SDL_SetRenderTarget(m_Renderer, t.texture);
                m_TargetWidth = float(t.w);
                m_TargetHeight = float(t.h);
                toScreen = false;
            }
            // The old clip was worked out for the previous target's height, so it is dropped once
            // the new size is known.
            ResetClip();
            SDL_SetRenderDrawColor(m_Renderer, kClear.r, kClear.g, kClear.b, kClear.a);
            // Selecting a target clears it, the screen included, so what belongs on one target has
            // to follow a single Target command.
            SDL_RenderClear(m_Renderer);
            break;
        }
        case engine::DrawOp::Polygon: {
            SetClip(c.clip);
            FillPolygon(c);
            break;
        }
        case engine::DrawOp::Line:
            SetClip(c.clip);
            StrokeLine(c);
            break;
        case engine::DrawOp::Triangles:
            SetClip(c.clip);
            FillTriangles(c);
            break;
        case engine::DrawOp::Text:
            SetClip(c.clip);
            m_Text.Draw(m_Renderer, c, m_TargetHeight, m_Visible,
                        m_Recording && toScreen ? &m_Texts : nullptr);
            break;
        }
    }
    ResetClip();
}

} // namespace engine_sdl
