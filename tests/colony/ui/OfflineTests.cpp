#include <functional>
#include <memory>
#include <string>

#include "ColonyUiTest.h"
#include "colony/ui/UIOffline.h"
#include "core/Format.h"
#include "core/GameStateView.h"
#include "formulas/EquationUtility.h"
#include "save/records/RecordServices.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::IdleNum;
using Moru::RoomType;
using Moru::UIFormId;

// The advert network's answer, chosen by the test; none until a test sets it.
class ScriptedAdverts : public Moru::IAdverts {
public:
    Moru::AdResultType next = Moru::AdResultType::failed;
    int shown = 0;
    void ShowAd(Moru::AdPlayType, std::function<void(Moru::AdResultType)> callBack) override {
        ++shown;
        callBack(next);
    }
};

// A colony whose plant job has ants, whose first mine is dug and worked, and which has
// won a nest fight, so three of the offline rates are above zero.
class OfflineTest : public ColonyUiTest {
protected:
    void SetUp() override {
        ColonyUiTest::SetUp();
        // Rates are whole amounts a second: loads big enough to give some.
        state.roomAnts = {{RoomType::PlantCollect, 40}};
        state.plants = {{3, 10, 0}};
        state.bossFightSuccessCount = 1;
        state.meatCollectAntNum = 3;
        Moru::GameStateView::MineRecord fire;
        fire.antAssignNum = 2;
        fire.roomState = RoomState::DigFinish;
        fire.oneCarryNum = IdleNum("50");
        state.mines = {{RoomType::Mine1_Fire, fire}};
        Moru::GameStateView::Install(&state);
        Moru::Port<Moru::IAdverts>::Install(adverts);
    }
    void TearDown() override {
        Moru::GameStateView::Install(nullptr);
        ColonyUiTest::TearDown();
    }
    using RoomState = Moru::RoomState;
    void Start() {
        Prepare(false);
        StartColony();
        // The started game reads the save through its own view; these cases read their numbers.
        Moru::GameStateView::Install(&state);
    }
    framework::UIFormLogic* Open(float seconds) {
        if (auto* open = Form(UIFormId::UIOffline)) Moru::GameUIMgr::Instance()->CloseUI(open);
        Frames(30);
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIOffline, framework::UserData(seconds));
        Frames(10);
        form = Form(UIFormId::UIOffline);
        return form;
    }
    std::string Text(const std::string& path) const { return UiDriver::TextOf(UiDriver::Find(form, path)); }
    // The amounts the cells show, in cell order.
    std::vector<std::string> Cells() const {
        std::vector<std::string> out;
        engine::GameObject* grid = UiDriver::Find(form, "BG/RewardGrid");
        for (size_t i = 0; grid && i < grid->ChildCount(); ++i)
            out.push_back(UiDriver::TextOf(grid->Child(i)->FindChild("NumText")));
        return out;
    }
    Moru::FixedGameState state;
    std::shared_ptr<ScriptedAdverts> adverts = std::make_shared<ScriptedAdverts>();
    framework::UIFormLogic* form = nullptr;
};

TEST_F(OfflineTest, TheTimeAwayIsCappedAtTheMaximum) {
    Start();
    ASSERT_FLOAT_EQ(Moru::EquationUtility::GetMaxOffLineTime(), 14400.f);
    struct Case {
        float seconds;
        int hours, minutes;
        float slider;
    };
    for (const Case& c :
         {Case{10800.f, 3, 0, 0.75f}, Case{36000.f, 4, 0, 1.f}, Case{3725.f, 1, 2, 3725.f / 14400.f}}) {
        SCOPED_TRACE(c.seconds);
        ASSERT_NE(Open(c.seconds), nullptr);
        EXPECT_EQ(Text("BG/topTipsText"), Moru::Format(Moru::FormTips::Text("28100"), c.hours, c.minutes));
        EXPECT_EQ(Text("BG/TimeProcess/TipsTextDelay"),
                  Moru::Format(Moru::FormTips::Text("28104"), c.hours, c.minutes));
        Seconds(1.2f);
        auto* slider = UiDriver::Find(form, "BG/TimeProcess/Slider")->Get<engine::Slider>();
        EXPECT_NEAR(slider->normalizedValue(), c.slider, 1e-4);
        // Plant food, meat and the five crystals; only the worked fire mine yields.
        const std::vector<std::string> cells = Cells();
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_NE(cells[0], "+0");
        EXPECT_NE(cells[1], "+0");
        EXPECT_NE(cells[2], "+0");
        for (size_t i = 3; i < 7; ++i)
            EXPECT_EQ(cells[i], "+0") << i;
    }
}

TEST_F(OfflineTest, ReceivePaysOnceAndAGoodAdvertThreeTimes) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    const float t = 3600.f;
    const IdleNum plant = Moru::EquationUtility::GetOfflineFoodNum() * t;
    const IdleNum meat = Moru::EquationUtility::GetOfflineMeatNum() * t;
    const IdleNum fire = Moru::EquationUtility::GetOfflineMineNum(RoomType::Mine1_Fire) * t;
    ASSERT_GT(plant, IdleNum::zero());
    struct Case {
        const char* button;
        Moru::AdResultType result;
        int times; // 0: nothing paid, the form stays
    };
    for (const Case& c : {Case{"BG/Button", Moru::AdResultType::failed, 1},
                          Case{"BG/adButton", Moru::AdResultType::Skipped, 0},
                          Case{"BG/adButton", Moru::AdResultType::reward, 3}}) {
        SCOPED_TRACE(std::string(c.button) + " " + std::string(EnumName(c.result)));
        adverts->next = c.result;
        ASSERT_NE(Open(t), nullptr);
        const IdleNum p0 = bag.GetPlant(), m0 = bag.GetMeat();
        const IdleNum f0 = IdleNum(bag.GetNum(2001)), ice0 = IdleNum(bag.GetNum(2002));
        driver->Click(form, c.button);
        Frames(30);
        EXPECT_EQ(bag.GetPlant(), p0 + plant * c.times);
        EXPECT_EQ(bag.GetMeat(), m0 + meat * c.times);
        EXPECT_EQ(IdleNum(bag.GetNum(2001)), f0 + fire * c.times);
        // A mine not dug grants nothing.
        EXPECT_EQ(IdleNum(bag.GetNum(2002)), ice0);
        EXPECT_EQ(Form(UIFormId::UIOffline) != nullptr, c.times == 0);
    }
}

TEST_F(OfflineTest, OpenedWithoutItsSecondsItClosesItself) {
    Start();
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIOffline);
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UIOffline), nullptr);
}

} // namespace
} // namespace uitest
