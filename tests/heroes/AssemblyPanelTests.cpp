// The assembly panel's widgets on a small evolution form of their own: a host that owns
// the board, the panel with six pages of five slots, the pointer played through the
// scripted input.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "HeroUiTest.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "heroes/insects/UIEvolutionPanel.h"
#include "save/records/SaveDomesticMgr.h"
#include "save/records/SaveInsectDebrisMgr.h"

namespace herotest {
namespace {

using Moru::InsectBoard;
using Moru::InsectType;
using Moru::PartsType;
using Moru::UIEvolutionInsect;
using Moru::UIEvolutionPanel;
using uitest::UiDriver;

// Stands in for the evolution form: it owns the board and makes assembled insects
// without a flight.
class FixtureEvolution : public engine::ComponentT<FixtureEvolution>, public Moru::IEvolutionHost {
public:
    InsectBoard* Board() override { return &board; }
    float MaxY() const override { return maxY; }
    InsectBoard::PieceRef GridGenerateInsect(InsectType kind, int id, glm::vec2 start) override {
        starts.push_back(start);
        auto piece = board.GridGenerateInsect(id);
        EXPECT_TRUE(!piece || piece->insectType == kind);
        return piece;
    }
    InsectBoard board{Moru::SaveInsectDebrisMgr::Instance()};
    float maxY = 1200.f;
    std::vector<glm::vec2> starts;
};

constexpr int SpiderLeg = 6; // rows of kind t are 5t - 4 .. 5t, Leg first
constexpr float PageY = 500.f; // the pages' height above the screen's middle

class AssemblyPanel : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        engine::ComponentTypes::Register<FixtureEvolution>("Test.FixtureEvolution");
        StartWithProbes();
    }
    // The form's tree: "BG/evolutionPanel" with its marker and a row of six pages.
    static nlohmann::json Tree() {
        auto node = [](const std::string& name, glm::vec2 at, std::vector<std::string> types,
                       nlohmann::json kids = nlohmann::json::array()) {
            nlohmann::json c = nlohmann::json::array(
                {{{"type", "RectTransform"}, {"sizeOffset", {60, 30}}, {"anchorPos", {at.x, at.y}}}});
            for (const auto& t : types) c.push_back({{"type", t}});
            return nlohmann::json{{"name", name}, {"components", c}, {"children", kids}};
        };
        const float w = float(engine::Screen::Width());
        nlohmann::json pages = nlohmann::json::array();
        for (int k = 0; k < 6; ++k) {
            nlohmann::json kids = nlohmann::json::array();
            kids.push_back(node("Insect", {0, -150},
                                {}, {node("Button", {0, 0}, {"Image", "Button"}, {node("Text", {0, 0}, {"Text"})})}));
            for (int s = 0; s < 5; ++s)
                kids.push_back(node("Slot" + std::to_string(s + 1), {-400.f + 200.f * float(s), 0}, {},
                                    {node("icon", {0, 0}, {"Image"})}));
            pages.push_back(node("Page" + std::to_string(k + 1), {(float(k) - 2.5f) * w, 0},
                                 {"Moru.UIEvolutionInsect"}, kids));
        }
        nlohmann::json panel = node("evolutionPanel", {0, PageY}, {"Moru.UIEvolutionPanel"},
                                    {node("Image", {0, 0}, {"Image"}), node("Grid", {0, 0}, {}, pages)});
        panel["active"] = false;
        return node("Evolution", {0, 0}, {"Test.FixtureEvolution"}, {node("BG", {0, 0}, {}, {panel})});
    }
    // After the saved slots and domestic insects are set.
    void Open() {
        root = Place(Tree());
        host = root->Get<FixtureEvolution>();
        host->board.Build();
        panel = root->FindChild("BG/evolutionPanel")->Get<UIEvolutionPanel>();
        Frames(1);
    }
    UIEvolutionInsect* Page(InsectType kind) {
        return root->FindChild("BG/evolutionPanel/Grid/Page" + std::to_string(int(kind)))->Get<UIEvolutionInsect>();
    }
    engine::GameObject* Icon(InsectType kind, PartsType part) {
        return root->FindChild("BG/evolutionPanel/Grid/Page" + std::to_string(int(kind)) + "/Slot" +
                               std::to_string(int(part) + 1) + "/icon");
    }
    engine::GameObject* Button(InsectType kind) {
        return root->FindChild("BG/evolutionPanel/Grid/Page" + std::to_string(int(kind)) + "/Insect/Button");
    }
    static glm::vec2 At(engine::GameObject* o) {
        const glm::vec3 p = o->transform()->position();
        return {p.x, p.y};
    }
    static glm::vec4 Colour(engine::GameObject* icon) { return icon->Get<engine::Image>()->color; }
    float RowX() const { return root->FindChild("BG/evolutionPanel/Grid")->transform()->position().x; }
    // A level-3 part on the board.
    InsectBoard::PieceRef Put(int id) { return host->board.ShowPiece(id, 3, true, host->board.EmptyCells().front()); }
    // Its drag begun as the board begins it.
    InsectBoard::PieceRef Lift(const InsectBoard::PieceRef& piece) {
        panel->isDragDebris = true;
        panel->OpenInsectEv(piece->insectType, piece->partsType);
        panel->DisplayTipe(true, piece);
        return piece;
    }
    bool Release(const InsectBoard::PieceRef& piece, glm::vec2 at) {
        panel->isDragDebris = false;
        panel->DisplayTipe(false, piece);
        return panel->PlaceDebris(piece, at);
    }
    static std::array<bool, 5>& Slots(InsectType kind) {
        return *Moru::SaveInsectDebrisMgr::Instance().GetInsectSlotInfo(kind);
    }
    static std::shared_ptr<Moru::SaveDomCultureInfo> Domestic(InsectType kind) {
        for (const auto& insect : Moru::SaveDomesticMgr::Instance().DomesticData()->insectList)
            if (insect->insectType == kind) return insect;
        return nullptr;
    }
    static bool OnBoard(const InsectBoard::PieceRef& piece) {
        for (const auto& info : Moru::SaveInsectDebrisMgr::Instance().evolutionData->gridDebris)
            if (info == piece->info) return true;
        return false;
    }
    InsectBoard::PieceRef WholeInsect() {
        for (const auto& p : host->board.Pieces())
            if (!p->info->isDebris) return p;
        return nullptr;
    }

