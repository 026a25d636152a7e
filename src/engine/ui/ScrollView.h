#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// Drags its content inside the viewport. Elastic movement lets the content be pulled
// past its edges and springs it back; clamped movement stops at the edges; released
// content keeps its velocity (inertia) and slows down by decelerationRate per second.
// Motion runs on unscaled time in the late-update phase.
class ScrollView : public ComponentT<ScrollView>,
                   public IDragStartHandler,
                   public IDragMoveHandler,
                   public IDragEndHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // none: this object's rect
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    glm::vec2 velocity{0.f};

    // 0 at the left/bottom end, 1 at the right/top end (per axis).
    glm::vec2 normalizedPos() const;
    void SetNormalizedPos(glm::vec2 p);
    void SetContent(RectTransform* c);
    void StopMovement() { velocity = glm::vec2(0.f); }
    bool IsDragging() const { return m_Dragging; }
    Listeners<glm::vec2>& OnChanged() { return m_OnChanged; }
    // The rect its content is shown and clipped in.
    RectTransform* View() const;

    void OnDragStart(PointerEvent& e) override;
    void OnDragMove(PointerEvent& e) override;
    void OnDragEnd(PointerEvent& e) override;
    void OnEnabled() override;
    void OnLateUpdate() override;
    void OnDisabled() override;
    void RemapReferences(const CloneMap& map) override;
    void ReadFields(const FieldReader& f) override;

protected:
    uint8_t KindFlags() const override { return ComponentKind::ScrollView; }

private:
    struct Bounds {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const; // in viewport space, grown to the view where smaller
    glm::vec2 Offset(glm::vec2 delta) const;
    glm::vec2 ContentPosition() const; // content position in viewport space
    void MoveContentTo(glm::vec2 viewPos);
    bool PointerInView(const PointerEvent& e, glm::vec2& local) const;

    std::string m_ContentPath, m_ViewportPath; // from a document, below this object
    bool m_Dragging = false;
    glm::vec2 m_PointerStart{0.f};
    glm::vec2 m_ContentStart{0.f};
    glm::vec2 m_PrevPosition{0.f};
    bool m_HasPrev = false;
    Listeners<glm::vec2> m_OnChanged;
};

} // namespace engine
