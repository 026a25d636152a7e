/*
 * Runs the insect evolution board: it draws an InsectBoard as draggable pieces and bags and turns
 * taps and drags into moves on it. The board decides every outcome, and the form then animates its
 * widgets to match. Init builds the board and widgets, and a later frame measures the cells, which
 * dragging needs to turn screen points into cells. Pointer events enter through UIDragImg and
 * UIDragBag, which forward them to the form's BeginDrag, MoveDrag and EndDrag. Flying widgets are
 * held by Ref in callbacks, because they can be destroyed before a tween or timer ends.
 */
#include "heroes/insects/UIEvolution.h"

#include <algorithm>
#include <cmath>

#include "shell/forms/FormTips.h"
#include "combat/effects/AnimationSystem.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "heroes/insects/IEvolutionPanel.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveInsectDebrisMgr.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

namespace {
using BoardCell = InsectBoard::Cell;

glm::vec2 WidgetOnScreen(const engine::GameObject* o) {
    return engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(o), o->transform()->position());
}

// Puts a widget's centre at a screen point, on the plane of its parent.
void PlaceAtScreen(engine::GameObject* o, glm::vec2 screen) {
    // The screen point is projected onto the parent's rectangle. With no RectTransform parent, or
    // when the projection fails, the widget stays where it is.
    engine::Transform* parent = o->transform()->parent();
    auto* rect = parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
    glm::vec3 world;
    if (rect && engine::UiMath::ScreenToWorld(*rect, screen, engine::UiMath::CameraFor(o), world))
        o->transform()->SetPosition(world);
}

// Seats a widget at the centre point of a cell by zeroing its offset there. Pieces ask for
// unitScale, since an entry or pulse tween may have left them at another scale; bags keep theirs.
void PutInto(engine::GameObject* o, engine::Transform* cell, bool unitScale) {
    o->transform()->SetParent(cell, false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(o->transform()))
        rect->SetAnchorPos3(glm::vec3(0.f));
    else
        o->transform()->SetLocalPosition(glm::vec3(0.f));
    if (unitScale) o->transform()->SetLocalScale(glm::vec3(1.f));
}

// Takes a widget out of its cell before it is dragged or flown. The layer is the parentTF that
// SetParentGrid stored, so a widget must have been seated once before lifting has an effect.
void Lift(engine::GameObject* o, engine::Transform* layer) {
    if (layer) o->transform()->SetParent(layer, true);
}

} // namespace

void UIEvolution::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // The pointer form of any_cast yields null on a type mismatch, so opening with other data
    // leaves domestic unset. It has to be read before Init, which passes it on to the new board.
    if (auto* b = Widget(kClose))
        b->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (auto* b = Widget(kEvButton)) b->OnClick().Add([this] { ToggleEvPanel(); });
    if (const auto* view = std::any_cast<IDomesticView*>(&userData)) domestic = *view;
    Init();
}

void UIEvolution::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* view = std::any_cast<IDomesticView*>(&userData)) {
        domestic = *view;
        // Init may have returned before making a board, so this can be null. When there is one, it
        // must be given the new view as well, since it was handed the earlier one.
        if (board) board->SetDomesticView(domestic);
    }
    for (const auto& bag : dragBagList)
        if (bag) bag->RefreshNum();
}

// Prepares the templates, indexes the cells, builds the board and then draws its contents. The
// order matters: ShowPiece and ShowBag need both the templates and the filled grids array, and
// RefreshCells needs the widgets.
void UIEvolution::Init() {
    auto* pieceTemplate = Widget<engine::GameObject>(kDragImg);
    auto* bagTemplate = Widget<engine::GameObject>(kDragBag);
    auto* gridObject = Widget<engine::GameObject>(kGrid);
    evPanel = Widget<engine::GameObject>(kEvPanel);
    if (pieceTemplate) {
        // The component is ensured on the template, so each clone carries one and ShowPiece can
        // use Get without a test. The template itself stays hidden and its clones are switched on
        // one by one.
        uiDragImg = pieceTemplate->Get<UIDragImg>();
        if (!uiDragImg) uiDragImg = pieceTemplate->AddComponent<UIDragImg>();
        pieceTemplate->SetActive(false);
    }
    if (bagTemplate) {
        uiDragBag = bagTemplate->Get<UIDragBag>();
        if (!uiDragBag) uiDragBag = bagTemplate->AddComponent<UIDragBag>();
        bagTemplate->SetActive(false);
    }
    if (evPanel) evPanel->SetActive(false);
    isOpenEv = false;
    // Leaving here, or on too few cells below, keeps board null. That is why the entry points that
    // can run without a drag test it first.
    if (!gridObject) return;
    gridGroup = gridObject->transform();
    const size_t cells = size_t(InsectBoard::Lines * InsectBoard::Columns);
    if (gridObject->ChildCount() < cells) {
        engine::Log::Error("UIEvolution: 'BG/Grid' holds " + std::to_string(gridObject->ChildCount()) +
                           " cells, not " + std::to_string(cells));
        return;
    }
    for (size_t i = 0; i < cells; ++i) {
        engine::GameObject* o = gridObject->Child(i);
        auto* cell = o->Get<UIEvolutionGrid>();
        if (!cell) cell = o->AddComponent<UIEvolutionGrid>();
        // Children are read line by line: len is the line and row is the column. On a board seven
        // columns wide, child 9 would get len 9 / 7 = 1 and row 9 % 7 = 2.
        cell->len = int(i) / InsectBoard::Columns;
        cell->row = int(i) % InsectBoard::Columns;
        grids[size_t(cell->len)][size_t(cell->row)] = cell;
    }
    createdFrame = engine::Time::frame;

    auto& debris = SaveInsectDebrisMgr::Instance();
    board = std::make_shared<InsectBoard>(debris);
    board->SetDomesticView(domestic);
    board->Build();
    assembly = std::make_shared<InsectAssembly>(*board, debris);
    // Without both templates the board still exists and can be queried, but no widgets are drawn
    // for it.
    if (!uiDragImg || !uiDragBag) return;
    for (const auto& piece : board->Pieces())
        ShowPiece(piece, GridOf(piece->At()));
    // Kinds count from 1, so the loop includes BagCount. A kind whose bag has no cell on the board
    // gets no widget.
    for (int kind = 1; kind <= InsectBoard::BagCount; ++kind) {
        const auto type = static_cast<InsectType>(kind);
        if (const auto c = board->BagCell(type)) dragBagList.push_back(ShowBag(type, GridOf(*c)));
    }
    RefreshCells();
}

