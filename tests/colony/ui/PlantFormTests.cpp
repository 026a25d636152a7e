#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/ui/UIMeat.h"
#include "colony/ui/UIPlantCollection.h"
#include "core/Constant.h"
#include "core/GameDataUtils.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "formulas/EquationUtility.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "save/records/SaveRoomData.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace uitest {
namespace {

using Moru::IdleNum;
using Moru::UIFormId;

// The food form on the real content. Plant 1 tops out at level 40 and breaks through
// at 10 and 30; each plant costs its own plant food per level.
class PlantFormTest : public ColonyUiTest {
protected:
    void Start() {
        Prepare(false);
        StartColony();
    }
    Moru::SavePlantCollectionData& Plants() { return World().savePlantCollectionData; }
    std::shared_ptr<Moru::SavePlantInfo> Own(int id, int lv, int breach = 0) {
        auto info = std::make_shared<Moru::SavePlantInfo>();
        info->id = id;
        info->lv = lv;
        info->breachCount = breach;
        auto& list = Plants().plantList;
        list.erase(std::remove_if(list.begin(), list.end(), [id](auto& p) { return p->id == id; }),
                   list.end());
        list.push_back(info);
        std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a->id < b->id; });
        return info;
    }
    static void SetPlantFood(const IdleNum& n) {
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.UsePlant(bag.GetPlant(), false);
        bag.AddPlant(n, false);
    }
    static void SetMeat(const IdleNum& n) {
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.UseMeat(bag.GetMeat(), false);
        bag.AddMeat(n, false);
    }
    static IdleNum Price(int id, int lv) { return Moru::EquationUtility::GetPriceUpgradeCollect(id, lv); }
    static IdleNum Prices(int id, int from, int count) {
        IdleNum sum;
        for (int k = 0; k < count; ++k)
            sum = sum + Price(id, from + k);
        return sum;
    }
    // Opens the food form with the saved mode (0 x1, 1 x10, 2 x50, 3 max).
    void Open(int mode) {
        Plants().raiseIndex = mode;
        if (auto* open = Form(UIFormId::UIPlantCollection)) Moru::GameUIMgr::Instance()->CloseUI(open);
        Frames(40);
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIPlantCollection);
        Frames(10);
        form = Form(UIFormId::UIPlantCollection);
        ASSERT_NE(form, nullptr);
    }
    engine::GameObject* Row(int plant) const {
        engine::GameObject* grid = UiDriver::Find(form, "BG/Plant/Mask/Grid");
        return grid && size_t(plant - 1) < grid->ChildCount() ? grid->Child(size_t(plant - 1)) : nullptr;
    }
    Moru::UIPlantItem* Item(int plant) const {
        engine::GameObject* row = Row(plant);
        return row ? row->Get<Moru::UIPlantItem>() : nullptr;
    }
    std::string Text(int plant, const std::string& path) const {
        return UiDriver::TextOf(UiDriver::Find(Row(plant), path));
    }
    bool Shown(int plant, const std::string& path) const {
        return UiDriver::Shown(UiDriver::Find(Row(plant), path));
    }
    void Tap(int plant, const std::string& path = "LvUpBtn") {
        driver->Click(UiDriver::Find(Row(plant), path));
    }
    void ClearTips() { Seconds(3.f); }
    framework::UIFormLogic* form = nullptr;
};

// The offer of one press, summed level by level while the bag covers it and capped by
// the mode, the next breakthrough and the top level.
TEST_F(PlantFormTest, TheOfferCountsTheLevelsTheBagCovers) {
    Start();
    struct Case {
        const char* name;
        int mode, lv, breach;
        int affordable; // levels the bag holds food for
        int offered;
    };
    const Case cases[] = {
        {"nothing affordable shows one level", 0, 2, 0, 0, 1},
        {"x10 with food for three", 1, 11, 1, 3, 3},
        {"x50 five below a breakthrough", 2, 25, 1, 40, 5},
        {"max stops at the breakthrough", 3, 25, 1, 40, 5},
        {"x50 two below the top level", 2, 38, 2, 40, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(1, c.lv, c.breach);
        // A little short of one more level, so the count stops where the food does.
        SetPlantFood(Prices(1, c.lv, c.affordable) + Price(1, c.lv + c.affordable) * 0.5f);
        Open(c.mode);
        EXPECT_EQ(Text(1, "LvUpBtn/AddTxt"), "+" + std::to_string(c.offered));
        EXPECT_EQ(Text(1, "LvUpBtn/NumTxt"), Prices(1, c.lv, c.offered).ToString());
        EXPECT_EQ(Text(1, "LvUpBtn/Text (TMP)"), Moru::FormTips::Text("28201"));
    }
}

TEST_F(PlantFormTest, ATapWithoutTheFoodShowsTheTipAndChangesNothing) {
    Start();
    auto info = Own(1, 2);
    SetPlantFood(Price(1, 2));
    Open(0);
    // The food goes after the offer was drawn: the tap judges again.
    SetPlantFood(Price(1, 2) * 0.5f);
    Tap(1);
    EXPECT_TRUE(TipShows("25112"));
    EXPECT_EQ(info->lv, 2);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), Price(1, 2) * 0.5f);
}

