/*
 * Checks the ant soul form: buying slots, claiming souls, and giving up or reviving fallen
 * soldiers. Start empties the room's record and sets its slots, Fallen and Souls append entries,
 * and Open then shows them, one cell per entry in list order. Faces turns the cells into a string,
 * so a whole layout is compared at once. Effects are also read from the bag, the room's counters
 * and the events collected in told.
 */
#include <memory>
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/ui/MainForms.h"
#include "colony/ui/UIAntSoul.h"
#include "core/GameDataUtils.h"
#include "engine/ui/Layout.h"
#include "events/GameEvents.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveFightData.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::UIFormId;

// The colony's soldier service as the revive sees it: it shows the soldier at once.
class SoldierShows : public Moru::ISoldierSystem {
public:
    // The revive's callback takes a soldier entity by reference, so this one stands in for every
    // soldier and ignores its moves.
    struct Entity : Moru::ISoldierEntity {
        void StopMove(bool) override {}
        void BornMoveLand(const glm::vec3&) override {}
    } entity;
    // The records handed over, in call order; an empty list proves that no soldier was asked for.
    std::vector<std::shared_ptr<Moru::SaveSoldierAntDataBase>> shown;
    // The callback runs before the function returns, so the revive is finished within the click
    // and needs no frames.
    void CreateShortAnt(ShownCallback cb, int, std::shared_ptr<Moru::SaveSoldierAntDataBase> record,
                        int) override {
        shown.push_back(record);
        cb(entity);
    }
    void CreateRemoteAnt(ShownCallback cb, int, std::shared_ptr<Moru::SaveSoldierAntDataBase> record,
                         int) override {
        shown.push_back(record);
        cb(entity);
    }
};

// Start must run before the entries are added, because it clears the list, and Open comes after
// them so that the form is built from the full list.
class AntSoulFormTest : public ColonyUiTest {
protected:
    void Start(int slots) {
        Prepare(false);
        StartColony();
        Room().slotCount = slots;
        Room().infoLst.clear();
        // Keeps the flag of each event in order: the tests see true for a claim and false for a
        // revive.
        framework::Svc<framework::EventPool>()->Subscribe<Moru::AntSoulEventArgs>(
            [this](Moru::AntSoulEventArgs& e) { told.push_back(e.isCollect); });
    }
    void TearDown() override { ColonyUiTest::TearDown(); }
    static Moru::SaveRoomAntSoulData& Room() { return World().roomAntSoulData; }
    // An open form is closed and given 20 frames to go before the next opens. The member form is
    // set anew here, and is null if the opened form has another type.
    Moru::UIAntSoul* Open() {
        if (auto* open = Form(UIFormId::UIAntSoul)) Moru::GameUIMgr::Instance()->CloseUI(open);
        Frames(20);
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIAntSoul);
        Frames(10);
        form = dynamic_cast<Moru::UIAntSoul*>(Form(UIFormId::UIAntSoul));
        EXPECT_NE(form, nullptr);
        return form;
    }
    // The finish time is 600 s ahead, so the soldier stays fallen for the short run of a test.
    std::shared_ptr<Moru::SaveAntSoulInfo> Fallen(int stars) {
        auto info = std::make_shared<Moru::SaveAntSoulInfo>();
        info->soldierData = std::make_shared<Moru::SaveShortAntData>();
        info->soldierData->starNum = stars;
        info->finishTime = Moru::GameDataUtils::GetCurDayTotalSecondsDouble() + 600.0;
        Room().infoLst.push_back(info);
        return info;
    }
    std::shared_ptr<Moru::SaveAntSoulInfo> Souls(int n) {
        auto info = std::make_shared<Moru::SaveAntSoulInfo>();
        info->isSoul = true;
        info->soulNum = n;
        Room().infoLst.push_back(info);
        return info;
    }
    // Face by cell: L locked, E empty, A a fallen soldier, S souls.
    std::string Faces() const {
        std::string out;
        // The order decides: a locked cell counts as L whatever else it holds, and a cell showing
        // none of the three faces is empty.
        for (auto& cell : form->uiSoulLst) {
            engine::GameObject* o = cell->gameObject();
            out += UiDriver::Shown(o->FindChild("Lock"))   ? 'L'
                   : UiDriver::Shown(o->FindChild("Ant"))  ? 'A'
                   : UiDriver::Shown(o->FindChild("Soul")) ? 'S'
                                                           : 'E';
        }
        return out;
    }
    engine::GameObject* Cell(size_t i, const char* face) const {
        return UiDriver::Find(form->uiSoulLst.at(i)->gameObject(), face);
    }
    // The bag gives the amount as text, so this works only for counts written as plain whole
    // numbers.
    static int Count(int item) { return std::stoi(Moru::SaveBagMgr::Instance().GetNum(item)); }
    Moru::UIAntSoul* form = nullptr;
    std::vector<bool> told;
};