void UIEvolution::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The cells stand where the layout put them only after the frame that made them.
    if (!measured && board && engine::Time::frame > createdFrame) Measure();
}

// Derives the drag geometry from the centres of the first and last cells. Screen y grows upward
// here, so the first cell supplies maxY and the last one minY.
void UIEvolution::Measure() {
    UIEvolutionGrid* first = grids[0][0];
    UIEvolutionGrid* last = grids[InsectBoard::Lines - 1][InsectBoard::Columns - 1];
    if (!first || !last) return;
    const glm::vec2 topLeft = WidgetOnScreen(first->gameObject());
    const glm::vec2 bottomRight = WidgetOnScreen(last->gameObject());
    maxY = topLeft.y;
    minX = topLeft.x;
    minY = bottomRight.y;
    maxX = bottomRight.x;
    // N lines have N - 1 gaps between their centres, so five lines spanning 400 pixels would give
    // 400 / 4 = 100. The result is cut to whole pixels.
    h = int((maxY - minY) / float(InsectBoard::Lines - 1));
    w = int((maxX - minX) / float(InsectBoard::Columns - 1));
    // Stays false when the cells have no extent yet, so OnUpdate tries again on the next frame and
    // the drag handlers keep ignoring input until it succeeds.
    measured = h > 0 && w > 0;
    if (!measured) engine::Log::Error("UIEvolution: the board's cells are not laid out on the screen");
}

UIDragImg* UIEvolution::ShowPiece(const InsectBoard::PieceRef& piece, UIEvolutionGrid* cell) {
    if (!uiDragImg || !cell) return nullptr;
    engine::GameObject* o = engine::Clone(*uiDragImg->gameObject(), cell->gameObject(), false);
    o->SetActive(true);
    auto* img = o->Get<UIDragImg>();
    // SetDebrisInfo must come first: it sets the info record into which SetParentGrid writes the
    // cell. The new widget joins pieces here, so callers need not add it.
    img->SetDebrisInfo(this, piece);
    img->SetParentGrid(cell, cell->len, cell->row);
    pieces.push_back(img);
    return img;
}

// Unlike ShowPiece, this does not record the widget; the caller puts it in dragBagList.
UIDragBag* UIEvolution::ShowBag(InsectType kind, UIEvolutionGrid* cell) {
    if (!uiDragBag || !cell) return nullptr;
    engine::GameObject* o = engine::Clone(*uiDragBag->gameObject(), cell->gameObject(), false);
    o->SetActive(true);
    auto* bag = o->Get<UIDragBag>();
    bag->SetInsectType(kind, this);
    bag->SetParentGrid(cell, cell->len, cell->row);
    return bag;
}

// Brings the cells' item and itemBag pointers back in line with the board, after dropping
// references to widgets that are gone. Call it after each change to the board, or the cells go on
// pointing at former occupants. It needs a board.
void UIEvolution::RefreshCells() {
    std::erase_if(pieces, [](const engine::Ref<UIDragImg>& p) { return !p; });
    for (auto& line : grids)
        for (UIEvolutionGrid* cell : line) {
            if (!cell) continue;
            cell->item = WidgetOf(board->PieceAt({cell->len, cell->row}));
            const auto kind = board->BagAt({cell->len, cell->row});
            cell->itemBag = kind ? BagWidget(*kind) : nullptr;
        }
}

// Gives null for a cell off the board, including the {-1, -1} that CellAt returns before
// measuring.
UIEvolutionGrid* UIEvolution::GridOf(BoardCell c) const {
    return InsectBoard::Inside(c.len, c.row) ? grids[size_t(c.len)][size_t(c.row)] : nullptr;
}

