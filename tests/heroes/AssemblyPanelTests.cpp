// The assembly panel of the evolution form on the real content: level-3 parts dragged up
// into their slots, the assembly button, and the page row swiped above the board.
#include <array>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "EvolutionTestSupport.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "heroes/insects/UIEvolutionPanel.h"
#include "save/records/SaveDomesticMgr.h"

namespace herotest {
namespace {

using Moru::InsectType;
using Moru::PartsType;
using Moru::UIDragImg;
using Moru::UIEvolution;
using Moru::UIEvolutionInsect;
using Moru::UIEvolutionPanel;
using uitest::UiDriver;

class AssemblyPanel : public EvolutionFormTest {
protected:
    // Opens the form and shows the panel with its button, as the player would.
    UIEvolution* OpenWithPanel(bool showPanel = true) {
        form = OpenForm();
        if (!form) return nullptr;
        panel = form->evPanel->Get<UIEvolutionPanel>();
        EXPECT_NE(panel, nullptr);
        if (showPanel) driver->Click(form, "BG/evButton");
        Frames(2);
        return form;
    }
    engine::GameObject* PageObject(InsectType kind) const {
        return form->evPanel->FindChild("Grid/Page" + std::to_string(int(kind)));
    }
    UIEvolutionInsect* Page(InsectType kind) const { return PageObject(kind)->Get<UIEvolutionInsect>(); }
    engine::GameObject* Icon(InsectType kind, PartsType part) const {
        return Page(kind)->iconList[size_t(part)]->gameObject();
    }
    engine::GameObject* Button(InsectType kind) const { return PageObject(kind)->FindChild("Insect/Button"); }
    engine::GameObject* Marker() const { return form->evPanel->FindChild("Image"); }
    float RowX() const { return form->evPanel->FindChild("Grid")->transform()->localPosition().x; }
    // Where a slot's icon stands on the screen once its kind's page is in view.
    glm::vec2 SlotPoint(InsectType kind, PartsType part) const {
        const float shift = panel->Pages().PosX(int(kind) - 1) - RowX();
        return UiDriver::ScreenPoint(Icon(kind, part)) + glm::vec2(shift, 0.f);
    }
    // Presses on a piece and drags it to a point, keeping the finger down.
    void Hold(UIDragImg* img, glm::vec2 to) {
        driver->Press(UiDriver::ScreenPoint(img->gameObject()));
        driver->MoveTo(to);
        Frames(1);
    }
    // The finger, still down, moves on to another point.
    void MoveOn(glm::vec2 to) {
        driver->MoveTo(to);
        Frames(1);
    }
    void Let() { driver->Release(12); } // past a fly-back
    static std::array<bool, 5>& Slots(InsectType kind) {
        return *Moru::SaveInsectDebrisMgr::Instance().GetInsectSlotInfo(kind);
    }
    static std::shared_ptr<Moru::SaveDomCultureInfo> Domestic(InsectType kind) {
        for (const auto& insect : Moru::SaveDomesticMgr::Instance().DomesticData()->insectList)
            if (insect->insectType == kind) return insect;
        return nullptr;
    }
    bool Saves(const Moru::InsectBoard::PieceRef& piece) {
        for (const auto& info : Saved())
            if (info == piece->info) return true;
        return false;
    }
    Moru::InsectBoard::PieceRef WholeInsect() const {
        for (const auto& p : form->Board().Pieces())
            if (!p->info->isDebris) return p;
        return nullptr;
    }
    static glm::vec4 Colour(engine::GameObject* icon) { return icon->Get<engine::Image>()->color; }
    static constexpr std::array<bool, 5> AllSet{true, true, true, true, true};