// x50 from five below the breakthrough at 30: one tap takes the five levels, the row
// then asks for the breakthrough in meat, and that raises the level and the count.
TEST_F(PlantFormTest, ABreakthroughIsPaidInMeatAndAddsALevel) {
    Start();
    auto info = Own(1, 25, 1);
    const IdleNum food = Prices(1, 25, 5) * 2.f;
    SetPlantFood(food);
    Open(2);
    Tap(1);
    EXPECT_EQ(info->lv, 30);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), food - Prices(1, 25, 5));
    EXPECT_EQ(Text(1, "LvUpBtn/Text (TMP)"), Moru::FormTips::Text("28209"));
    EXPECT_EQ(Text(1, "LvUpBtn/AddTxt"), "+1");
    const auto* row = Moru::DTPlantCollectMgr::Instance().GetDataById(1);
    const std::string second = row->BreachNum().substr(row->BreachNum().find('|') + 1);
    const IdleNum meat = IdleNum(second.substr(0, second.find('|'))) *
                         Moru::DTRebornAdditionMgr::Instance().GetConsumeAddition(
                             Moru::SavePlayerMgr::Instance().WorldId(), Moru::RebornAdditionType::Meat);
    EXPECT_EQ(Text(1, "LvUpBtn/NumTxt"), meat.ToString());
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(Row(1), "LvUpBtn/Image")), Moru::UIPlantItem::MeatIcon);

    SetMeat(meat * 0.5f);
    Tap(1);
    EXPECT_TRUE(TipShows("25111"));
    EXPECT_EQ(info->lv, 30);
    SetMeat(meat);
    ClearTips();
    Tap(1);
    EXPECT_EQ(info->lv, 31);
    EXPECT_EQ(info->breachCount, 2);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), IdleNum());
    EXPECT_EQ(Text(1, "LvUpBtn/Text (TMP)"), Moru::FormTips::Text("28201"));
}

// No press takes a plant past its top level: two below it x50 offers two, and the top
// level shows "28208" and sells nothing more.
TEST_F(PlantFormTest, APressStopsAtTheTopLevel) {
    Start();
    auto info = Own(1, 38, 2);
    const IdleNum food = Prices(1, 38, 2) * 3.f;
    SetPlantFood(food);
    Open(2);
    Tap(1);
    EXPECT_EQ(info->lv, 40);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), food - Prices(1, 38, 2));
    EXPECT_EQ(Text(1, "LvUpBtn/Text (TMP)"), Moru::FormTips::Text("28208"));
    EXPECT_FALSE(UiDriver::Interactable(UiDriver::Find(Row(1), "LvUpBtn")));
    Tap(1);
    EXPECT_EQ(info->lv, 40);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), food - Prices(1, 38, 2));
    // Opened again at the top, the row keeps saying so.
    Open(3);
    EXPECT_EQ(Text(1, "LvUpBtn/Text (TMP)"), Moru::FormTips::Text("28208"));
    EXPECT_EQ(Text(1, "LvUpBtn/AddTxt"), "+0");
}