// Matches by the identity of the piece, not by its cell, so it still finds the widget of a piece
// that has just left the board.
UIDragImg* UIEvolution::WidgetOf(const InsectBoard::PieceRef& piece) const {
    if (!piece) return nullptr;
    for (const auto& p : pieces)
        if (p && p->piece == piece) return p.Get();
    return nullptr;
}

UIDragBag* UIEvolution::BagWidget(InsectType kind) const {
    for (const auto& b : dragBagList)
        if (b && b->insectType == kind) return b.Get();
    return nullptr;
}

IEvolutionPanel* UIEvolution::Panel() const {
    return evPanel ? evPanel->Get<IEvolutionPanel>() : nullptr;
}

bool UIEvolution::HaveEmptyGrid() const {
    return board && board->HaveEmptyGrid();
}

BoardCell UIEvolution::CellAt(glm::vec2 s) const {
    // Guards the divisions below. The result lies off the board, so InsectBoard::Inside rejects
    // it.
    if (w <= 0 || h <= 0) return {-1, -1};
    const int column = int((s.x - minX + float(w / 2)) / float(w));
    const int line = InsectBoard::Lines - 1 - int((s.y - minY + float(h / 2)) / float(h));
    return {line, column};
}

// Keeps a dragged widget between the outer cell centres, except that top may lie above the board.
// The std::max keeps the upper bound from falling below the lower one, which std::clamp does not
// allow.
glm::vec2 UIEvolution::Clamp(glm::vec2 s, float top) const {
    return {std::clamp(s.x, minX, maxX), std::clamp(s.y, minY, std::max(minY, top))};
}

// Moves the selection, so that one piece at a time is marked by it. Passing null just clears it.
void UIEvolution::GetClickDragImg(UIDragImg* img) {
    if (UIDragImg* old = clickDragImg.Get()) {
        FormWidgets::SetShown(old->selectImg, false);
        FormWidgets::SetShown(old->sameImg, false);
    }
    clickDragImg = img;
    if (img) {
        FormWidgets::SetShown(img->selectImg, true);
        FormWidgets::SetShown(img->sameImg, true);
    }
}

void UIEvolution::CloseEvPanel() {
    isOpenEv = false;
    if (evPanel) evPanel->SetActive(false);
}

void UIEvolution::ToggleEvPanel() {
    isOpenEv = !isOpenEv;
    if (evPanel) evPanel->SetActive(isOpenEv);
}

void UIEvolution::OnTapPiece(UIDragImg* img) {
    CloseEvPanel();
    GetClickDragImg(img);
    // The colours come from the copies FindWidgets stored, not from the images, whose alpha BGZoom
    // itself sets to zero and fades.
    img->BGZoom(img->selectImg, img->selectColor);
    img->BGZoom(img->sameImg, img->sameColor);
    if (auto* anim = AnimationSystem::Instance()) anim->UIShrinkRebound(img->Face(), 0.25f, 0.3f, 3);
}

// ---- taking pieces out of bags ----

void UIEvolution::TapBag(UIDragBag* bag) {
    GetClickDragImg(nullptr);
    if (!board) return;
    const double now = engine::Time::realSinceStart;
    // The board decides whether this tap releases a piece. The same now is given to the board and
    // compared below, so exact equality tells whether it noted this very tap as the first one; a
    // second reading of the clock could differ.
    const auto piece = board->TapBag(bag->insectType, now);
    bag->firstClicked = board->FirstClicked(bag->insectType);
    if (bag->firstClicked != now) bag->secondClicked = now;
    if (piece) DebrisEnterGrid(piece, bag);
    bag->RefreshNum();
}

// Shows a piece that the board has already placed, flying from its bag. ShowPiece seats it in its
// cell first, which is what gives it a parentTF to be lifted to.
UIDragImg* UIEvolution::DebrisEnterGrid(const InsectBoard::PieceRef& piece, UIDragBag* bag) {
    UIEvolutionGrid* cell = GridOf(piece->At());
    UIDragImg* img = ShowPiece(piece, cell);
    if (!img) return nullptr;
    RefreshCells();
    // It starts small at the bag and grows on its way into the cell.
    Lift(img->gameObject(), img->parentTF.Get());
    engine::Transform* t = img->gameObject()->transform();
    if (bag) t->SetPosition(bag->gameObject()->transform()->position());
    t->SetLocalScale(glm::vec3(0.f));
    engine::Ref<UIDragImg> ref(img);
    const BoardCell c = piece->At();
    platform::Tweens::Scale(t, 1.f, EnterSeconds).Ease(platform::Ease::InOutCirc);
    // The cell pointer is not null here, since ShowPiece returns a widget only when it was given a
    // cell.
    platform::Tweens::Move(t, cell->gameObject()->transform()->position(), EnterSeconds)
        .Ease(platform::Ease::InOutCirc)
        .OnComplete([this, ref, c] {
            // Landing seats the piece in its cell again, which also sets its scale to exactly 1.
            if (UIDragImg* i = ref.Get()) i->SetParentGrid(GridOf(c), c.len, c.row);
        });
    return img;
}