// Locked cells fill the last row of four, and a full row brings another: 5 slots show 8 cells, 8
// show 12 and 12 show 16.
TEST_F(AntSoulFormTest, TheLastRowIsFilledWithLockedSlotsAndBoughtSlotsOpenThemOneByOne) {
    Start(5);
    auto& bag = Moru::SaveBagMgr::Instance();
    Fallen(2);
    Souls(3);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Faces(), "ASEEELLL");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Moru::GameUIMgr::Instance()->uiMain.Get(), "TopPanel")));

    // Too few diamonds: the tip, nothing bought.
    bag.UseItem(412, bag.GetDiamond());
    bag.AddItem(412, 9, true);
    driver->Click(Cell(5, "Lock"));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "Tips02")));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Tips02/Image/Button01/NumTxt")), "x10");
    driver->Click(form, "Tips02/Image/Button01");
    EXPECT_TRUE(TipShows("25103"));
    EXPECT_EQ(Room().slotCount, 5);
    EXPECT_EQ(bag.GetDiamond(), 9);

    // 9 + 1 is exactly the price, so the purchase must succeed and leave 0.
    bag.AddItem(412, 1, true);
    driver->Click(form, "Tips02/Image/Button01");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "Tips02")));
    EXPECT_EQ(bag.GetDiamond(), 0);
    EXPECT_EQ(Room().slotCount, 6);
    EXPECT_EQ(Faces(), "ASEEEELL");

    // Two more, one paid in meat: the row is full and a row of locked slots follows.
    bag.AddItem(412, 10, true);
    bag.AddMeat(Moru::IdleNum("1_1"), true);
    const Moru::IdleNum meat = bag.GetMeat();
    // Slots open from the left, so the first locked cell moves from 5 to 6 and then 7 as slots are
    // bought.
    driver->Click(Cell(6, "Lock"));
    driver->Click(form, "Tips02/Image/Button01");
    driver->Click(Cell(7, "Lock"));
    driver->Click(form, "Tips02/Image/Button02");
    EXPECT_EQ(bag.GetMeat(), meat - Moru::IdleNum("1_1"));
    EXPECT_EQ(Room().slotCount, 8);
    EXPECT_EQ(Faces(), "ASEEEEEELLLL");

    // Past twelve cells the grid grows a row per started row of four.
    auto* grid = UiDriver::Find(form, "BG/Mask/Grid");
    auto* layout = grid->Get<engine::GridLayout>();
    const float base = grid->Get<engine::RectTransform>()->ParentRect().size().y;
    // Eight open and four locked cells make three rows, which still fit the parent's height.
    EXPECT_FLOAT_EQ(grid->Get<engine::RectTransform>()->rect().height, base);
    Room().slotCount = 12;
    Moru::GameUIMgr::Instance()->CloseUI(form);
    Frames(20);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(Moru::GameUIMgr::Instance()->uiMain.Get(), "TopPanel")));
    ASSERT_NE(Open(), nullptr);
    // Twelve slots and a locked row are 16 cells, four rows: one more than fits, so the height
    // grows by one cell and one spacing.
    EXPECT_EQ(form->uiSoulLst.size(), 16u);
    EXPECT_FLOAT_EQ(grid->Get<engine::RectTransform>()->rect().height,
                    base + layout->cellSize.y + layout->spacing.y);
}

