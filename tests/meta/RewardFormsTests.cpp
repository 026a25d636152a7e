// The advert offers and the two small popups on the real content, through the driver.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "colony/honeydew/HoneydewCollectSystem.h"
#include "colony/honeydew/HoneydewSystem.h"
#include "colony/ui/ColonyUiTest.h"
#include "core/Format.h"
#include "events/FightEvents.h"
#include "events/MetaEvents.h"
#include "framework/EventPool.h"
#include "meta/passes/SmallPopups.h"
#include "meta/rewards/AdvertOfferForms.h"
#include "meta/rewards/RoomBonusForms.h"
#include "meta/shop/ItemPickers.h"
#include "meta/shop/UIBag.h"
#include "save/records/RecordServices.h"
#include "shell/forms/UIProp.h"
#include "engine/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Layout.h"
#include "formulas/EquationUtility.h"
#include "formulas/StringMgr.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "save/platform/AdManager.h"
#include "platform/AdNetwork.h"
#include "platform/TransformTweens.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveBuffMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace metatest {
namespace {

using harness::ProbeForm;
using Moru::UIFormId;
using uitest::UiDriver;

// Fixture for all the tests here. SetUp boots the colony on real content with two forms replaced
// by probes. Each test then opens a form through the form manager, taps it by child path through
// the driver, runs frames or seconds so that delayed work can land, and compares the form's texts
// with the save's bag, buffs and player data. The static helpers read the save afresh on each
// call, so a test that measures a change must take its first reading before the step that causes
// it.
class RewardForms : public uitest::ColonyUiTest {
protected:
    void SetUp() override {
        uitest::ColonyUiTest::SetUp();
        Prepare(false);
        ProbeForm::Register();
        // The probes have to be in the content before StartColony boots on it. An opening of one
        // of them is recorded in ProbeForm::Openings, where a test can inspect the asset and the
        // data it was given.
        for (const char* asset : {"UIReward", "UIStore"})
            ProbeForm::Use(*content, asset);
        StartColony();
    }
    // Opens a form and waits for it, since it need not exist when OpenUI returns. The result is
    // null if no form of type T turns up within the limit of 200, which also covers a form of
    // another class under that id, so callers assert on it before use. The two extra frames let
    // the new form settle before its texts are read.
    template <class T> T* Open(UIFormId id, framework::UserData data = {}) {
        Moru::GameUIMgr::Instance()->OpenUI(id, std::move(data));
        T* form = nullptr;
        RunUntil([&] { return (form = dynamic_cast<T*>(Form(id))) != nullptr; }, 200);
        Frames(2);
        return form;
    }
    static Moru::SavePlayerData& Player() { return *Moru::SavePlayerMgr::Instance().SaveData(); }
    // Until the advert network has a rewarded advert loaded again.
    void UntilAdvertReady() {
        EXPECT_TRUE(
            RunUntil([] { return Moru::AdManager::Instance()->IsReadyAd(Moru::AdPlayType::Reward); }, 900));
    }
    // An item with no record in the bag counts as 0, so callers can subtract counts without
    // checking first.
    static int Count(int item) {
        auto info = Moru::SaveBagMgr::Instance().GetItem(item, false);
        return info ? info->Num : 0;
    }
    // Whole seconds left on the advert doubling buff, or 0 when the player has none.
    static int BuffSeconds() {
        auto buff = Moru::SaveBuffMgr::Instance().GetBuff(Moru::BuffType::AdsDoubleReward);
        return buff ? buff->CD : 0;
    }
    // Walks the whole list rather than asking GetBuff, which hands back one buff and so could not
    // reveal a second of the same type.
    static int BuffCount() {
        int n = 0;
        for (const auto& b : Moru::SaveBuffMgr::Instance().BuffLst())
            if (b->buffType == Moru::BuffType::AdsDoubleReward) ++n;
        return n;
    }
    int Heard() const { return heard; }
    // Call this before the claims that should be counted. The handler writes to the fixture's own
    // counter, which is never reset, so Heard gives the total since the test began.
    void Listen() {
        framework::Svc<framework::EventPool>()->Subscribe<Moru::AdRewardEventArgs>(
            [this](Moru::AdRewardEventArgs&) { ++heard; });
    }
    int heard = 0;
};

TEST_F(RewardForms, AnAdvertFreePlayerDoublesFiveTimesADayIntoOneBuff) {
    // Set before the form opens. With the flag on, each tap below claims at once, so this test
    // never waits for an advert to load.
    Player().IsSkipAdvertise = true;
    Listen();
    auto* form = Open<Moru::UIDoubleAdsView>(UIFormId::UIDoubleAdsView);
    ASSERT_NE(form, nullptr);
    // With no buff running, the countdown reads zero.
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Bg/DownTimeText")),
              Moru::Format(Moru::FormTips::Text("98354"), "00:00:00"));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "Bg/SureButton")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "Bg/LoadingState")));

    driver->Click(form, "Bg/SureButton");
    driver->Click(form, "Bg/SureButton");
    EXPECT_EQ(BuffCount(), 1) << "a second claim lengthens the one buff";
    // Each claim is worth 600 seconds, so two make 1200. The margin of 2 allows for time that
    // passes between the taps and the reading.
    EXPECT_NEAR(BuffSeconds(), 1200, 2);
    for (int i = 0; i < 3; ++i)
        driver->Click(form, "Bg/SureButton");
    EXPECT_EQ(Player().doubleAdsTimesEveryday, 5);
    const int afterFive = BuffSeconds();
    // The sixth tap is over the daily limit: the count stays at 5, a tip appears and no time is
    // added. The seconds are compared with "at most" because the buff may tick down in between.
    driver->Click(form, "Bg/SureButton");
    EXPECT_EQ(Player().doubleAdsTimesEveryday, 5);
    EXPECT_LE(BuffSeconds(), afterFive);
    EXPECT_TRUE(TipShows("98355"));
    // Let the raised events reach the listener before they are counted. Five are expected, so the
    // refused tap must not raise one.
    Frames(2);
    EXPECT_EQ(Heard(), 5);

    // The next day's first opening allows five more.
    driver->Click(form, "Bg/CloseButton");
    // A whole day on the wall clock always crosses a date change. The form is closed first because
    // the count is expected to be back at 0 as soon as it opens again, before any claim.
    engine::WallClock::Advance(24 * 3600);
    form = Open<Moru::UIDoubleAdsView>(UIFormId::UIDoubleAdsView);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Player().doubleAdsTimesEveryday, 0);
    driver->Click(form, "Bg/SureButton");
    EXPECT_EQ(Player().doubleAdsTimesEveryday, 1);
}

