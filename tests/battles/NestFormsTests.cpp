// The nest forms on the real content: the hunt camp's list and warning, the nest tip's
// record and its attack into the line-up.
#include <algorithm>
#include <cmath>
#include <set>

#include "battles/OccupyFormTestSupport.h"
#include "battles/homemap/UINestForms.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/fighters/SoldierSystem.h"
#include "engine/ui/Layout.h"
#include "events/EventSubscription.h"
#include "events/FightEvents.h"
#include "framework/SceneService.h"
#include "engine/ui/RectTransform.h"
#include "heroes/lineup/UIArrangeOpenData.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWorldData.h"
#include "shell/forms/FormTips.h"
#include "tables/managers/DTInsectNestMgr.h"

namespace herotest {
namespace {

struct TipRecords : Moru::IGameRecord {
    std::vector<std::string> names;
    void NormalRecord(const std::string& eventName) override { names.push_back(eventName); }
};

class NestForms : public OccupyForms {
protected:
    static Moru::SaveMonsterData& Progress() { return *Moru::SaveMonsterMgr::Instance().saveData; }
    void StartWithNests() {
        Start();
        ASSERT_TRUE(RunUntil(
            [] {
                auto* m = Moru::MonsterSystem::Existing();
                return m && m->nestDic.count(0) && !m->nestDic[0]->empty();
            },
            600));
    }
};

// The list: six rows below the highest and six from it on, as far as the table goes; the
// grid grows one cell per row past five.
TEST_F(NestForms, TheHuntCampListsTheRowsAroundTheHighestAndGrowsItsGrid) {
    StartWithNests();
    auto& table = Moru::DTInsectNestMgr::Instance();
    const int rows = int(table.GetDataAll().size());
    ASSERT_GE(rows, 12) << "the nest table reaches row 11";
    struct Case {
        int highest, first, last;
    };
    const Case cases[] = {{0, 0, 5}, {10, 4, std::min(15, rows - 1)}, {1, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        Progress().curHighestNestIndex = c.highest;
        auto* form = OpenForm<Moru::UISoldierHunt>(UIFormId::UISoldierHunt);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(int(form->nestLst.size()), c.last - c.first + 1);
        EXPECT_EQ(form->nestLst.front()->id, table.GetInsectByIndex(c.first)->Id());
        EXPECT_EQ(form->nestLst.back()->id, table.GetInsectByIndex(c.last)->Id());
        int shown = 0;
        for (auto& e : form->insectLst)
            shown += e && e->gameObject()->IsActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, int(form->nestLst.size()));
        auto* grid = form->gameObject()->FindChild(Moru::UISoldierHunt::kGrid.path);
        auto* layout = grid->Get<engine::GridLayout>();
        ASSERT_NE(layout, nullptr);
        const float parent = dynamic_cast<engine::RectTransform*>(grid->transform()->parent())->rect().height;
        const int extra = std::max(0, int(form->nestLst.size()) - 5);
        EXPECT_NEAR(grid->Get<engine::RectTransform>()->rect().height,
                    parent + extra * (layout->cellSize.y + layout->spacing.y), 0.01f);
        form->UIClose();
        Frames(3);
    }
}

// Too few soldiers against the queen's limits (two thirds of 10 + 5) warn "28007": 9 do,
// 10 do not; far too weak soldiers against the first beaten row warn "28008".
TEST_F(NestForms, TheHuntCampWarnsOfFewOrWeakSoldiers) {
    StartWithNests();
    auto* soldiers = Moru::SoldierSystem::Existing();
    ASSERT_NE(soldiers, nullptr);
    auto saved = soldiers->FollowLst();
    // Any fighter on the map stands in for a soldier here: only its stats count.
    auto stand = Moru::MonsterSystem::Existing()->nestDic[0]->front();
    auto world = Moru::SavePlayerMgr::Instance().GetCurWorldData();
    world->roomQueen.shortLimit = 10;
    world->roomQueen.remoteLimit = 5;
    Progress().curHighestNestIndex = 0;
    auto followers = [&](int n) {
        auto list = std::make_shared<platform::TransformList>();
        for (int i = 0; i < n; ++i)
            list->push_back(stand);
        soldiers->SetFollowLst(list);
    };
    struct Case {
        int soldiers;
        const char* key;
    };
    for (const Case& c : {Case{9, "28007"}, Case{10, ""}}) {
        SCOPED_TRACE(c.soldiers);
        followers(c.soldiers);
        auto* form = OpenForm<Moru::UISoldierHunt>(UIFormId::UISoldierHunt);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->tipsKey, c.key);
        form->UIClose();
        Frames(3);
    }
    // Ten soldiers against a beaten row: the first row stands beaten two rows below.
    Progress().curHighestNestIndex = 2;
    auto* form = OpenForm<Moru::UISoldierHunt>(UIFormId::UISoldierHunt);
    ASSERT_NE(form, nullptr);
    auto beaten = std::find_if(form->insectLst.begin(), form->insectLst.end(),
                               [](auto& e) { return e && e->index_ == 2; });
    ASSERT_NE(beaten, form->insectLst.end());
    beaten->Get()->Data()->monsterNum = 1000000;
    form->RefrestTips();
    EXPECT_EQ(form->tipsKey, "28008");
    soldiers->SetFollowLst(saved);
}

// The tip records its closing once, however it closes; its attack opens the line-up for
// the tapped monster's nest, or only tips while the feature is locked.
TEST_F(NestForms, TheNestTipRecordsOnceAndItsAttackOpensTheLineUp) {
    StartWithNests();
    auto records = std::make_shared<TipRecords>();
    Moru::Port<Moru::IGameRecord>::Install(records);
    auto* monster =
        Moru::MonsterSystem::Existing()->nestDic[0]->front()->gameObject()->Get<Moru::MonsterBaseEntity>();
    ASSERT_NE(monster, nullptr);
    auto tip = monster->GetUITipInfo();
    ASSERT_NE(tip, nullptr);
    const std::string closed = "Main_Hunt_" + std::to_string(tip->id) + "_N";
    auto count = [&] { return std::count(records->names.begin(), records->names.end(), closed); };

    auto* form = OpenForm<Moru::UIMonsterTip>(UIFormId::UIMonsterInfo, tip);
    ASSERT_NE(form, nullptr);
    form->CloseUI();
    form->CloseUI();
    Frames(3);
    EXPECT_EQ(count(), 1);

    Moru::SaveSystemMgr::Instance().UnlockSystem(Moru::SystemType::AttackBoss);
    const size_t before = OpeningsOf("UISpecialAntArrange").size();
    form = OpenForm<Moru::UIMonsterTip>(UIFormId::UIMonsterInfo, tip);
    ASSERT_NE(form, nullptr);
    form->OnAttack();
    Frames(3);
    EXPECT_EQ(count(), 2);
    ASSERT_EQ(OpeningsOf("UISpecialAntArrange").size(), before + 1);
    auto request = LastRequest();
    ASSERT_NE(request, nullptr);
    // Confirming the line-up enters the boss fight of that nest.
    std::vector<std::pair<Moru::SceneType, int>> entered;
    Moru::EventSubscription sub;
    sub.Subscribe<Moru::EnterFightEventArgs>(
        [&](Moru::EnterFightEventArgs& e) { entered.emplace_back(e.sceneType, e.nestPosId); });
    ASSERT_TRUE(request->callBack);
    request->callBack(1);
    Frames(3);
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.front().first, Moru::SceneType::Boss);
    EXPECT_EQ(entered.front().second, 0);
}

