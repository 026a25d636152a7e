// Hero growth and the domestic insects on the real content, from a fixture save: a line-up hero's showcase
// slot opens the breakthrough, its card the feeding form; a bag of Spider parts emptied onto the evolution
// board merges into five level-3 parts, the assembly panel makes a whole Spider of them, the domestic insect
// form shows it, and a fresh run reads it all back.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "EvolutionTestSupport.h"
#include "shell/forms/FormTips.h"
#include "events/HeroGrowthEvents.h"
#include "heroes/growth/UISpecialAntDevelop.h"
#include "heroes/growth/UISpecialAntFeed.h"
#include "heroes/insects/UIDomestic.h"
#include "heroes/insects/UIEvolutionPanel.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveDomesticMgr.h"
#include "save/records/SaveSpecialAntMgr.h"

namespace herotest {
namespace {

using Moru::IdleNum;
using Moru::InsectBoard;
using Moru::InsectType;
using Moru::PartsType;
using Moru::UIEvolution;
using uitest::UiDriver;

class InsectEndToEnd : public EvolutionFormTest {
protected:
    // The meat price of the step from level lv.
    static IdleNum P(int lv) { return Moru::EquationUtility::UpSpecialAntPrice(lv); }
    template <class T> T* WaitFor(Moru::UIFormId id) {
        T* form = nullptr;
        RunUntil([&] { return (form = dynamic_cast<T*>(Form(id))) != nullptr; }, 200);
        Frames(2);
        return form;
    }
    static std::vector<InsectBoard::PieceRef> Spiders(UIEvolution* form, int lv,
                                                      std::optional<PartsType> part = {}) {
        std::vector<InsectBoard::PieceRef> out;
        for (const auto& p : form->Board().Pieces())
            if (p->insectType == InsectType::Spider && p->info->isDebris && p->info->lv == lv &&
                (!part || p->partsType == *part))
                out.push_back(p);
        return out;
    }
    // Three cells side by side in one line that hold no bag, the emptiest such line first.
    static std::array<Cell, 3> Row(UIEvolution* form) {
        const auto& board = form->Board();
        std::array<Cell, 3> best{};
        int bestEmpty = -1;
        for (int l = InsectBoard::Lines - 1; l >= 0; --l)
            for (int r = 0; r + 2 < InsectBoard::Columns; ++r) {
                std::array<Cell, 3> cells{Cell{l, r}, Cell{l, r + 1}, Cell{l, r + 2}};
                int empty = 0;
                bool bag = false;
                for (const Cell& c : cells) {
                    bag = bag || board.BagAt(c).has_value();
                    empty += board.PieceAt(c) ? 0 : 1;
                }
                if (!bag && empty > bestEmpty) {
                    best = cells;
                    bestEmpty = empty;
                }
            }
        return best;
    }
    // Drags the three level-2 pieces of a part side by side until they merge into one of
    // level 3 (a drop may also merge earlier, or move another piece aside).
    void MergePart(UIEvolution* form, PartsType part) {
        auto ours = [&](const InsectBoard::PieceRef& p) {
            return p && p->insectType == InsectType::Spider && p->info->isDebris && p->info->lv == 2 &&
                   p->partsType == part;
        };
        for (int attempt = 0; attempt < 4 && Spiders(form, 3, part).empty(); ++attempt) {
            const auto row = Row(form);
            auto inRow = [&](const InsectBoard::PieceRef& p) {
                return std::any_of(row.begin(), row.end(), [&](const Cell& c) { return p->At() == c; });
            };
            for (const Cell& target : row) {
                if (!Spiders(form, 3, part).empty()) return;
                if (ours(form->Board().PieceAt(target))) continue;
                const auto left = Spiders(form, 2, part);
                const auto next =
                    std::find_if(left.begin(), left.end(), [&](const auto& p) { return !inRow(p); });
                if (next == left.end()) break;
                Drag(form, (*next)->At(), target);
            }
        }
    }
};

TEST_F(InsectEndToEnd, GrowthAndAnAssembledInsectAreSavedAndReadBack) {
    // The fixture save: a line-up Rare at its first cap, honeydew for one breakthrough,
    // meat for three levels, and a Spider bag of three level-2 pieces of each part.
    {
        auto hero = Owned(10101, 1, 30);
        hero->isFightLst = true;
        Moru::SaveSpecialAntMgr::Instance().RecomputeStats(*hero);
        SetHoneydew(10);
        SetMeat(P(30) + P(31) + P(32) + IdleNum(5.f, 0));
        for (int p = 0; p < 5; ++p)
            Debris().DebrisEnterBag(InsectType::Spider, 2, true, SpiderLeg + p, 3);
    }
    Restart();
    auto hero = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101);
    ASSERT_TRUE(hero);
    ASSERT_EQ(hero->lv, 30);

