/*
 * Loads widget settings from scene documents and answers the size and containment questions that
 * layout and hit testing ask. Layout groups read PreferredSize, while the event system calls
 * ContainsLocal on a graphic and then AcceptsHit on the masks around it. An Image first holds only
 * a sprite name, and m_Resolved tells whether the full sprite has arrived through SetSprite.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UiMath.h"

namespace engine {

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->FindInParents<Canvas>() : nullptr;
}

// The default shape is the whole rect; a graphic without a RectTransform is never hit.
bool Graphic::ContainsLocal(glm::vec2 local) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

void Graphic::ReadFields(const FieldReader& f) {
    color = f.Vec4("color", color);
    hitTarget = f.Bool("hitTarget", hitTarget);
    if (f.Has("material")) material = Materials::Get(f.String("material"));
}

// ---- Image ----

void Image::SetSpriteName(const std::string& name) {
    // The whole sprite is replaced so that no data of the previous one remains under the new name.
    // Until SetSprite is called, sprite() returns null.
    m_Sprite = Sprite{name, {}, {}};
    m_Resolved = false;
}

void Image::SetSprite(const Sprite& sprite) {
    m_Sprite = sprite;
    m_Resolved = true;
}

void Image::ClearSprite() {
    m_Sprite = Sprite{};
    m_Resolved = false;
}

void Image::SetFill(float f) {
    m_Fill = std::clamp(f, 0.f, 1.f);
}

void Image::SizeToSprite() {
    RectTransform* rt = rectTransform();
    // Without a resolved sprite the rect keeps its size and only a warning is logged.
    if (!m_Resolved || !rt) {
        Log::Warn("image \"" + (gameObject() ? gameObject()->name() : std::string()) +
                  "\": no sprite to take the size from");
        return;
    }
    rt->SetSize(RectAxis::Horizontal, m_Sprite.rect.z);
    rt->SetSize(RectAxis::Vertical, m_Sprite.rect.w);
}

// An unresolved image reports its present size, so a layout keeps its slot steady. Once the sprite
// arrives the answer may change, which alters the layout's signature and triggers a new
// arrangement.
glm::vec2 Image::PreferredSize() const {
    if (m_Resolved) return m_Sprite.Size();
    RectTransform* rt = rectTransform();
    return rt ? rt->Size() : glm::vec2(0.f);
}

void Image::ReadFields(const FieldReader& f) {
    Graphic::ReadFields(f);
    if (f.Has("sprite")) SetSpriteName(f.String("sprite"));
    // A document's component entry names its own kind under the same key ("Image").
    // "imageType" says it where "type" names the component.
    const char* typeKey = f.Has("imageType") ? "imageType" : "type";
    // With only "type": "Image" the current value stays, since that names the component. "type":
    // "Sliced" sets Sliced, and "imageType": "Tiled" wins whatever "type" says.
    if (f.Has("imageType") || f.String("type") != "Image")
        type = f.Enum(typeKey, type,
                      {{"Simple", ImageType::Simple},
                       {"Sliced", ImageType::Sliced},
                       {"Tiled", ImageType::Tiled},
                       {"Filled", ImageType::Filled}},
                      "image: unknown type");
    fillMode = f.Enum("fillMode", fillMode,
                      {{"Horizontal", FillMode::Horizontal},
                       {"Vertical", FillMode::Vertical},
                       {"Radial", FillMode::Radial}},
                      "image: unknown fill mode");
    fillOrigin = f.Int("fillOrigin", fillOrigin);
    fillClockwise = f.Bool("fillClockwise", fillClockwise);
    // Goes through the setter so that values from a document are clamped too: 1.3 becomes 1.
    SetFill(f.Float("fill", m_Fill));
    keepAspect = f.Bool("keepAspect", keepAspect);
}

void RawImage::ReadFields(const FieldReader& f) {
    Graphic::ReadFields(f);
    uvRect = f.Vec4("uvRect", uvRect);
    if (f.Has("texture")) {
        std::string name = f.String("texture");
        // An unknown name also clears the texture held before.
        texture = RenderTextures::Find(name);
        if (!texture) Log::Error("raw image: unknown texture \"" + name + "\"");
    }
}

// ---- text ----

std::string TextBase::VisibleText() const {
    return richText ? PlainText(m_Text) : m_Text;
}

// Widths are summed in ems and scaled at the end. "Hi\nabc" at font size 14 and line spacing 1 has
// a widest line of 3 * 0.5 = 1.5 ems, giving 21 by 28. Empty text still counts as one line high.
glm::vec2 TextBase::PreferredSize() const {
    std::string visible = VisibleText();
    float widest = 0.f, line = 0.f;
    int lines = 1;
    for (size_t i = 0; i < visible.size();) {
        unsigned char c = static_cast<unsigned char>(visible[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.f;
            ++lines;
            ++i;
            continue;
        }
        // The lead byte alone gives the length of the UTF-8 sequence. A cut-off sequence at the
        // end may push i past the size, which the loop condition handles, and no later byte of a
        // sequence is read.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Ideographs and other wide scripts (three-byte and longer sequences) take a full em.
        line += len >= 3 ? 1.f : 0.5f;
        i += size_t(len);
    }
    // The last line has no newline to fold it in, so it is compared here.
    widest = std::max(widest, line);
    return {widest * float(fontSize), float(lines) * float(fontSize) * lineSpacing};
}

void TextBase::ReadFields(const FieldReader& f) {
    Graphic::ReadFields(f);
    m_Text = f.String("text", m_Text);
    fontSize = f.Int("fontSize", fontSize);
    alignment = ParseTextAlign(f.String("alignment"), alignment);
    richText = f.Bool("richText", richText);
    font = f.String("font", font);
    lineSpacing = f.Float("lineSpacing", lineSpacing);
}

void Outline::ReadFields(const FieldReader& f) {
    effectColor = f.Vec4("effectColor", effectColor);
    effectDistance = f.Vec2("effectDistance", effectDistance);
}

// ---- masks ----

namespace {
// A mask on an object without a RectTransform refuses every hit on the graphics it encloses.
bool InsideOwnRect(const Component& c, glm::vec2 screen, const Camera* camera) {
    auto* rt = dynamic_cast<const RectTransform*>(c.transform());
    return rt && UiMath::RectContainsScreenPoint(*rt, screen, camera);
}
} // namespace

// Only the rect decides; showGraphic has no influence on hits.
bool Mask::AcceptsHit(glm::vec2 screen, const Camera* camera) const {
    return InsideOwnRect(*this, screen, camera);
}

void Mask::ReadFields(const FieldReader& f) {
    showGraphic = f.Bool("showGraphic", showGraphic);
}

bool RectMask::AcceptsHit(glm::vec2 screen, const Camera* camera) const {
    return InsideOwnRect(*this, screen, camera);
}

} // namespace engine
