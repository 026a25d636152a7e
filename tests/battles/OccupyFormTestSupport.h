/*
 * Builds small battle content as JSON and drives the forms and the battle around it. A test boots
 * the colony through Start, opens forms and reads either the real form or what a probe recorded of
 * its opening. The battle helpers go through the one current OccFightSystemNew, which is null
 * while no battle exists, so waiting for the battle comes before touching its units. Progress is
 * read straight from the save data.
 */
#pragma once
// The forms around the occupy war on the real content. Forms other issues build
// (line-up 408, reward 427, gift 430, collection 405, hatch 418, pass 301) stand here as
// probes that record how they were opened; red points are a recorder.
#include <any>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "heroes/HeroUiTest.h"

#include "battles/fight/OccFightSystemNew.h"
#include "battles/occupy/OccupyCommon.h"
#include "battles/occupy/UIOccupy.h"
#include "battles/occupy/UIOccupyResult.h"
#include "battles/occupy/UIOccupyTips.h"
#include "battles/occupy/UIWar.h"
#include "core/GameDataUtils.h"
#include "engine/Rng.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "events/FightEvents.h"
#include "events/HeroFightEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/SceneService.h"
#include "shell/AssetUtility.h"
#include "heroes/lineup/UIArrangeOpenData.h"
#include "platform/Tween.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveOccupyMgr.h"
#include "shell/SystemMgr.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"

