/*
 * Checks the fragment panel from the saved fragment list through to synthesis, the list being both
 * the panel's input and the place where results show. SetUp empties that list, so a test adds its
 * entries first, then builds the hidden panel, activates it and runs two frames before reading the
 * items. Clicks then change entries, hero records and events, which are compared with the texts on
 * screen. The last test needs no panel and calls the counting rules directly.
 */
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "events/HeroFightEvents.h"
#include "heroes/hatch/UIFragment.h"

namespace herotest {
namespace {

using Moru::UIFragment;
using Moru::UIFragmentAnt;
using uitest::UiDriver;

class RosterHost : public Moru::IFragmentHost {
public:
    // Counts the calls instead of rebuilding cards, so a test can tell that closing the panel
    // notifies its host once.
    void RefreshAnt() override { ++refreshed; }
    int refreshed = 0;
};

class Fragments : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes();
        List().clear();
    }
    // Hands out the saved list itself, so a clear, push or resize here is what the panel reads at
    // its next refresh.
    static std::vector<std::shared_ptr<Moru::SaveAntFragmentInfo>>& List() {
        return HeroData().fragmentData.fragmentList;
    }
    // The list shares the entry with the caller, who can still read num after synthesis has taken
    // the entry out of the list.
    static std::shared_ptr<Moru::SaveAntFragmentInfo> Entry(int id, Moru::QualityType q, int star, int num) {
        auto e = std::make_shared<Moru::SaveAntFragmentInfo>();
        e->id = id;
        e->qualityType = q;
        e->star = star;
        e->num = num;
        List().push_back(e);
        return e;
    }
    // The panel in a host of its own, hidden until shown.
    UIFragment* MakePanel() {
        std::vector<Moru::WidgetPath> paths = UIFragment::WidgetPaths();
        for (const char* prefix : {"BG01/UIFragmentAnt/", "BG02/Info/UIFragmentAnt/"})
            for (const auto& p : UIFragmentAnt::WidgetPaths()) {
                names.push_back(std::string(prefix) + p.path);
                paths.push_back({nullptr, p.kind});
            }
        // The pointers are filled in only after names has stopped growing, since a push_back may
        // move the strings and leave earlier c_str results dangling. k starts behind the panel's
        // own paths, so names[i] belongs to paths[k]. names is a member to keep the text alive
        // after this method returns.
        for (size_t i = 0, k = UIFragment::WidgetPaths().size(); k < paths.size(); ++i, ++k)
            paths[k].path = names[i].c_str();
        auto doc = TreeOf("Fragments", {}, paths);
        // Inactive from the start, so the component and its host are in place before the panel is
        // first shown.
        doc["active"] = false;
        engine::GameObject* root = Place(doc);
        auto* panel = root->AddComponent<UIFragment>();
        panel->uiSpecialAnt_new = &host;
        return panel;
    }
    static std::vector<int> Ids() {
        std::vector<int> out;
        for (const auto& e : List())
            out.push_back(e->id);
        return out;
    }
    static engine::GameObject* Item(UIFragment* panel, size_t i) { return panel->uiAntList[i]->gameObject(); }
    std::vector<std::string> names;
    RosterHost host;
};