    // The showcase slot at its cap opens the breakthrough, which spends 10 honeydew and
    // closes itself 0.2 s later; the slot then shows the cap of 100.
    auto* showcase = Open<Moru::UISpecialAntRaise>(Moru::UIFormId::UISpecialAntRaise);
    ASSERT_NE(showcase, nullptr);
    Frames(10);
    engine::GameObject* slot = showcase->raiseLst[0]->gameObject();
    EXPECT_EQ(UiDriver::TextOf(slot->FindChild("Info/progress/LvTxt")), "30/30");
    driver->Click(slot->FindChild("Info/Button02"));
    auto* develop = WaitFor<Moru::UISpecialAntDevelop>(Moru::UIFormId::UISpecialAntDevelop);
    ASSERT_NE(develop, nullptr);
    {
        Heard<Moru::SpecialAntDevelopEventArgs> developed(*events());
        const glm::vec2 at = UiDriver::ScreenPoint(UiDriver::Find(develop, "Info/Button"));
        const int64_t f = engine::Time::frame + 1;
        engine::Input::Script().Press(f, at).Release(f + 1, at);
        Frames(2);
        const double pressed = engine::Time::realSinceStart;
        EXPECT_EQ(Moru::SavePlayerMgr::Instance().HoneydewNum(), 0);
        EXPECT_EQ(hero->developNum, 1);
        Seconds(0.1f);
        EXPECT_NE(Form(Moru::UIFormId::UISpecialAntDevelop), nullptr);
        ASSERT_TRUE(RunUntil([&] { return Form(Moru::UIFormId::UISpecialAntDevelop) == nullptr; }, 30));
        EXPECT_NEAR(engine::Time::realSinceStart - pressed, 0.2, 0.1);
        ASSERT_EQ(developed.Events().size(), 1u);
        EXPECT_EQ(developed.Events()[0].starUpgradeCount, 1);
    }
    Frames(2);
    EXPECT_EQ(UiDriver::TextOf(slot->FindChild("Info/progress/LvTxt")), "30/100");