// The souls are 3 + 2 = 5, and the second tap must not add them again.
TEST_F(AntSoulFormTest, ClaimAllPaysEverySoulOnceEvenWhenTappedAgainWhileTheyShrink) {
    Start(8);
    Souls(3);
    Fallen(2);
    Souls(2);
    ASSERT_NE(Open(), nullptr);
    Frames(30);
    const int souls = Count(403);
    driver->Click(form, "BG/Button");
    driver->Click(form, "BG/Button"); // the cells are still shrinking away
    Frames(30);
    EXPECT_EQ(Count(403), souls + 5);
    EXPECT_EQ(told, (std::vector<bool>{true}));
    // The counter goes up once per claim, not once per soul or entry.
    EXPECT_EQ(Room().collectCount, 1);
    ASSERT_EQ(Room().infoLst.size(), 1u);
    EXPECT_FALSE(Room().infoLst[0]->isSoul);
    // The list now holds only the soldier, at index 0, yet he is still shown in the second cell: a
    // claim empties cells without moving the others.
    EXPECT_EQ(Faces(), "EAEEEEEELLLL");
    // Nothing left to claim: nothing happens.
    driver->Click(form, "BG/Button");
    EXPECT_EQ(Room().collectCount, 1);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(AntSoulFormTest, AFallenSoldierIsGivenUpForFreeOrRevivedForTwoCoins) {
    Start(4);
    auto service = std::make_shared<SoldierShows>();
    // Installed after Start, so this service is the one the revive finds when the button is
    // tapped.
    Moru::Port<Moru::ISoldierSystem>::Install(service);
    auto& bag = Moru::SaveBagMgr::Instance();
    auto kept = Fallen(2);
    auto revived = Fallen(1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Faces(), "AAEELLLL");

    // Give up: souls at once (stars + 1), nothing charged.
    const int coins = Count(404);
    driver->Click(Cell(0, "Ant/Icon"));
    ASSERT_TRUE(UiDriver::Shown(UiDriver::Find(form, "Tips01")));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Tips01/Image/Button02/NumTxt")), "x2");
    driver->Click(form, "Tips01/Image/Button01");
    Frames(20);
    EXPECT_TRUE(kept->isSoul);
    // Two stars give 2 + 1 = 3 souls, and the entry stays in the list as souls.
    EXPECT_EQ(kept->soulNum, 3);
    EXPECT_EQ(Faces()[0], 'S');
    EXPECT_EQ(Count(404), coins);

    // Revive with one coin: the tip only.
    bag.UseItem(404, Count(404));
    bag.AddItem(404, 1, true);
    driver->Click(Cell(1, "Ant/Icon"));
    driver->Click(form, "Tips01/Image/Button02");
    EXPECT_TRUE(TipShows("25144"));
    EXPECT_TRUE(service->shown.empty());
    EXPECT_EQ(Count(404), 1);

    // With exactly two it succeeds, leaves none, and the slot is free again.
    bag.AddItem(404, 1, true);
    driver->Click(form, "Tips01/Image/Button02");
    EXPECT_EQ(Count(404), 0);
    ASSERT_EQ(service->shown.size(), 1u);
    // Compares pointers: the soldier shown uses the very record that lay in the slot, not a new
    // one.
    EXPECT_EQ(service->shown[0], revived->soldierData);
    EXPECT_EQ(service->shown[0]->healthState, Moru::HealthState::Health);
    EXPECT_EQ(Room().recoverCount, 1);
    EXPECT_EQ(Room().infoLst, (std::vector<std::shared_ptr<Moru::SaveAntSoulInfo>>{kept}));
    EXPECT_EQ(Faces(), "SEEELLLL");
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Item/NumTxt")), "x0");
    // Only the revive sent an event; giving a soldier up sent none.
    EXPECT_EQ(told, (std::vector<bool>{false}));
}

// A revive that cannot show its soldier must change nothing: coins, entry, counter and events all
// stay.
TEST_F(AntSoulFormTest, NoSoldierShownNoCoinsTaken) {
    Start(4);
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.AddItem(404, 2, true);
    auto fallen = Fallen(1);
    ASSERT_NE(Open(), nullptr);
    // No soldier service runs: the revive cannot bring the soldier back.
    Moru::Port<Moru::ISoldierSystem>::Install(nullptr);
    driver->Click(Cell(0, "Ant/Icon"));
    driver->Click(form, "Tips01/Image/Button02");
    // At least two, because the bag may have held coins before the test added its own.
    EXPECT_GE(Count(404), 2);
    EXPECT_EQ(Room().infoLst.size(), 1u);
    EXPECT_EQ(Room().recoverCount, 0);
    EXPECT_TRUE(told.empty());
}

TEST_F(AntSoulFormTest, TheColonysOwnSoldierSystemShowsARevivedSoldier) {
    Start(4);
    // Adds the difference to two, so that paying the price must bring the count to exactly 0.
    Moru::SaveBagMgr::Instance().AddItem(404, 2 - Count(404), true);
    auto fallen = Fallen(1);
    // Kept aside because the entry leaves the list on success, while the search below still needs
    // the record to recognise the soldier.
    const auto record = fallen->soldierData;
    ASSERT_NE(Open(), nullptr);
    driver->Click(Cell(0, "Ant/Icon"));
    driver->Click(form, "Tips01/Image/Button02");
    Frames(30);
    EXPECT_EQ(Count(404), 0);
    EXPECT_EQ(Room().recoverCount, 1);
    EXPECT_TRUE(Room().infoLst.empty());
    // The soldier stands in the colony again, shown from its own record.
    int shown = 0;
    // Without the group the count stays 0 and the check fails. Entities with other logic are
    // skipped, and exactly one soldier may carry the record.
    if (auto* group = framework::Svc<framework::EntityService>()->GetEntityGroup("Soldier"))
        for (auto* e : group->Entities())
            if (auto* s = dynamic_cast<Moru::SoldierBaseEntity*>(e->Logic()); s && s->Record() == record)
                ++shown;
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace uitest