// Shows an insect the board makes from id, flying from the world position start. Gives null when
// there is no board, no piece was made or no widget could be shown. A kind that differs from the
// one asked for is just logged, and the piece appears as what it is.
UIDragImg* UIEvolution::GridGenerateInsect(InsectType insectType, int id, glm::vec3 start) {
    if (!board) return nullptr;
    const auto piece = board->GridGenerateInsect(id);
    if (!piece) return nullptr;
    if (piece->insectType != insectType)
        engine::Log::Warn("UIEvolution: row " + std::to_string(id) + " is not of the assembled kind");
    UIDragImg* img = ShowPiece(piece, GridOf(piece->At()));
    if (!img) return nullptr;
    RefreshCells();
    Lift(img->gameObject(), img->parentTF.Get());
    img->gameObject()->transform()->SetPosition(start);
    MoveInto(img, piece->At(), EnterSeconds);
    return img;
}

// ---- moves ----

void UIEvolution::MoveInto(UIDragImg* img, BoardCell c, float seconds) {
    UIEvolutionGrid* cell = GridOf(c);
    if (!img || !cell) return;
    Lift(img->gameObject(), img->parentTF.Get());
    engine::Ref<UIDragImg> ref(img);
    platform::Tweens::Move(img->gameObject()->transform(), cell->gameObject()->transform()->position(),
                           seconds)
        .OnComplete([this, ref, c] {
            if (UIDragImg* i = ref.Get()) i->SetParentGrid(GridOf(c), c.len, c.row);
        });
}

void UIEvolution::MoveInto(UIDragBag* bag, BoardCell c, float seconds) {
    UIEvolutionGrid* cell = GridOf(c);
    if (!bag || !cell) return;
    Lift(bag->gameObject(), bag->parentTF.Get());
    engine::Ref<UIDragBag> ref(bag);
    platform::Tweens::Move(bag->gameObject()->transform(), cell->gameObject()->transform()->position(),
                           seconds)
        .OnComplete([this, ref, c] {
            if (UIDragBag* b = ref.Get()) b->SetParentGrid(GridOf(c), c.len, c.row);
        });
}

// The destination is the board's cell for the piece, not the widget's own len and row, so a
// refused move ends wherever the board still has it.
void UIEvolution::FlyBack(UIDragImg* img) {
    if (img && img->piece) MoveInto(img, img->piece->At(), MoveSeconds);
}

void UIEvolution::Destroy(UIDragImg* img) {
    if (!img) return;
    // The selection is dropped first, so that nothing later tries to unmark a widget on its way
    // out.
    if (clickDragImg.Is(img)) clickDragImg.Reset();
    engine::Destroy(img->gameObject());
}

// ---- highlights ----

void UIEvolution::Pulse(engine::GameObject* target, engine::Image* highlight) {
    FormWidgets::SetShown(highlight, true);
    engine::Transform* t = target->transform();
    platform::Tweens::KillTarget(t);
    engine::Ref<engine::Transform> ref(t);
    auto beat = [ref] {
        if (engine::Transform* tr = ref.Get())
            platform::Tweens::PunchScale(tr, glm::vec3(0.1f), 1.f, 1, 0.f).Loops(-1);
    };
    // The punch works around the current scale. A widget caught in mid-beat is therefore brought
    // back to 1 first, or it would go on beating around the wrong size.
    if (t->localScale() == glm::vec3(1.f))
        beat();
    else
        platform::Tweens::Scale(t, 1.f, 0.1f).OnComplete(beat);
}

void UIEvolution::Unpulse(engine::GameObject* target, engine::Image* highlight) {
    FormWidgets::SetShown(highlight, false);
    engine::Transform* t = target->transform();
    platform::Tweens::KillTarget(t);
    platform::Tweens::Scale(t, 1.f, 0.1f);
}

// Ends the highlight of the cell judged last. It relies on isSyn and dragImgList still describing
// that cell, so it must run before either is overwritten or cleared.
void UIEvolution::StopHighlight(UIDragImg* img) {
    if (isSyn) {
        for (const auto& m : dragImgList)
            if (m) Unpulse(m->gameObject(), m->selectImg);
    } else if (UIDragBag* bag = tempDragBag.Get()) {
        if (bag->insectType == img->insectType) Unpulse(bag->gameObject(), bag->selectImg);
    }
    tempDragBag.Reset();
}

// Marks the pieces that match the dragged one, or clears the marks of all others when isDrag is
// false. Parts must also share partsType and be below the assembly level, while insects may be at
// it. With that level at 3, a level-2 part marks its like, a level-3 part marks none and a level-3
// insect marks its equals.
void UIEvolution::FindSameDragImg(UIDragImg* img, bool isDrag) {
    const bool part = img->isDebris && img->lv < InsectAssembly::AssemblyLevel;
    const bool insect = !img->isDebris && img->lv <= InsectAssembly::AssemblyLevel;
    for (const auto& p : pieces) {
        if (!p || p.Is(img)) continue;
        const bool same = p->insectType == img->insectType && p->lv == img->lv &&
                          p->isDebris == img->isDebris &&
                          ((part && p->partsType == img->partsType) || insect);
        if (same && (part || insect))
            FormWidgets::SetShown(p->sameImg, isDrag);
        else if (!isDrag)
            FormWidgets::SetShown(p->sameImg, false);
    }
}