TEST_F(RewardForms, OnlyAWatchedAdvertDoublesAndTheCountDownRuns) {
    auto& network = platform::AdNetwork::Instance();
    Listen();
    auto* form = Open<Moru::UIDoubleAdsView>(UIFormId::UIDoubleAdsView);
    ASSERT_NE(form, nullptr);
    // Neither a skipped nor a failed advert may grant time. Every pass waits for a loaded advert
    // first, so that the tap really leads to a showing with the chosen outcome.
    for (auto outcome : {platform::AdNetwork::ShowResult::Skipped, platform::AdNetwork::ShowResult::Failed}) {
        network.showResult = outcome;
        UntilAdvertReady();
        driver->Click(form, "Bg/SureButton");
        Frames(10);
        EXPECT_EQ(BuffSeconds(), 0);
    }
    network.showResult = platform::AdNetwork::ShowResult::Completed;
    UntilAdvertReady();
    ASSERT_TRUE(UiDriver::Shown(UiDriver::Find(form, "Bg/SureButton")));
    driver->Click(form, "Bg/SureButton");
    Frames(5);
    EXPECT_NEAR(BuffSeconds(), 600, 2);
    EXPECT_EQ(Heard(), 1);
    // The claim counts even without a limit for this player.
    EXPECT_EQ(Player().doubleAdsTimesEveryday, 1);
    // 09:57 is 597 seconds: 600 less these two seconds and the few frames already run since the
    // claim, with the started second dropped.
    Seconds(2.f);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Bg/DownTimeText")),
              Moru::Format(Moru::FormTips::Text("98354"), "09:57"));
}