    engine::GameObject* root = nullptr;
    FixtureEvolution* host = nullptr;
    UIEvolutionPanel* panel = nullptr;
};

TEST_F(AssemblyPanel, ALevelThreePartOpensItsPageAndFillsItsSlotWithinReach) {
    Open();
    EXPECT_FALSE(UiDriver::Shown(panel->gameObject()));
    engine::GameObject* marker = root->FindChild("BG/evolutionPanel/Image");
    auto head = Lift(Put(SpiderLeg + 1));
    EXPECT_TRUE(UiDriver::Shown(panel->gameObject()));
    EXPECT_EQ(panel->index(), 1);
    EXPECT_FLOAT_EQ(RowX(), panel->Pages().PosX(1));
    // The page reads its flags as it first shows: the marker follows a frame later.
    Frames(1);
    engine::GameObject* slot = Icon(InsectType::Spider, PartsType::Head);
    EXPECT_TRUE(UiDriver::Shown(marker));
    EXPECT_LT(glm::length(At(marker) - At(slot)), 0.01f);
    EXPECT_EQ(Colour(slot), UIEvolutionInsect::EmptyColor);
    EXPECT_EQ(UiDriver::SpriteOf(slot),
              Moru::SaveInsectDebrisMgr::Instance().GetDebrisLvIcon(InsectType::Spider, PartsType::Head, 3));

    // Just out of reach it flies back; within 90 units it fills the slot.
    EXPECT_FALSE(Release(head, At(slot) + glm::vec2(91.f, 0.f)));
    EXPECT_FALSE(UiDriver::Shown(marker));
    EXPECT_TRUE(OnBoard(head));
    EXPECT_FALSE(Slots(InsectType::Spider)[1]);
    Lift(head);
    EXPECT_TRUE(Release(head, At(slot) + glm::vec2(60.f, -60.f)));
    EXPECT_FALSE(OnBoard(head));
    EXPECT_EQ(host->board.PieceAt(head->At()), nullptr);
    EXPECT_TRUE(Slots(InsectType::Spider)[1]);
    EXPECT_EQ(Colour(slot), UIEvolutionInsect::FilledColor);
    EXPECT_FALSE(UiDriver::Shown(Button(InsectType::Spider)));

    // A filled slot shows no marker and takes no second head.
    auto again = Lift(Put(SpiderLeg + 1));
    Frames(1);
    EXPECT_FALSE(UiDriver::Shown(marker));
    EXPECT_FALSE(Release(again, At(slot)));
    EXPECT_TRUE(OnBoard(again));
}