// Marks the pieces of a bag's kind and greys the icons of the rest while the bag is dragged. With
// isEnd true, all marks go and all icons return to white, whatever the kind.
void UIEvolution::DisplayTypeDebris(bool isEnd, InsectType insectType) {
    if (IEvolutionPanel* panel = Panel()) panel->SetDragDebris(!isEnd);
    for (const auto& p : pieces) {
        if (!p) continue;
        const bool ofKind = p->insectType == insectType;
        FormWidgets::SetShown(p->sameImg, !isEnd && ofKind);
        if (p->icon) p->icon->color = isEnd || ofKind ? glm::vec4(1.f) : Grey;
    }
}

void UIEvolution::DragTertiaryDebris(bool isDrag, UIDragImg* img) {
    IEvolutionPanel* panel = Panel();
    // EndDrag comes through here for every piece, not just for parts at the assembly level.
    if (!isDrag) {
        if (panel) panel->DisplayTipe(false, img);
        return;
    }
    if (!panel) return;
    panel->OpenInsectEv(img->insectType, img->partsType);
    // Keeps the flag in step with the panel, so that the next ToggleEvPanel closes it.
    isOpenEv = true;
    panel->DisplayTipe(true, img);
}

// ---- dragging a piece ----

void UIEvolution::BeginDrag(UIDragImg* img) {
    GetClickDragImg(img);
    Lift(img->gameObject(), img->parentTF.Get());
    if (IEvolutionPanel* panel = Panel()) panel->SetDragDebris(true);
    const bool tertiary = img->isDebris && img->lv == InsectAssembly::AssemblyLevel;
    if (tertiary) DragTertiaryDebris(true, img);
    FindSameDragImg(img, true);
    // A part at the assembly level may be carried above the board, up to the top of the screen, to
    // reach the panel. Other pieces stop at the top line.
    img->maxY = tertiary ? float(engine::Screen::Height()) : maxY;
    // No cell has index -1, so the first cell the drag reaches counts as new. The flag and lists
    // are emptied as well, so that StopHighlight finds nothing left from an earlier drag.
    oriLen = oriRow = -1.f;
    isSyn = false;
    dragImgList.clear();
    tempDragBag.Reset();
}

void UIEvolution::MoveDrag(UIDragImg* img, glm::vec2 screen) {
    const glm::vec2 at = Clamp(screen, img->maxY);
    img->x = at.x;
    img->y = at.y;
    PlaceAtScreen(img->gameObject(), at);
    // Above the board there is no cell to judge, so the last judgement stands until the piece
    // comes back or is released.
    if (at.y <= maxY) SyntheticJudgment(true, at, img);
}

void UIEvolution::SyntheticJudgment(bool isDrag, glm::vec2 position, UIDragImg* img) {
    const BoardCell c = CellAt(position);
    // Work is done just on entering another cell. Judging on each move would restart the pulses
    // and they would never play out.
    if (float(c.len) == oriLen && float(c.row) == oriRow) return;
    oriLen = float(c.len);
    oriRow = float(c.row);
    // The old highlight is stopped while isSyn and dragImgList still belong to the previous cell.
    StopHighlight(img);
    dragImgList.clear();
    const auto group = board->SyntheticJudgment(img->piece, c);
    isSyn = InsectBoard::CanMerge(group);
    for (const auto& m : group)
        dragImgList.push_back(WidgetOf(m));
    if (!isDrag) return;
    if (isSyn) {
        for (const auto& m : dragImgList)
            if (m) Pulse(m->gameObject(), m->selectImg);
    } else if (const auto kind = board->BagAt(c); kind && *kind == img->insectType) {
        if (UIDragBag* bag = BagWidget(*kind)) {
            Pulse(bag->gameObject(), bag->selectImg);
            tempDragBag = bag;
        }
    }
}

void UIEvolution::EndDrag(UIDragImg* img, glm::vec2 screen) {
    const glm::vec2 at = Clamp(screen, img->maxY);
    FormWidgets::SetShown(img->selectImg, false);
    FormWidgets::SetShown(img->sameImg, false);
    if (clickDragImg.Is(img)) clickDragImg.Reset();
    FindSameDragImg(img, false);
    if (IEvolutionPanel* panel = Panel()) panel->SetDragDebris(false);
    DragTertiaryDebris(false, img);
    const bool tertiary = img->isDebris && img->lv == InsectAssembly::AssemblyLevel;
    // A piece flicked off the board in one move leaves its bag's pulse running otherwise.
    StopHighlight(img);
    // Clamp used the piece's own maxY, so other pieces cannot reach this branch.
    if (at.y > maxY) {
        // Only a level-3 part gets above the board: the assembly panel may take it.
        IEvolutionPanel* panel = Panel();
        // When the panel takes the part, its widget goes and the cells are read again. If it
        // refuses, or there is no panel, the part flies home.
        if (tertiary && panel && panel->PlaceDebris(img)) {
            Destroy(img);
            RefreshCells();
        } else {
            FlyBack(img);
        }
        isSyn = false;
        dragImgList.clear();
        return;
    }
    FindGrid(at, img);
}

