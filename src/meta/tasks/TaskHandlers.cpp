/*
 * Turns task kind names into live handlers: a table row gives each plain kind its event, its way
 * of counting, its seeding and its jump, and five small classes cover the kinds with rules of
 * their own. RegisterAll puts both sorts into one registry. When a handler starts, the common Init
 * copies the target text, subscribes, seeds the progress from the save if the gate allows, and
 * checks for completion. Later events change the numbers in the shared task record and check
 * again. isDaily must be set before Init, because the gate reads it.
 */
#include "meta/tasks/TaskHandlers.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "events/ColonyEvents.h"
#include "events/EggEvents.h"
#include "events/FightEvents.h"
#include "events/ForestEvents.h"
#include "events/GameEvents.h"
#include "events/HeroFightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "events/MetaEvents.h"
#include "events/PlantEvents.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {

namespace {

using R = TaskJumpResult;
using H = TaskHandlerKind;

// This and World() ask their manager anew at each call, so no kind keeps a reference into the save
// between two events.
SavePlayerData& Root() {
    return SavePlayerMgr::Root();
}
SaveWorldData& World() {
    return SaveWorldMgr::CurrentWorld();
}

// ---- the jump shapes ------------------------------------------------------------------

void OpenForm(UIFormId id, framework::UserData data = {}) {
    FormTips::Open(id, std::move(data));
}

// Opens the form when the feature is open, else a short tip of why it is locked; both count
// as done.
R FeatureOrTip(SystemType feature, UIFormId form, framework::UserData data = {}) {
    if (SaveSystemMgr::Instance().IsUnlockState(feature)) {
        OpenForm(form, std::move(data));
    } else if (auto* ui = framework::Svc<framework::UIService>()) {
        // The tip's y is half the screen height, so 960 on a screen 1920 high. Without a UI
        // service no tip appears.
        UIExtension::OpenLittleTipUI(*ui, FormTips::LockedText(feature),
                                     glm::vec3(0.f, engine::Screen::Height() * 0.5f, 0.f), 2.5f);
    }
    return R::success;
}

// The room is judged before the form opens. A missing UI manager gives the same answer as a room
// that may not be entered yet.
R RoomJump(RoomType room, UIFormId form) {
    GameUIMgr* ui = GameUIMgr::Instance();
    if (!ui || !ui->JudgeJumpOfRoom(room)) return R::unlock;
    OpenForm(form);
    return R::success;
}

// The feature check shows its own tip.
R FeatureCheck(SystemType feature, UIFormId form, framework::UserData data = {}) {
    GameUIMgr* ui = GameUIMgr::Instance();
    // Unlike FeatureOrTip, a refusal here is reported as unlock, so the caller can tell it from an
    // opened form.
    if (!ui || !ui->JudgeJump(feature, true)) return R::unlock;
    OpenForm(form, std::move(data));
    return R::success;
}

// An open war form is closed before the queen's form opens. Without a UI service that step is
// skipped and the queen's form is still requested.
R QueenJump() {
    if (auto* service = framework::Svc<framework::UIService>())
        if (auto* war = UIExtension::GetUIForm(*service, UIFormId::UIWar)) {
            // Closing goes through GameUIMgr when there is one; the direct call on the service is
            // the fallback.
            if (GameUIMgr* ui = GameUIMgr::Instance())
                ui->CloseUI(war);
            else
                UIExtension::CloseUIForm(*service, war);
        }
    OpenForm(UIFormId::UIQueenLayEggs);
    return R::success;
}

// Makes no check of its own about features or rooms, so a kind that needs one must use another
// jump shape.
R Direct(UIFormId form) {
    OpenForm(form);
    return R::success;
}

R JumpQueen(H&) {
    return QueenJump();
}
R JumpPlants(H&) {
    return Direct(UIFormId::UIPlantCollection);
}
R JumpWar(H&) {
    return FeatureOrTip(SystemType::War, UIFormId::UIWar);
}

// ---- save counters ---------------------------------------------------------------------

const SavePlantInfo* PlantOf(int id) {
    // Empty entries are skipped. The pointer belongs to the world's plant list, so callers use it
    // at once and do not store it. A null result means the plant is not in the list, which the
    // plant unlock kind reads as not unlocked.
    for (const auto& p : World().savePlantCollectionData.plantList)
        if (p && p->id == id) return p.get();
    return nullptr;
}

// Looks up the dig row of each dug position and counts those of the wanted room type. With three
// positions whose rows are of types A, B and A, the answer for A is 2. A position without a row is
// passed over.
int DugRooms(RoomType room) {
    int n = 0;
    for (int pos : World().digData.areadyDigPosLst)
        if (const auto* row = DTDigSequenceMgr::Instance().GetDataById(pos); row && row->RoomType() == room)
            ++n;
    return n;
}

// The cast has no range check. The room upgrade kind uses -1 for any room and tests for it before
// it calls this.
RoomType VariantRoom(const H& h) {
    return static_cast<RoomType>(h.Variant());
}

// Raises the progress to a level the event carries; true when it rose.
bool RaiseTo(H& h, int level) {
    // An equal level is no rise. With progress 5, an event of level 5 changes nothing, while level
    // 7 sets the progress to 7. Callers check for completion only after a rise.
    if (level <= h.Info().curNum) return false;
    h.Info().curNum = level;
    return true;
}

// The check follows the addition at once, so a task completes inside the event that brings it to
// its target.
void Add(H& h, int n) {
    h.Info().curNum += n;
    h.Test();
}

// ---- the kinds ---------------------------------------------------------------------------

// clang-format off
const TaskKind kKinds[] = {
    {"TaskHandlerAccumulatedLogin", SeedGate::Always,
     [](H& h) { h.On<LoginEventArgs>([&h](LoginEventArgs& e) { if (e.childrenId == h.Variant()) Add(h, 1); }); },
     [](H& h) {
         // The variant picks which of three counters is the progress. The event side matches by
         // childrenId, so a login event moves only tasks of its own variant. Another variant
         // leaves the progress as the record holds it.
         switch (h.Variant()) {
         case 0: h.Info().curNum = Root().loginNumDaily; break;
         case 1: h.Info().curNum = Root().gameDay; break;
         case 2: h.Info().curNum = Root().trialData.gameDay; break;
         default: return;
         }
         h.Test();
     },
     nullptr},
    {"TaskHandlerAds", SeedGate::None,
     [](H& h) { h.On<AdRewardEventArgs>([&h](AdRewardEventArgs&) { Add(h, 1); }); }, nullptr,
     [](H&) { return FeatureOrTip(SystemType::Ads, UIFormId::UIDoubleAdsView); }},
    {"TaskHandlerAntPlantUpgrade", SeedGate::None,
     [](H& h) { h.On<PlantUpgradeEventAgrs>([&h](PlantUpgradeEventAgrs& e) { Add(h, e.UpNum); }); }, nullptr,
     JumpPlants},
    {"TaskHandlerAnyWorkAntNum", SeedGate::NotDaily,
     [](H& h) { h.On<FinishHatchEggEventArgs>([&h](FinishHatchEggEventArgs&) { Add(h, 1); }); },
     [](H& h) { h.Info().curNum = World().roomHatch.areadyHatchCountWorld; }, JumpQueen},
    {"TaskHandlerChallengeAnyInsect", SeedGate::None,
     [](H& h) {
         // The type of the fight decides alone, and each land boss fight that is reported counts
         // as one.
         h.On<FightFinishEventArgs>([&h](FightFinishEventArgs& e) { if (e.fightType == FightType::LandBoss) Add(h, 1); });
     },
     nullptr, nullptr},
    {"TaskHandlerCollectHallFood", SeedGate::NotDaily,
     [](H& h) { h.On<CollectHallFoodEventArgs>([&h](CollectHallFoodEventArgs&) { Add(h, 1); }); },
     [](H& h) { h.Info().curNum = World().roomHall.collectCount; }, nullptr},
    {"TaskHandlerCollectHoneydew", SeedGate::MainOnly,
     [](H& h) { h.On<CollectHoneydewEventAgrs>([&h](CollectHoneydewEventAgrs&) { Add(h, 1); }); },
     [](H& h) { h.Info().curNum = World().saveHoneydewData.collectCount; }, nullptr},
    {"TaskHandlerCollectMeat", SeedGate::None,
     [](H& h) {
         // Meat is summed in curIdleNum, the big number progress, and not in curNum. That is why
         // Add is not used and the check is called directly.
         h.On<MeatCollectEventAgrs>([&h](MeatCollectEventAgrs& e) { h.Info().curIdleNum += e.curIdleNum; h.Test(); });
     },
     nullptr, nullptr},
    {"TaskHandlerCollectPlant", SeedGate::None,
     [](H& h) {
         // Plants are summed like meat, in curIdleNum. With the gate None there is no seeding, so
         // counting goes on from what the record holds.
         h.On<PlantCollectEventAgrs>([&h](PlantCollectEventAgrs& e) { h.Info().curIdleNum += e.curIdleNum; h.Test(); });
     },
     nullptr, nullptr},
    {"TaskHandlerFight", SeedGate::None,
     [](H& h) {
         h.On<FightFinishEventArgs>([&h](FightFinishEventArgs& e) {
             // The variant is the number of a FightType; fights of another type leave the count
             // alone.
             if (int(e.fightType) == h.Variant()) h.Info().curNum += 1;
             h.Test();
         });
     },
     nullptr, JumpWar},
    {"TaskHandlerForestMapSweep", SeedGate::MainOnly,
     [](H& h) { h.On<ForestMapSweepEventArgs>([&h](ForestMapSweepEventArgs&) { Add(h, 1); }); },
     [](H& h) { h.Info().curNum = Root().forestMapData.sweepCount; }, nullptr},
    {"TaskHandlerForestMapUnlock", SeedGate::MainOnly,
     [](H& h) {
         h.On<ForestMapUnlockEventArgs>([&h](ForestMapUnlockEventArgs& e) {
             if (e.mapId != h.Variant()) return;
             // The progress is set to 1 and not added to, so hearing the same map twice cannot
             // push it past 1.
             h.Info().curNum = 1;
             h.Test();
         });
     },
     [](H& h) {
         const auto& maps = Root().forestMapData.forestInfoList;
         // The bool becomes 1 when the map is among the saved ones and 0 when it is not, the same
         // scale the listener uses.
         h.Info().curNum = std::any_of(maps.begin(), maps.end(), [&h](const auto& m) { return m && m->mapId == h.Variant(); });
     },
     [](H&) { return FeatureCheck(SystemType::ForestMap, UIFormId::UIForestMap); }},
    {"TaskHandlerGetFreeEgg", SeedGate::None,
     [](H& h) { h.On<GetFreeEggEventArgs>([&h](GetFreeEggEventArgs&) { Add(h, 1); }); }, nullptr,
     [](H&) { return FeatureOrTip(SystemType::Shop, UIFormId::UIShop, std::string("3")); }},
    {"TaskHandlerHatchEgg", SeedGate::NotDaily,
     [](H& h) { h.On<FinishHatchEggEventArgs>([&h](FinishHatchEggEventArgs& e) { Add(h, e.hatchNum); }); },
     [](H& h) { h.Info().curNum = World().roomHatch.areadyHatchCount; }, JumpQueen},
    {"TaskHandlerHaveAntsNum", SeedGate::MainOnly,
     [](H& h) {
         h.On<AntTotalChangeEventArgs>([&h](AntTotalChangeEventArgs& e) { if (e.taskTypeId == h.Variant()) Add(h, e.addNum); });
     },
     [](H& h) {
         // Variant 0 takes the worker total, 1 the remote soldiers, and every other value the
         // short range soldiers.
         if (h.Variant() == 0) h.Info().curNum = SaveWorldMgr::Instance().GetTotalWorkAntNum();
         else if (h.Variant() == 1) h.Info().curNum = SavePlayerMgr::Instance().GetTotalRemoteSoldierNum();
         else h.Info().curNum = SavePlayerMgr::Instance().GetTotalShortSoldierNum();
     },
     JumpQueen},
    {"TaskHandlerKillAnyInsect", SeedGate::NotDaily,
     [](H& h) {
         h.On<KillInsectEventAgrs>([&h](KillInsectEventAgrs& e) {
             // Hunting kills are left out for every variant, so this test comes before the variant
             // is looked at.
             if (e.isHunting) return;
             // Variant 0 counts any insect. Another value asks for a crowned insect of that id:
             // with variant 7, a crowned insect 7 counts and an ordinary 7 does not.
             if (h.Variant() == 0 || (e.isCrown && e.insectId == h.Variant())) Add(h, 1);
         });
     },
     [](H& h) { h.Info().curNum = Root().fightData.saveMonsterData.crownBossFightSuccessCount; }, nullptr},
    {"TaskHandlerKillInsect", SeedGate::NotDaily,
     [](H& h) {
         h.On<KillInsectEventAgrs>([&h](KillInsectEventAgrs& e) {
             // The progress is the highest level beaten, not the number of kills. With a best of
             // 4, a kill at level 3 is ignored and one at level 6 makes it 6.
             if (!e.isHunting && e.insectId == h.Variant() && RaiseTo(h, e.lv)) h.Test();
         });
     },
     [](H& h) {
         // Starting from 0 means that a save without a kill of this insect sets the progress to 0.
         int best = 0;
         for (const auto& kill : Root().fightData.saveMonsterData.killInfoList)
             if (kill && int(kill->insectType) == h.Variant()) best = std::max(best, kill->lv);
         h.Info().curNum = best;
     },
     nullptr},
    {"TaskHandlerLayEggs", SeedGate::MainOnly,
     [](H& h) {
         // taskId in this event is compared with the variant, so it tells the sort of egg laid and
         // not the id of a task.
         h.On<QueenLayEggsEventAgrs>([&h](QueenLayEggsEventAgrs& e) { if (e.taskId == h.Variant()) Add(h, e.curNum); });
     },
     [](H& h) {
         // The three counters follow the variant: 0 for workers, 1 for remote soldiers, anything
         // else for short range soldiers.
         const auto& queen = World().roomQueen;
         h.Info().curNum = h.Variant() == 0 ? queen.workLayEggCount
                         : h.Variant() == 1 ? queen.remoteLayEggCount : queen.shortLayEggCount;
     },
     JumpQueen},
    {"TaskHandlerOccupyOffline", SeedGate::MainOnly,
     [](H& h) { h.On<OccupyOfflineEventArgs>([&h](OccupyOfflineEventArgs&) { Add(h, 1); }); },
     [](H& h) { h.Info().curNum = Root().occupyData.offlineCount; }, [](H&) { return Direct(UIFormId::UIWar); }},
    {"TaskHandlerPassAnyLevel", SeedGate::NotDaily,
     [](H& h) {
         h.On<OccupyFightEventArgs>([&h](OccupyFightEventArgs& e) {
             // Only won fights count, and a task that is already complete stops counting, so its
             // progress stays where it was when it completed.
             if (e.fightState == int(FightState::success) && h.Info().taskState != TaskState::Complete) Add(h, 1);
         });
     },
     [](H& h) { h.Info().curNum = Root().occupyData.levelPassRecord; }, JumpWar},
    {"TaskHandlerPlantBreach", SeedGate::MainOnly,
     [](H& h) { h.On<PlantBreachEventAgrs>([&h](PlantBreachEventAgrs& e) { if (e.id == h.Variant()) Add(h, e.num); }); },
     [](H& h) { if (const auto* p = PlantOf(h.Variant())) h.Info().curNum = p->breachCount; }, JumpPlants},
    {"TaskHandlerPlantUpgrade", SeedGate::NotDaily,
     [](H& h) {
         h.On<PlantUpgradeEventAgrs>([&h](PlantUpgradeEventAgrs& e) {
             if (h.Variant() == -1) {
                 // For variant -1 the progress is the highest level of any plant. The level is
                 // read from the save by the plant's id, so the save must hold the new level
                 // before this event is sent.
                 if (const auto* p = PlantOf(e.id); p && RaiseTo(h, p->lv)) h.Test();
             } else if (h.Variant() == 0 || h.Variant() == e.id) {
                 // Variant 0 adds the levels gained by any plant, another id only those of its own
                 // plant. A plant seeded at level 3 that gains 2 levels brings the progress to 5.
                 Add(h, e.UpNum);
             }
         });
     },
     [](H& h) {
         // Seeding matches the listener: -1 takes the top level in the list, and a plant id takes
         // that plant's level. If no plant has that id, the progress is left as it is.
         if (h.Variant() == -1) {
             int top = 0;
             for (const auto& p : World().savePlantCollectionData.plantList)
                 if (p) top = std::max(top, p->lv);
             h.Info().curNum = top;
         } else if (const auto* p = PlantOf(h.Variant())) {
             h.Info().curNum = p->lv;
         }
     },
     JumpPlants},
    {"TaskHandlerPvp", SeedGate::None, nullptr, nullptr, nullptr},
    {"TaskHandlerRecharge", SeedGate::NotDaily,
     [](H& h) { h.On<RechargeEventArgs>([&h](RechargeEventArgs&) { if (h.Variant() == 0) Add(h, 1); }); },
     // IAPCount also counts failed purchases; only granted ones are progress.
     [](H& h) { h.Info().curNum = Root().IAPSuccessCount; },
     [](H&) { return FeatureOrTip(SystemType::Shop, UIFormId::UIShop, std::string("0")); }},
    {"TaskHandlerRoomDig", SeedGate::MainOnly,
     [](H& h) {
         // Adds the number of rooms in the event, but only for the room type named by the variant.
         // The seed counts the same rooms from the dug positions.
         h.On<DigFinishEventArgs>([&h](DigFinishEventArgs& e) { if (e.roomType == VariantRoom(h)) Add(h, e.curNum); });
     },
     [](H& h) { h.Info().curNum = DugRooms(VariantRoom(h)); }, nullptr},
    {"TaskHandlerRoomDigStart", SeedGate::MainOnly,
     [](H& h) {
         h.On<DigStartEventArgs>([&h](DigStartEventArgs& e) { if (e.roomType == VariantRoom(h)) Add(h, e.curNum); });
     },
     [](H& h) {
         const auto* room = SaveWorldMgr::Instance().GetRoomUserData(VariantRoom(h));
         // A room still being dug counts as started, so it is added to the finished ones: 2 dug
         // and 1 in progress give 3. Without a record of the room nothing is added.
         h.Info().curNum = DugRooms(VariantRoom(h)) + (room && room->roomState == RoomState::Digging ? 1 : 0);
     },
     nullptr},
    {"TaskHandlerRoomUpgrade", SeedGate::NotDaily,
     [](H& h) {
         h.On<RoomUpgradeEventArgs>([&h](RoomUpgradeEventArgs& e) {
             // For any room (-1) each upgrade event counts as one, while a single room adds the
             // levels it gained. An event with UpNum 3 gives 1 in the first case and 3 in the
             // second.
             if (h.Variant() == -1) Add(h, 1);
             else if (e.roomType == VariantRoom(h)) Add(h, e.UpNum);
         });
     },
     [](H& h) {
         if (h.Variant() == -1) {
             h.Info().curNum = World().roomUpgradeLevel;
         } else if (const auto* room = SaveWorldMgr::Instance().GetRoomUserData(VariantRoom(h))) {
             // The room's level is the progress here, so later UpNum values add to it on the same
             // scale. A room without a record leaves the progress unchanged.
             h.Info().curNum = room->levelNum();
         }
     },
     [](H& h) {
         // A task for any room names no single room that could be opened. This test must stay
         // ahead of the cast in VariantRoom.
         if (h.Variant() == -1) return R::fail;
         if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(VariantRoom(h));
         return R::success;
     }},
    {"TaskHandlerSoldierTrain", SeedGate::MainOnly,
     [](H& h) { h.On<SoldierTrainEventArgs>([&h](SoldierTrainEventArgs&) { Add(h, 1); }); },
     [](H& h) { h.Info().curNum = World().roomTrainCampData.extractCount; },
     [](H&) { return Direct(UIFormId::UITrainStrengthen); }},
    {"TaskHandlerSpecialArrange", SeedGate::MainOnly,
     [](H& h) {
         h.On<SpecialAntArrangeEventArgs>([&h](SpecialAntArrangeEventArgs& e) {
             // Variant 1 hears fight arrangements, 2 hears the others, and further variants hear
             // nothing. Because RaiseTo follows, an event with a lower count does not take
             // progress away.
             const bool heard = (h.Variant() == 1 && e.isFightArrange) || (h.Variant() == 2 && !e.isFightArrange);
             if (heard && RaiseTo(h, e.count)) h.Test();
         });
     },
     [](H& h) {
         if (h.Variant() == 1) h.Info().curNum = Root().specialAntData.fightCount;
         else if (h.Variant() == 2) h.Info().curNum = Root().specialAntData.garCount;
     },
     [](H&) { return FeatureCheck(SystemType::SpecialArrange, UIFormId::UISpecialAntArrange); }},
    {"TaskHandlerSpecialDevelop", SeedGate::Always,
     [](H& h) {
         h.On<SpecialAntDevelopEventArgs>([&h](SpecialAntDevelopEventArgs& e) { Add(h, e.starUpgradeCount); });
     },
     [](H& h) { h.Info().curNum = Root().specialAntData.starUpgradeCount; },
     [](H&) { return Direct(UIFormId::UISpecialAnt); }},
    {"TaskHandlerSpecialFragment", SeedGate::MainOnly,
     [](H& h) {
         h.On<SpecialAntFragmentEventArgs>([&h](SpecialAntFragmentEventArgs& e) {
             // Variant 1 counts events marked as fragments and 2 those not marked, each by the
             // amount in the event.
             if ((h.Variant() == 1 && e.isFragment) || (h.Variant() == 2 && !e.isFragment)) Add(h, e.count);
         });
     },
     [](H& h) {
         const auto& fragments = Root().specialAntData.fragmentData;
         h.Info().curNum = h.Variant() == 1 ? fragments.count : fragments.synCount;
     },
     [](H& h) {
         GameUIMgr* ui = GameUIMgr::Instance();
         // The two variants lead to different places: 1 to the forest, the others to the special
         // ant form.
         if (h.Variant() == 1) {
             if (!ui || !ui->JudgeJump(SystemType::ForestMap, true)) return R::unlock;
             // A map id other than 0 opens that map directly, with the id passed on to the form.
             // With 0 there is no current map, so the form for choosing one opens.
             const int mapId = Root().forestMapData.mapId;
             if (mapId != 0) OpenForm(UIFormId::UIForestAntMap, mapId);
             else OpenForm(UIFormId::UIForestMap);
             return R::success;
         }
         return FeatureCheck(SystemType::SpecialAnt, UIFormId::UISpecialAnt);
     }},
    {"TaskHandlerSpecialStarUp", SeedGate::Always,
     [](H& h) { h.On<SpecialAntStarUpEventArgs>([&h](SpecialAntStarUpEventArgs&) { Add(h, 1); }); },
     [](H& h) { h.Info().curNum = Root().specialAntData.starUpgradeCount; }, nullptr},
    {"TaskHandlerSyntheticInsect", SeedGate::None,
     [](H& h) {
         h.On<SyntheticInsectEventArgs>([&h](SyntheticInsectEventArgs& e) {
             // The progress is the highest level made of the insect named by the variant, so a
             // second one of the same level changes nothing.
             if (int(e.insectType) == h.Variant() && RaiseTo(h, e.lv)) h.Test();
         });
     },
     nullptr, nullptr},
    {"TaskHandlerUnlockPlant", SeedGate::MainOnly,
     [](H& h) { h.On<UnlockPlantEventArgs>([&h](UnlockPlantEventArgs&) { Add(h, 1); }); },
     [](H& h) { h.Info().curNum = World().savePlantCollectionData.collectId; }, nullptr},
    {"TaskHandlerUseItem", SeedGate::NotDaily,
     [](H& h) {
         h.On<ItemChangeEventArgs>([&h](ItemChangeEventArgs& e) {
             // Only the loss of the item counts, not a gain, and each such event adds one.
             if (e.itemId == h.Variant() && !e.isAdd) h.Info().curNum += 1;
             h.Test();
         });
     },
     [](H& h) { h.Info().curNum = Root().useItemCount; }, nullptr},
};

// The kinds with state or rules of their own keep their row here; their classes below.
const TaskKind kAntSoul = {"TaskHandlerAntSoul", SeedGate::MainOnly, nullptr, nullptr,
    [](H&) { return RoomJump(RoomType::AntSoul, UIFormId::UIAntSoul); }};
// The two null functions are never called, because the class's own Init subscribes and seeds. The
// name, gate and jump still come from this row.
const TaskKind kOccupyFight = {"TaskHandlerOccupyFight", SeedGate::NotDaily, nullptr, nullptr, JumpWar};
// Unlike the other four rows beside it, this one fills listen and seed, since its class hands over
// to the common Init. A plant found in the world's list counts as unlocked, and both ways set the
// progress to 1.
const TaskKind kPlantUnlock = {"TaskHandlerPlantUnlock", SeedGate::MainOnly,
    [](H& h) {
        h.On<PlantUnlockEventArgs>([&h](PlantUnlockEventArgs& e) {
            if (e.id != h.Variant()) return;
            h.Info().curNum = 1;
            h.Test();
        });
    },
    [](H& h) { if (PlantOf(h.Variant())) h.Info().curNum = 1; }, JumpPlants};
const TaskKind kSpecialAntHatch = {"TaskHandlerSpecialAntHatch", SeedGate::MainOnly, nullptr, nullptr,
    [](H&) { return RoomJump(RoomType::SpecialHatch, UIFormId::UISpecialAntHatch); }};
const TaskKind kSpecialFeed = {"TaskHandlerSpecialFeed", SeedGate::NotDaily, nullptr, nullptr,
    [](H&) {
        // A locked feature is answered with unlock and no form is opened; no tip is requested
        // here.
        if (!SaveSystemMgr::Instance().IsUnlockState(SystemType::SpecialAnt)) return R::unlock;
        OpenForm(UIFormId::UISpecialAnt);
        return R::success;
    }};
// clang-format on

// Ant souls: claims or revivals, by the variant.
class TaskHandlerAntSoul : public TaskHandlerKind {
public:
    TaskHandlerAntSoul(std::shared_ptr<UserTaskInfo> info, TaskTargetData target)
        : TaskHandlerKind(kAntSoul, std::move(info), std::move(target)) {}
    // Which of the two sides the task counts. Init sets it from the variant before it subscribes,
    // since the listener compares each event with it: 1 means claims, any other value revivals.
    bool isCollect = false;