namespace herotest {

using Moru::UIFormId;
using uitest::UiDriver;

// One soldier row; only the type and the attack vary, so tests can tell rows apart by these two.
inline nlohmann::json Soldier(int antType, const std::string& atk) {
    return {{"Id", 0},      {"name", "s"}, {"atk", atk}, {"def", "1_0"},
            {"hp", "10_0"}, {"lv", 7},     {"count", 1}, {"antType", antType}};
}
// One enemy hero row. Unlike a soldier row it carries starNum and has no count or antType.
inline nlohmann::json Enemy(int id, int lv, int star = 1) {
    return {{"Id", id},      {"name", "e"}, {"atk", "20_0"},  {"def", "2_0"},
            {"hp", "100_0"}, {"lv", lv},    {"starNum", star}};
}

class OccupyForms : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        // Created before Start so that the same recorder can be installed again after a restart.
        red = std::make_shared<RedPoints>();
    }
    void TearDown() override { HeroUiTest::TearDown(); }
    // Boots into the colony with the forms of other issues as probes.
    // realLineUp keeps the line-up form itself; the other tests read the request it got.
    void Start(bool realLineUp = false) {
        ProbeForm::Register();
        // The probes take their places before the colony starts, so the boot already finds them.
        std::vector<std::string> probes = {"UIReward",        "UIBuyNetGift",      "UINumerical",
                                           "UISpecialAntNew", "UISpecialAntHatch", "UIGuardView"};
        // With the real form kept, no probe records its openings, so LastRequest has nothing from
        // it to return.
        if (!realLineUp) probes.push_back("UISpecialAntArrange");
        for (const std::string& asset : probes)
            ProbeForm::Use(*content, asset);
        StartColony();
        Moru::Port<Moru::IRedPoints>::Install(red);
    }
    void WriteLevel(int node, const nlohmann::json& fields) {
        // The level number is the last two digits of the node: node 203 gives levelId 3.
        nlohmann::json doc = {{"levelId", node % 100},
                              {"nodeId", node},
                              {"levelName", std::to_string(node)},
                              {"specialAntDataLst", nlohmann::json::array()},
                              {"bossInsectDataLst", nlohmann::json::array()},
                              {"soldierDataLst", nlohmann::json::array()},
                              {"levelCardRewardLst", nlohmann::json::array()},
                              {"passRewardsLst", nlohmann::json::array()}};
        // Replaces whole top-level keys: a list passed in fields takes the place of the empty
        // default, and even levelId or nodeId can be overridden.
        doc.update(fields);
        content->WriteJson("Assets/GameMain/LevelData/" + std::to_string(node) + ".asset", doc);
    }
    // Lists the levels by node id in the given order; each id matches the file name WriteLevel
    // uses for that node.
    void WriteStage(int n, const std::vector<int>& levelNodes, bool treasure = false, int sceneType = 11) {
        nlohmann::json nodes = nlohmann::json::array();
        for (int id : levelNodes)
            nodes.push_back({{"nodeId", id}, {"levelNodeType", 0}, {"name", ""}});
        content->WriteJson("Assets/GameMain/LevelData/Stage" + std::to_string(n) + ".asset",
                           {{"stageId", n},
                            {"stageName", ""},
                            {"nodeDataLst", nodes},
                            {"isFoldout", false},
                            {"sceneType", sceneType},
                            {"isTreasure", treasure},
                            {"passRewardsLst", nlohmann::json::array()}});
    }
    static Moru::SaveOccupyData& Occupy() { return *Moru::SaveOccupyMgr::Instance()->SaveData(); }
    template <class T> T* OpenForm(UIFormId id, framework::UserData data = {}) {
        return Open<T>(id, std::move(data));
    }
    // Copies the matching openings in recorded order, so the last entry is the newest and a test
    // can compare sizes before and after an action.
    std::vector<ProbeForm::Opening> OpeningsOf(const std::string& asset) const {
        std::vector<ProbeForm::Opening> out;
        for (const auto& o : ProbeForm::Openings())
            if (o.asset == asset) out.push_back(o);
        return out;
    }
    std::shared_ptr<Moru::UIArrangeOpenData> LastRequest() const {
        auto list = OpeningsOf("UISpecialAntArrange");
        if (list.empty()) return nullptr;
        // The pointer form of any_cast gives null instead of throwing when the form was opened
        // with data of another type.
        const auto* r = std::any_cast<std::shared_ptr<Moru::UIArrangeOpenData>>(&list.back().data);
        return r ? *r : nullptr;
    }
    void LineUp(int count) {
        const int ids[] = {10101, 10201, 10301};
        // Owned runs for all three heroes whatever the count. LineUp(2) puts 10101 and 10201 in
        // the line-up and takes 10301 out; LineUp(0) clears all three.
        for (int i = 0; i < 3; ++i)
            Owned(ids[i])->isFightLst = i < count;
    }
    static std::string TextAt(framework::UIFormLogic* form, const std::string& path) {
        return UiDriver::TextOf(UiDriver::Find(form, path));
    }
    static bool ShownAt(framework::UIFormLogic* form, const std::string& path) {
        return UiDriver::Shown(UiDriver::Find(form, path));
    }
    // Invokes the click handler directly. A missing button fails the test, but the assertion
    // leaves only this helper, so the caller runs on; a button that is not interactable is passed
    // over silently.
    static void Tap(framework::UIFormLogic* form, const std::string& path) {
        auto* o = UiDriver::Find(form, path);
        auto* b = o ? o->Get<engine::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        if (b->interactable()) b->OnClick().Invoke();
    }
    // True only during the load; once the scene is in, SceneAsked still answers true but this does
    // not.
    bool Loading(const std::string& scene) const {
        auto* scenes = framework::Svc<framework::SceneService>();
        return scenes && (scenes->IsLoading(Moru::AssetUtility::GetSceneAsset(scene)));
    }

    // The scene is loading or has loaded.
    bool SceneAsked(const std::string& scene) const {
        auto* scenes = framework::Svc<framework::SceneService>();
        const std::string asset = Moru::AssetUtility::GetSceneAsset(scene);
        return scenes && (scenes->IsLoading(asset) || scenes->IsLoaded(asset));
    }

    Moru::OccFightSystemNew* War() const { return Moru::OccFightSystemNew::Instance(); }
    // False also when there is no battle at all, so waiting for it to turn false does not prove
    // that War() is still there.
    bool Fighting() const { return War() && War()->fightState() == Moru::FightState::fighting; }
    // Every unit of one side falls.
    void Empty(const platform::TransformListPtr& side) {
        // Walks a copy, so units leaving the side's own list during RemoveEntity cannot disturb
        // the loop.
        platform::TransformList units = *side;
        for (auto& u : units)
            War()->RemoveEntity(u.Get(), nullptr, false);
    }
    // Once the battle runs, its enemies fall; the victory form once its buttons are in.
    Moru::UIOccupyVictory* Win() {
        // The expectation does not stop the function on a timeout, hence the null check before the
        // battle is used.
        EXPECT_TRUE(RunUntil([&] { return Fighting(); }, 600)) << "the battle never started";
        if (!War()) return nullptr;
        EXPECT_FALSE(War()->GetEnemys()->empty());
        Empty(War()->GetEnemys());
        Moru::UIOccupyVictory* form = nullptr;
        // The condition stores the form as it looks for it; after a timeout form stays null and is
        // returned so, which callers must check.
        RunUntil(
            [&] { return (form = dynamic_cast<Moru::UIOccupyVictory*>(Form(UIFormId::UIOccupyVictory))); },
            300);
        Frames(40); // the buttons come in after 0.5 s
        return form;
    }

    // Shared with the installed port, so a test reads here what the game code reported.
    std::shared_ptr<RedPoints> red;
};

} // namespace herotest