TEST_F(Fragments, ReadyEntriesListFirstAndSynthesisUsesThemUp) {
    Entry(30301, Moru::QualityType::Legend, 5, 20);
    auto rare = Entry(10101, Moru::QualityType::Rare, 1, 60);
    Entry(10201, Moru::QualityType::Epic, 3, 10);
    UIFragment* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    Frames(2);
    // The saved list itself is reordered. At 30 fragments each the 60 rare ones are ready and move
    // to the front, while the other two keep the order they were added in.
    EXPECT_EQ(Ids(), (std::vector<int>{10101, 30301, 10201}));
    ASSERT_EQ(panel->uiAntList.size(), 3u);
    EXPECT_TRUE(UiDriver::Shown(Item(panel, 0)->FindChild("RedPoint")));
    EXPECT_EQ(UiDriver::TextOf(Item(panel, 0)->FindChild("RedPoint/NumTxt")), "2");
    EXPECT_FALSE(UiDriver::Shown(Item(panel, 1)->FindChild("RedPoint")));
    EXPECT_EQ(UiDriver::TextOf(Item(panel, 0)->FindChild("NumTxt")), "x60");

    Heard<Moru::SpecialAntFragmentEventArgs> events_(*events());
    driver->Click(Item(panel, 0)->FindChild("Icon"));
    ASSERT_TRUE(UiDriver::Shown(panel->BG02.Get()));
    // The first press takes 30 of 60, so the badge falls from 2 to 1 and a new hero record appears
    // without spare cards.
    driver->Click(panel->gameObject(), "BG02/Info/Button");
    EXPECT_EQ(rare->num, 30);
    EXPECT_EQ(UiDriver::TextOf(Item(panel, 0)->FindChild("RedPoint/NumTxt")), "1");
    auto hero = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->starNum, 1);
    EXPECT_EQ(hero->cardCount, 0);
    // The second press uses the last 30, which removes the entry and its item.
    driver->Click(panel->gameObject(), "BG02/Info/Button");
    EXPECT_EQ(Ids(), (std::vector<int>{30301, 10201}));
    EXPECT_EQ(panel->uiAntList.size(), 2u);
    EXPECT_EQ(hero->cardCount, 1); // the second one was a duplicate
    EXPECT_EQ(HeroData().fragmentData.synCount, 2);
    ASSERT_EQ(events_.Events().size(), 2u);
    EXPECT_FALSE(events_.Events()[0].isFragment);
    EXPECT_EQ(events_.Events()[0].count, 1);

    // The close button lets the roster rebuild its cards.
    driver->Click(panel->gameObject(), "BG01/Close");
    EXPECT_EQ(host.refreshed, 1);
    EXPECT_FALSE(panel->gameObject()->IsActiveSelf());
}

TEST_F(Fragments, TooFewFragmentsChangeNothing) {
    auto entry = Entry(10101, Moru::QualityType::Rare, 1, 20);
    UIFragment* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    Frames(2);
    driver->Click(Item(panel, 0)->FindChild("Icon"));
    driver->Click(panel->gameObject(), "BG02/Info/Button");
    EXPECT_EQ(entry->num, 20);
    EXPECT_EQ(Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101), nullptr);
    bool floated = false;
    // The notice is looked for among the active text children, passing over the panel's own
    // tipsTxt, which would otherwise be mistaken for it.
    for (size_t i = 0; i < panel->BG02->transform()->ChildCount(); ++i) {
        auto* tip = panel->BG02->transform()->Child(i)->gameObject();
        if (tip != panel->tipsTxt->gameObject() && tip->IsActiveSelf() && tip->Get<engine::Text>())
            floated = floated || tip->Get<engine::Text>()->text() == Moru::FormTips::Text("76020");
    }
    EXPECT_TRUE(floated);
}

TEST_F(Fragments, TheGridGrowsARowPerStartedFourBeyondSixteen) {
    for (int i = 0; i < 21; ++i)
        Entry(10101 + (i % 2), Moru::QualityType::Rare, 1, 1 + i);
    UIFragment* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    Frames(2);
    auto height = [&] { return panel->grid->Get<engine::RectTransform>()->sizeOffset().y; };
    auto* layout = panel->grid->Get<engine::GridLayout>();
    const float row = layout->cellSize.y + layout->spacing.y;
    const float frame = panel->grid->parent()->Get<engine::RectTransform>()->rect().height;
    // 21 entries are 5 beyond 16, which starts two more rows; 17 starts one and 16 none.
    EXPECT_FLOAT_EQ(height(), frame + 2 * row);
    List().resize(17);
    panel->Refresh();
    EXPECT_FLOAT_EQ(height(), frame + row);
    List().resize(16);
    panel->Refresh();
    EXPECT_FLOAT_EQ(height(), frame);
}

TEST(FragmentRules, StarsOtherThanOneThreeFiveNeedFifty) {
    Moru::SaveAntFragmentInfo e;
    e.star = 2;
    e.num = 49;
    engine::LogCapture log;
    EXPECT_FALSE(UIFragment::IsCanSyn(e));
    EXPECT_TRUE(log.Contains("star:2"));
    e.num = 100;
    EXPECT_EQ(UIFragment::SynNum(e), 2);
    e.star = 3;
    e.num = 40;
    // 40 fragments make one at star 3, where the fallback of fifty would make none.
    EXPECT_EQ(UIFragment::SynNum(e), 1);
}

} // namespace
} // namespace herotest
