#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// Something that reports a preferred size to layout groups.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual glm::vec2 PreferredSize() const = 0;
};

// A drawable widget inside a canvas. hitTarget is the "takes presses" flag.
class Graphic : public Component {
public:
    glm::vec4 color{1.f};
    std::shared_ptr<Material> material; // none: the default widget material
    bool hitTarget = true;
    glm::vec4 tint{1.f}; // set by controls for their pressed/disabled look

    glm::vec4 DrawColor() const { return color * tint; }
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    Canvas* canvas() const; // nearest canvas above (or on) this object
    // Whether a point in local rect space counts as on this graphic.
    virtual bool ContainsLocal(glm::vec2 local) const;

    void ReadFields(const FieldReader& f) override;

protected:
    uint8_t KindFlags() const override { return ComponentKind::Graphic; }
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMode { Horizontal, Vertical, Radial };

class Image : public ComponentT<Image, Graphic>, public ILayoutElement {
public:
    ImageType type = ImageType::Simple;
    FillMode fillMode = FillMode::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool keepAspect = false;

    // Name through the game's sprite collection; the resolved sprite arrives later when
    // the collection loads it.
    const std::string& spriteName() const { return m_Sprite.name; }
    void SetSpriteName(const std::string& name);
    void SetSprite(const Sprite& sprite);
    void ClearSprite();
    bool HasResolvedSprite() const { return m_Resolved; }
    const Sprite* sprite() const { return m_Resolved ? &m_Sprite : nullptr; }

    float fill() const { return m_Fill; }
    void SetFill(float f); // clamped to 0..1
    // Native size: the rect takes the resolved sprite's pixel size.
    void SizeToSprite();

    glm::vec2 PreferredSize() const override;
    void ReadFields(const FieldReader& f) override;

private:
    Sprite m_Sprite;
    bool m_Resolved = false;
    float m_Fill = 1.f;
};

class RawImage : public ComponentT<RawImage, Graphic> {
public:
    Ref<Texture> texture;
    glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};
    void ReadFields(const FieldReader& f) override;
};

// Shared by plain and rich-text labels; they are separate kinds so passes over one kind
// do not meet the other.
class TextBase : public Graphic, public ILayoutElement {
public:
    int fontSize = 14;
    TextAlign alignment = TextAlign::UpperLeft;
    bool richText = true;
    std::string font;
    float lineSpacing = 1.f;

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& t) { m_Text = t; }
    // What the reader sees: with rich text on, the tags the markup understands are
    // dropped and anything else stays as written (see TextMarkup.h).
    std::string VisibleText() const;
    // Estimated size: glyphs half the font size wide, lines one font size high.
    glm::vec2 PreferredSize() const override;
    void ReadFields(const FieldReader& f) override;

private:
    std::string m_Text;
};

class Text : public ComponentT<Text, TextBase> {};
class RichText : public ComponentT<RichText, TextBase> {};

// Outline effect on a label.
class Outline : public ComponentT<Outline> {
public:
    glm::vec4 effectColor{0.f, 0.f, 0.f, 0.5f};
    glm::vec2 effectDistance{1.f, -1.f};
    void ReadFields(const FieldReader& f) override;
};

// Clips the subtree to this object's rect, for drawing and for hit tests. A Mask clips
// by its graphic's shape (the rect, headless); a RectMask by the rect alone.
class Mask : public ComponentT<Mask>, public IHitFilter {
public:
    bool showGraphic = true;
    bool AcceptsHit(glm::vec2 screenPoint, const Camera* camera) const override;
    void ReadFields(const FieldReader& f) override;
};

class RectMask : public ComponentT<RectMask>, public IHitFilter {
public:
    bool AcceptsHit(glm::vec2 screenPoint, const Camera* camera) const override;
    void ReadFields(const FieldReader&) override {}
};

} // namespace engine
