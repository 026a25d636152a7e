#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/ui/UIMeat.h"
#include "combat/fighters/MonsterSystem.h"
#include "engine/ui/Graphic.h"
#include "save/records/SaveMonsterMgr.h"
#include "shell/GameEntry.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "shell/input/InputComponent.h"

namespace uitest {
namespace {

class MeatTabTest : public ColonyUiTest {
protected:
    void StartWithNests() {
        Prepare(false);
        StartColony();
        ASSERT_TRUE(RunUntil(
            [] {
                auto* m = Moru::MonsterSystem::Existing();
                return m && !m->nestDic.empty();
            },
            300));
    }
    // The tab's object as the food form holds it: a grid of six entries.
    Moru::UIMeat* MakeTab() {
        engine::GameObject* meat = engine::GameObject::Create("Meat");
        engine::GameObject* grid =
            engine::GameObject::Create("Grid", engine::GameObject::Create("Mask", meat));
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* entry = engine::GameObject::Create("Insect" + std::to_string(i), grid);
            for (const auto* t : {&Moru::UIHuntInsect::kNameTxt, &Moru::UIHuntInsect::kLvTxt})
                engine::GameObject::Create(t->path, entry)->AddComponent<engine::Text>();
        }
        return meat->AddComponent<Moru::UIMeat>();
    }
};

TEST_F(MeatTabTest, TheTabListsFiveNestsFromTheHighestOn) {
    StartWithNests();
    Moru::SaveMonsterMgr::Instance().saveData->curHighestNestIndex = 1;
    Moru::UIMeat* tab = MakeTab();
    ASSERT_EQ(tab->insectLst.size(), 6u);
    tab->OnOpen(nullptr);
    ASSERT_EQ(tab->saveNestLst.size(), 5u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Moru::UIHuntInsect* entry = tab->insectLst[i].Get();
        ASSERT_EQ(UiDriver::Shown(entry->gameObject()), i < 5);
        if (i == 5) continue;
        const auto& nest = entry->Data();
        ASSERT_EQ(nest, tab->saveNestLst[i]);
        EXPECT_EQ(nest->id, int(i) + 2); // the nest rows at index 1 to 5
        EXPECT_EQ(UiDriver::TextOf(entry->gameObject()->FindChild("LvTxt")), "Lv" + std::to_string(nest->lv));
        EXPECT_EQ(entry->index_, i == 0 ? 1 : 0);
    }
    // Near the end of the table the list is shorter.
    const int rows = int(Moru::DTInsectNestMgr::Instance().GetDataAll().size());
    Moru::SaveMonsterMgr::Instance().saveData->curHighestNestIndex = rows - 2;
    tab->OnOpen(nullptr);
    EXPECT_EQ(tab->saveNestLst.size(), 2u);
    EXPECT_FALSE(UiDriver::Shown(tab->insectLst[2]->gameObject()));
}

// The camera flies to the nest to fight now; when that nest stands nowhere in the scene,
// to the next listed one that does. Touch on the scene is off for the flight.
TEST_F(MeatTabTest, TheCameraFliesToTheCurrentNestOrElseTheNextOneShown) {
    StartWithNests();
    auto& monsters = *Moru::SaveMonsterMgr::Instance().saveData;
    monsters.curHighestNestIndex = 2; // listed: rows 3 to 7
    monsters.nestMonsterDic[0]->id = 4;
    monsters.nestMonsterDic[1]->id = 3;
    engine::GameObject* other = engine::GameObject::Create("nest 1 monster");
    other->transform()->SetPosition({10.f, 27.f, 6.f});
    auto& nests = Moru::MonsterSystem::Existing()->nestDic;
    nests[1] = std::make_shared<platform::TransformList>(
        platform::TransformList{engine::Ref<engine::Transform>(other->transform())});
    ASSERT_TRUE(nests.count(0) && nests[0] && !nests[0]->empty());
    const glm::vec3 nest0 = nests[0]->front()->position();
    auto* rig = Moru::AntCameraRangeControl::Existing();
    Moru::IInput* touch = Moru::GameEntry::Input()->rayInput;
    Moru::UIMeat* tab = MakeTab();

    struct Case {
        const char* name;
        bool currentShown;
        glm::vec3 at;
    };
    const Case cases[] = {{"current", true, {10.f, 27.f, 6.f}}, {"current gone", false, nest0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.currentShown) nests.erase(1);
        tab->OnOpen(nullptr);
        EXPECT_EQ(tab->insectLst[0]->nestPosId, 1);
        // Over the ground: the rig slides above the point, 3 further on and back by its lean.
        EXPECT_NEAR(rig->toRoomPosition.x, c.at.x, 1e-4f);
        EXPECT_NEAR(rig->toRoomPosition.z, c.at.z + 3.f + 33.5f, 1e-4f);
        EXPECT_EQ(rig->distance, 55.f);
        EXPECT_FALSE(static_cast<Moru::MouseInput*>(touch)->allowInput);
        GameSeconds(1.1f);
        EXPECT_TRUE(static_cast<Moru::MouseInput*>(touch)->allowInput);
    }
}

// The first kill's attack from the tab closes it and keeps map taps off for 0.75 s; then
// the first monster's tip opens, but not while a guide runs.
TEST_F(MeatTabTest, TheFirstKillAttackHoldsMapTapsThenOpensTheFirstMonstersTip) {
    StartWithNests();
    auto guide = harness::GuideFlag::Install();
    auto* touch = static_cast<Moru::MouseInput*>(Moru::GameEntry::Input()->rayInput);
    Moru::UIMeat* tab = MakeTab();
    for (bool guiding : {true, false}) {
        SCOPED_TRACE(guiding);
        guide->isGuide = guiding;
        tab->OnOpen(nullptr);
        GameSeconds(1.1f); // the camera's flight to the nest
        Moru::UIHuntInsect* first = tab->insectLst[0].Get();
        ASSERT_TRUE(first->isFirst);
        first->AttackBoss();
        EXPECT_FALSE(touch->allowInput);
        GameSeconds(0.7f);
        EXPECT_FALSE(touch->allowInput);
        EXPECT_EQ(Form(Moru::UIFormId::UIMonsterInfo), nullptr);
        GameSeconds(0.1f);
        EXPECT_TRUE(touch->allowInput);
        Frames(3);
        EXPECT_EQ(Form(Moru::UIFormId::UIMonsterInfo) != nullptr, !guiding);
        first->isPause = false;
    }
}

} // namespace
} // namespace uitest