TEST_F(RewardForms, TheRoamingGiftGivesTwoDifferentItemsAndShowsThem) {
    // Repeated so that the rule of two different items is checked on several draws. Each round
    // clears the recorded openings and the taken flag, otherwise it would see the results of the
    // round before.
    for (int round = 0; round < 4; ++round) {
        ProbeForm::Openings().clear();
        auto* game = Moru::GameMgr::Instance();
        game->isPGYGet = false;
        auto* form = Open<Moru::UIPGYAward>(UIFormId::UIPGYAward);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->award.size(), 12u);
        // The ids and counts are copied out because the form closes itself on the claim, so its
        // award list can't be read afterwards.
        std::map<int, int> before;
        for (const auto& [id, n] : form->award)
            before[id] = Count(id);
        UntilAdvertReady();
        driver->Click(form, "Bg/SureButton");
        Frames(5);
        EXPECT_TRUE(game->isPGYGet);
        EXPECT_EQ(Form(UIFormId::UIPGYAward), nullptr) << "closed after the reward";
        int gained = 0;
        for (const auto& [id, was] : before) {
            const int now = Count(id);
            // This limit and the total of 2 below work together: one item given twice would also
            // total 2, but its own gain of 2 fails here.
            EXPECT_LE(now - was, 1) << id;
            gained += now - was;
        }
        EXPECT_EQ(gained, 2) << "two different items, one each";
        ASSERT_TRUE(RunUntil([] { return !ProbeForm::Openings().empty(); }, 200));
        const auto& shown = ProbeForm::Openings().back();
        EXPECT_EQ(shown.asset, "UIReward");
        // The pointer form of any_cast gives null when the stored type differs, so a wrong payload
        // fails the assertion below instead of throwing.
        const auto* reward = std::any_cast<std::shared_ptr<Moru::UIRewardData>>(&shown.data);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ((*reward)->itemDic.size(), 2u);
        Frames(2);
        // Close the reward form so that the next round starts without one.
        Moru::GameUIMgr::Instance()->CloseUI(Form(UIFormId::UIReward));
        Frames(2);
    }
}

// ---------------------------------------------------------------- small popups

TEST_F(RewardForms, TheCombatPowerChangeCountsDownThenClosesAndAnnounces) {
    int changes = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::CEChangeEventArgs>(
        [&](Moru::CEChangeEventArgs&) { ++changes; });
    // A tween of something else, which the popup's closing must leave running.
    engine::GameObject* other = engine::GameObject::Create("OtherTween");
    // Slow enough to be still running when the popup has gone. The checks at the end need it both
    // active and short of its target scale of 3, so stopping it or jumping it to its end would be
    // noticed.
    auto unrelated = platform::Tweens::Scale(other->transform(), 3.f, 10.f);

    Moru::UICEChangeData gain;
    gain.addLv = 3;
    gain.CE01 = Moru::IdleNum("12_1");
    gain.CE02 = Moru::IdleNum("1.5_2");
    auto* form = Open<Moru::UICEChange>(UIFormId::UICEChange, gain);
    ASSERT_NE(form, nullptr);
    const std::string first = UiDriver::TextOf(UiDriver::Find(form, "BG/CETxt02"));
    EXPECT_EQ(first, "+" + gain.CE02.ToString());
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/AddLvTxt")), "Lv+3");
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/CETxt01")), gain.CE01.ToString());
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Effect")));
    std::string unit, number;
    // Splits the shown text into its number and its unit, in that order of arguments. The unit is
    // kept to build the expected countdown texts further down.
    Moru::UICEChange::SplitNumber(gain.CE02.ToString(), number, unit);
    ASSERT_EQ(number, "1.5") << gain.CE02.ToString();
    // Keeps each text once, at the moment it changes, so the result doesn't depend on how many
    // frames a step lasts. The loop looks the form up before every reading because the popup
    // closes itself and must not be read after that.
    std::vector<std::string> seen;
    for (int i = 0; i < 60 && Form(UIFormId::UICEChange); ++i) {
        const std::string t = UiDriver::TextOf(UiDriver::Find(form, "BG/CETxt02"));
        if (seen.empty() || seen.back() != t) seen.push_back(t);
        Frames(1);
    }
    // The gain of 1.5 first drops its fraction and then reaches zero, with sign and unit kept
    // throughout: +1.5, +1, +0.
    EXPECT_EQ(seen, (std::vector<std::string>{first, "+1" + unit, "+0" + unit}));
    Frames(10);
    EXPECT_EQ(Form(UIFormId::UICEChange), nullptr) << "closed itself";
    EXPECT_GE(changes, 1);
    EXPECT_TRUE(unrelated.IsActive()) << "the closing left the other tween running";
    EXPECT_LT(other->transform()->localScale().x, 3.f);

    // A loss takes a minus sign, leaves the level text empty and hides the effect.
    Moru::UICEChangeData loss;
    loss.isAdd = false;
    loss.CE01 = Moru::IdleNum("9_1");
    loss.CE02 = Moru::IdleNum("3_0");
    form = Open<Moru::UICEChange>(UIFormId::UICEChange, loss);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/CETxt02")), "-" + loss.CE02.ToString());
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/AddLvTxt")), "");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Effect")));
}