    void Init() override {
        m_TargetNum = m_TargetData.targetNum;
        isCollect = Variant() == 1;
        On<AntSoulEventArgs>([this](AntSoulEventArgs& e) {
            if (e.isCollect != isCollect) return;
            Info().curNum += 1;
            CheckComplete();
        });
        // Seeding replaces the progress in the record with the room's counter for the chosen side.
        // The check after it runs even when the gate is shut, so a record that has already reached
        // its target still completes.
        if (Seeds()) {
            const auto& room = World().roomAntSoulData;
            Info().curNum = isCollect ? room.collectCount : room.recoverCount;
        }
        CheckComplete();
    }
};

// The stage task: its target is a stage and a sub-level joined by '-'.
class TaskHandlerOccupyFight : public TaskHandlerKind {
public:
    TaskHandlerOccupyFight(std::shared_ptr<UserTaskInfo> info, TaskTargetData target)
        : TaskHandlerKind(kOccupyFight, std::move(info), std::move(target)) {}

    // The progress is a pair: curNum holds the stage and curNum01 the sub-level. Both are written
    // before the check, which reads them together.
    void Init() override {
        m_TargetNum = m_TargetData.targetNum;
        On<OccupyFightEventArgs>([this](OccupyFightEventArgs& e) {
            if (Info().taskState == TaskState::Complete || e.fightState != int(FightState::success)) return;
            // Level and sub-level are a position, so they replace the old pair and are not added
            // to it.
            Info().curNum = e.level;
            Info().curNum01 = e.smalllevel;
            CheckComplete();
        });
        if (Seeds()) {
            Info().curNum = Root().occupyData.maxLevel;
            Info().curNum01 = Root().occupyData.smallLevel;
        }
        CheckComplete();
    }