TEST_F(PlantFormTest, PlantsUnlockInTableOrderAndTheFirstIsCollectedAtOnce) {
    Start();
    Plants().plantList.clear();
    Plants().collectId = 0;
    SetPlantFood(IdleNum("1_3"));
    Open(0);
    EXPECT_TRUE(Shown(2, "icon/shelterImg"));
    EXPECT_EQ(Text(2, "LvUpBtn/UnLockTxt"), Moru::FormTips::Text("28202"));
    Tap(2);
    EXPECT_TRUE(TipShows("28221"));
    EXPECT_TRUE(Plants().plantList.empty());
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), IdleNum("1_3"));
    ClearTips();

    Tap(1);
    ASSERT_EQ(Plants().plantList.size(), 1u);
    EXPECT_EQ(Plants().plantList[0]->id, 1);
    EXPECT_EQ(Plants().plantList[0]->lv, 1);
    EXPECT_EQ(Plants().collectId, 1);
    EXPECT_TRUE(Shown(1, "icon/selectImg"));
    EXPECT_FALSE(Shown(1, "CollectBtn"));
    EXPECT_FALSE(Shown(1, "icon/shelterImg"));
    engine::GameObject* finger = UiDriver::Find(form, "BG/Plant/Mask/fingerAni");
    EXPECT_FALSE(UiDriver::Shown(finger));

    // A later plant takes the finger and leaves the collected one alone.
    const IdleNum price = IdleNum(Moru::DTPlantCollectMgr::Instance().GetDataById(2)->UnlockPrice()) *
                          Moru::DTRebornAdditionMgr::Instance().GetConsumeAddition(
                              Moru::SavePlayerMgr::Instance().WorldId(), Moru::RebornAdditionType::Plant);
    EXPECT_EQ(Text(2, "LvUpBtn/NumTxt"), price.ToStringOnePoint());
    const IdleNum before = Moru::SaveBagMgr::Instance().GetPlant();
    Tap(2);
    ASSERT_EQ(Plants().plantList.size(), 2u);
    EXPECT_EQ(Plants().plantList[1]->id, 2);
    EXPECT_EQ(Plants().collectId, 1);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), before - price);
    EXPECT_TRUE(UiDriver::Shown(finger));
    EXPECT_EQ(finger->parent(), Row(2));
}

// Switching the collected plant from 1 to 2 cools 1 down for its CD (5 s); its collect
// button comes back when the cool-down ends.
TEST_F(PlantFormTest, SwitchingCollectionCoolsTheLastPlantDown) {
    Start();
    auto first = Own(1, 3);
    Own(2, 1);
    Plants().collectId = 1;
    Open(0);
    EXPECT_TRUE(Shown(1, "icon/selectImg"));
    EXPECT_TRUE(Shown(2, "CollectBtn"));
    const int64_t now = Moru::GameDataUtils::GetCurDayTotalSeconds();
    Tap(2, "CollectBtn");
    EXPECT_EQ(Plants().collectId, 2);
    EXPECT_TRUE(first->isCD);
    EXPECT_EQ(first->CDFinishTime, now + 5);
    EXPECT_TRUE(Shown(2, "icon/selectImg"));
    EXPECT_FALSE(Shown(2, "CollectBtn"));
    EXPECT_TRUE(Shown(1, "icon/proImg"));
    EXPECT_FALSE(Shown(1, "CollectBtn"));
    Seconds(2.f);
    EXPECT_EQ(Text(1, "icon/proImg/Text (TMP)"), "00:03");
    Seconds(3.5f);
    EXPECT_FALSE(first->isCD);
    EXPECT_FALSE(Shown(1, "icon/proImg"));
    EXPECT_TRUE(Shown(1, "CollectBtn"));
}

// A press let go within 0.4 s of real time is a tap; held past 0.7 s it levels once a
// frame; in between it does nothing.
TEST_F(PlantFormTest, TapAgainstLongPress) {
    Start();
    auto info = Own(1, 11, 1);
    SetPlantFood(IdleNum("1_4"));
    Open(0);
    const glm::vec2 at = UiDriver::ScreenPoint(UiDriver::Find(Row(1), "LvUpBtn"));
    auto hold = [&](int frames) {
        const int64_t f = engine::Time::frame + 1;
        engine::Input::Script().Press(f, at).Release(f + frames, at);
        return f;
    };
    hold(9); // 0.3 s
    Frames(12);
    EXPECT_EQ(info->lv, 12);
    hold(16); // about 0.53 s
    Frames(20);
    EXPECT_EQ(info->lv, 12);

    const int64_t f = hold(40);
    Frames(19); // to about 0.63 s after the press
    ASSERT_LT(engine::Time::frame, f + 21);
    EXPECT_EQ(info->lv, 12);
    Frames(5);
    const int early = info->lv;
    EXPECT_GT(early, 12);
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_EQ(info->lv, early + i + 1);
    }
    Frames(20); // released: no more steps, and no tap
    const int released = info->lv;
    Frames(5);
    EXPECT_EQ(info->lv, released);
    EXPECT_LT(released, 12 + 40);
}