TEST_F(RewardForms, TheCollectTipClosesBeforeItsActionAndOnItsOwnEntitysCollection) {
    std::vector<std::string> acts;
    engine::GameObject* a = engine::GameObject::Create("DropA");
    engine::GameObject* b = engine::GameObject::Create("DropB");
    auto* dropA = a->AddComponent<Moru::HoneydewEntity>();
    auto* dropB = b->AddComponent<Moru::HoneydewEntity>();
    // Opens a tip whose two actions log under the given tag. All three tips belong to dropA; dropB
    // never has one.
    auto tip = [&](const char* tag) {
        Moru::UICollectTipsData data;
        data.num = 7;
        data.entity = engine::Ref<Moru::EntityMoru>(dropA);
        // The log entry records whether the form still exists while the action runs, which is how
        // the order of closing and acting is proved. The tag is captured by value because it is a
        // parameter of the enclosing lambda and would be gone by the time a button is tapped.
        data.collectAct = [&, tag] {
            acts.push_back(std::string("collect ") + tag +
                           (Form(UIFormId::UICollectTips) ? " open" : " closed"));
        };
        data.cancelCollectAct = [&, tag] { acts.push_back(std::string("cancel ") + tag); };
        return Open<Moru::UICollectTips>(UIFormId::UICollectTips, data);
    };
    auto* form = tip("1");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/NumTxt")), "x7");
    driver->Click(form, "BG/Button02");
    EXPECT_EQ(acts, std::vector<std::string>{"collect 1 closed"});
    EXPECT_EQ(Form(UIFormId::UICollectTips), nullptr);

    // The second tip logs under its own tag. An action left over from the first opening would show
    // up as an extra entry, so both the last entry and the total are checked.
    form = tip("2");
    ASSERT_NE(form, nullptr);
    driver->Click(form, "BG/Button01");
    EXPECT_EQ(acts.back(), "cancel 2");
    EXPECT_EQ(acts.size(), 2u) << "the first opening's actions are gone";

    form = tip("3");
    ASSERT_NE(form, nullptr);
    auto* collector = Moru::HoneydewCollectSystem::Existing();
    ASSERT_NE(collector, nullptr);
    // Collections are reported straight to the collect system here, without touching the popup's
    // buttons. The open tip must react only when the finished entity is its own.
    collector->CollectFinish(dropB);
    Frames(2);
    EXPECT_NE(Form(UIFormId::UICollectTips), nullptr) << "another drop's collection leaves it";
    collector->CollectFinish(dropA);
    Frames(2);
    EXPECT_EQ(Form(UIFormId::UICollectTips), nullptr);
}

// ---------------------------------------------------------------- room bonus popups

bool Grey(Moru::UISuper* cell) {
    auto* img = cell->decorateImg.Get();
    return img && img->material && img->material->GetInt("_IsGray") == 1;
}
// The form has a single fire object that is moved under the cell it marks, so being active is not
// enough: its parent must be this cell too.
bool HasFire(Moru::UISuperReward* form, Moru::UISuper* cell) {
    engine::GameObject* fire = form->effect.Get();
    return fire && fire->IsActiveSelf() && fire->transform()->parent() == cell->transform();
}