    UIEvolution* form = nullptr;
    UIEvolutionPanel* panel = nullptr;
};

TEST_F(AssemblyPanel, ADraggedLevelThreePartOpensItsPageAndFillsItsSlotWithinReach) {
    const Cell at{4, 2};
    Lay({{at, SpiderLeg + 1, 3}}); // a Spider's head
    ASSERT_TRUE(OpenWithPanel());
    EXPECT_EQ(panel->index(), 0);
    const glm::vec2 slot = SlotPoint(InsectType::Spider, PartsType::Head);
    engine::GameObject* icon = Icon(InsectType::Spider, PartsType::Head);
    EXPECT_EQ(Colour(icon), UIEvolutionInsect::EmptyColor);
    EXPECT_EQ(UiDriver::SpriteOf(icon), Debris().GetDebrisLvIcon(InsectType::Spider, PartsType::Head, 3));

    // The drag opens the Spider's page and marks the head slot.
    UIDragImg* head = PieceIn(form, at);
    ASSERT_TRUE(head);
    const auto piece = head->piece;
    Hold(head, slot + glm::vec2(91.f, 0.f));
    EXPECT_EQ(panel->index(), 1);
    EXPECT_FLOAT_EQ(RowX(), panel->Pages().PosX(1));
    EXPECT_TRUE(UiDriver::Shown(Marker()));
    EXPECT_LT(glm::length(UiDriver::ScreenPoint(Marker()) - slot), 0.5f);
    // Just out of reach it flies back.
    Let();
    EXPECT_FALSE(UiDriver::Shown(Marker()));
    EXPECT_EQ(PieceIn(form, at), head);
    EXPECT_FALSE(Slots(InsectType::Spider)[1]);

    // Within 90 units it fills the slot and leaves the board.
    Hold(head, slot + glm::vec2(60.f, -60.f));
    Let();
    EXPECT_TRUE(Slots(InsectType::Spider)[1]);
    EXPECT_EQ(Colour(icon), UIEvolutionInsect::FilledColor);
    EXPECT_EQ(form->Board().PieceAt(at), nullptr);
    EXPECT_EQ(form->GridOf(at)->item.Get(), nullptr);
    EXPECT_FALSE(Saves(piece));
    EXPECT_FALSE(UiDriver::Shown(Button(InsectType::Spider)));
}

TEST_F(AssemblyPanel, AFilledSlotShowsNoMarkerAndSendsASecondPartBack) {
    Slots(InsectType::Spider)[1] = true;
    const Cell at{2, 1};
    Lay({{at, SpiderLeg + 1, 3}});
    ASSERT_TRUE(OpenWithPanel());
    const glm::vec2 slot = SlotPoint(InsectType::Spider, PartsType::Head);
    UIDragImg* head = PieceIn(form, at);
    ASSERT_TRUE(head);
    Hold(head, slot);
    EXPECT_FALSE(UiDriver::Shown(Marker()));
    Let();
    EXPECT_EQ(PieceIn(form, at), head);
    EXPECT_TRUE(Saves(head->piece));
}

TEST_F(AssemblyPanel, TheFifthPartShowsTheButtonThatAssemblesAWholeInsect) {
    for (int p : {0, 1, 2, 3})
        Slots(InsectType::Spider)[size_t(p)] = true;
    const int other = SpiderLeg + 4;
    const Cell at{6, 3};
    Lay({{at, other, 3}});
    // The panel first shows with this drag: its pages read their flags a frame later, and
    // then the marker appears on the empty slot.
    ASSERT_TRUE(OpenWithPanel(false));
    UIDragImg* img = PieceIn(form, at);
    ASSERT_TRUE(img);
    const glm::vec2 up = UiDriver::ScreenPoint(img->gameObject()) + glm::vec2(0.f, 900.f);
    Hold(img, up);
    EXPECT_TRUE(UiDriver::Shown(form->evPanel.Get()));
    EXPECT_EQ(panel->index(), 1);
    const glm::vec2 slot = UiDriver::ScreenPoint(Icon(InsectType::Spider, PartsType::Other));
    EXPECT_TRUE(UiDriver::Shown(Marker()));
    EXPECT_LT(glm::length(UiDriver::ScreenPoint(Marker()) - slot), 0.5f);
    EXPECT_FALSE(UiDriver::Shown(Button(InsectType::Spider)));
    MoveOn(slot);
    Let();
    ASSERT_TRUE(UiDriver::Shown(Button(InsectType::Spider)));
    EXPECT_EQ(Page(InsectType::Spider)->synCount, 5);

    driver->Click(Button(InsectType::Spider));
    EXPECT_FALSE(UiDriver::Shown(Button(InsectType::Spider)));
    EXPECT_EQ(WholeInsect(), nullptr); // the parts are still flying into the button
    Seconds(0.5f);
    const auto insect = WholeInsect();
    ASSERT_NE(insect, nullptr);
    EXPECT_EQ(insect->insectType, InsectType::Spider);
    EXPECT_EQ(insect->info->id, other);
    EXPECT_EQ(insect->info->lv, 1);
    EXPECT_TRUE(Saves(insect));
    Seconds(0.6f); // its flight into the cell
    UIDragImg* shown = PieceIn(form, insect->At());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->isDebris);
    EXPECT_EQ(Slots(InsectType::Spider), (std::array<bool, 5>{}));
    for (int p = 0; p < 5; ++p) {
        engine::GameObject* icon = Icon(InsectType::Spider, PartsType(p));
        EXPECT_EQ(Colour(icon), UIEvolutionInsect::EmptyColor) << "slot " << p;
        EXPECT_EQ(icon->transform()->localScale(), glm::vec3(1.f)) << "slot " << p;
    }
    EXPECT_FALSE(UiDriver::Shown(Button(InsectType::Spider)));
    auto spider = Domestic(InsectType::Spider);
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->level, 1);
    EXPECT_EQ(spider->star, 1);