    // curNum is compared as the last stage passed, and curNum01 as the sub-level within the stage
    // after it. For the target "5-3" the task completes at curNum 5 or more, or at curNum 4 with
    // curNum01 3 or more. At curNum 4 and curNum01 2 it stays open.
    bool CheckComplete() override {
        // A complete or finished task answers true without calling Complete again, which would
        // tell the game a second time.
        if (Info().taskState == TaskState::Complete || Info().taskState == TaskState::Finish) return true;
        int stage = 0, sub = 0;
        // A target that does not read as a pair can never complete the task.
        if (!Pair(m_TargetNum, stage, sub)) return false;
        if (Info().curNum >= stage || (stage == Info().curNum + 1 && Info().curNum01 >= sub)) {
            Complete();
            return true;
        }
        return false;
    }

    // For "5-3" the bar is empty up to curNum 3, 2/3 full at curNum 4 with curNum01 2, and full
    // from curNum 5. The test for sub 0 also keeps the division from dividing by zero.
    float GetTaskBar() const override {
        int stage = 0, sub = 0;
        if (!Pair(m_TargetData.targetNum, stage, sub)) return 0.f;
        if (Info().curNum >= stage) return 1.f;
        if (Info().curNum < stage - 1 || sub == 0) return 0.f;
        return float(Info().curNum01) / float(sub);
    }
    std::string GetProgMsg() const override {
        return Progress(" \uFF08<color=#00ff00>{0}-{1}</color>\uFF09");
    }
    std::string GetProgMainTipMsg() const override { return Progress(" <color=#00ff00>{0}-{1}</color>"); }

private:
    // Splits at the first dash, so "5-3" gives stage 5 and sub 3. No dash, an empty half such as
    // "-3", or a half that is no number gives false, and callers then do not use the two results.
    static bool Pair(const std::string& target, int& stage, int& sub) {
        const size_t dash = target.find('-');
        if (dash == std::string::npos) return false;
        const std::string a = target.substr(0, dash), b = target.substr(dash + 1);
        return !a.empty() && !b.empty() && TryParseInt(a, stage) && TryParseInt(b, sub);
    }
    std::string Progress(const char* format) const {
        const std::string& target = m_TargetData.targetNum;
        int stage = 0, sub = 0;
        if (!Pair(target, stage, sub)) {
            // A target of the wrong shape is logged with the task id, and the form gets an empty
            // text.
            engine::Log::Error(Format("任务{0} 关卡占领任务目标参数错误", taskId));
            return {};
        }
        // The stage shown is always the target's, and the sub-level is the next one to play. For
        // "5-3", curNum 3 shows 5-1 because the stage before is not yet passed, and curNum 4 with
        // curNum01 2 shows 5-3.
        const int shown = Info().curNum < stage - 1 ? 1 : (Info().curNum01 == 0 ? 1 : Info().curNum01) + 1;
        return Format(format, target.substr(0, target.find('-')), shown);
    }
};

// A plant unlocked: only main tasks move; elsewhere the task starts nothing.
class TaskHandlerPlantUnlock : public TaskHandlerKind {
public:
    TaskHandlerPlantUnlock(std::shared_ptr<UserTaskInfo> info, TaskTargetData target)
        : TaskHandlerKind(kPlantUnlock, std::move(info), std::move(target)) {}
    void Init() override {
        // Any other task type gets no subscription, no seeding and no check from this start.
        if (Info().taskType == TaskType::MainTask) TaskHandlerKind::Init();
    }
};

// Heroes hatched: all, ten-draws, or heroes of one quality, by the variant.
class TaskHandlerSpecialAntHatch : public TaskHandlerKind {
public:
    TaskHandlerSpecialAntHatch(std::shared_ptr<UserTaskInfo> info, TaskTargetData target)
        : TaskHandlerKind(kSpecialAntHatch, std::move(info), std::move(target)) {}

