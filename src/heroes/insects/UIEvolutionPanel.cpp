/*
 * Runs the assembly panel: a row of pages swiped sideways, each collecting the parts of one insect
 * kind and turning a full set into an insect. Calls on the panel go to the page in view, which
 * checks a released part against its slot and leaves the final decision to the InsectAssembly
 * owned by the evolution form. The slot flags are read through a pointer into the saved data, so
 * the page holds only a count, colours and button state derived from them. A page needs SetUp
 * before its OnStart, and takes no part or marker until Init has fetched the flags.
 */
#include "heroes/insects/UIEvolutionPanel.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "shell/forms/FormTips.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "heroes/insects/UIEvolution.h"
#include "platform/TransformTweens.h"
#include "save/records/SaveInsectDebrisMgr.h"
#include "shell/forms/WidgetPart.h"
#include "shell/input/InputComponent.h"

namespace Moru {

namespace {
// Takes the world x and y as screen coordinates; PlaceDebris depends on this when it compares an
// icon with the release point.
glm::vec2 ScreenPos(const engine::Transform* t) {
    const glm::vec3 p = t->position();
    return {p.x, p.y};
}

// A missing widget gives a null piece, so callers need only one test.
InsectBoard::PieceRef DraggedPiece(const UIDragImg* img) {
    return img ? img->piece : nullptr;
}
} // namespace

// ---- a page ------------------------------------------------------------------------

void UIEvolutionInsect::SetUp(InsectType kind, UIEvolutionPanel* panel) {
    // The kind must be set before OnStart runs, because Init looks up the flags and icons by it.
    insectType = kind;
    m_Panel = panel;
}

UIEvolution* UIEvolutionInsect::evolution() const {
    return m_Panel ? m_Panel->evolution() : nullptr;
}

void UIEvolutionInsect::OnStart() {
    button = WidgetPart(gameObject(), kButton);
    if (auto* b = button.Get()) {
        // The handler holds a Ref, not a bare this, so a click arriving after the page is
        // destroyed does nothing.
        engine::Ref<UIEvolutionInsect> self(this);
        b->OnClick().Add([self] {
            if (self) self->OnClickSynthesis();
        });
        FormWidgets::SetText(b->gameObject()->FindInChildren<engine::TextBase>(true),
                             FormTips::Text("15018"));
    }
    engine::Transform* page = transform();
    for (int k = 0; k < Slots; ++k) {
        // Child 0 is not a slot, so part 0 is read from child 1. A missing child or icon leaves an
        // empty Ref, which the other methods test for.
        engine::GameObject* slot =
            size_t(k + 1) < page->ChildCount() ? page->Child(size_t(k + 1))->gameObject() : nullptr;
        engine::GameObject* icon = slot ? slot->FindChild("icon") : nullptr;
        iconList[size_t(k)] = icon ? icon->Get<engine::Image>() : nullptr;
    }
    Init();
}

void UIEvolutionInsect::Paint(int part, bool filled) {
    if (auto* icon = iconList[size_t(part)].Get()) icon->color = filled ? FilledColor : EmptyColor;
}

void UIEvolutionInsect::ShowButton(bool show) {
    if (auto* b = button.Get()) b->gameObject()->SetActive(show);
}

// Rebuilds count, colours and button from the saved flags, so it serves both the first setup and
// the return to a full page when an assembly yields nothing.
void UIEvolutionInsect::Init() {
    auto& debris = SaveInsectDebrisMgr::Instance();
    slotInfo = debris.GetInsectSlotInfo(insectType);
    synCount = 0;
    for (int k = 0; k < Slots; ++k) {
        const bool filled = slotInfo && (*slotInfo)[size_t(k)];
        if (auto* icon = iconList[size_t(k)].Get())
            icon->SetSpriteName(
                debris.GetDebrisLvIcon(insectType, static_cast<PartsType>(k), InsectAssembly::AssemblyLevel));
        Paint(k, filled);
        if (filled) ++synCount;
    }
    ShowButton(synCount >= Slots);
    // From here on DisplayTipe may place its marker at once; before that it parks the part in
    // m_PendingTip.
    m_Inited = true;
}

void UIEvolutionInsect::DisplayPlaceable(PartsType part, engine::Image* marker) {
    if (!marker) return;
    const int p = static_cast<int>(part);
    auto* icon = p >= 0 && p < Slots ? iconList[size_t(p)].Get() : nullptr;
    const bool empty = slotInfo && icon && !(*slotInfo)[size_t(p)];
    // A filled slot, a missing icon or an out-of-range part hides the marker, so it can't linger
    // on the slot it marked before.
    marker->gameObject()->SetActive(empty);
    if (empty) marker->transform()->SetPosition(icon->transform()->position());
}

bool UIEvolutionInsect::PlaceDebris(const InsectBoard::PieceRef& piece, glm::vec2 at) {
    InsectAssembly* assembly = m_Panel ? m_Panel->Assembly() : nullptr;
    // A part of another kind has no slot on this page.
    if (!piece || !assembly || !slotInfo || piece->insectType != insectType) return false;
    id = piece->info->id;
    // The part is offered as soon as its kind matches, even if its slot turns out to be filled or
    // the release too far away.
    assembly->Offer(piece);
    const int p = static_cast<int>(piece->partsType);
    if (p < 0 || p >= Slots || (*slotInfo)[size_t(p)]) return false;
    auto* icon = iconList[size_t(p)].Get();
    if (!icon) return false;
    distance = glm::length(at - ScreenPos(icon->transform()));
    // The assembly is asked last, since its yes takes the piece off the board. Released 60 right
    // and 60 up from the icon, the distance is about 85 and within Reach; at 100 and 60 it is
    // about 117 and the part is refused.
    if (distance > Reach || !assembly->PlaceDebris(piece)) return false;
    ++synCount;
    Paint(p, true);
    if (synCount >= Slots) ShowButton(true);
    return true;
}

void UIEvolutionInsect::OnClickSynthesis() {
    UIEvolution* form = evolution();
    // Needs an empty cell for the insect, and refuses a second start while the icons are still
    // flying.
    if (!form || !form->HaveEmptyGrid() || Assembling()) return;
    engine::Button* b = button.Get();
    const glm::vec3 target = b ? b->transform()->position() : transform()->position();
    ShowButton(false);
    std::array<glm::vec3, Slots> homes{};
    m_Gather = platform::Tweens::Sequence();
    for (int k = 0; k < Slots; ++k) {
        auto* icon = iconList[size_t(k)].Get();
        if (!icon) continue;
        // Homes are kept in local space, so the icons return to their slots even if the row has
        // moved sideways meanwhile.
        homes[size_t(k)] = icon->transform()->localPosition();
        m_Gather.Insert(0.f, platform::Tweens::Move(icon->transform(), target, GatherSeconds));
        m_Gather.Insert(0.f, platform::Tweens::Scale(icon->transform(), 0.f, GatherSeconds));
    }
    engine::Ref<UIEvolutionInsect> self(this);
    m_Gather.InsertCall(GatherSeconds, [self, target, homes] {
        if (self) self->Assemble(target, homes);
    });
}

void UIEvolutionInsect::Assemble(glm::vec3 from, const std::array<glm::vec3, Slots>& homes) {
    for (int k = 0; k < Slots; ++k)
        if (auto* icon = iconList[size_t(k)].Get()) {
            // The icons are put back before the outcome is known, so a failed and a successful
            // assembly both leave the slots in shape.
            icon->transform()->SetLocalPosition(homes[size_t(k)]);
            icon->transform()->SetLocalScale(glm::vec3(1.f));
        }
    UIEvolution* form = evolution();
    InsectAssembly* assembly = m_Panel ? m_Panel->Assembly() : nullptr;
    const InsectType kind = insectType;
    InsectBoard::PieceRef made;
    if (form && assembly)
        made = assembly->OnClickSynthesis(kind, [form, kind, from](int row) {
            return DraggedPiece(form->GridGenerateInsect(kind, row, from));
        });
    // Also reached when the form or assembly is gone. Init finds the flags still set and brings
    // back the button hidden at the start of the flight.
    if (!made) {
        // The board filled up while the parts flew: they stay in their slots.
        Init();
        return;
    }
    synCount = 0;
    for (int k = 0; k < Slots; ++k)
        Paint(k, false);
}

void UIEvolutionInsect::OnDisabled() {
    // Hidden mid-flight: the insect is still made, so the parts are never lost.
    if (m_Gather.IsActive()) m_Gather.Complete(true);
}

// ---- the panel ---------------------------------------------------------------------

UIEvolution* UIEvolutionPanel::evolution() const {
    // Looked up on each call by climbing exactly two levels, matching the form's path
    // BG/evolutionPanel. Moving the panel in the hierarchy makes this null and stops placing,
    // assembling and swiping.
    engine::Transform* parent = transform()->parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    return grand ? grand->gameObject()->Get<UIEvolution>() : nullptr;
}

InsectAssembly* UIEvolutionPanel::Assembly() const {
    UIEvolution* form = evolution();
    return form ? &form->Assembly() : nullptr;
}

UIEvolutionInsect* UIEvolutionPanel::ShownPage() const {
    // The range check also covers a row without pages.
    const int i = index();
    return i >= 0 && i < int(evInsectLst.size()) ? evInsectLst[size_t(i)].Get() : nullptr;
}

void UIEvolutionPanel::OnCreate() {
    tipsImg = WidgetPart(gameObject(), kImage);
    auto row = WidgetPart<engine::GameObject>(gameObject(), kGrid);
    grid = row ? row->transform() : nullptr;
    evInsectLst.clear();
    if (engine::Transform* g = grid.Get())
        for (size_t k = 0; k < g->ChildCount(); ++k)
            if (auto* page = g->Child(k)->gameObject()->Get<UIEvolutionInsect>()) {
                // Kinds count from 1 in the order pages are found: the first page gets 1, the
                // second 2. Children without the component use up no number. OpenInsectEv reverses
                // this with kind - 1.
                page->SetUp(static_cast<InsectType>(int(evInsectLst.size()) + 1), this);
                evInsectLst.push_back(page);
            }
    m_Pages = EvolutionPages(engine::Screen::Width(), int(evInsectLst.size()));
    if (auto* marker = tipsImg.Get()) marker->gameObject()->SetActive(false);
    SetGridX(m_Pages.GridMoveToPos(0));
}

// The row's x within the panel: page k is in view at maxX - k screen widths.
float UIEvolutionPanel::GridX() const {
    return grid ? grid->localPosition().x : 0.f;
}

void UIEvolutionPanel::SetGridX(float x) {
    if (engine::Transform* g = grid.Get()) {
        glm::vec3 p = g->localPosition();
        p.x = x;
        g->SetLocalPosition(p);
    }
}

void UIEvolutionPanel::Show(bool show) {
    gameObject()->SetActive(show);
}

void UIEvolutionPanel::OpenInsectEv(InsectType kind, PartsType) {
    Show(true);
    // The running move and any swipe are dropped first, or they would go on writing the row's x
    // after the jump. Kind 3 lands on page 2 with no animation.
    m_Move.Kill();
    isPlay = false;
    isInputM = false;
    SetGridX(m_Pages.GridMoveToPos(static_cast<int>(kind) - 1));
}

// The marker goes on the page in view without a check of the piece's kind, so OpenInsectEv has to
// come first. A page shown for the first time may not have started yet; its marker then waits for
// OnUpdate.
void UIEvolutionPanel::DisplayTipe(bool isDrag, UIDragImg* img) {
    m_PendingTip.reset();
    const auto piece = DraggedPiece(img);
    engine::Image* marker = tipsImg.Get();
    if (!isDrag || !piece) {
        if (marker) marker->gameObject()->SetActive(false);
        return;
    }
    UIEvolutionInsect* page = ShownPage();
    if (!page) return;
    if (page->Inited())
        page->DisplayPlaceable(piece->partsType, marker);
    else
        m_PendingTip = piece->partsType;
}

bool UIEvolutionPanel::PlaceDebris(UIDragImg* img) {
    // The marker and any waiting tip go before the attempt, so they are cleared whether or not the
    // slot takes the part.
    m_PendingTip.reset();
    if (auto* marker = tipsImg.Get()) marker->gameObject()->SetActive(false);
    UIEvolutionInsect* page = ShownPage();
    return page && img && page->PlaceDebris(img->piece, img->ScreenPos());
}

void UIEvolutionPanel::SetCenter(float d) {
    GridMoveToPos(m_Pages.SetCenter(d));
}

void UIEvolutionPanel::GridMoveToPos(int page) {
    // Killing the old move comes before isPlay is set, because its kill callback clears that flag.
    m_Move.Kill();
    if (!grid) return;
    isPlay = true;
    engine::Ref<UIEvolutionPanel> self(this);
    auto done = [self] {
        if (self) self->isPlay = false;
    };
    // The flag is cleared on completion and on kill alike; left set, it would block swiping for
    // good.
    m_Move = platform::Tweens::LocalMoveX(grid.Get(), m_Pages.GridMoveToPos(page), MoveSeconds)
                 .OnComplete(done)
                 .OnKill(done);
}

void UIEvolutionPanel::FinishSwipe() {
    isInputM = false;
    // Turns the row's x at the press into the distance swiped: from 0 to -300 gives 300, so a
    // swipe to the left is positive.
    distance -= GridX();
    SetCenter(distance);
}

void UIEvolutionPanel::OnUpdate() {
    if (m_PendingTip) {
        UIEvolutionInsect* page = ShownPage();
        if (!page)
            m_PendingTip.reset();
        else if (page->Inited()) {
            page->DisplayPlaceable(*m_PendingTip, tipsImg.Get());
            m_PendingTip.reset();
        }
    }
    // Swiping pauses while the board drags something or the row is moving. The waiting marker
    // above is handled first, as it is needed during just such a drag.
    if (isDragDebris || isPlay || !grid) return;
    IInput* mouse = InputComponent::Mouse();
    UIEvolution* form = evolution();
    if (!mouse || !form) return;
    const glm::vec2 pointer = engine::Input::PointerPosition();
    // Below the top of the board the pointer belongs to the pieces; a swipe that strays there ends
    // as if the finger had lifted.
    if (pointer.y < form->MaxY()) {
        if (isInputM) FinishSwipe();
        return;
    }
    if (mouse->IsMouseDown()) {
        isInputM = true;
        input_X = pointer.x;
        distance = GridX();
        posX = distance;
    } else if (isInputM && (mouse->IsMouseButton() || mouse->IsMouseUp())) {
        // The finger's last step before it lifts still counts.
        posX = m_Pages.ClampDrag(posX + pointer.x - input_X);
        SetGridX(posX);
        // Measuring from the previous frame, not from the press, lets the row follow at once when
        // the finger turns back after overrunning a limit.
        input_X = pointer.x;
    }
    if (isInputM && mouse->IsMouseUp()) FinishSwipe();
}

void UIEvolutionPanel::OnDisabled() {
    m_PendingTip.reset();
    if (auto* marker = tipsImg.Get()) marker->gameObject()->SetActive(false);
    // Hidden mid-swipe or mid-move: the row rests on its page.
    isInputM = false;
    if (m_Move.IsActive()) m_Move.Complete();
    isPlay = false;
}

} // namespace Moru
