/*
 * Builds the world an occupy battle runs in and notes down what the battle asks of it. SetUp lets
 * the base fixture prepare its part, removes the mode made there, then registers services and
 * tables with GameEntry, fills the rows and subscribes the listeners. A test then adds heroes with
 * LineUp and moves time on with Seconds. Form requests gather in forms, occupy and offline events
 * in journal, and analytics names in analytics, each in the order they happen. TearDown empties
 * GameEntry before the base fixture is torn down.
 */
#pragma once
// The occupy modes' test fixture: the battle fixture with the rows, forms, events and
// analytics the occupy battles use.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battles/BattleTestSupport.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "events/RecordEvents.h"
#include "framework/AssetEvents.h"
#include "framework/SceneService.h"
#include "framework/UIService.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/ShellRows.h"

namespace battletest {

// Links the insect nest row to its entity row; both are written from this constant, so they cannot
// drift apart.
inline constexpr int BugRow = 520;

// Keeps names in call order and keeps repeats, so a test can check how often something was
// recorded as well as whether it was.
struct Analytics : Moru::IGameRecord {
    std::vector<std::string> names;
    void NormalRecord(const std::string& eventName) override { names.push_back(eventName); }
};

// A hero row of the hero table: its kind and the entity row of its battle model.
inline std::string HeroRow(int id, const std::string& kind, int entityRow) {
    // The cells are read by position: kind is the fourth after the id and the entity row the
    // sixteenth. Adding or dropping a cell shifts every value behind it.
    return combattest::Row(id,
                           {"1",   "Rare", "None", kind,  "None", "800",  "120", "30",
                            "640", "96",   "24",   "1.1", "1.1",  "1.08", "",    std::to_string(entityRow),
                            "0",   "n",    "m",    "a",   "b",    "c",    "d",   ""});
}

// The occupy modes' fixture: scene, form and hero rows, the form requests, the occupy
// and offline events and the analytics names as they happen, and a game manager.
class OccupyModeTest : public BattleTest {
protected:
    std::vector<std::string> ExtraEntityRows() const override {
        // Extends the base rows instead of replacing them. 1020 and 1021 are the entity ids the
        // war form's request gives to melee and ranged soldiers.
        auto rows = BattleTest::ExtraEntityRows();
        rows.push_back(combattest::Row(1020, {"Fighter", "Soldier", "Monster", "TestFighter", "210", "1"}));
        rows.push_back(combattest::Row(1021, {"Fighter", "Soldier", "Monster", "TestFighter", "210", "1"}));
        rows.push_back(
            combattest::Row(BugRow, {"Bug", "Monster", "Monster", "MonsterBaseEntity", "230", "1"}));
        rows.push_back(combattest::Row(91004, {"Spark", "Effect", "Effect", "Effect", "80", "1"}));
        return rows;
    }
    void SetUp() override {
        // Has to run first, since the framework, tables, events and dictionary used below come
        // from the base fixture.
        BattleTest::SetUp();
        engine::Destroy(mode->gameObject());
        scenes = &fw->Add<framework::SceneService>();
        ui = &fw->Add<framework::UIService>();
        // These are the groups named in the form rows below; a row with a new group needs that
        // group added here too.
        for (const char* g : {"Middle", "Popup", "Battle"})
            ui->AddGroup(g);
        Moru::GameEntry::SetDataTable(tables);
        Moru::GameEntry::SetScene(scenes);
        Moru::GameEntry::SetUI(ui);
        Fill<Moru::Rows::DRScene>({combattest::Row(11, {"Level03-Occupy", "2", "Occupy", "3", ""})});
        Fill<Moru::Rows::DRUIForm>({
            combattest::Row(251, {"UIMonsterInfo", "Popup", "False", "False", "False", "None", "", "None"}),
            combattest::Row(311, {"UIWar", "Middle", "False", "False", "True", "None", "", "None"}),
            combattest::Row(412, {"UIOccupyDefeat", "Popup", "False", "False", "True", "None", "", "None"}),
            combattest::Row(413, {"UIOccupyFight", "Battle", "False", "False", "False", "None", "", "None"}),
            combattest::Row(414, {"UIOccupyVictory", "Popup", "False", "False", "True", "None", "", "None"}),
            combattest::Row(425, {"UIPause", "Battle", "False", "False", "False", "None", "", "None"}),
        });
        // The three ids are the ones LineUp turns into hero kinds, so the table and the roster
        // have to change together.
        Fill<Moru::Rows::DRSpecialAnt>({HeroRow(10101, "RemoteTank", RemoteHeroRow),
                                        HeroRow(10201, "ShortTank", ShortHeroRow),
                                        HeroRow(10301, "Garrison", GarrisonHeroRow)});
        // NestElement is virtual and is called during SetUp, not in a constructor, so a derived
        // fixture can change the element of this row by overriding it.
        Fill<Moru::Rows::DRInsectNest>({combattest::Row(1, {NestElement(),
                                                            "1",
                                                            "1",
                                                            "1",
                                                            "600",
                                                            "60",
                                                            "20",
                                                            "0",
                                                            "4",
                                                            "1.08",
                                                            "1.1",
                                                            "1.12",
                                                            "1.08",
                                                            "1.15",
                                                            "1.18",
                                                            "1.12",
                                                            "50",
                                                            "Locust",
                                                            "True",
                                                            "a",
                                                            "b",
                                                            "c",
                                                            std::to_string(BugRow),
                                                            "1",
                                                            "m",
                                                            "n"})});
        dictionary->AddText("90006", "Stage {0}-{1}");
        analytics = std::make_shared<Analytics>();
        Moru::Port<Moru::IGameRecord>::Install(analytics);
        // One generic handler serves both event types, so a request is noted whether the form
        // opened or failed to. The user data is kept beside the name for tests that inspect it.
        auto asked = [this](auto& e) { forms.push_back({Name(e.assetName), e.userData}); };
        events->Subscribe<framework::OpenUIFormSuccessEventArgs>(asked);
        events->Subscribe<framework::OpenUIFormFailureEventArgs>(asked);
        // Written as plain text so a test can compare it exactly: level 2, small level 3 and state
        // 1 give "occupy 2 3 1".
        events->Subscribe<Moru::OccupyFightEventArgs>([this](Moru::OccupyFightEventArgs& o) {
            journal.push_back("occupy " + std::to_string(o.level) + " " + std::to_string(o.smalllevel) + " " +
                              std::to_string(o.fightState));
        });
        events->Subscribe<Moru::OfflineNumChangeEventArgs>(
            [this](Moru::OfflineNumChangeEventArgs&) { journal.push_back("offline"); });
        game = engine::GameObject::Create("GameMgr")->AddComponent<Moru::GameMgr>();
        occupy = &Moru::SavePlayerMgr::Instance().SaveData()->occupyData;
    }
    // The element of the boss insects' nest row.
    virtual const char* NestElement() const { return "None"; }
    // GameEntry holds pointers to services owned by the framework, so they are cleared before the
    // base fixture takes the framework down.
    void TearDown() override {
        Moru::GameEntry::ClearAll();
        BattleTest::TearDown();
    }
    // Cuts the folder and the extension: "A/B/UIWar.prefab" gives "UIWar". Without a slash, slash
    // + 1 wraps to 0 and the name starts at the first character.
    static std::string Name(const std::string& asset) {
        const size_t slash = asset.rfind('/');
        const size_t dot = asset.rfind('.');
        return asset.substr(slash + 1, dot - slash - 1);
    }
    std::vector<std::string> FormNames() const {
        std::vector<std::string> out;
        for (auto& f : forms)
            out.push_back(f.first);
        return out;
    }
    // Line-up heroes of the roster, in roster order.
    void LineUp(std::initializer_list<int> heroIds) {
        // Appends to the live roster with serials from 1, so LineUp({10101, 10301}) gives serials
        // 1 and 2. Call it once per test, because a second call would hand out the same serials
        // again.
        auto& roster = Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList;
        int serial = 1;
        for (int id : heroIds) {
            auto info = std::make_shared<Moru::SaveSpecialAntInfo>();
            info->Id = id;
            info->serialId = serial++;
            info->isFightLst = true;
            // An id other than the first two becomes a garrison hero.
            info->antType = id == 10101   ? Moru::SpecialAntType::RemoteTank
                            : id == 10201 ? Moru::SpecialAntType::ShortTank
                                          : Moru::SpecialAntType::Garrison;
            info->HP = Moru::IdleNum(100.f, 0);
            info->ATK = Moru::IdleNum(10.f, 0);
            roster.push_back(info);
        }
    }
    // Runs game time in fixed steps of a sixtieth of a second, so one second is about 60 frames
    // and results do not depend on the machine's speed.
    void Seconds(float s) { runtime->RunGameSeconds(s, kStep); }
    // Returns a copy in list order, so units added to or removed from the mode's list afterwards
    // do not change it.
    std::vector<Moru::InsectBaseEntity*> Side(const platform::TransformListPtr& list) const {
        std::vector<Moru::InsectBaseEntity*> out;
        for (auto& r : *list)
            out.push_back(Moru::InsectBaseEntity::Of(r.Get()));
        return out;
    }
    // Removes every unit of the list through the mode, as their falls would.
    static void RemoveAll(Moru::IFight& mode, const platform::TransformListPtr& list) {
        // RemoveEntity takes units out of the list while the loop runs, so the loop goes over a
        // copy; iterating the live list would break its iterators.
        platform::TransformList copy = *list;
        for (auto& r : copy)
            mode.RemoveEntity(r.Get(), nullptr, false);
    }

    static constexpr float kStep = 1.f / 60.f;
    framework::SceneService* scenes = nullptr;
    framework::UIService* ui = nullptr;
    std::shared_ptr<Analytics> analytics;
    std::vector<std::pair<std::string, framework::UserData>> forms;
    std::vector<std::string> journal;
    Moru::GameMgr* game = nullptr;
    // Points into the live save, so a test can set progress through it and read back what the mode
    // wrote.
    Moru::SaveOccupyData* occupy = nullptr;
};

// Looks for a whole entry, not a part of one, so a journal line has to be given in full.
inline bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace battletest