TEST_F(PlantFormTest, TheTabsShowOneRootAtATime) {
    Start();
    Own(1, 3);
    Open(0);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Meat")));
    driver->Click(form, "BG/ToggleGroup/ToggleMeat");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant")));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Meat")));
    auto* meat = UiDriver::Find(form, "BG/Meat")->Get<Moru::UIMeat>();
    ASSERT_NE(meat, nullptr);
    EXPECT_FALSE(meat->saveNestLst.empty());
    driver->Click(form, "BG/ToggleGroup/TogglePlant");
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant")));
    // The mode toggles switch the offer and the saved mode.
    driver->Click(form, "BG/Plant/TogglePanel/Toggle02");
    EXPECT_EQ(Plants().raiseIndex, 1);
    // The form is a sheet over the screen's lower part: a tap on it keeps it open, a tap
    // on the colony above it (the close panel's) closes it.
    driver->Click(form, "BG");
    Frames(40);
    EXPECT_NE(Form(UIFormId::UIPlantCollection), nullptr);
    const auto panel = UiDriver::Find(form, "ClosePanel")->Get<engine::RectTransform>()->WorldCorners();
    const auto sheet = UiDriver::Find(form, "BG")->Get<engine::RectTransform>()->WorldCorners();
    ASSERT_GT(panel[1].y, sheet[1].y);
    const glm::vec3 above((panel[1].x + panel[2].x) / 2.f, (panel[1].y + sheet[1].y) / 2.f, panel[1].z);
    auto* closer = UiDriver::Find(form, "ClosePanel");
    driver->ClickAt(engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(closer), above));
    Frames(40);
    EXPECT_EQ(Form(UIFormId::UIPlantCollection), nullptr);
}

// A breakthrough price list shorter than the breakthroughs a plant reaches: the row
// logs it and sells nothing, never reading past the list.
TEST_F(PlantFormTest, AMissingBreakthroughPriceOffersNothing) {
    Prepare(false);
    EditRow("PlantCollection", 1, {{12, "50"}});
    StartColony();
    auto info = Own(1, 30, 1);
    SetMeat(IdleNum("1_4"));
    Open(0);
    EXPECT_EQ(Text(1, "LvUpBtn/NumTxt"), "");
    EXPECT_FALSE(UiDriver::Interactable(UiDriver::Find(Row(1), "LvUpBtn")));
    Tap(1);
    EXPECT_EQ(info->lv, 30);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), IdleNum("1_4"));
}

// The guard slot and the advert button ask for forms of their own features; the advert's
// double reward counts down on the button.
TEST_F(PlantFormTest, TheGuardSlotAndTheAdvertAskForTheirForms) {
    ProbeForm::Register();
    Prepare(false);
    ProbeForm::Use(*content, "UIGuardView");
    ProbeForm::Use(*content, "UIDoubleAdsView");
    StartColony();
    Open(0);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/AdsButton/DownTimeTxt")), "00:00:00");
    Moru::SaveBuffMgr::Instance().AddBuff(Moru::BuffType::AdsDoubleReward, 125, "100", false);
    Frames(2);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/AdsButton/DownTimeTxt")), "02:05");
    driver->Click(form, "BG/Plant/Guard/GuardButton");
    Frames(10);
    const ProbeForm::Opening* opened = ProbeForm::Last("UIGuardView");
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->data.type() == typeid(Moru::GuardPosType));
    EXPECT_EQ(std::any_cast<Moru::GuardPosType>(opened->data), Moru::GuardPosType::plant);
    if (auto* guard = Form(UIFormId::UIGuardView)) Moru::GameUIMgr::Instance()->CloseUI(guard);
    Frames(40);
    Open(0);
    driver->Click(form, "BG/AdsButton");
    Frames(10);
    EXPECT_NE(ProbeForm::Last("UIDoubleAdsView"), nullptr);
}

// The plant post's guard: the badge calls for one while a hero could guard it; a posted
// hero shows in the slot and raises the food figures; other posts change nothing.
TEST_F(PlantFormTest, TheGuardSlotFollowsThePlantPost) {
    Start();
    Own(1, 3);
    Open(0);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant/Guard/Redpoint")));
    int wardenId = 0;
    for (const auto* row : Moru::DTSpecialAntMgr::Instance().GetDataAll())
        if (row->RoomType() == Moru::RoomType::PlantCollect && wardenId == 0) wardenId = row->Id();
    auto hero = Moru::SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(wardenId, 1, false);
    ASSERT_NE(hero, nullptr);
    Open(0);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant/Guard/Redpoint")));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant/Guard/GuardButtonImage")));
    const std::string before = Text(1, "FoodNumTxt");
    Moru::SaveGuardMgr::Instance().SetGuardHeroInfo(Moru::GuardPosType::plant, hero->Id);
    Moru::FireEventNow<Moru::GuardEventAgrs>(this, Moru::GuardPosType::mine0_Fire, hero->Id, false);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant/Guard/GuardButtonImage")));
    Moru::FireEventNow<Moru::GuardEventAgrs>(this, Moru::GuardPosType::plant, hero->Id, false);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant/Guard/Redpoint")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant/Guard/GuardButtonImage")));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Plant/Guard/RawImage")));
    EXPECT_NE(Text(1, "FoodNumTxt"), before);
}

} // namespace
} // namespace uitest