void UIEvolution::FindGrid(glm::vec2 position, UIDragImg* img) {
    const BoardCell t = CellAt(position);
    if (!InsectBoard::Inside(t.len, t.row)) {
        FlyBack(img);
        return;
    }
    std::vector<engine::Ref<UIDragImg>> group;
    // The group and the former occupant are collected before Drop, which changes the board; asked
    // afterwards, it would describe the outcome instead.
    for (const auto& m : board->SyntheticJudgment(img->piece, t))
        group.push_back(WidgetOf(m));
    engine::Ref<UIDragImg> former = WidgetOf(board->PieceAt(t));
    // On a drop onto the piece's own cell, the occupant is the piece itself and must not be
    // treated as displaced.
    if (former.Is(img)) former.Reset();
    const auto result = board->Drop(img->piece, t);
    RefreshCells();
    using Out = InsectBoard::DropOutcome;
    switch (result.outcome) {
    case Out::Merged:
        // With no other widget in the target cell, the dragged piece is seated there before the
        // group gathers.
        if (!former) PutInto(img->gameObject(), GridOf(t)->gameObject()->transform(), true);
        Synthesis(t, group, result, former);
        break;
    case Out::Placed:
        img->SetParentGrid(GridOf(t), t.len, t.row);
        break;
    case Out::IntoBag:
        if (UIDragBag* bag = BagWidget(img->insectType)) bag->RefreshNum();
        Destroy(img);
        break;
    case Out::FlewBack:
        FlyBack(img);
        break;
    case Out::Exchanged:
    case Out::Swapped:
        img->SetParentGrid(GridOf(t), t.len, t.row);
        // Drop has already moved the displaced piece in the board; this makes its widget follow.
        if (former && result.displacedTo) MoveInto(former.Get(), *result.displacedTo, MoveSeconds);
        break;
    }
    isSyn = false;
    dragImgList.clear();
}

void UIEvolution::Synthesis(BoardCell t, const std::vector<engine::Ref<UIDragImg>>& group,
                            const InsectBoard::DropResult& result, engine::Ref<UIDragImg> former) {
    // Every member gathers at the target; the board's model already holds the outcome.
    UIEvolutionGrid* target = GridOf(t);
    for (const auto& m : group) {
        if (!m) continue;
        Lift(m->gameObject(), m->parentTF.Get());
        platform::Tweens::Move(m->gameObject()->transform(), target->gameObject()->transform()->position(),
                               MoveSeconds);
    }
    // Copied because the timer's callback runs after result, a reference to the caller's local,
    // has gone.
    std::vector<InsectBoard::PieceRef> created = result.created;
    const auto displacedTo = result.displacedTo;
    engine::Ref<UIEvolution> self(this);
    TimerTool::OpenOnce(MoveSeconds, [this, self, group, created, former, displacedTo] {
        // The form may have been destroyed during the gathering, so self is tested before any
        // member is used.
        if (!self || !board) return;
        for (const auto& m : group) {
            UIDragImg* img = m.Get();
            if (!img) continue;
            // Members still on the board are the leftovers: back to their cells.
            if (board->PieceAt(img->piece->At()) == img->piece)
                FlyBack(img);
            else
                Destroy(img);
        }
        for (const auto& piece : created) {
            UIDragImg* img = ShowPiece(piece, GridOf(piece->At()));
            if (img)
                if (auto* anim = AnimationSystem::Instance())
                    anim->UIShrinkRebound(img->Face(), 0.5f, 0.3f, 3);
        }
        if (UIDragImg* moved = former.Get(); moved && displacedTo) MoveInto(moved, *displacedTo, MoveSeconds);
        RefreshCells();
        isSyn = false;
    });
}

// ---- dragging a bag ----

void UIEvolution::BeginDrag(UIDragBag* bag) {
    FormWidgets::SetShown(bag->selectImg, true);
    GetClickDragImg(nullptr);
    Lift(bag->gameObject(), bag->parentTF.Get());
    DisplayTypeDebris(false, bag->insectType);
    oriLen = oriRow = -1.f;
}

void UIEvolution::MoveDrag(UIDragBag* bag, glm::vec2 screen) {
    // A bag is held to the board's own top line, so it has no counterpart to the flight towards
    // the panel.
    const glm::vec2 at = Clamp(screen, maxY);
    PlaceAtScreen(bag->gameObject(), at);
    JudgeDrawDebris(at, bag);
}

// Collects loose pieces as the bag passes over them. The board is asked once on entering a cell,
// so resting there does not ask again, though coming back later does.
void UIEvolution::JudgeDrawDebris(glm::vec2 position, UIDragBag* bag) {
    const BoardCell c = CellAt(position);
    if (float(c.len) == oriLen && float(c.row) == oriRow) return;
    oriLen = float(c.len);
    oriRow = float(c.row);
    const auto piece = board->Sweep(bag->insectType, c);
    if (!piece) return;
    // Sweep has already taken the piece, but its widget is still listed in pieces and can be found
    // by identity.
    UIDragImg* img = WidgetOf(piece);
    RefreshCells();
    bag->RefreshNum();
    if (img) bag->DebrisEnter(img);
}