    void Init() override {
        m_TargetNum = m_TargetData.targetNum;
        On<SpecialAntHatchEventArgs>([this](SpecialAntHatchEventArgs& e) { Count(e); });
        // The subscription covers heroes hatched from now on, the seed those the save has already
        // counted.
        if (Seeds()) Seed();
        CheckComplete();
    }

private:
    // Uses the same variants as Count: 1 is the sum over all qualities, 2 the ten-draws, and 3 to
    // 6 stand for qualities 1 to 4. Variant 4 therefore looks up quality 2. Change the mapping in
    // both methods together.
    void Seed() {
        const auto& hatch = Root().hatchInfo;
        const int v = Variant();
        if (v == 1) {
            int sum = 0;
            for (const auto& [quality, n] : hatch.hatchDic)
                sum += n;
            Info().curNum = sum;
        } else if (v == 2) {
            Info().curNum = hatch.tenDrawCount;
        } else if (v >= 3 && v <= 6) {
            // A quality that has no entry yet leaves the progress as it is; find is used so that
            // the lookup adds no entry to the save.
            if (auto it = hatch.hatchDic.find(static_cast<QualityType>(v - 2)); it != hatch.hatchDic.end())
                Info().curNum = it->second;
        }
    }
    // One event can count differently by variant. For a ten-draw of 10 heroes, 3 of them of
    // quality 2, variant 1 adds 10, variant 2 adds 1 and variant 4 adds 3.
    void Count(const SpecialAntHatchEventArgs& e) {
        const int v = Variant();
        if (v == 1) {
            Info().curNum += int(e.infoLst.size());
        } else if (v == 2) {
            if (!e.isTenDraw) return;
            Info().curNum += 1;
        } else if (v >= 3 && v <= 6) {
            const int n = int(std::count_if(e.infoLst.begin(), e.infoLst.end(), [v](const auto& hero) {
                return hero && int(hero->qualityType) == v - 2;
            }));
            // Without a hero of the wanted quality nothing has changed, so the check is skipped as
            // well.
            if (n == 0) return;
            Info().curNum += n;
        }
        CheckComplete();
    }
};

// Heroes fed: levels gained, or the highest level of a hero of one quality.
class TaskHandlerSpecialFeed : public TaskHandlerKind {
public:
    TaskHandlerSpecialFeed(std::shared_ptr<UserTaskInfo> info, TaskTargetData target)
        : TaskHandlerKind(kSpecialFeed, std::move(info), std::move(target)) {}
    // Stays None for variant 1, which counts all feeding, and for variants outside 2 to 5; seeding
    // by quality is skipped then.
    QualityType quality = QualityType::None;

