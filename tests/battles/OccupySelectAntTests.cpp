// The slot selection form (410): cards for the roster, the grid growing by rows, and
// heroes stood on the slot points of the scene under it.
#include "OccupyFormTestSupport.h"

#include "battles/occupy/UIOccupySelectAnt.h"
#include "engine/ui/RectTransform.h"
#include "heroes/growth/UISpecial.h"

using namespace Moru;

namespace herotest {
namespace {

class OccupySelectAnt : public OccupyForms {
protected:
    // A root "Point" with `slots` slot points under "AntPos", two units apart.
    void SlotPoints(int slots) {
        auto* point = engine::GameObject::Create("Point");
        auto* antPos = engine::GameObject::Create("AntPos");
        antPos->transform()->SetParent(point->transform(), false);
        for (int i = 0; i < slots; ++i) {
            auto* p = engine::GameObject::Create("Pos" + std::to_string(i));
            p->transform()->SetParent(antPos->transform(), false);
            p->transform()->SetPosition({2.f * float(i), 0.f, 5.f});
        }
    }
    // A roster of n heroes of the first hero kind.
    void Roster(int n) {
        auto& list = SaveSpecialAntMgr::Instance().SaveData()->antInfoList;
        list.clear();
        const auto base = Owned(10101);
        list.clear();
        for (int i = 0; i < n; ++i)
            list.push_back(std::make_shared<SaveSpecialAntInfo>(*base));
    }
    static float GridHeight(UIOccupySelectAnt* form) {
        return form->grid->Get<engine::RectTransform>()->rect().height;
    }
};

TEST_F(OccupySelectAnt, TheGridKeepsTwoRowsOfFourAndGrowsOneRowPerStartedFour) {
    Start();
    SlotPoints(5);
    Roster(1);
    auto* form = OpenForm<UIOccupySelectAnt>(UIFormId::UIOccupySelectAnt);
    ASSERT_NE(form, nullptr);
    auto* rect = form->grid->Get<engine::RectTransform>();
    auto* layout = form->grid->Get<engine::GridLayout>();
    const float parent = rect->ParentRect().size().y;
    const float row = layout->cellSize.y + layout->spacing.y;
    ASSERT_GT(row, 0.f);

    struct Case {
        int heroes;
        float rows;
    } cases[] = {{8, 0.f}, {12, 1.f}, {13, 2.f}, {3, 0.f}};
    for (const Case& c : cases) {
        Roster(c.heroes);
        form->RefreshAnt();
        EXPECT_EQ(form->uiAntList.size(), size_t(c.heroes));
        EXPECT_FLOAT_EQ(GridHeight(form), parent + c.rows * row) << c.heroes << " heroes";
    }
}

TEST_F(OccupySelectAnt, TapsFillTheFreeSlotsUpToFiveOrTheSlotPoints) {
    Start();
    SlotPoints(6);
    Roster(7);
    auto* form = OpenForm<UIOccupySelectAnt>(UIFormId::UIOccupySelectAnt);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->posLst.size(), 6u);
    const auto& heroes = SaveSpecialAntMgr::Instance().SaveData()->antInfoList;

    // One hero tapped twice stands on slots 0 and 1.
    form->uiAntList[0]->clickBackAction();
    form->uiAntList[0]->clickBackAction();
    for (int i = 1; i < 5; ++i)
        form->uiAntList[size_t(i)]->clickBackAction();
    Frames(3);
    ASSERT_EQ(form->slotDic.size(), 5u) << "a sixth tap does nothing";
    EXPECT_EQ(form->slotDic[0], heroes[0]);
    EXPECT_EQ(form->slotDic[1], heroes[0]);
    EXPECT_EQ(form->slotDic[4], heroes[3]);
    ASSERT_EQ(form->entLst.size(), 5u);
    // The agent stands on the ground under the slot point.
    const glm::vec3 model = form->entLst[1]->transform()->position(), slot = form->posLst[1]->position();
    EXPECT_FLOAT_EQ(model.x, slot.x);
    EXPECT_FLOAT_EQ(model.z, slot.z);
}

TEST_F(OccupySelectAnt, WithThreeSlotPointsAFourthTapDoesNothing) {
    Start();
    SlotPoints(3);
    Roster(4);
    auto* form = OpenForm<UIOccupySelectAnt>(UIFormId::UIOccupySelectAnt);
    ASSERT_NE(form, nullptr);
    for (auto& card : form->uiAntList)
        card->clickBackAction();
    Frames(3);
    EXPECT_EQ(form->slotDic.size(), 3u);
    EXPECT_EQ(form->entLst.size(), 3u);
}

} // namespace
} // namespace herotest