void UIEvolution::EndDrag(UIDragBag* bag, glm::vec2 screen) {
    DisplayTypeDebris(true, bag->insectType);
    FormWidgets::SetShown(bag->selectImg, false);
    FindGrid(Clamp(screen, maxY), bag);
}

void UIEvolution::FindGrid(glm::vec2 position, UIDragBag* bag) {
    const BoardCell t = CellAt(position);
    // The old cell and the other bag are read before DropBag, which may move both. The bag's own
    // kind is excluded, so dropping it where it was does not count as a swap.
    const auto from = board->BagCell(bag->insectType);
    const auto other = board->BagAt(t);
    UIDragBag* otherBag = other && *other != bag->insectType ? BagWidget(*other) : nullptr;
    const auto outcome = board->DropBag(bag->insectType, t);
    RefreshCells();
    using Out = InsectBoard::DropOutcome;
    if (outcome == Out::FlewBack) {
        if (from) MoveInto(bag, *from, MoveSeconds);
        return;
    }
    bag->SetParentGrid(GridOf(t), t.len, t.row);
    // The other bag goes to wherever the board now has it, instead of a cell worked out here.
    if (otherBag)
        if (const auto to = board->BagCell(otherBag->insectType)) MoveInto(otherBag, *to, MoveSeconds);
}

// ---- UIDragImg ----

void UIDragImg::FindWidgets() {
    auto find = [this](const WidgetPath& p) { return gameObject()->FindChild(p.path); };
    auto image = [&](const WidgetPath& p) {
        engine::GameObject* o = find(p);
        return o ? o->Get<engine::Image>() : nullptr;
    };
    selectImg = image(kSelectImg);
    sameImg = image(kSameImg);
    icon = image(kIcon);
    if (auto* o = find(kRawImage)) rawImg = o->Get<engine::RawImage>();
    if (auto* o = find(kIdText)) idText = o->Get<engine::Text>();
    if (auto* o = find(kLvText)) lvText = o->Get<engine::Text>();
    // Emptied first so that a second call does not double the list. A missing star is stored as
    // null, which keeps each position equal to its star's number less one.
    stars.clear();
    for (const WidgetPath* p : {&kStar1, &kStar2, &kStar3, &kStar4})
        stars.push_back(image(*p));
    // The designed colours are kept because BGZoom changes the images' alpha.
    if (selectImg) selectColor = selectImg->color;
    if (sameImg) sameColor = sameImg->color;
}

// Binds the widget to a piece and dresses it for what it is: a part shows an icon and its level as
// a number, an insect its raw image and stars. FindWidgets has to run before the branches, which
// use the pointers it fills.
void UIDragImg::SetDebrisInfo(UIEvolution* form, InsectBoard::PieceRef shown) {
    evolution = form;
    piece = std::move(shown);
    info = piece->info;
    auto& debris = SaveInsectDebrisMgr::Instance();
    evolutionData = debris.evolutionData.get();
    FindWidgets();
    gameObject()->SetActive(true);
    insectType = piece->insectType;
    partsType = piece->partsType;
    lv = info->lv;
    id = info->id;
    isDebris = info->isDebris;
    FormWidgets::SetShown(selectImg, false);
    FormWidgets::SetShown(sameImg, false);
    if (isDebris) {
        if (icon) {
            icon->gameObject()->SetActive(true);
            icon->SetSpriteName(debris.GetDebrisLvIcon(insectType, partsType, lv));
        }
        if (lvText) {
            lvText->gameObject()->SetActive(true);
            lvText->SetText(std::to_string(lv));
        }
        if (rawImg) rawImg->gameObject()->SetActive(false);
    } else {
        if (icon) icon->gameObject()->SetActive(false);
        if (lvText) lvText->gameObject()->SetActive(false);
        if (rawImg) rawImg->gameObject()->SetActive(true);
        for (size_t i = 0; i < stars.size(); ++i)
            if (stars[i]) stars[i]->gameObject()->SetActive(int(i) < lv);
    }
    // The key is the kind's number plus 10004, so kind 1 asks for "10005".
    if (idText) idText->SetText(FormTips::Text(std::to_string(static_cast<int>(insectType) + 10004)));
}

// Seats the piece and writes the cell into its info record too, so that record and widget agree.
// Before SetDebrisInfo there is no record and just the widget is updated.
void UIDragImg::SetParentGrid(UIEvolutionGrid* cell, int line, int column) {
    if (!cell) return;
    len = line;
    row = column;
    if (info) {
        info->len = line;
        info->row = column;
    }
    // The layer for lifting is the cell's grandparent, so a lifted piece hangs beside the grid
    // instead of inside a cell.
    if (engine::Transform* up = cell->gameObject()->transform()->parent()) parentTF = up->parent();
    PutInto(gameObject(), cell->gameObject()->transform(), true);
}

