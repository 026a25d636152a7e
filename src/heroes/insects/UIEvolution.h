#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "heroes/insects/InsectAssembly.h"
#include "heroes/insects/InsectBoard.h"
#include "platform/Tween.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Image;
class RawImage;
class Text;
class Transform;
} // namespace engine

namespace Moru {

class IDomesticView;
class IEvolutionPanel;
class UIEvolution;
class UIEvolutionGrid;

// clang-format off
#define MORU_UI_DRAG_IMG_WIDGETS(W)                                                                          \
    W(kSelectImg, "SelectImg", Image)                                                                        \
    W(kSameImg, "SameImg", Image)                                                                            \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kRawImage, "RawImage", RawImage)                                                                       \
    W(kStar1, "RawImage/Star1", Image)                                                                       \
    W(kStar2, "RawImage/Star2", Image)                                                                       \
    W(kStar3, "RawImage/Star3", Image)                                                                       \
    W(kStar4, "RawImage/Star4", Image)                                                                       \
    W(kIdText, "idTxt", Text)                                                                                \
    W(kLvText, "lvTxt", Text)
// clang-format on

// One piece on the evolution board: a part or a whole insect. A tap selects it; a drag
// lifts it above the board and drops it on a cell.
class UIDragImg : public engine::ComponentT<UIDragImg>,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragStartHandler,
                  public engine::IDragMoveHandler,
                  public engine::IDragEndHandler {
public:
    // Paths below the piece itself.
    MORU_FORM_WIDGETS(MORU_UI_DRAG_IMG_WIDGETS);
    // A press released this soon, where it went down, is a tap.
    static constexpr double TapSeconds = 0.2;

    std::shared_ptr<SaveDebrisInfo> info;
    int len = 0, row = 0, id = 0, lv = 0;
    InsectType insectType = InsectType::Locust;
    PartsType partsType = PartsType::Leg;
    bool isDebris = true;
    engine::Image* selectImg = nullptr;
    engine::Image* sameImg = nullptr;
    engine::Image* icon = nullptr;
    float x = 0.f, y = 0.f; // last drag position on the screen
    float maxY = 0.f;       // upper limit of the drag
    double clickTime = 0.0;
    glm::vec4 selectColor{1.f}, sameColor{1.f};
    glm::vec2 clickPos{0.f};
    engine::RawImage* rawImg = nullptr;
    engine::Ref<engine::Transform> parentTF; // the layer a dragged piece is lifted into
    UIEvolution* evolution = nullptr;
    engine::Text* idText = nullptr;
    engine::Text* lvText = nullptr;
    std::vector<engine::Image*> stars;
    SaveEvolutionData* evolutionData = nullptr;
    InsectBoard::PieceRef piece;

    void SetDebrisInfo(UIEvolution* form, InsectBoard::PieceRef shown);
    void SetParentGrid(UIEvolutionGrid* cell, int line, int column);
    // Flashes a highlight in with a short punch.
    void BGZoom(engine::Image* highlight, glm::vec4 color);
    glm::vec2 ScreenPos() const;
    // The part's icon or the insect's picture: what a tap makes rebound.
    engine::Transform* Face() const;

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    void OnDragStart(engine::PointerEvent& e) override;
    void OnDragMove(engine::PointerEvent& e) override;
    void OnDragEnd(engine::PointerEvent& e) override;

private:
    void FindWidgets();
};

// clang-format off
#define MORU_UI_DRAG_BAG_WIDGETS(W)                                                                          \
    W(kSelectImg, "SelectImg", Image)                                                                        \
    W(kNumText, "NumText", Text)
// clang-format on

// One of the six bags, standing for an insect kind. Two taps within 0.3 s take a piece
// out; a drag sweeps the pieces of its kind it passes into it and moves it.
class UIDragBag : public engine::ComponentT<UIDragBag>,
                  public engine::IDragStartHandler,
                  public engine::IDragMoveHandler,
                  public engine::IDragEndHandler {
public:
    MORU_FORM_WIDGETS(MORU_UI_DRAG_BAG_WIDGETS);

    int len = 0, row = 0;
    InsectType insectType = InsectType::Locust;
    engine::Image* selectImg = nullptr;
    double firstClicked = 0.0, secondClicked = 0.0;
    UIEvolution* evolution = nullptr;
    engine::Text* numText = nullptr;
    engine::Ref<engine::Transform> parentTF;

    void SetInsectType(InsectType kind, UIEvolution* form);
    void SetParentGrid(UIEvolutionGrid* cell, int line, int column);
    void RefreshNum();
    // A piece swept into the bag flies into it and is gone.
    void DebrisEnter(UIDragImg* img);
    void OnClick();
    glm::vec2 ScreenPos() const;

    void OnDragStart(engine::PointerEvent& e) override;
    void OnDragMove(engine::PointerEvent& e) override;
    void OnDragEnd(engine::PointerEvent& e) override;
};

// A cell of the board: its line and column and what stands in it.
class UIEvolutionGrid : public engine::ComponentT<UIEvolutionGrid> {
public:
    int len = 0, row = 0;
    engine::Ref<UIDragImg> item;
    engine::Ref<UIDragBag> itemBag;

    bool HaveItem() const { return IsDebrisOfItem() || IsStorageBag(); }
    bool IsDebrisOfItem() const { return item.IsAlive(); }
    bool IsStorageBag() const { return itemBag.IsAlive(); }
};