TEST_F(AssemblyPanel, TheFifthPartShowsTheButtonThatAssemblesAWholeInsect) {
    for (int p : {0, 1, 2, 3}) Slots(InsectType::Spider)[size_t(p)] = true;
    Open();
    const int other = SpiderLeg + 4;
    auto last = Lift(Put(other));
    Frames(1);
    EXPECT_FALSE(UiDriver::Shown(Button(InsectType::Spider)));
    ASSERT_TRUE(Release(last, At(Icon(InsectType::Spider, PartsType::Other))));
    EXPECT_TRUE(UiDriver::Shown(Button(InsectType::Spider)));
    EXPECT_EQ(Page(InsectType::Spider)->synCount, 5);

    const glm::vec2 buttonAt = At(Button(InsectType::Spider));
    driver->Click(Button(InsectType::Spider));
    EXPECT_FALSE(UiDriver::Shown(Button(InsectType::Spider)));
    EXPECT_EQ(WholeInsect(), nullptr); // the parts are still flying into the button
    Seconds(0.6f);
    auto insect = WholeInsect();
    ASSERT_NE(insect, nullptr);
    EXPECT_EQ(insect->insectType, InsectType::Spider);
    EXPECT_EQ(insect->info->id, other);
    EXPECT_EQ(insect->info->lv, 1);
    EXPECT_TRUE(OnBoard(insect));
    ASSERT_EQ(host->starts.size(), 1u);
    EXPECT_LT(glm::length(host->starts[0] - buttonAt), 0.01f);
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
    Slots(InsectType::Spider).fill(true);
    Page(InsectType::Spider)->Init();
    driver->Click(Button(InsectType::Spider));
    Seconds(0.6f);
    EXPECT_EQ(host->starts.size(), 2u);
    EXPECT_EQ(Domestic(InsectType::Spider)->star, 3);
}

TEST_F(AssemblyPanel, PartsAreNeverLostWhileTheyFlyIntoTheButton) {
    Slots(InsectType::Wasp).fill(true);
    Open();
    panel->OpenInsectEv(InsectType::Wasp, PartsType::Leg);
    Frames(1);
    auto fill = [&] {
        for (const auto& c : host->board.EmptyCells()) host->board.ShowPiece(1, 1, true, c);
    };
    // A full board: the button does nothing.
    fill();
    const auto laid = host->board.Pieces();
    driver->Click(Button(InsectType::Wasp));
    Seconds(0.6f);
    EXPECT_TRUE(UiDriver::Shown(Button(InsectType::Wasp)));
    EXPECT_TRUE(host->starts.empty());
    EXPECT_EQ(Slots(InsectType::Wasp), (std::array<bool, 5>{true, true, true, true, true}));

    // The board fills while the parts fly: they stay in their slots, the button returns.
    host->board.RemovePiece(laid.front());
    driver->Click(Button(InsectType::Wasp));
    fill();
    Seconds(0.6f);
    EXPECT_EQ(Slots(InsectType::Wasp), (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_TRUE(UiDriver::Shown(Button(InsectType::Wasp)));
    EXPECT_EQ(Colour(Icon(InsectType::Wasp, PartsType::Eye)), UIEvolutionInsect::FilledColor);
    EXPECT_EQ(Domestic(InsectType::Wasp), nullptr);

    // The panel hidden mid-flight (a tap on the board) still makes the insect.
    host->board.RemovePiece(laid.back());
    driver->Click(Button(InsectType::Wasp));
    panel->Show(false);
    Frames(1);
    ASSERT_NE(WholeInsect(), nullptr);
    EXPECT_EQ(WholeInsect()->info->id, 5 * 4 - 4); // no part offered since the form was made
    EXPECT_EQ(Slots(InsectType::Wasp), (std::array<bool, 5>{}));
    ASSERT_NE(Domestic(InsectType::Wasp), nullptr);
}

TEST_F(AssemblyPanel, SwipesAboveTheBoardMoveByPagesAndSnapBackPastTheEnds) {
    Open();
    panel->Show(true);
    Frames(1);
    const glm::vec2 above{540.f, 1500.f};
    auto swipe = [&](float dx, glm::vec2 from) {
        engine::Input::Script().Drag(engine::Time::frame + 1, from, from + glm::vec2(dx, 0.f), 6);
        Frames(8);
        Seconds(0.3f);
    };
    struct Case {
        int from;
        float dx; // pointer movement; leftwards shows the next page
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
    // Over the board, or while the board drags a piece, the row stays.
    panel->GridMoveToPos(2);
    Seconds(0.3f);
    swipe(-300.f, {540.f, 800.f});
    EXPECT_EQ(panel->index(), 2);
    panel->isDragDebris = true;
    swipe(-300.f, above);
    EXPECT_EQ(panel->index(), 2);
    EXPECT_FLOAT_EQ(RowX(), panel->Pages().PosX(2));
}

} // namespace
} // namespace herotest