    // Its card opens the feeding form, where each tap feeds one level at P(L).
    driver->Click(slot->FindChild("Info/Ant/Button"));
    auto* feed = WaitFor<Moru::UISpecialAntFeed>(Moru::UIFormId::UISpecialAntFeed);
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->Info(), hero);
    {
        Heard<Moru::SpecialAntFeedEventArgs> fed(*events());
        for (int lv = 30; lv < 33; ++lv) {
            const IdleNum meat = Moru::SaveBagMgr::Instance().GetMeat();
            driver->Click(feed, "BG/Button01");
            Frames(2);
            EXPECT_EQ(hero->lv, lv + 1);
            EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), meat - P(lv)) << "level " << lv;
        }
        ASSERT_EQ(fed.Events().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(fed.Events()[i].count, 1);
            EXPECT_EQ(fed.Events()[i].lv, 31 + int(i));
        }
    }
    driver->Click(feed, "BG/Close");
    Frames(5);
    EXPECT_EQ(UiDriver::TextOf(slot->FindChild("Info/progress/LvTxt")), "33/100");
    driver->Click(showcase, "BG/Close");
    Frames(10);

    // The domestic insect form, with none yet, opens the evolution board from its star panel.
    auto* domestic = Open<Moru::UIDomestic>(Moru::UIFormId::UIDomestic);
    ASSERT_NE(domestic, nullptr);
    EXPECT_TRUE(domestic->saveData->insectList.empty());
    driver->Click(domestic, "BG/Toggle02");
    driver->Click(domestic, "BG/StarPanel/Button");
    auto* form = WaitFor<UIEvolution>(Moru::UIFormId::UIEvolution);
    ASSERT_TRUE(form && form->Measured());
    EXPECT_EQ(form->domestic, static_cast<Moru::IDomesticView*>(domestic));

    // The bag emptied onto the board, tap by tap.
    auto* bag = form->BagWidget(InsectType::Spider);
    ASSERT_TRUE(bag);
    for (int taps = 0; taps < 60 && Debris().GetNumForBag(InsectType::Spider) > 0; ++taps)
        driver->Click(bag->gameObject());
    Seconds(0.6f);
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Spider), 0);
    ASSERT_EQ(Spiders(form, 2).size(), 15u);

    // Three of each part dragged side by side merge into five level-3 parts.
    for (int p = 0; p < 5; ++p)
        MergePart(form, PartsType(p));
    ASSERT_EQ(Spiders(form, 3).size(), 5u);
    EXPECT_TRUE(Spiders(form, 2).empty());
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(Spiders(form, 3, PartsType(p)).size(), 1u) << "part " << p;

    // Each dragged up into its slot on the Spider's page; the page's button assembles them.
    driver->Click(form, "BG/evButton");
    Frames(2);
    auto* panel = form->evPanel->Get<Moru::UIEvolutionPanel>();
    ASSERT_NE(panel, nullptr);
    auto* page = form->evPanel->FindChild("Grid/Page2")->Get<Moru::UIEvolutionInsect>();
    for (int p = 0; p < 5; ++p) {
        const auto part = Spiders(form, 3, PartsType(p)).front();
        // Where the slot stands once the drag has brought the Spider's page into view.
        const float rowX = form->evPanel->FindChild("Grid")->transform()->localPosition().x;
        const float shift = panel->Pages().PosX(1) - rowX;
        const glm::vec2 slotAt =
            UiDriver::ScreenPoint(page->iconList[size_t(p)]->gameObject()) + glm::vec2(shift, 0.f);
        Path({PointOf(form, part->At()), slotAt});
        EXPECT_TRUE(Debris().GetInsectSlotInfo(InsectType::Spider)->at(size_t(p))) << "part " << p;
    }
    EXPECT_TRUE(Spiders(form, 3).empty());
    engine::GameObject* assemble = form->evPanel->FindChild("Grid/Page2/Insect/Button");
    ASSERT_TRUE(UiDriver::Shown(assemble));
    driver->Click(assemble);
    Seconds(1.2f);
    std::shared_ptr<Moru::SaveDebrisInfo> insect;
    for (const auto& info : Saved())
        if (!info->isDebris) insect = info;
    ASSERT_TRUE(insect);
    EXPECT_EQ(insect->lv, 1);
    ASSERT_EQ(domestic->saveData->insectList.size(), 1u);
    EXPECT_EQ(domestic->saveData->insectList[0]->insectType, InsectType::Spider);

    // Back on the domestic insect form: the new Spider at level 1, star 1.
    driver->Click(form, "BG/Close");
    Frames(10);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(domestic, "BG/CulturePanel/NameText")),
              Moru::FormTips::Text("10006"));
    EXPECT_EQ(UiDriver::Find(domestic, "BG/StarPanel/Star1")->Get<engine::Image>()->color, glm::vec4(0.f));
    EXPECT_EQ(UiDriver::Find(domestic, "BG/StarPanel/Star2")->Get<engine::Image>()->color,
              glm::vec4(0.5f, 0.5f, 0.5f, 1.f));

    // A fresh run after the next save reads it all back.
    const Moru::InsectBoard::Cell insectAt{insect->len, insect->row};
    const size_t pieces = Saved().size();
    Restart();
    auto back = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lv, 33);
    EXPECT_EQ(back->developNum, 1);
    EXPECT_TRUE(back->isFightLst);
    ASSERT_EQ(Saved().size(), pieces);
    std::shared_ptr<Moru::SaveDebrisInfo> kept;
    for (const auto& info : Saved())
        if (!info->isDebris) kept = info;
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, insect->id);
    EXPECT_EQ(kept->lv, 1);
    EXPECT_EQ((Moru::InsectBoard::Cell{kept->len, kept->row}), insectAt);
    EXPECT_EQ(*Debris().GetInsectSlotInfo(InsectType::Spider), (std::array<bool, 5>{}));
    const auto& insects = Moru::SaveDomesticMgr::Instance().DomesticData()->insectList;
    ASSERT_EQ(insects.size(), 1u);
    EXPECT_EQ(insects[0]->insectType, InsectType::Spider);
    EXPECT_EQ(insects[0]->level, 1);
    EXPECT_EQ(insects[0]->star, 1);
    // The board built again from the save shows the whole Spider where it stood.
    auto* again = Open<UIEvolution>(Moru::UIFormId::UIEvolution);
    ASSERT_TRUE(again);
    Moru::UIDragImg* shown = PieceIn(again, insectAt);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->isDebris);
    EXPECT_EQ(shown->insectType, InsectType::Spider);
}

} // namespace
} // namespace herotest
