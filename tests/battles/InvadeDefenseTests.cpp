// The defence line-up on the real content: the cards in their sort order, a tap moving a
// soldier between the defenders and the hunters, and the refusal while a hunt runs.
#include "battles/HuntingFightSystem.h"
#include "battles/OccupyFormTestSupport.h"
#include "battles/invade/UIDefense.h"
#include "combat/fighters/SoldierSystem.h"
#include "save/records/SaveWorldData.h"

namespace herotest {
namespace {

using Moru::InsectGroupType;
using Moru::UIDefense;

struct LineUpSoldier {
    bool melee;
    InsectGroupType group;
    int stars;
};

class DefenceLineUp : public OccupyForms {
protected:
    static Moru::SaveSoldierAntData& Army() { return Moru::SavePlayerMgr::Instance().GetSholdierData(); }
    static Moru::SoldierSystem* Soldiers() { return Moru::SoldierSystem::Existing(); }
    // The colony with these soldiers, built again from the save so each has its entity.
    void StartWith(const std::vector<LineUpSoldier>& soldiers) {
        Start();
        for (const LineUpSoldier& s : soldiers) {
            std::shared_ptr<Moru::SaveSoldierAntDataBase> r;
            if (s.melee)
                r = Army().CreateShortAntData(0.f, 0.f, 0.f);
            else
                r = Army().CreateRemoteAntData(0.f, 0.f, 0.f);
            r->groupType = s.group;
            r->starNum = s.stars;
        }
        Moru::SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock = false;
        Restart();
        ASSERT_TRUE(RunUntil(
            [&] {
                return Soldiers() &&
                       Soldiers()->DefLst()->size() + Soldiers()->FollowLst()->size() == soldiers.size();
            },
            1200))
            << "the soldiers never took their places";
    }
    // What each card in use shows: "M" or "R" by the icon, the lit stars, "D" for the mark.
    static std::vector<std::string> Cards(UIDefense* form) {
        std::vector<std::string> out;
        for (auto& ref : form->uiAntList) {
            Moru::UIDefenseAnt* card = ref.Get();
            if (!card || !UiDriver::Shown(card->amtInfo.Get())) continue;
            std::string s = card->ant_Img->spriteName() == "Train/icon_mayi_jinzhan_1" ? "M" : "R";
            int lit = 0;
            for (auto& star : card->starImg)
                lit += star->spriteName() == "Train/icon_xingxing_1" ? 1 : 0;
            s += std::to_string(lit);
            if (UiDriver::Shown(card->defense_Img->gameObject())) s += "D";
            out.push_back(s);
        }
        return out;
    }
    void TapCard(UIDefense* form, size_t index) {
        ASSERT_LT(index, form->uiAntList.size());
        driver->Click(form->uiAntList[index]->gameObject(), "AntInfo/Ant_Img");
    }
    const std::vector<LineUpSoldier> colony = {{true, InsectGroupType::DefAnt, 1},
                                               {false, InsectGroupType::DefAnt, 2},
                                               {true, InsectGroupType::AttackAnt, 2},
                                               {true, InsectGroupType::DefAnt, 3}};
};

// Melee first: melee defenders 3 and 1, the ranged defender, the melee attacker; ranged
// first, the ranged defender leads. The sort button switches and the choice is saved.
TEST_F(DefenceLineUp, TheCardsReadDefendersFirstThenStarsInTheChosenKindOrder) {
    StartWith(colony);
    Army().isDefault = true;
    auto* form = OpenForm<UIDefense>(UIFormId::UIDefense);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Cards(form), (std::vector<std::string>{"M3D", "M1D", "R2D", "M2"}));
    EXPECT_EQ(form->uiAntIndex, 4);
    for (size_t i = 4; i < form->uiAntList.size(); ++i)
        EXPECT_TRUE(UiDriver::Shown(form->uiAntList[i]->noneAnt->gameObject())) << i;
    driver->Click(form, "BG/Button");
    EXPECT_FALSE(Army().isDefault);
    EXPECT_EQ(Cards(form), (std::vector<std::string>{"R2D", "M3D", "M1D", "M2"}));
    EXPECT_EQ(Army().shortAntLst.front()->starNum, 3) << "the save's own list is sorted";
}

// The tapped melee attacker becomes a defender and its card moves between the melee
// defenders of 3 and 1 stars 0.3 s later; a second tap inside that time changes nothing.
TEST_F(DefenceLineUp, ATapSwitchesTheSoldierOnceAndItsCardMovesToItsPlace) {
    StartWith(colony);
    Army().isDefault = true;
    auto* form = OpenForm<UIDefense>(UIFormId::UIDefense);
    ASSERT_NE(form, nullptr);
    auto attacker = form->uiAntList[3]->AntData;
    ASSERT_EQ(attacker->groupType, InsectGroupType::AttackAnt);
    TapCard(form, 3);
    TapCard(form, 3);
    EXPECT_EQ(attacker->groupType, InsectGroupType::DefAnt) << "switched once";
    GameSeconds(0.35f);
    EXPECT_EQ(Cards(form), (std::vector<std::string>{"M3D", "M2D", "M1D", "R2D"}));
    EXPECT_EQ(form->uiAntList[1]->AntData, attacker);
    EXPECT_TRUE(Soldiers()->FollowLst()->empty());
    ASSERT_TRUE(RunUntil([] { return Soldiers()->DefLst()->size() == 4u; }, 60 * 30))
        << "the new defender never reached its post";
    // Back again: a defender may always go hunting.
    TapCard(form, 1);
    GameSeconds(0.35f);
    EXPECT_EQ(attacker->groupType, InsectGroupType::AttackAnt);
    EXPECT_EQ(Cards(form), (std::vector<std::string>{"M3D", "M1D", "R2D", "M2"}));
}

// While a hunt runs an attacker stays one: the tip "25141" and no change.
TEST_F(DefenceLineUp, AnAttackerStaysWhileAHuntRuns) {
    StartWith(colony);
    Army().isDefault = true;
    auto* hunt = Moru::HuntingFightSystem::instance();
    ASSERT_NE(hunt, nullptr);
    auto* form = OpenForm<UIDefense>(UIFormId::UIDefense);
    ASSERT_NE(form, nullptr);
    hunt->isHunting = true;
    TapCard(form, 3);
    Frames(5);
    EXPECT_EQ(form->uiAntList[3]->AntData->groupType, InsectGroupType::AttackAnt);
    EXPECT_EQ(Cards(form), (std::vector<std::string>{"M3D", "M1D", "R2D", "M2"}));
    EXPECT_TRUE(TipShows("25141")) << "the refusal shows its tip";
    hunt->isHunting = false;
}

TEST_F(DefenceLineUp, AnEmptyColonyShowsOnlyEmptySlots) {
    StartWith({});
    auto* form = OpenForm<UIDefense>(UIFormId::UIDefense);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Cards(form).empty());
    EXPECT_EQ(form->uiAntIndex, 0);
    ASSERT_FALSE(form->uiAntList.empty());
    driver->Click(form, "BG/Close");
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UIDefense), nullptr);
}

} // namespace
} // namespace herotest