    void Init() override {
        m_TargetNum = m_TargetData.targetNum;
        // Variants 2 to 5 become qualities 1 to 4, so variant 3 means quality 2. It must be set
        // before the listener and the seed, which both compare heroes with it.
        if (Variant() >= 2 && Variant() <= 5) quality = static_cast<QualityType>(Variant() - 1);
        On<SpecialAntFeedEventArgs>([this](SpecialAntFeedEventArgs& e) {
            // Variant 1 is a running sum of the event's count. The others keep a maximum, so
            // feeding a hero who is still below the best level changes nothing.
            if (Variant() == 1) {
                Info().curNum += e.count;
                CheckComplete();
            } else if (e.info && e.info->qualityType == quality && e.info->lv > Info().curNum) {
                Info().curNum = e.info->lv;
                CheckComplete();
            }
        });
        if (Seeds()) {
            if (Variant() == 1) {
                Info().curNum = Root().specialAntData.feedCount;
            } else if (quality != QualityType::None) {
                // The best level is searched among the heroes in the save; with none of this
                // quality the progress becomes 0.
                int best = 0;
                for (const auto& hero : Root().specialAntData.antInfoList)
                    if (hero && hero->qualityType == quality) best = std::max(best, hero->lv);
                Info().curNum = best;
            }
        }
        CheckComplete();
    }
};

// The row gives only the name here. T's constructor picks its own row, so the kind passed in must
// be the one that T itself uses, or the name would build a handler with another row's gate and
// jump.
template <class T> void RegisterClass(TaskHandlerRegistry& registry, const TaskKind& kind) {
    registry.Register(kind.name, [](std::shared_ptr<UserTaskInfo> info, TaskTargetData target) {
        return std::unique_ptr<TaskHandlerBase>(std::make_unique<T>(std::move(info), std::move(target)));
    });
}

} // namespace