// Each row's button by the row's state: defeated and locked rows are greyed with their
// word, a beaten row hunts, the first kill attacks (the line-up holds a hero).
TEST_F(NestForms, TheHuntCampRowButtonsFollowTheRowsState) {
    StartWithNests();
    Progress().curHighestNestIndex = 3;
    Owned(10101)->isFightLst = true;
    auto* form = OpenForm<Moru::UISoldierHunt>(UIFormId::UISoldierHunt);
    ASSERT_NE(form, nullptr);
    std::set<int> seen;
    for (auto& ref : form->insectLst) {
        Moru::UIHuntInsect* e = ref.Get();
        if (!e || !e->gameObject()->IsActiveSelf()) continue;
        SCOPED_TRACE(e->Data()->id);
        seen.insert(e->index_);
        engine::Button* b = e->button();
        const std::string label = UiDriver::TextOf(e->gameObject()->FindChild("Button/Txt"));
        const std::string sprite = b->gameObject()->Get<engine::Image>()->spriteName();
        struct Want {
            int state;
            bool interactable;
            std::vector<std::string> keys;
            const char* sprite;
        };
        const Want wants[] = {{-1, false, {"28002"}, nullptr},
                              {0, false, {"28003"}, nullptr},
                              {2, true, {"28004", "28010"}, Moru::UIHuntInsect::HuntSprite},
                              {1, true, {"28001", "28010"}, Moru::UIHuntInsect::AttackSprite}};
        for (const Want& w : wants) {
            if (w.state != e->index_) continue;
            EXPECT_EQ(b->interactable(), w.interactable);
            EXPECT_TRUE(std::any_of(w.keys.begin(), w.keys.end(), [&](const std::string& k) {
                return label == Moru::FormTips::Text(k);
            })) << label;
            if (w.sprite) {
                EXPECT_EQ(sprite, w.sprite);
            }
        }
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2})) << "the rows show all four states";
}