// Flashes a highlight: a short shrink while its alpha climbs from 0 to that of color. If the scale
// is off from an earlier flash, that tween is killed and the scale restored first, so the shrink
// starts from 1.
void UIDragImg::BGZoom(engine::Image* highlight, glm::vec4 color) {
    if (!highlight) return;
    engine::Transform* t = highlight->gameObject()->transform();
    engine::Ref<engine::Image> ref(highlight);
    auto flash = [ref, color] {
        engine::Image* image = ref.Get();
        if (!image) return;
        platform::Tweens::PunchScale(image->gameObject()->transform(), glm::vec3(-0.1f), 0.3f, 2, 1.f);
        image->color = glm::vec4(glm::vec3(color), 0.f);
        platform::Tweens::ImageAlpha(image, color.w, 0.3f).Ease(platform::Ease::OutQuart);
    };
    if (t->localScale() != glm::vec3(1.f)) {
        platform::Tweens::KillTarget(t);
        platform::Tweens::Scale(t, 1.f, 0.1f).OnComplete(flash);
    } else {
        flash();
    }
}

glm::vec2 UIDragImg::ScreenPos() const {
    return WidgetOnScreen(gameObject());
}

// Gives the part that is visible for this sort of piece, or null when the layout lacks it.
engine::Transform* UIDragImg::Face() const {
    if (isDebris) return icon ? icon->gameObject()->transform() : nullptr;
    return rawImg ? rawImg->gameObject()->transform() : nullptr;
}

void UIDragImg::OnPointerDown(engine::PointerEvent& e) {
    clickTime = engine::Time::realSinceStart;
    clickPos = e.position;
}

void UIDragImg::OnPointerUp(engine::PointerEvent& e) {
    // A press counts as a tap when it did not drag, moved at most one unit and ended within
    // TapSeconds. Going from (100, 100) to (101, 101) is about 1.41 and is refused.
    if (!evolution || e.dragging || glm::length(e.position - clickPos) > 1.f) return;
    if (engine::Time::realSinceStart - clickTime <= TapSeconds) evolution->OnTapPiece(this);
}

void UIDragImg::OnDragStart(engine::PointerEvent&) {
    // Drags are ignored until the board is measured, because cells cannot be worked out from
    // screen points before that.
    if (evolution && evolution->Measured()) evolution->BeginDrag(this);
}

void UIDragImg::OnDragMove(engine::PointerEvent& e) {
    if (evolution && evolution->Measured()) evolution->MoveDrag(this, e.position);
}

void UIDragImg::OnDragEnd(engine::PointerEvent& e) {
    if (evolution && evolution->Measured()) evolution->EndDrag(this, e.position);
}

// ---- UIDragBag ----

void UIDragBag::SetInsectType(InsectType kind, UIEvolution* form) {
    insectType = kind;
    evolution = form;
    selectImg = WidgetPart(gameObject(), kSelectImg);
    numText = WidgetPart(gameObject(), kNumText);
    FormWidgets::SetShown(selectImg, false);
    if (auto* button = gameObject()->Get<engine::Button>()) button->OnClick().Add([this] { OnClick(); });
    RefreshNum();
}

void UIDragBag::SetParentGrid(UIEvolutionGrid* cell, int line, int column) {
    if (!cell) return;
    len = line;
    row = column;
    if (engine::Transform* up = cell->gameObject()->transform()->parent()) parentTF = up->parent();
    // A bag keeps its own scale and has no info record to update, unlike a piece.
    PutInto(gameObject(), cell->gameObject()->transform(), false);
}

// The number is read from the save manager each time and not kept here, so call this after a
// change to the bag's contents.
void UIDragBag::RefreshNum() {
    if (numText) numText->SetText(std::to_string(SaveInsectDebrisMgr::Instance().GetNumForBag(insectType)));
}

// Flies a swept piece into the bag and then destroys its widget. The destination is the bag's
// position at the start, so the piece does not follow a bag that is dragged on.
void UIDragBag::DebrisEnter(UIDragImg* img) {
    Lift(img->gameObject(), img->parentTF.Get());
    engine::Ref<UIDragImg> ref(img);
    platform::Tweens::Move(img->gameObject()->transform(), gameObject()->transform()->position(),
                           UIEvolution::MoveSeconds)
        .OnComplete([ref] {
            if (UIDragImg* i = ref.Get()) engine::Destroy(i->gameObject());
        });
}

void UIDragBag::OnClick() {
    if (evolution) evolution->TapBag(this);
}

glm::vec2 UIDragBag::ScreenPos() const {
    return WidgetOnScreen(gameObject());
}

void UIDragBag::OnDragStart(engine::PointerEvent&) {
    if (evolution && evolution->Measured()) evolution->BeginDrag(this);
}

void UIDragBag::OnDragMove(engine::PointerEvent& e) {
    if (evolution && evolution->Measured()) evolution->MoveDrag(this, e.position);
}

void UIDragBag::OnDragEnd(engine::PointerEvent& e) {
    if (evolution && evolution->Measured()) evolution->EndDrag(this, e.position);
}

} // namespace Moru