TEST_F(RewardForms, SuperLevelsShowReachedInColourTheNextWithFireAndLaterGrey) {
    Moru::UISuperRewardData data;
    data.roomType = Moru::RoomType::WorkAnt;
    data.lv = 7;
    // At level 7 the 5 is reached and in colour, 10 is the first level above it and gets the fire,
    // and 15 lies beyond that and is grey.
    data.lvList = {5, 10, 15};
    auto* form = Open<Moru::UISuperReward>(UIFormId::UISuperReward, data);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->superList.size(), 3u);
    auto* c5 = form->superList[0].Get();
    auto* c10 = form->superList[1].Get();
    auto* c15 = form->superList[2].Get();
    EXPECT_FALSE(Grey(c5));
    EXPECT_FALSE(HasFire(form, c5));
    EXPECT_FALSE(Grey(c10));
    EXPECT_TRUE(HasFire(form, c10));
    EXPECT_TRUE(Grey(c15));
    EXPECT_EQ(UiDriver::TextOf(c10->lvText->gameObject()), "Lv.10");
    EXPECT_EQ(UiDriver::SpriteOf(c10->decorateImg->gameObject()), "SuperReward/gongyiqixidi");

    Moru::GameUIMgr::Instance()->CloseUI(form);
    Frames(2);
    // Level 16 is past the whole list, so there is no next level and the fire must not sit on any
    // cell.
    data.lv = 16;
    form = Open<Moru::UISuperReward>(UIFormId::UISuperReward, data);
    ASSERT_NE(form, nullptr);
    for (auto& cell : form->superList) {
        EXPECT_FALSE(Grey(cell.Get()));
        EXPECT_FALSE(HasFire(form, cell.Get()));
    }
}

TEST_F(RewardForms, ASoldierLevelWithoutItsOwnBonusShowsTheDefaultAndLongListsGrowTheGrid) {
    Moru::UISuperRewardData data;
    data.roomType = Moru::RoomType::SoldierAnt;
    data.lv = 1;
    // No soldier bonus exists for level 999, so the cell falls back to award row 7 for its icon
    // and its number text.
    data.lvList = {999};
    auto* form = Open<Moru::UISuperReward>(UIFormId::UISuperReward, data);
    ASSERT_NE(form, nullptr);
    auto* cell = form->superList.at(0).Get();
    const auto* award7 = Moru::TableManagers::RowOf<Moru::Rows::DRAward>(7);
    ASSERT_NE(award7, nullptr);
    EXPECT_EQ(UiDriver::SpriteOf(cell->decorateImg->gameObject()), "SuperReward/bingyifangjian_2");
    EXPECT_EQ(UiDriver::SpriteOf(cell->rewardIcon->gameObject()), award7->IconName());
    EXPECT_EQ(UiDriver::TextOf(cell->numText->gameObject()),
              Moru::StringMgr::GetAddSuperNumber(award7->AwardType(), "1.1"));

    auto* grid = form->grid->Get<engine::RectTransform>();
    auto* layout = form->grid->Get<engine::GridLayout>();
    ASSERT_NE(layout, nullptr);
    // Row and parent heights are taken as plain numbers before the loop, since the form they come
    // from is closed there.
    const float row = layout->cellSize.y + layout->spacing.y;
    const float parent = grid->parentRect()->Size().y;
    // These counts sit on both sides of the row boundaries, at three cells to a row. Up to 9 the
    // grid keeps three rows plus its top padding. Beyond that it is the parent's height plus one
    // row for each started group of three: 10 and 12 give 0 / 3 + 1 and 2 / 3 + 1, both 1 in
    // integer division, while 13 gives 3 / 3 + 1 = 2.
    for (int n : {9, 10, 12, 13}) {
        Moru::GameUIMgr::Instance()->CloseUI(form);
        Frames(2);
        data.lvList.clear();
        for (int i = 1; i <= n; ++i)
            data.lvList.push_back(i * 5);
        form = Open<Moru::UISuperReward>(UIFormId::UISuperReward, data);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->superList.size(), size_t(n));
        const float height = form->grid->Get<engine::RectTransform>()->Size().y;
        if (n <= 9)
            EXPECT_FLOAT_EQ(height, row * 3 + layout->padding.top) << n;
        else
            EXPECT_FLOAT_EQ(height, parent + row * float((n - 10) / 3 + 1)) << n;
    }
}

TEST_F(RewardForms, TheDoubleAwardAddsItsItemAtOnceAndUsesItOnlyOnTheTap) {
    const int item = 100;
    Moru::UIDoubleAwardData data{7, "1.5K", item};
    // Read before the opening, because the opening itself puts the item in the bag.
    const int before = Count(item);
    auto* form = Open<Moru::UIDoubleAward>(UIFormId::UIDoubleAward, data);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Count(item), before + 1) << "in the bag from the opening";
    // Taps during the count-up do nothing.
    driver->Click(form, "Attribute/Panel");
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "Attribute")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "Item")));
    // Long enough for the count-up to end. The number then shows two decimals, so 1.5K reads
    // 1.50K, and the panel accepts the tap that swaps it for the item.
    Seconds(1.2f);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Attribute/NumTxt")), "1.50K") << "the unit stays";
    driver->Click(form, "Attribute/Panel");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "Attribute")));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "Item")));
    driver->Click(form, "Item/Button"); // still scaling in: nothing
    EXPECT_NE(Form(UIFormId::UIDoubleAward), nullptr);
    Seconds(1.f);
    // Still one more than at the start: the tap made during the scaling used nothing.
    EXPECT_EQ(Count(item), before + 1);
    driver->Click(form, "Item/Button");
    Frames(3);
    EXPECT_EQ(Form(UIFormId::UIDoubleAward), nullptr);
    EXPECT_EQ(Count(item), before) << "used once by the tap";
}