// m_Kind is a reference, so the row must outlive the handler. The rows in this file are constants
// at namespace scope and meet that.
TaskHandlerKind::TaskHandlerKind(const TaskKind& kind, std::shared_ptr<UserTaskInfo> info,
                                 TaskTargetData target)
    : TaskHandlerBase(std::move(info), std::move(target)), m_Kind(kind) {}

// NotDaily depends on the isDaily flag and MainOnly on the task type in the record, so a daily
// task seeds only with Always, or with MainOnly if it is a main task. None falls to the default
// and keeps the recorded progress.
bool TaskHandlerKind::Seeds() const {
    switch (m_Kind.gate) {
    case SeedGate::Always:
        return true;
    case SeedGate::NotDaily:
        return !isDaily;
    case SeedGate::MainOnly:
        return Info().taskType == TaskType::MainTask;
    default:
        return false;
    }
}

// The target text comes first because a seed may run the check itself, as the login kind does. The
// last check catches a task whose target was already reached before it started, which no later
// event might report.
void TaskHandlerKind::Init() {
    m_TargetNum = m_TargetData.targetNum;
    if (m_Kind.listen) m_Kind.listen(*this);
    if (m_Kind.seed && Seeds()) m_Kind.seed(*this);
    CheckComplete();
}

TaskJumpResult TaskHandlerKind::JumpTo() {
    return m_Kind.jump ? m_Kind.jump(*this) : TaskJumpResult::CanNotJump;
}

