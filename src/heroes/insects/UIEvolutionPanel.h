#pragma once
#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "heroes/insects/EvolutionPages.h"
#include "heroes/insects/IEvolutionPanel.h"
#include "heroes/insects/InsectAssembly.h"
#include "platform/Tween.h"
#include "shell/forms/FormWidgets.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace Moru {

class UIDragImg;
class UIEvolution;
class UIEvolutionPanel;

// clang-format off
#define MORU_UI_EVOLUTION_INSECT_WIDGETS(W)                                                                  \
    W(kButton, "Insect/Button", Button)
// clang-format on

// One page of the assembly panel: the five part slots of one insect kind and the button
// that assembles them. Child k + 1 of the page is the slot of part k, its child "icon" the
// slot's picture.
class UIEvolutionInsect : public engine::ComponentT<UIEvolutionInsect> {
public:
    MORU_FORM_WIDGETS(MORU_UI_EVOLUTION_INSECT_WIDGETS);

    static constexpr int Slots = InsectAssembly::Slots;
    // How close (screen units) a released part must come to its slot's icon.
    static constexpr float Reach = 90.f;
    // The slot icons' flight into the button before the insect appears.
    static constexpr float GatherSeconds = 0.5f;
    static constexpr glm::vec4 EmptyColor{0.5f, 0.5f, 0.5f, 0.3f};
    static constexpr glm::vec4 FilledColor{1.f};

    InsectType insectType = InsectType::Locust;
    int id = 0;       // the last level-3 part offered here
    int synCount = 0; // filled slots
    float distance = 0.f;
    engine::Ref<engine::Button> button;
    std::array<bool, Slots>* slotInfo = nullptr; // the saved flags themselves
    std::array<engine::Ref<engine::Image>, Slots> iconList;

    // By the panel when it is made.
    void SetUp(InsectType kind, UIEvolutionPanel* panel);
    UIEvolution* evolution() const;
    bool Inited() const { return m_Inited; }
    bool Assembling() const { return m_Gather.IsActive(); }

    void Init();
    // Shows the marker on the part's slot while that slot is empty.
    void DisplayPlaceable(PartsType part, engine::Image* marker);
    // A level-3 part released at the screen point at: true when it filled its slot (it has
    // left the board then).
    bool PlaceDebris(const InsectBoard::PieceRef& piece, glm::vec2 at);
    void OnClickSynthesis();

    void OnStart() override;
    void OnDisabled() override;

private:
    void Assemble(glm::vec3 from, const std::array<glm::vec3, Slots>& homes);
    void ShowButton(bool show);
    void Paint(int part, bool filled);

    engine::Ref<UIEvolutionPanel> m_Panel;
    bool m_Inited = false;
    platform::Sequence m_Gather;
};

// clang-format off
#define MORU_UI_EVOLUTION_PANEL_WIDGETS(W)                                                                   \
    W(kImage, "Image", Image)                                                                                \
    W(kGrid, "Grid", Rect)
// clang-format on

// The assembly panel above the evolution board: a row of pages, one per insect kind,
// swiped sideways above the board. The evolution form is the panel's grandparent.
class UIEvolutionPanel : public engine::ComponentT<UIEvolutionPanel>, public IEvolutionPanel {
public:
    MORU_FORM_WIDGETS(MORU_UI_EVOLUTION_PANEL_WIDGETS);
    // A page move after a swipe.
    static constexpr float MoveSeconds = 0.2f;

    bool isDragDebris = false; // the board is dragging something: no swiping
    bool isInputM = false;
    bool isPlay = false;
    float distance = 0.f;
    float posX = 0.f;
    float input_X = 0.f;
    engine::Ref<engine::Image> tipsImg;
    engine::Ref<engine::Transform> grid;
    std::vector<engine::Ref<UIEvolutionInsect>> evInsectLst;

    int index() const { return m_Pages.Index(); }
    const EvolutionPages& Pages() const { return m_Pages; }
    UIEvolution* evolution() const;
    // The form's slot rules; none outside an evolution form.
    InsectAssembly* Assembly() const;
    UIEvolutionInsect* ShownPage() const;

    // Shows or hides the panel (the board's panel button, a tap on the board).
    void Show(bool show);
    void SetDragDebris(bool dragging) override { isDragDebris = dragging; }
    // A level-3 part's drag begins: the panel shows on the page of its kind.
    void OpenInsectEv(InsectType kind, PartsType part) override;
    void DisplayTipe(bool isDrag, UIDragImg* piece) override;
    // The part released above the board: true when its slot took it.
    bool PlaceDebris(UIDragImg* piece) override;
    void SetCenter(float d);
    void GridMoveToPos(int page);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    float GridX() const;
    void SetGridX(float x);
    void FinishSwipe();

    EvolutionPages m_Pages{0, 0};
    std::optional<PartsType> m_PendingTip; // a marker waiting for its page to read its flags
    platform::Tween m_Move;
};

} // namespace Moru