// ---------------------------------------------------------------- count pickers

void Type(framework::UIFormLogic* form, const std::string& text) {
    UiDriver::Find(form, "Panel/InputField")->Get<engine::InputField>()->SetText(text);
}

TEST_F(RewardForms, TheUsePickerKeepsToItsCapAndTheBagRefusesMoreThanIsHeld) {
    const int item = 1; // a plant pouch
    // Adds only the difference, so the bag holds exactly 10 whatever it had before.
    Moru::SaveBagMgr::Instance().AddItem(item, 10 - Count(item), true);
    ASSERT_EQ(Count(item), 10);
    int used = -1;
    // With a callback, the picker only hands over the chosen count. The 3 caps the add buttons:
    // adding ten to the starting 1 would make 11 and is held at 3.
    Moru::UIUseTipsData capped{item, [&](int n) { used = n; }, 3};
    auto* form = Open<Moru::UIUseTips>(UIFormId::UIUseTips, capped);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Panel/NumTxt")), "x1");
    driver->Click(form, "Panel/btnAddTen");
    EXPECT_EQ(form->count, 3);
    Type(form, "50");
    EXPECT_EQ(form->count, 50) << "a typed count passes the cap";
    // Typed counts have their own ceiling of 99, separate from the cap given in the data.
    Type(form, "250");
    EXPECT_EQ(form->count, 99);
    Type(form, "lots");
    EXPECT_EQ(form->count, 99) << "not a number: ignored";
    driver->Click(form, "Panel/btnUse");
    EXPECT_EQ(used, 99);
    EXPECT_EQ(Count(item), 10) << "a callback uses nothing itself";

    int heard = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::UseItemEventArgs>(
        [&](Moru::UseItemEventArgs& e) { heard += e.num; });
    Frames(2);
    // Without a callback the picker uses the items itself, and a cap of 0 means none: further
    // down, two taps on the add button take the count from 1 to 3.
    form = Open<Moru::UIUseTips>(UIFormId::UIUseTips, Moru::UIUseTipsData{item, nullptr, 0});
    ASSERT_NE(form, nullptr);
    // 50 is within what can be typed but more than the 10 held, so the whole use is refused rather
    // than cut down to 10, and no event is raised.
    Type(form, "50");
    driver->Click(form, "Panel/btnUse");
    Frames(2);
    EXPECT_EQ(Count(item), 10) << "more than is held: refused";
    EXPECT_EQ(heard, 0);

    form = Open<Moru::UIUseTips>(UIFormId::UIUseTips, Moru::UIUseTipsData{item, nullptr, 0});
    ASSERT_NE(form, nullptr);
    driver->Click(form, "Panel/btnAdd");
    driver->Click(form, "Panel/btnAdd");
    const auto* row = Moru::TableManagers::RowOf<Moru::Rows::DRItem>(item);
    // The message promises the reward for the whole count: one unit's base value, times the 3
    // chosen, times the number in the item's Award cell.
    const Moru::IdleNum gain =
        Moru::EquationUtility::CalculateRewardUsePlantResourceProp() * 3 * std::stoi(row->Award());
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Panel/MsgTxt")),
              Moru::FormTips::Text("40014") + " +" + gain.ToString());
    driver->Click(form, "Panel/btnUse");
    Frames(2);
    EXPECT_EQ(Count(item), 7);
    // The listener adds up the amounts carried by the events, so 3 is the number of items used and
    // not the number of events.
    EXPECT_EQ(heard, 3);
}