// The registry is built on the first call and shared by all later ones.
TaskHandlerRegistry& TaskHandlerTypes::Get() {
    static TaskHandlerRegistry registry;
    return registry;
}

// Has to run before the first handler is created by name, since a name that is not registered
// yields no handler.
void TaskHandlerTypes::RegisterAll() {
    auto& registry = Get();
    // The lambda keeps a reference to the row. That holds after the loop because it refers to the
    // element of kKinds itself and not to a local copy.
    for (const TaskKind& kind : kKinds)
        registry.Register(kind.name, [&kind](std::shared_ptr<UserTaskInfo> info, TaskTargetData target) {
            return std::unique_ptr<TaskHandlerBase>(
                std::make_unique<TaskHandlerKind>(kind, std::move(info), std::move(target)));
        });
    // These five names do not occur in kKinds, so each name is registered once. A kind that moves
    // from the table to a class must leave the table.
    RegisterClass<TaskHandlerAntSoul>(registry, kAntSoul);
    RegisterClass<TaskHandlerOccupyFight>(registry, kOccupyFight);
    RegisterClass<TaskHandlerPlantUnlock>(registry, kPlantUnlock);
    RegisterClass<TaskHandlerSpecialAntHatch>(registry, kSpecialAntHatch);
    RegisterClass<TaskHandlerSpecialFeed>(registry, kSpecialFeed);
}

} // namespace Moru