// clang-format off
#define MORU_UI_EVOLUTION_WIDGETS(W)                                                                         \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kEvButton, "BG/evButton", Button)                                                                      \
    W(kGrid, "BG/Grid", Rect)                                                                                \
    W(kDragImg, "BG/DragImg", Image)                                                                         \
    W(kDragBag, "BG/DragBag", Button)                                                                        \
    W(kEvPanel, "BG/evolutionPanel", Rect)
// clang-format on

// The evolution form (303): the merge board of insect pieces under the assembly panel.
// The board's rules live in InsectBoard; this form shows them and animates each change.
class UIEvolution : public engine::ComponentT<UIEvolution, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_EVOLUTION_WIDGETS);

    static constexpr float MoveSeconds = 0.2f;
    static constexpr float EnterSeconds = 0.5f;
    static constexpr glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.f};

    float MaxY() const { return maxY; }
    float MinY() const { return minY; }
    float MaxX() const { return maxX; }
    float MinX() const { return minX; }
    int h = 0, w = 0;
    bool isSyn = false;
    bool isOpenEv = false;
    float oriLen = -1.f, oriRow = -1.f;
    IDomesticView* domestic = nullptr;
    engine::Ref<UIDragImg> clickDragImg;
    engine::Ref<UIDragBag> tempDragBag;
    engine::Ref<engine::Transform> gridGroup;
    engine::Ref<UIDragImg> uiDragImg;
    engine::Ref<UIDragBag> uiDragBag;
    engine::Ref<engine::GameObject> evPanel;
    std::array<std::array<UIEvolutionGrid*, InsectBoard::Columns>, InsectBoard::Lines> grids{};
    std::vector<engine::Ref<UIDragImg>> dragImgList;
    std::vector<engine::Ref<UIDragBag>> dragBagList;

    InsectBoard& Board() { return *board; }
    InsectAssembly& Assembly() { return *assembly; }
    // Whether the board's geometry has been measured (a frame after creation).
    bool Measured() const { return measured; }

    void Init();
    bool HaveEmptyGrid() const;
    void GetClickDragImg(UIDragImg* img);
    // A piece taken out of a bag: shown in a random empty cell, flying there from the bag.
    UIDragImg* DebrisEnterGrid(const InsectBoard::PieceRef& piece, UIDragBag* bag);
    void DisplayTypeDebris(bool isEnd, InsectType insectType);
    void JudgeDrawDebris(glm::vec2 position, UIDragBag* bag);
    void FindGrid(glm::vec2 position, UIDragBag* bag);
    void DragTertiaryDebris(bool isDrag, UIDragImg* img);
    void FindSameDragImg(UIDragImg* img, bool isDrag);
    void SyntheticJudgment(bool isDrag, glm::vec2 position, UIDragImg* img);
    void FindGrid(glm::vec2 position, UIDragImg* img);
    // An assembled insect: a level-1 whole insect flying from start (world) to a random
    // empty cell; its kind's domestic insect is made. None on a full board.
    UIDragImg* GridGenerateInsect(InsectType insectType, int id, glm::vec3 start);
    void CloseEvPanel();
    void ToggleEvPanel();

    // The cell under a screen point (possibly outside the board).
    InsectBoard::Cell CellAt(glm::vec2 screen) const;
    glm::vec2 Clamp(glm::vec2 screen, float top) const;
    UIEvolutionGrid* GridOf(InsectBoard::Cell c) const;
    UIDragImg* WidgetOf(const InsectBoard::PieceRef& piece) const;
    UIDragBag* BagWidget(InsectType kind) const;
    IEvolutionPanel* Panel() const;

    // The widget steps of a piece and a bag.
    void OnTapPiece(UIDragImg* img);
    void BeginDrag(UIDragImg* img);
    void MoveDrag(UIDragImg* img, glm::vec2 screen);
    void EndDrag(UIDragImg* img, glm::vec2 screen);
    void BeginDrag(UIDragBag* bag);
    void MoveDrag(UIDragBag* bag, glm::vec2 screen);
    void EndDrag(UIDragBag* bag, glm::vec2 screen);
    void TapBag(UIDragBag* bag);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Measure();
    UIDragImg* ShowPiece(const InsectBoard::PieceRef& piece, UIEvolutionGrid* cell);
    UIDragBag* ShowBag(InsectType kind, UIEvolutionGrid* cell);
    // Points every cell at the widgets standing in it by the board's model.
    void RefreshCells();
    void StopHighlight(UIDragImg* img);
    void Pulse(engine::GameObject* target, engine::Image* highlight);
    void Unpulse(engine::GameObject* target, engine::Image* highlight);
    void FlyBack(UIDragImg* img);
    // Lifts a widget and moves it onto a cell in the move time; there it is put in.
    void MoveInto(UIDragImg* img, InsectBoard::Cell c, float seconds);
    void MoveInto(UIDragBag* bag, InsectBoard::Cell c, float seconds);
    void Synthesis(InsectBoard::Cell t, const std::vector<engine::Ref<UIDragImg>>& group,
                   const InsectBoard::DropResult& result, engine::Ref<UIDragImg> former);
    void Destroy(UIDragImg* img);

    std::shared_ptr<InsectBoard> board; // shared: a copied form starts from the same board
    std::shared_ptr<InsectAssembly> assembly;
    std::vector<engine::Ref<UIDragImg>> pieces;
    float maxY = 0.f, minY = 0.f, maxX = 0.f, minX = 0.f;
    bool measured = false;
    int64_t createdFrame = 0;
};

} // namespace Moru