TEST_F(RewardForms, TheBuyPickerChargesCountTimesPriceOrTellsOfTooFewDiamonds) {
    const int item = 1;
    const auto* row = Moru::TableManagers::RowOf<Moru::Rows::DRItem>(item);
    ASSERT_NE(row, nullptr);
    const int unit = std::stoi(row->Price());
    auto& bag = Moru::SaveBagMgr::Instance();
    const int held = Count(item);
    auto* form = Open<Moru::UIBuyTips>(UIFormId::UIBuyTips, item);
    ASSERT_NE(form, nullptr);
    // The typed count is cut to 99 before the price is worked out, so the button shows 99 times
    // the unit price and not 120 times.
    Type(form, "120");
    EXPECT_EQ(form->count, 99);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Panel/Button03/NumTxt")), std::to_string(99 * unit));
    // Brings the diamonds, item 412, to one short of the price: with a unit price of 5 that would
    // be 494 against 495. The refusal must leave the bag as it was and the picker open.
    bag.AddItem(412, 99 * unit - 1 - bag.GetDiamond(), true);
    driver->Click(form, "Panel/Button03");
    EXPECT_TRUE(TipShows("25103"));
    EXPECT_EQ(Count(item), held);
    EXPECT_NE(Form(UIFormId::UIBuyTips), nullptr);

    // One more diamond makes the balance exactly equal to the price. That is enough to buy, and it
    // leaves 0.
    bag.AddItem(412, 1, true);
    int bought = 0;
    // The event carries the total paid, not the price of one.
    framework::Svc<framework::EventPool>()->Subscribe<Moru::BuyItemEventArgs>(
        [&](Moru::BuyItemEventArgs& e) { bought = e.price; });
    driver->Click(form, "Panel/Button03");
    Frames(2);
    EXPECT_EQ(bag.GetDiamond(), 0);
    EXPECT_EQ(Count(item), held + 99);
    EXPECT_EQ(bought, 99 * unit);
    EXPECT_EQ(Form(UIFormId::UIBuyTips), nullptr);
}

// The bag's card of an item in a group, or none.
Moru::UIProp* BagCard(Moru::UIBag* bag, Moru::ItemGroupType group, int item) {
    // The group's list can hold empty references, so each is tested before its item id is read.
    for (const auto& prop : bag->Props(group))
        if (prop && prop->ItemId == item) return prop.Get();
    return nullptr;
}

TEST_F(RewardForms, TheBagUsesResourcesThroughThePickerAndAntItemsStraightFromTheirCard) {
    auto& bag = Moru::SaveBagMgr::Instance();
    const int gift = 11; // plant food, Award "2"
    // Empty the resource group first, so that the card of the gift added next reads exactly x5.
    for (const auto& item : bag.GetItemsByGroup(Moru::ItemGroupType::Resource))
        bag.RemoveItem(item->Id, item->Num, false);
    bag.AddItem(gift, 5, true);
    // Exactly one is left, whatever was held, so a single use empties the stack and sets off the
    // card's removal.
    bag.AddItem(200, 1 - Count(200), true); // the last swift scent
    auto* form = Open<Moru::UIBag>(UIFormId::UIBag);
    ASSERT_NE(form, nullptr);
    Moru::UIProp* card = BagCard(form, Moru::ItemGroupType::Resource, gift);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->NumText(), "x5");
    driver->Click(card->gameObject(), "UseButton");
    Moru::UIUseTips* picker = nullptr;
    // The card's own button opens the picker here, so the fixture's Open can't be used and its
    // wait is repeated by hand.
    RunUntil([&] { return (picker = dynamic_cast<Moru::UIUseTips*>(Form(UIFormId::UIUseTips))) != nullptr; },
             200);
    ASSERT_NE(picker, nullptr);
    Frames(2);
    driver->Click(picker, "Panel/btnAdd");
    driver->Click(picker, "Panel/btnAdd");
    // The value of one base reward, read before the use. Two taps raise the count from 1 to 3, and
    // at 2 per unit the tip must announce 3 x 2 = 6 of them, while the card falls from x5 to x2.
    const Moru::IdleNum base = Moru::EquationUtility::CalculateRewardUsePlantResourceProp();
    driver->Click(picker, "Panel/btnUse");
    Frames(3);
    auto* tips = Form(UIFormId::UITips);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(tips, "Panel/Msg01")),
              Moru::FormTips::Text("21000") + " +" + (base * 6).ToString());
    EXPECT_EQ(card->NumText(), "x2");
    Moru::GameUIMgr::Instance()->CloseUI(tips);
    Frames(3);

    // The last unit of an ant item slides its card out, then the tab is laid again.
    driver->Click(form, "BG/TogglePanel/Toggle03");
    // Taken before the use, to show afterwards that exactly one card has gone.
    const size_t ants = form->Props(Moru::ItemGroupType::Ant).size();
    Moru::UIProp* scent = BagCard(form, Moru::ItemGroupType::Ant, 200);
    ASSERT_NE(scent, nullptr);
    driver->Click(scent->gameObject(), "UseButton");
    // The bag is updated at once, but the card stays in the form's list until its slide has ended.
    // Code that reads the list in between still finds an item that is no longer held.
    EXPECT_EQ(Count(200), 0);
    EXPECT_NE(BagCard(form, Moru::ItemGroupType::Ant, 200), nullptr) << "still sliding";
    runtime->RunGameSeconds(0.6f, harness::kStep);
    EXPECT_EQ(BagCard(form, Moru::ItemGroupType::Ant, 200), nullptr);
    EXPECT_EQ(form->Props(Moru::ItemGroupType::Ant).size(), ants - 1);
}

