// Class names held in table cells are names of the game's class lists, and the guide's data is one the
// guide engine can run.
#include "content/ContentSupport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/TableClassNames.h"
#include "core/Constant.h"
#include "framework/DataTable.h"

namespace {

// Compares names written in table cells with the class lists compiled into the game, then checks
// that guide steps carry usable parameters, chain to existing groups and unlock the features.
// InList is the shared lookup, exact unless told to ignore case. Groups gathers GuideConfig rows
// by group for the two tests that follow chains or look for fixed steps. Table errors are mostly
// collected in Violations, while ASSERT guards places where a missing group or an empty list would
// break the lines after it.
template <size_t N>
bool InList(const std::string_view (&list)[N], const std::string& name, bool ignoreCase = false) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char may give for bytes above 127.
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return out;
    };
    for (auto n : list)
        if (ignoreCase ? lower(n) == lower(name) : n == name) return true;
    return false;
}

// Walks the folder itself, so a new table file is tested as soon as it is there. The class name is
// "DR" plus the file name without its extension: "Item" needs DRItem.
TEST(Registries, EveryTableFileHasARegisteredRowClass) {
    (void)Content::Get(); // registers the row classes as start-up does
    Violations v;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Path("DataTables"))) {
        const std::string name = entry.path().stem().string();
        if (name == "ExcelLanguage") continue; // read by the dictionary reader, not as a table
        if (!framework::DataRowTypes::Has("DR" + name)) v.Add(name + " has no registered row class");
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(Registries, ClassNamesInCellsAreRegistered) {
    auto& content = Content::Get();
    Violations v;
    // Entity logic names are compared without regard to case; handler, card and guide action names
    // below must match letter for letter.
    for (const auto& row : content.Rows("Entity"))
        if (!InList(Moru::TableClassNames::EntityLogics, row["ClassType"], true))
            v.Add("Entity " + std::to_string(row.id) + ": no entity logic " + row["ClassType"]);
    std::set<std::string> handlers;
    for (const auto& row : content.Rows("TaskHandler")) {
        if (!InList(Moru::TableClassNames::TaskHandlers, row["HandlerName"]))
            v.Add("TaskHandler " + std::to_string(row.id) + ": no handler " + row["HandlerName"]);
        handlers.insert(row["HandlerName"]);
    }
    // The set drops repeats, so with every name known, equal sizes mean that each handler class is
    // named by some row. A class named by two rows still counts once.
    if (handlers.size() != std::size(Moru::TableClassNames::TaskHandlers))
        v.Add("the handler table has not one row per handler class");
    int legendCards = 0;
    for (const auto& row : content.Rows("SpecialAntSkill")) {
        const std::string where = "SpecialAntSkill " + std::to_string(row.id);
        if (row["Group"] == "card") {
            if (!InList(Moru::TableClassNames::BuffCards, row["CardClassName"]))
                v.Add(where + ": no card class " + row["CardClassName"]);
            // Adds 1 when both cells fit and 0 otherwise. Three are needed because the reader
            // tests draw three legend cards at once.
            legendCards += row["CardQualityType"] == "3" && row["LevelCardAwardType"] == "2";
        }
        for (const char* c : {"BuffType01", "BuffType02"}) {
            int type = std::stoi(row[c]);
            const auto& classes = Moru::Constant::Ant::BuffClassName;
            // Type 0 stands for no buff and is passed over. The size test comes before the
            // indexing, so with a list of 8 names type 8 is reported and not read past the end. An
            // empty name inside the list is also an error.
            if (type != 0 && (type >= int(classes.size()) || classes[size_t(type)].empty()))
                v.Add(where + " " + c + ": fight buff type " + row[c] + " has no buff class");
        }
    }
    if (legendCards < 3) v.Add("fewer than three legend cards for the legend offers");
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// The keys each guide step action reads from its parameter object.
const std::map<std::string, std::vector<std::string>> kActionKeys = {
    {"OpenUIAction", {"UIFormId"}},
    {"OpenGameEntryUIAction", {"UIFormId"}},
    {"OpenUIArrangeAction", {"NestPosId"}},
    {"CloseUIAction", {"UIFormId"}},
    {"CloseGroupUIAction", {"GroupName"}},
    {"PopupTipAction", {"title", "message", "confirmText", "mode"}},
    {"RewardAwardAction", {"AwardType", "Num"}},
    {"RewardItemAction", {"ItemId", "Num"}},
    {"UnlockSystemAction", {"isAni", "type", "duration"}},
    {"SetMainTaskAction", {"taskId"}},
    {"ActiveTaskButtonAction", {"isActive"}},
    {"ActiveButtonAction", {"isActive", "rootTag", "childPath"}},
    {"SetUIMainAction", {"type"}},
    {"UIQueenHideBtnAction", {"Show"}},
    {"SoundPlayAction", {"SoundId"}},
    {"ScreenFadeAction", {"type", "fadeSpeed", "endAlpha", "betweenDelay"}},
    {"SetBackGroundAction", {"fadeDuration", "raycastTarget", "alpha"}},
    {"SetScrollValueAction", {"scrollValue", "type"}},
    {"SetInvadeAction", {"enable"}},
    {"SetHuntAction", {"enable"}},
    {"AutoCheckArrangeAction", {"HeroIds"}},
    {"WaitAction", {"duration"}},
    {"WaitOpenUIAction", {"UIFormId"}},
    {"WaitOccupyLoadAction", {}},
    {"WaitFightFinishAction", {"winCompType"}},
    {"WaitInvadeWithdrawAction", {}},
    {"WaitSceneUnLoadFinishAction", {"sceneName"}},
    {"WaitEntityLoadAction", {"rootTag", "path"}},
    {"CameraLookAction", {"pos", "angle"}},
    {"CameraLookTargetAction", {"rootTag", "childPath"}},
    {"CameraMoveAction", {"startPos", "endPos", "angle", "duration"}},
    {"CameraMoveActionTo", {"endPos", "angle", "duration"}},
    {"CameraMoveToTargetAction", {"rootTag", "childPath", "duration", "distance"}},
    {"CameraMoveTypeAction", {"CameraMoveType", "CamPos", "CamAngle", "MainCamPos", "MainCamAngle"}},
    {"CameraFollowAction", {"rootTag", "targetPath", "followTime"}},
    {"AntMoveAction", {"entityID", "startPos", "endPos", "startAngle", "moveSpeed"}},
    {"SetAntPosAction", {"pos", "angle", "landNodeID", "rootTag", "targetPath"}},
    {"SetPlantAntPosAction", {"pos", "angle", "nodeID"}},
    {"DestroyEntityAction", {"rootTag", "path"}},
    {"PauseCarryEggAction", {"pause"}},
    {"PausePlantAntActiveAction", {"pause"}},
    {"PauseEntityBehaviorAction", {"pause", "type"}},
    {"HallFoodClickAction", {}},
    {"HatchEggClickAction", {}},
    {"OpenUIClickWolrdEntityAction", {"UIFormId"}},
    {"OpenUIBossClickEntityAction", {"rootTag", "targetPath"}},
    {"OpenSceneUIClickEntityAction", {"rootTag", "targetPath", "openType"}},
};

TEST(Registries, EveryGuideActionIsKnownAndGetsTheKeysItReads) {
    // A new action class needs an entry in kActionKeys as well as in GuideActions. Equal sizes
    // show that neither was forgotten, though not that the spellings agree.
    EXPECT_EQ(kActionKeys.size(), std::size(Moru::TableClassNames::GuideActions));
    auto& content = Content::Get();
    // Starts with the three form names that guide steps may use although no asset is called that;
    // the asset names from UIForm are added to them.
    std::set<std::string> formNames{"UISpecialAnt", "UIShop", "UIBossBattle"}; // names whose asset differs
    for (const auto& row : content.Rows("UIForm"))
        formNames.insert(row["AssetName"]);
    Violations v;
    for (const auto& row : content.Rows("GuideConfig")) {
        const std::string where = "GuideConfig " + std::to_string(row.id);
        // A step may have no actions at all, but then its parameter cell must be empty too.
        if (row["ActionClass"].empty()) {
            if (!row["ActionParam"].empty()) v.Add(where + ": parameters without actions");
            continue;
        }
        // Actions and parameter objects pair up by position: in "WaitAction#OpenUIAction" the
        // second object belongs to OpenUIAction. An action without keys still needs its own
        // object, and a '#' inside a parameter would shift the pairs.
        const auto classes = Split(row["ActionClass"], '#');
        const auto params = Split(row["ActionParam"], '#');
        // Unequal counts leave the pairing unknown, so the row is reported once and its steps are
        // not looked at.
        if (classes.size() != params.size()) {
            v.Add(where + ": " + std::to_string(classes.size()) + " actions but " +
                  std::to_string(params.size()) + " parameter objects");
            continue;
        }
        for (size_t i = 0; i < classes.size(); ++i) {
            if (!InList(Moru::TableClassNames::GuideActions, classes[i])) {
                v.Add(where + ": no step action " + classes[i]);
                continue;
            }
            // The false argument turns exceptions off: broken text gives a discarded value, which
            // is not an object, so the next test reports it and the loop carries on.
            nlohmann::json p = nlohmann::json::parse(params[i], nullptr, false);
            if (!p.is_object()) {
                v.Add(where + " " + classes[i] + ": the parameter is no JSON object");
                continue;
            }
            // at() throws for a name the map lacks, so a class in GuideActions must appear in
            // kActionKeys under the same spelling. Extra keys in the object are not reported.
            for (const auto& key : kActionKeys.at(classes[i]))
                if (!p.contains(key)) v.Add(where + " " + classes[i] + ": no \"" + key + "\"");
            // This check and those on entityID and the node keys go by the key, not the action, so
            // a new action that reuses such a key is covered without more code. A form id has to
            // be a JSON string, since get throws on another type.
            if (p.contains("UIFormId") && !formNames.count(p["UIFormId"].get<std::string>()))
                v.Add(where + ": no form " + p["UIFormId"].dump());
            // A missing ItemId is looked up as 0, so a reward without its key is reported here as
            // well unless an item 0 exists.
            if (classes[i] == "RewardItemAction" && !content.Has("Item", p.value("ItemId", 0)))
                v.Add(where + ": reward item " + p["ItemId"].dump() + " is no item");
            if (p.contains("entityID") && !content.Has("Entity", p["entityID"].get<int>()))
                v.Add(where + ": entity " + p["entityID"].dump() + " is no Entity row");
            for (const char* node : {"nodeID", "landNodeID"})
                if (p.contains(node) && !content.Has("NodePath", p[node].get<int>()))
                    v.Add(where + ": node " + p[node].dump() + " is no NodePath row");
        }
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// The steps of one guide group in table order. They point at Content's rows and do not own them,
// so they are good only while those rows stay in place.
struct Group {
    std::vector<const Content::Row*> steps;
};

// The map sorts its ids as text, which puts "1000" before "101", so it cannot tell which group
// comes last in the table. A caller that needs table order passes a list for it.
std::map<std::string, Group> Groups(std::vector<std::string>* order = nullptr) {
    std::map<std::string, Group> groups;
    for (const auto& row : Content::Get().Rows("GuideConfig")) {
        auto& g = groups[row["GuideGroupId"]];
        // The step list is empty only at a group's first row, so each id enters the order once,
        // even when its rows are spread over the table.
        if (g.steps.empty() && order) order->push_back(row["GuideGroupId"]);
        g.steps.push_back(&row);
    }
    return groups;
}

TEST(Guide, GroupsChainAndEveryStepWaitsForSomething) {
    std::vector<std::string> order;
    auto groups = Groups(&order);
    Violations v;
    // Shared by the three cells that name groups. A cell may hold several ids split by '|'; empty
    // pieces and "-1" name no group and are passed over, so "101|-1" only needs group 101.
    auto named = [&](const std::string& where, const std::string& cell) {
        for (const auto& id : Split(cell, '|'))
            if (!id.empty() && id != "-1" && !groups.count(id)) v.Add(where + ": no guide group " + id);
    };
    for (const auto& [id, g] : groups)
        for (const auto* step : g.steps) {
            const std::string where = "GuideConfig " + std::to_string(step->id);
            named(where, (*step)["NextGroundId"]);
            named(where, (*step)["TriggerNextGroudId"]);
            // An action, a dialog text or an arrow gives a step something to wait for; only a step
            // with all three cells empty is reported.
            if ((*step)["ActionClass"].empty() && (*step)["DialogTxtParam"].empty() &&
                (*step)["ArrowParam"].empty())
                v.Add(where + ": the step waits for nothing");
        }
    for (const auto& row : Content::Get().Rows("GuideTrigger")) {
        named("GuideTrigger " + std::to_string(row.id), row["GuideGrundID"]);
        if (!row["TriggerWaitParam"].empty()) {
            auto wait = nlohmann::json::parse(row["TriggerWaitParam"], nullptr, false);
            // is_object comes first because broken text parses to a discarded value, which holds
            // no keys to ask about.
            if (!wait.is_object() || !wait.contains("type") || !wait.contains("skip"))
                v.Add("GuideTrigger " + std::to_string(row.id) + ": the wait needs \"type\" and \"skip\"");
        }
    }
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(order.empty());
    // The last group is the one whose first row comes latest in the table, and its last step must
    // carry "-1". Putting a new group after it moves this check to the new group.
    EXPECT_EQ((*groups[order.back()].steps.back())["NextGroundId"], "-1")
        << "the tutorial's last step ends it";
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// Rules the code fixes: group 100 starts when the main form opens; group 1000 gates the war
// (steps 11001 and 11002); step 10107 sets the camera flag early; 2200 exists (it opens a pack).
TEST(Guide, FixedGroupsAndStepsAreWhereTheCodeLooks) {
    auto groups = Groups();
    bool firstTrigger = false;
    // All four cells must match in the same row; a match spread over two rows does not count.
    for (const auto& row : Content::Get().Rows("GuideTrigger"))
        firstTrigger |= row["GuideGrundID"] == "100" && row["GuideScene"] == "MainScene" &&
                        row["GuideTriggerType"] == "2" && row["TriggerTypeParam"] == "UIMain";
    EXPECT_TRUE(firstTrigger);
    // Asked before groups["1000"] is read, since operator[] would quietly add an empty group and
    // hide the real cause.
    ASSERT_TRUE(groups.count("1000"));
    std::vector<int> war;
    for (const auto* s : groups["1000"].steps)
        war.push_back(s->id);
    // The vector comparison fixes the ids, their number and their order, so an added step or a
    // swap of the two fails. For group 101 below, only the presence of step 10107 matters.
    EXPECT_EQ(war, (std::vector<int>{11001, 11002}));
    ASSERT_TRUE(groups.count("101"));
    bool camera = false;
    for (const auto* s : groups["101"].steps)
        camera |= s->id == 10107;
    EXPECT_TRUE(camera);
    EXPECT_TRUE(groups.count("2200"));
}

// Every feature but the ants starts locked; the guide's unlock steps must open all of them
// (with two worlds, also the ones a later world would open).
TEST(Guide, UnlockStepsOpenEveryFeature) {
    std::set<std::string> unlocked;
    for (const auto& row : Content::Get().Rows("GuideConfig")) {
        const auto classes = Split(row["ActionClass"], '#');
        const auto params = Split(row["ActionParam"], '#');
        // Stops at the shorter list, so a row with unequal counts causes no read past the end
        // here; the action test above reports it.
        for (size_t i = 0; i < classes.size() && i < params.size(); ++i)
            if (classes[i] == "UnlockSystemAction") {
                auto p = nlohmann::json::parse(params[i], nullptr, false);
                // One action can open several features: a type of "Shop|Bag" adds both names to
                // the set.
                for (const auto& t : Split(p.value("type", std::string()), '|'))
                    unlocked.insert(t);
            }
    }
    // Works in one direction only: each listed feature must be unlocked by some step, while an
    // unlocked name that is not listed goes unnoticed. A new locked feature therefore has to be
    // added here to be covered.
    for (
        const char* feature :
        {"Shop",           "SpecialHatch", "Occupy", "ForestMap", "SpecialArrange", "SpecialAnt", "QueenLvUp",
         "UIPlantCollect", "HatchLvUp",    "Food",   "Colony",    "SignIn",         "Ads",        "Bag",
         "AntManage",      "ExpandMenu",   "Task",   "Hunt",      "AttackBoss",     "War",        "Adventure",
         "DigMine",        "BossActivity"})
        EXPECT_TRUE(unlocked.count(feature)) << feature << " is never unlocked";
}

} // namespace