    // A domestic insect's star never falls: at star 3 a new assembly leaves it at 3.
    Moru::SaveDomesticMgr::Instance().InsectRisingStar(nullptr, InsectType::Spider, 3);
    Slots(InsectType::Spider) = AllSet;
    Page(InsectType::Spider)->Init();
    driver->Click(Button(InsectType::Spider));
    Seconds(0.6f);
    int insects = 0;
    for (const auto& p : form->Board().Pieces())
        insects += p->info->isDebris ? 0 : 1;
    EXPECT_EQ(insects, 2);
    EXPECT_EQ(Domestic(InsectType::Spider)->star, 3);
}

TEST_F(AssemblyPanel, PartsAreNeverLostWhileTheyFlyIntoTheButton) {
    // Lines 0 to 7 full of Locust heads; the bags take line 8.
    std::vector<Laid> laid;
    for (int l = 0; l < 8; ++l)
        for (int r = 0; r < 6; ++r)
            laid.push_back({{l, r}, LocustHead, 2});
    Lay(laid);
    Slots(InsectType::Wasp) = AllSet;
    ASSERT_TRUE(OpenWithPanel());
    panel->GridMoveToPos(int(InsectType::Wasp) - 1);
    Seconds(0.3f);
    engine::GameObject* button = Button(InsectType::Wasp);
    ASSERT_TRUE(UiDriver::Shown(button));

    // A full board: the button does nothing.
    driver->Click(button);
    Seconds(0.6f);
    EXPECT_TRUE(UiDriver::Shown(button));
    EXPECT_EQ(WholeInsect(), nullptr);
    EXPECT_EQ(Slots(InsectType::Wasp), AllSet);

    // One piece into its bag frees a cell; the bag's double tap fills it again while the
    // parts fly: they stay in their slots and the button returns.
    auto* bag = form->BagWidget(InsectType::Locust);
    ASSERT_TRUE(bag);
    const Cell bagAt{bag->len, bag->row};
    Drag(form, {7, 0}, bagAt);
    ASSERT_TRUE(form->HaveEmptyGrid());
    driver->Click(button);
    driver->Click(bag->gameObject());
    driver->Click(bag->gameObject());
    ASSERT_FALSE(form->HaveEmptyGrid());
    Seconds(0.6f);
    EXPECT_EQ(Slots(InsectType::Wasp), AllSet);
    EXPECT_TRUE(UiDriver::Shown(button));
    EXPECT_EQ(Colour(Icon(InsectType::Wasp, PartsType::Eye)), UIEvolutionInsect::FilledColor);
    EXPECT_EQ(Domestic(InsectType::Wasp), nullptr);

    // A tap on the board hides the panel while the parts fly: the insect is still made.
    Drag(form, {7, 1}, bagAt);
    ASSERT_TRUE(form->HaveEmptyGrid());
    driver->Click(button);
    driver->Click(form, "BG/Grid/Cell0");
    EXPECT_FALSE(UiDriver::Shown(form->evPanel.Get()));
    const auto insect = WholeInsect();
    ASSERT_NE(insect, nullptr);
    EXPECT_EQ(insect->info->id, 5 * 4 - 4); // no Wasp part was offered since the form was made
    EXPECT_EQ(Slots(InsectType::Wasp), (std::array<bool, 5>{}));
    ASSERT_NE(Domestic(InsectType::Wasp), nullptr);
}

TEST_F(AssemblyPanel, SwipesAboveTheBoardMoveByPagesAndSnapBackPastTheEnds) {
    ASSERT_TRUE(OpenWithPanel());
    const glm::vec2 above{540.f, form->MaxY() + 250.f};
    auto swipe = [&](float dx, glm::vec2 from) {
        driver->DragBetween(from, from + glm::vec2(dx, 0.f));
        Seconds(0.3f);
    };
    struct Case {
        int from;
        float dx; // pointer movement; leftwards brings the next page
        int page;
    } cases[] = {{2, -40.f, 2}, {2, 40.f, 2}, {2, -60.f, 3}, {2, 60.f, 1}, {5, -300.f, 5}, {0, 300.f, 0}};
    for (const Case& c : cases) {
        panel->GridMoveToPos(c.from);
        Seconds(0.3f);
        ASSERT_FALSE(panel->isPlay);
        swipe(c.dx, above);
        EXPECT_EQ(panel->index(), c.page) << "from " << c.from << " by " << c.dx;
        EXPECT_FLOAT_EQ(RowX(), panel->Pages().PosX(c.page)) << "from " << c.from << " by " << c.dx;
    }
    // Over the board, or while the board drags something, the row stays.
    panel->GridMoveToPos(2);
    Seconds(0.3f);
    swipe(-300.f, {540.f, form->MaxY() - 200.f});
    EXPECT_EQ(panel->index(), 2);
    panel->SetDragDebris(true);
    swipe(-300.f, above);
    EXPECT_EQ(panel->index(), 2);
    EXPECT_FLOAT_EQ(RowX(), panel->Pages().PosX(2));
}

} // namespace
} // namespace herotest