TEST_F(RewardForms, BagGridsGrowHalfARowPastFourCardsAndNewMarksClearWhenTheirTabIsLeft) {
    auto& bag = Moru::SaveBagMgr::Instance();
    // Start from an empty ant group, so that the four items added below are its only cards.
    for (const auto& item : bag.GetItemsByGroup(Moru::ItemGroupType::Ant))
        bag.RemoveItem(item->Id, item->Num, false);
    for (int id : {200, 201, 202, 203})
        bag.AddItem(id, 1, true);
    bag.AddItem(1, 1, true);
    bag.GetItem(1, false)->isNew = true;
    auto* form = Open<Moru::UIBag>(UIFormId::UIBag);
    ASSERT_NE(form, nullptr);
    engine::GameObject* grid = UiDriver::Find(form, "BG/Mask/AntGrid");
    const auto* layout = grid->Get<engine::GridLayout>();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(form->Props(Moru::ItemGroupType::Ant).size(), 4u);
    EXPECT_FLOAT_EQ(grid->Get<engine::RectTransform>()->rect().height,
                    UiDriver::Find(form, "BG/Mask")->Get<engine::RectTransform>()->rect().height)
        << "four cards: the view's height";

    // The resource tab's new marks clear when the player moves on to another tab.
    Moru::UIProp* pouch = BagCard(form, Moru::ItemGroupType::Resource, 1);
    ASSERT_NE(pouch, nullptr);
    EXPECT_TRUE(UiDriver::Shown(pouch->gameObject()->FindChild("RedPoint")));
    auto& badges = Moru::Port<Moru::IRedPoints>::Get();
    // The badge is worked out on request here. After the tab change below it is not asked for
    // again, so leaving the tab has to refresh it as well as clear the item's mark.
    badges.CheckBagNewItem();
    EXPECT_EQ(badges.GetState("bag", "bag01"), Moru::RedPointState::Show);
    // Toggle03 is the ant tab: its grid is shown and the resource grid is hidden.
    driver->Click(form, "BG/TogglePanel/Toggle03");
    Frames(2);
    EXPECT_FALSE(bag.GetItem(1, false)->isNew);
    EXPECT_FALSE(UiDriver::Shown(pouch->gameObject()->FindChild("RedPoint")));
    EXPECT_NE(badges.GetState("bag", "bag01"), Moru::RedPointState::Show);
    EXPECT_TRUE(UiDriver::Shown(grid));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Mask/ResourceGrid")));

    // Five cards: five and a half rows.
    bag.AddItem(204, 1, true);
    Moru::GameUIMgr::Instance()->CloseUI(form);
    // Gives the closing time to finish, so that the next opening lays out all five cards anew.
    runtime->RunGameSeconds(1.f, harness::kStep);
    form = Open<Moru::UIBag>(UIFormId::UIBag);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Props(Moru::ItemGroupType::Ant).size(), 5u);
    // Past four cards the height no longer follows the view but the content: one cell and its
    // spacing for each of the five cards, plus half of that.
    EXPECT_FLOAT_EQ(grid->Get<engine::RectTransform>()->rect().height,
                    (layout->cellSize.y + layout->spacing.y) * 5.5f);
}

} // namespace
} // namespace metatest