// The first kill's attack from the hunt camp enters the nest's boss fight: the boss scene
// loads and then the fight's entry is announced (the announcement alone loads nothing).
TEST_F(NestForms, TheHuntCampsAttackLoadsTheNestsBossFight) {
    StartWithNests();
    Owned(10101)->isFightLst = true;
    auto* form = OpenForm<Moru::UISoldierHunt>(UIFormId::UISoldierHunt);
    ASSERT_NE(form, nullptr);
    Moru::UIHuntInsect* first = nullptr;
    for (auto& ref : form->insectLst)
        if (Moru::UIHuntInsect* e = ref.Get(); e && e->gameObject()->IsActiveSelf() && e->index_ == 1)
            first = e;
    ASSERT_NE(first, nullptr) << "the first kill's row";
    std::vector<std::pair<Moru::SceneType, int>> entered;
    Moru::EventSubscription sub;
    sub.Subscribe<Moru::EnterFightEventArgs>(
        [&](Moru::EnterFightEventArgs& e) { entered.emplace_back(e.sceneType, e.nestPosId); });
    first->button()->OnClick().Invoke();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered.front(), std::make_pair(Moru::SceneType::Boss, 0));
    EXPECT_TRUE(RunUntil(
        [] {
            return framework::Svc<framework::SceneService>()->IsLoaded(
                "Assets/GameMain/Scenes/Level05-Boss.scene");
        },
        600))
        << "the boss scene never loaded";
}

// The list scrolls to the first kill only when three rows stand before it and two after.
TEST_F(NestForms, TheHuntCampScrollsToTheFirstKillOnlyWithRowsAroundIt) {
    StartWithNests();
    const int rows = int(Moru::DTInsectNestMgr::Instance().GetDataAll().size());
    struct Case {
        int highest;
        bool scrolls;
    };
    for (const Case& c : {Case{2, false}, Case{3, true}, Case{rows - 2, false}}) {
        SCOPED_TRACE(c.highest);
        Progress().curHighestNestIndex = c.highest;
        auto* form = OpenForm<Moru::UISoldierHunt>(UIFormId::UISoldierHunt);
        ASSERT_NE(form, nullptr);
        engine::Transform* grid = form->gameObject()->FindChild(Moru::UISoldierHunt::kGrid.path)->transform();
        const float before = grid->localPosition().y;
        GameSeconds(0.6f);
        EXPECT_EQ(std::abs(grid->localPosition().y - before) > 1.f, c.scrolls);
        grid->SetLocalPosition(glm::vec3(grid->localPosition().x, before, grid->localPosition().z));
        form->UIClose();
        Frames(3);
    }
}

} // namespace
} // namespace herotest
