/*
 * Works out which badges to show from saved game data and writes the results into the RedPointMgr
 * trees. OnCreate declares the trees, installs this object as the IRedPoints port and waits for a
 * world scene to load, which runs a broad first pass. OnStart subscribes to game events that rerun
 * the checks they affect. Each check writes a state and count through the manager, which calls the
 * callback that Init bound to the badge widget. Checks return early while the form manager is
 * missing, and many also while their feature is closed, leaving the badge as it was.
 */
#include "meta/redpoints/RedPointSystem.h"

#include <algorithm>
#include <memory>

#include "colony/ui/MainForms.h"
#include "core/Constant.h"
#include "core/GameDataUtils.h"
#include "core/NumberParse.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/HeroFightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "events/MetaEvents.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/AssetEvents.h"
#include "framework/DataTable.h"
#include "framework/UIService.h"
#include "meta/redpoints/RedPoint.h"
#include "meta/tasks/TaskMainMgr.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/condition/ConditionMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveNumericalMgrs.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWelfareMgrs.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/RedPointHelper.h"
#include "shell/forms/UIExtension.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/rows/ForestRows.h"

namespace Moru {

// In each of these lists the first name is the root key and the others are node names. The checks
// and DeclareTrees address them by index, so reordering a list moves badges to other nodes.
const std::vector<std::string> RedPointSystem::specialHatch = {"hatchMainBtn", "hatchBtn01", "hatchBtn02",
                                                               "hatchBtn03"};
const std::vector<std::string> RedPointSystem::task = {"TaskMainBtn", "MainTaskToggle", "GrowthTaskToggle",
                                                       "MainTaskBox", "GrowTaskBox",    "Reborn"};
const std::vector<std::string> RedPointSystem::forestMap = {"forestMap01"};
const std::vector<std::string> RedPointSystem::bag = {"bag", "bag01", "bag02", "bag03", "bag04"};
const std::vector<std::string> RedPointSystem::specialArrange = {"arrange01", "arrange02", "arrange03"};
const std::vector<std::string> RedPointSystem::specialRaise = {"raise"};
const std::vector<std::string> RedPointSystem::specialAnt = {"specialAnt", "starUp",        "Feed",
                                                             "Propertype", "NewSpecialAnt", "Skill"};
const std::vector<std::string> RedPointSystem::war = {
    "war", "Level", "BossActivity", "AdventureActivity", "DigMineActivity", "DigWaveActivity", "numerical"};
const std::vector<std::string> RedPointSystem::illustrated = {"illustrated", "illustrated01",
                                                              "illustrated02"};
const std::vector<std::string> RedPointSystem::mainMenu = {"menu"};
const std::vector<std::string> RedPointSystem::layerEgg = {"EggBtn", "work", "short", "remote"};
// "Guard" is named here but never declared as a node.
const std::vector<std::string> RedPointSystem::food = {"foodMainBtn", "plantToggle", "Guard"};
const std::vector<std::string> RedPointSystem::shop = {"shopMainBtn", "freeEgg"};

namespace {

// Normal eggs show their badge from this number on, whereas a single orange or gold egg is enough.
constexpr int NormalEggsToHatch = 5;
constexpr int MaxFeedBadge = 5;
// Only this many entries from the front of the open task list are looked at, so a completed task
// further back does not add to the count.
constexpr int CountedTasks = 10;

// The count is stored even when show is false, and the root's total includes it.
void Set(const std::string& key, const std::string& subKey, bool show, int count = 0) {
    RedPointMgr::Instance().SetState(key, subKey, show ? RedPointState::Show : RedPointState::Hide, count);
}

// The badge checks write nothing before the form manager exists.
bool Ready() {
    return GameUIMgr::Instance() != nullptr;
}
// Calls through the form manager, so Ready() has to be tested first; the callers do this with a
// short-circuiting condition.
bool IsOpen(SystemType type) {
    return GameUIMgr::Instance()->JudgeJump(type, false);
}
// Asks the save rather than the form manager, unlike IsOpen.
bool IsUnlocked(SystemType type) {
    return SaveSystemMgr::Instance().IsUnlockState(type);
}

SavePlayerData& BadgePlayer() {
    return SavePlayerMgr::Root();
}

// A missing table service or table gives an empty list, so callers can loop over the result
// without a check.
template <class TRow> std::vector<const TRow*> AllRows() {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<TRow>() : nullptr;
    return table ? table->AllRows() : std::vector<const TRow*>{};
}

// An id with no row in the condition table counts as met, so it does not hold back a map whose
// other conditions are fulfilled.
bool ConditionHolds(int id, const std::string& num) {
    const auto* row = DTConditionMgr::Instance().GetDataById(id);
    return !row || ConditionMgr::Instance().JudgeConditions(row->ConditionType(), num);
}

// Whether the next ten levels of a plant (or up to its breakthrough) are paid for.
bool PlantAffordable(int id, int level) {
    const auto* row = DTPlantCollectMgr::Instance().GetDataById(id);
    // A plant at its top level has nothing left to buy.
    if (!row || level + 1 >= row->LvNum()) return false;
    // The position of a level in this list is also the position of its cost in the row's BreachNum
    // list, so the two must keep the same order.
    const auto& breaks = Constant::Game::plantBreakThroughLv;
    const IdleNum plant = SaveBagMgr::Instance().GetPlant();
    IdleNum total;
    for (int i = 0; i < 10; ++i) {
        const int lv = level + i;
        // Steps past the top are left out of the price. With LvNum 100 and level 95, the levels 95
        // to 98 are priced and the rest of the ten are skipped.
        if (lv + 1 >= row->LvNum()) continue;
        // The first breakthrough in the window ends the search and is paid in meat, not plant.
        // From level 20 with a breakthrough at 25, levels 20 to 24 must first be covered by plant,
        // and then the breakthrough cost alone is compared with the meat held.
        if (auto it = std::find(breaks.begin(), breaks.end(), lv); it != breaks.end()) {
            const size_t p = size_t(it - breaks.begin());
            const auto costs = GameDataUtils::ReadStringList(row->BreachNum(), '|');
            if (p >= costs.size()) return false;
            try {
                // Building the number from table text can throw, so a malformed cost is logged and
                // counts as not affordable instead of breaking off the badge check.
                return IdleNum(costs[p]) <= SaveBagMgr::Instance().GetMeat();
            } catch (const std::exception&) {
                engine::Log::Error("plant " + std::to_string(id) + ": breakthrough cost '" + costs[p] +
                                   "' is no number");
                return false;
            }
        }
        total += EquationUtility::GetPriceUpgradeCollect(id, lv);
        if (total > plant) return false;
    }
    return total <= plant;
}

// Reduces an asset path to its bare name: "Scenes/Level01_World02.unity" becomes
// "Level01_World02". A path without a slash or a dot passes through that step unchanged.
std::string SceneName(const std::string& asset) {
    std::string name =
        asset.substr(asset.find_last_of('/') == std::string::npos ? 0 : asset.find_last_of('/') + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

} // namespace

void RedPointSystem::DeclareTrees() {
    auto& mgr = RedPointMgr::Instance();
    // The pairs are indexes into the key list, child first and then parent. A parent has to be
    // added before its children, because a node is attached by searching the tree built so far.
    const auto add = [&mgr](const std::vector<std::string>& keys, std::vector<std::pair<int, int>> children) {
        mgr.Add(keys[0], "", "", RedPointType::Enternal);
        for (auto [child, parent] : children)
            mgr.Add(keys[0], keys[size_t(child)], keys[size_t(parent)], RedPointType::Enternal);
    };
    add(specialHatch, {{1, 0}, {2, 0}, {3, 0}});
    // The toggles 1 and 2 hang under the main button; MainTaskBox and Reborn go under
    // MainTaskToggle, and GrowTaskBox under GrowthTaskToggle.
    add(task, {{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 1}});
    add(forestMap, {});
    add(bag, {{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    // "arrange03" gets no node, so only the first two names of this list can be used with the
    // manager.
    add(specialArrange, {{1, 0}, {2, 0}});
    add(specialRaise, {});
    add(specialAnt, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    add(war, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    add(illustrated, {{1, 0}, {2, 0}});
    add(mainMenu, {});
    add(layerEgg, {{1, 0}, {2, 0}, {3, 0}});
    add(food, {{1, 0}});
    add(shop, {{1, 0}});
}

void RedPointSystem::OnCreate() {
    // A second system (a later scene) finds the trees declared already.
    if (!RedPointMgr::Instance().GetRootInTreeList(specialHatch[0])) DeclareTrees();
    Port<IRedPoints>::Install(*this);
    m_SceneLoaded.Subscribe<framework::LoadSceneSuccessEventArgs>(
        [this](framework::LoadSceneSuccessEventArgs& e) {
            const std::string name = SceneName(e.assetName);
            // Searching backwards from position 0 can match only at the start, so this accepts
            // scenes whose name begins with "Level01_World", whatever follows.
            if (name.size() >= 13 && name.rfind("Level01_World", 0) == 0) CheckInit();
        });
}

void RedPointSystem::OnStart() {
    m_Events.Subscribe<SpecialAntHatchEggChangeEvent>([this](SpecialAntHatchEggChangeEvent&) {
        CheckSpecialHatch();
        CheckShop();
    });
    // Passing true advances the saved reward states before the badge is read, since a change of
    // combat power or soldier count can make new steps reachable.
    m_Events.Subscribe<CEChangeEventArgs>([this](CEChangeEventArgs&) { CheckNumerical(true); });
    m_Events.Subscribe<SoldierNumChangeEventArgs>(
        [this](SoldierNumChangeEventArgs&) { CheckNumerical(true); });
    m_Events.Subscribe<TaskCompleteArgs>([this](TaskCompleteArgs& e) {
        if (e.taskInfo) CheckTask(e.taskInfo->taskType);
    });
    m_Events.Subscribe<ItemChangeEventArgs>([this](ItemChangeEventArgs& e) { OnItemChange(e.itemId); });
    // A star-up can change which heroes pass the feeding test as well, so both counts are taken
    // again.
    m_Events.Subscribe<SpecialAntStarUpEventArgs>([this](SpecialAntStarUpEventArgs&) {
        starCount = CheckSpecialStarUp();
        feedCount = CheckSpecialFeed();
    });
    m_Events.Subscribe<CreateNewSpecialAntEventArgs>(
        [this](CreateNewSpecialAntEventArgs&) { starCount = CheckSpecialStarUp(); });
    m_Events.Subscribe<CreateEggEventArgs>([this](CreateEggEventArgs&) { CheckLayerEgg(); });
    m_Events.Subscribe<RoomUpgradeEventAgrs>([this](RoomUpgradeEventAgrs& e) {
        if (e.roomType == RoomType::Hatch) CheckLayerEgg();
    });
}

void RedPointSystem::OnDestroyed() {
    m_Events.Clear();
    // Pairs with the Install in OnCreate, so that the port does not keep pointing at a destroyed
    // object.
    Port<IRedPoints>::Remove(this);
}

void RedPointSystem::OnItemChange(int itemId) {
    switch (itemId) {
    // Plant pays for both worker eggs and plant levels, so both badges depend on this amount.
    case Constant::ItemId::plant:
        CheckLayerEgg();
        CheckPlantFood();
        return;
    case Constant::ItemId::meat:
        feedCount = CheckSpecialFeed();
        CheckLayerEgg();
        return;
    case Constant::ItemId::eggNormalSpecial:
    case Constant::ItemId::eggOrangeSpecial:
    case Constant::ItemId::eggGoldSpecial:
        CheckSpecialHatch();
        CheckShop();
        return;
    default:
        // The mine items are treated as one unbroken id range, both ends included. An id outside
        // it that has no case above leads to a full rescan of the bag.
        if (itemId >= Constant::ItemId::Mine1_Fire && itemId <= Constant::ItemId::Mine4_Electric)
            propertypeCount = CheckSpecialPropertype();
        else
            CheckBagNewItem();
    }
}

// ---- binding ----------------------------------------------------------------------------

void RedPointSystem::Init(const std::string& key, const std::string& subKey, engine::GameObject* badge,
                          engine::Button* button, engine::Text* countText) {
    struct Binding {
        engine::Ref<engine::GameObject> badge;
        engine::Ref<engine::Text> text;
        platform::Sequence wiggle;
        RedPointState last = RedPointState::None;
    };
    // The callback holds this shared binding, so it lives on after Init returns, for as long as
    // the node keeps the callback. It has to be complete before the manager is called, because
    // binding a node reports its present state at once.
    auto binding = std::make_shared<Binding>();
    binding->badge = badge;
    binding->text = countText;
    if (badge) {
        engine::Transform* t = badge->transform();
        binding->wiggle = platform::Tweens::Sequence();
        binding->wiggle.Append(platform::Tweens::PunchRotation(t, glm::vec3(0.f, 0.f, 20.f), 2.5f, 3, 1.f))
            .AppendWait(2.f)
            .Loops(-1)
            .Target(t);
        // Held still at first; the state callback starts it when the badge becomes shown.
        binding->wiggle.Pause();
    }
    RedPointMgr::Instance().Init(
        key, subKey,
        [binding](RedPointState state, int count) {
            engine::GameObject* go = binding->badge.Get();
            // Covers both a badge that was passed as null and one whose reference no longer yields
            // an object, so the tween and transform below are not touched then.
            if (!go) return;
            if (engine::Text* text = binding->text.Get())
                text->SetText(count > 99 ? "99+" : std::to_string(count));
            go->SetActive(state == RedPointState::Show);
            // A new count with the same state has already updated the text above, and returning
            // here lets a running wiggle go on without a restart. As last begins as None, the
            // first Show or Hide gets through.
            if (state == binding->last) return;
            binding->last = state;
            binding->wiggle.Pause();
            if (state == RedPointState::Show) {
                // Pausing can leave the badge tilted in mid-swing, so it is set upright before the
                // wiggle starts over.
                go->transform()->SetLocalEuler(glm::vec3(0.f));
                binding->wiggle.Restart();
            }
        },
        button);
}

RedPointState RedPointSystem::GetState(const std::string& key, const std::string& subKey) {
    return RedPointMgr::Instance().GetState(key, subKey);
}

// ---- the checks -------------------------------------------------------------------------

void RedPointSystem::CheckInit() {
    CheckSpecialHatch();
    CheckNumerical(false);
    CheckTask(TaskType::MainTask);
    CheckTask(TaskType::GrowthTask);
    CheckBagNewItem();
    CheckSpecialAntBtn(0);
    CheckWar();
    CheckMainMenu();
    CheckLayerEgg();
    CheckPlantFood();
    CheckShop();
}

void RedPointSystem::CheckSpecialHatch() {
    if (!Ready() || !IsOpen(SystemType::SpecialHatch)) return;
    auto& hatch = SaveSpecialAntHatchInfoMgr::Instance();
    const int normal = hatch.GetTotalEggNumByType(EggSpecialType::normal);
    const int orange = hatch.GetTotalEggNumByType(EggSpecialType::orange);
    const int gold = hatch.GetTotalEggNumByType(EggSpecialType::gold);
    // The counts go in whether or not the threshold is met. With 3 normal eggs, 1 orange and no
    // gold, only the orange badge shows, but the root's total is 4.
    Set(specialHatch[0], specialHatch[1], normal >= NormalEggsToHatch, normal);
    Set(specialHatch[0], specialHatch[2], orange >= 1, orange);
    Set(specialHatch[0], specialHatch[3], gold >= 1, gold);
}

void RedPointSystem::CheckTask(TaskType taskType) {
    if (!Ready() || taskType == TaskType::DigTask) return;
    auto& tasks = TaskMainMgr::Instance();
    const auto& world = SaveWorldMgr::CurrentWorld();
    const auto* record = world.taskDataDic.TryGet(taskType);
    if (!record || !*record) return;
    const auto& open = (*record)->unFinishTaskLst;
    // Sums what can be collected: completed tasks, plus one for the node reward and, for main
    // tasks, one for the rebirth. Two completed tasks with both extras give 4.
    int c = 0;
    for (size_t i = 0; i < std::min<size_t>(CountedTasks, open.size()); ++i)
        c += open[i] && open[i]->taskState == TaskState::Complete;
    const bool main = taskType == TaskType::MainTask;
    const bool node = tasks.CanReceiveNodeReward(taskType);
    // The box is written before the toggle on purpose. Writing a child recomputes its parent from
    // the children, whose counts are 0 here, so the toggle's own total c must be set last or it
    // would be lost.
    Set(task[0], main ? task[3] : task[4], node);
    c += node;
    if (main) {
        const bool reborn = tasks.CanReborn();
        Set(task[0], task[5], reborn);
        c += reborn;
    }
    Set(task[0], main ? task[1] : task[2], c >= 1, c);
}

void RedPointSystem::CheckBagNewItem() {
    if (!Ready()) return;
    // All four group badges are cleared first, because the scan below only switches badges on.
    for (size_t i = 1; i < bag.size(); ++i)
        Set(bag[0], bag[i], false);
    // Indexed by group number, with entry 0 unused; it lets one new item per group settle that
    // badge.
    bool shown[5] = {};
    auto& items = SaveBagMgr::Instance();
    for (const auto& [id, info] : BadgePlayer().saveBagData.AllItemDic) {
        if (!info || !info->isNew) continue;
        const auto* row = DTItemMgr::Instance().GetDataById(id);
        if (!row) continue;
        const int group = int(row->Group());
        // The range test comes before shown[group] and so protects the array index. A new item
        // whose amount is "0" does not raise a badge.
        if (group < 1 || group > 4 || shown[group] || items.GetNum(*info) == "0") continue;
        shown[group] = true;
        Set(bag[0], bag[size_t(group)], true);
    }
}

void RedPointSystem::CheckSpecialAntArrange() {
    if (!Ready() || !IsOpen(SystemType::SpecialArrange)) return;
    auto& heroes = SaveSpecialAntMgr::Instance();
    const auto& all = heroes.SaveData()->antInfoList;
    const auto fight = heroes.GetFightAntLst();
    const auto guards = heroes.GetGuradLst();
    // Matches by pointer or by Id, so a hero still counts as placed when the list holds a separate
    // object for it.
    const auto listed = [](const auto& list, const auto& hero) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& h) { return h == hero || (h && hero && h->Id == hero->Id); });
    };
    // The count stops at the number of free places. With 5 slots, 3 fighters and 4 idle heroes the
    // badge reads 2; with no free place it is hidden with 0.
    int free = heroes.SaveData()->slot - int(fight.size());
    int count = 0;
    for (const auto& hero : all)
        if (free >= 1 && count < free && hero && !listed(fight, hero)) ++count;
    Set(specialArrange[0], specialArrange[1], free >= 1 && count >= 1, count);
    // The guard badge follows the same rule with three fixed places and only heroes of the
    // Garrison type.
    free = 3 - int(guards.size());
    count = 0;
    for (const auto& hero : all)
        if (free >= 1 && count < free && hero && hero->antType == SpecialAntType::Garrison &&
            !listed(guards, hero))
            ++count;
    Set(specialArrange[0], specialArrange[2], free >= 1 && count >= 1, count);
}

namespace {
// Counts the heroes passing a test (up to a cap) when the hero feature is open.
template <class F> int CountHeroes(F&& test, int cap = 1 << 30) {
    // A result of -1 means nothing was checked, as opposed to 0 for no hero passing. The callers
    // leave the badge untouched on -1 and clear it on 0.
    if (!Ready() || !IsOpen(SystemType::SpecialAnt)) return -1;
    const auto& all = SaveSpecialAntMgr::Instance().SaveData()->antInfoList;
    if (all.empty()) return -1;
    int n = 0;
    for (const auto& hero : all)
        if (hero && n < cap && test(*hero)) ++n;
    return n;
}
} // namespace

int RedPointSystem::CheckSpecialFeed() {
    // The cap also saves work: once five heroes have passed, the feed test is no longer run on the
    // rest.
    const int n =
        CountHeroes([](const SaveSpecialAntInfo& h) { return RedPointHelper::CheckFeed(h); }, MaxFeedBadge);
    if (n < 0) return 0;
    Set(specialAnt[0], specialAnt[2], n >= 1, n);
    return n;
}

int RedPointSystem::CheckSpecialStarUp() {
    const int n = CountHeroes([](const SaveSpecialAntInfo& h) { return RedPointHelper::CheckStarUp(h); });
    if (n < 0) return 0;
    Set(specialAnt[0], specialAnt[1], n >= 1, n);
    return n;
}

int RedPointSystem::CheckSpecialPropertype() {
    const int n = CountHeroes([](const SaveSpecialAntInfo& h) { return RedPointHelper::CheckPropertype(h); });
    if (n < 0) return 0;
    Set(specialAnt[0], specialAnt[3], n >= 1, n);
    return n;
}

// Unlike the other hero checks, this one does not ask whether the hero feature is open.
int RedPointSystem::CheckSpecialNew() {
    if (!Ready()) return 0;
    const auto& all = SaveSpecialAntMgr::Instance().SaveData()->antInfoList;
    if (all.empty()) return 0;
    const int n = int(std::count_if(all.begin(), all.end(), [](const auto& h) { return h && h->IsNew; }));
    Set(specialAnt[0], specialAnt[4], n >= 1, n);
    return n;
}

// 0 reruns the feed, star-up and property checks together, while 1, 2 and 3 rerun star-up, feed
// and property alone. Other numbers do nothing.
void RedPointSystem::CheckSpecialAntBtn(int checkNum) {
    switch (checkNum) {
    case 0:
        feedCount = CheckSpecialFeed();
        starCount = CheckSpecialStarUp();
        propertypeCount = CheckSpecialPropertype();
        return;
    case 1:
        starCount = CheckSpecialStarUp();
        return;
    case 2:
        feedCount = CheckSpecialFeed();
        return;
    case 3:
        propertypeCount = CheckSpecialPropertype();
        return;
    default:
        return;
    }
}

void RedPointSystem::CheckWar() {
    if (!Ready() || !IsUnlocked(SystemType::War)) return;
    // Writes the root itself, so its state is set without looking at the children; the next change
    // to a child works it out again from them.
    const auto root = [](bool show) {
        RedPointMgr::Instance().SetState(war[0], "", show ? RedPointState::Show : RedPointState::Hide, 0);
    };
    // The tests run in order and the first that passes shows the badge, so the later ones are not
    // reached.
    if (!BadgePlayer().occupyData.isTsCD) return root(true);
    if (IsUnlocked(SystemType::Adventure) && BadgePlayer().adventureData.failCountToday <= 0 &&
        BadgePlayer().adventureData.level < 20)
        return root(true);
    // Once the dig mine is unlocked it has the last word here, and the boss battle is looked at
    // only while it is locked.
    if (IsUnlocked(SystemType::DigMine)) {
        const auto* dig = SaveWorldMgr::CurrentWorld().taskDataDic.TryGet(TaskType::DigTask);
        if (dig && *dig && (*dig)->finishTaskLst.size() <= 4) root(true);
        return;
    }
    if (IsUnlocked(SystemType::BossActivity)) {
        if (SaveBossBattleMgr* boss = SaveBossBattleMgr::Instance(); boss && boss->ActiveBossCheck())
            root(true);
        return;
    }
    root(false);
}

void RedPointSystem::CheckNumerical(bool isChangeCE) {
    if (!Ready()) return;
    // The refresh has to come before IsHaveReward, so that steps just reached are seen. With false
    // the badge reflects the states as saved.
    if (isChangeCE) SaveNumericalMgr::Instance().RefreshRewardState();
    Set(war[0], war[6], SaveNumericalMgr::Instance().IsHaveReward());
}

void RedPointSystem::CheckMainMenu() {
    GameUIMgr* ui = GameUIMgr::Instance();
    auto* service = framework::Svc<framework::UIService>();
    if (!ui || !service || !UIExtension::HasUIForm(*service, int(UIFormId::UIMain)) ||
        !IsUnlocked(SystemType::War))
        return;
    auto* low = dynamic_cast<UIMainLow*>(ui->uiMainLow.Get());
    // An expanded right panel hides the menu badge whatever the other trees say. If the cast fails
    // or there is no panel, it counts as not expanded.
    if (low && low->rightPanel && low->rightPanel->isExpand) {
        RedPointMgr::Instance().SetState(mainMenu[0], "", RedPointState::Hide, 0);
        return;
    }
    auto& mgr = RedPointMgr::Instance();
    // The menu badge is a tree of its own, so nothing passes up to it from these two; it has to be
    // worked out again after either of them changes.
    const bool show = mgr.GetState(illustrated[0], "") == RedPointState::Show ||
                      mgr.GetState(forestMap[0], "") == RedPointState::Show;
    mgr.SetState(mainMenu[0], "", show ? RedPointState::Show : RedPointState::Hide, 0);
}

void RedPointSystem::CheckForestMap() {
    if (!Ready() || !IsOpen(SystemType::ForestMap)) return;
    const auto& owned = BadgePlayer().forestMapData.forestInfoList;
    bool show = false;
    for (const auto* row : AllRows<Rows::DRForestMap>()) {
        // Maps already owned are skipped, so the badge points only to a map that can still be
        // gained. One such map is enough and ends the search.
        if (std::any_of(owned.begin(), owned.end(),
                        [row](const auto& m) { return m && m->mapId == row->Id(); }))
            continue;
        if (ConditionHolds(row->ConditionId01(), row->ConditionNum01()) &&
            ConditionHolds(row->ConditionId02(), row->ConditionNum02()) &&
            ConditionHolds(row->ConditionId03(), row->ConditionNum03())) {
            show = true;
            break;
        }
    }
    RedPointMgr::Instance().SetState(forestMap[0], "", show ? RedPointState::Show : RedPointState::Hide, 0);
    // Must follow the write above, since it reads the forestMap root.
    CheckMainMenu();
}

void RedPointSystem::CheckIllustrated() {
    if (!Ready() || !IsOpen(SystemType::Occupy)) return;
    Set(illustrated[0], illustrated[1], false);
    Set(illustrated[0], illustrated[2], false);
    const auto any = [](const auto& dic, auto pred) {
        return std::any_of(dic.begin(), dic.end(), [&](const auto& kv) { return pred(kv.second); });
    };
    // Either a started or a completed collection entry raises the first badge, whereas the pass
    // below counts completed steps only.
    if (any(BadgePlayer().saveIllustratedData.AntCollect_States,
            [](TaskState s) { return s == TaskState::Start || s == TaskState::Complete; })) {
        Set(illustrated[0], illustrated[1], true);
        CheckMainMenu();
    }
    const auto& pass = BadgePlayer().saveAntCollectNumericalData;
    const auto complete = [](TaskState s) { return s == TaskState::Complete; };
    // A completed step on either the common or the super track is enough.
    if (any(pass.commonStates, complete) || any(pass.superStates, complete)) {
        Set(illustrated[0], illustrated[2], true);
        CheckMainMenu();
    }
}

void RedPointSystem::CheckLayerEgg() {
    if (!Ready()) return;
    auto& eggs = SaveEggMgr::Instance();
    const int free = eggs.CanLayEggWorkAntNum();
    const int total = eggs.GetTotalWorkAntAndEgg();
    // Needs two free workers and the plant for the next egg: with 30 workers and eggs in total,
    // the price asked for is that of number 31.
    Set(layerEgg[0], layerEgg[1],
        free >= 2 && EquationUtility::GetPriceWorkLayEggs(total + 1) <= SaveBagMgr::Instance().GetPlant());
}

bool RedPointSystem::CheckPlantFood() {
    if (!Ready()) return false;
    const auto& plants = SaveWorldMgr::CurrentWorld().savePlantCollectionData;
    // An empty list clears the badge here; a list holding only null entries ends the same way,
    // through top staying null.
    if (plants.plantList.empty()) {
        Set(food[0], food[1], false);
        return false;
    }
    const SavePlantInfo* top = nullptr;
    const SavePlantInfo* cur = nullptr;
    for (const auto& p : plants.plantList) {
        if (!p) continue;
        // The strict comparison keeps the first plant on a tie: for levels 40, 55 and 55 it is the
        // second entry.
        if (!top || p->lv > top->lv) top = p.get();
        if (p->id == plants.collectId && !cur) cur = p.get();
    }
    bool result = top && PlantAffordable(top->id, top->lv);
    // The plant being collected is a second chance when the highest one cannot be paid for; the
    // comparison with top avoids pricing the same plant twice.
    if (!result && cur && cur != top) result = PlantAffordable(cur->id, cur->lv);
    Set(food[0], food[1], result);
    return result;
}

void RedPointSystem::CheckShop() {
    if (!Ready() || !IsOpen(SystemType::Shop)) return;
    auto& hatch = *SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    const double now = GameDataUtils::GetCurDayTotalSecondsDouble();
    // This check also changes the save: a slot whose finish time has come, the exact second
    // included, becomes free and clears the single isAdFresh flag. Slots already free are passed
    // over, so they do not clear the flag again. It runs before the badge is set, so a slot freed
    // just now counts.
    for (size_t slot = 0; slot < hatch.isFree.size(); ++slot)
        if (!hatch.isFree[slot] && hatch.finishTime[slot] <= now) {
            hatch.isFree[slot] = true;
            hatch.isAdFresh = false;
        }
    Set(shop[0], shop[1], std::any_of(hatch.isFree.begin(), hatch.isFree.end(), [](bool f) { return f; }));
}

} // namespace Moru
