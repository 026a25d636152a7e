/*
 * Collects the helpers that the occupy forms share: reading number texts and table rows, small
 * text and transform effects, building the data for the line-up form, checks before a battle, and
 * the ways out of one. Most are free functions that keep no state and reach the save, tables and
 * UI through their services. Forms are opened and closed through GameUIMgr if it exists, otherwise
 * through the UI service. Helpers that check something tell the player why with a tip and return
 * false, so callers need only stop.
 */
#include "battles/occupy/OccupyCommon.h"

#include "framework/Framework.h"
#include "framework/UIService.h"
#include "shell/forms/FormTips.h"
#include "core/Format.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "shell/scenes/FightScenes.h"
#include "formulas/EquationUtility.h"
#include "heroes/lineup/UIArrangeOpenData.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/ShellRows.h"

namespace Moru::OccupyCommon {

// Number texts come from data, so an empty or unreadable one gives a default IdleNum instead of an
// exception in the middle of building a form.
IdleNum Big(const std::string& text) {
    try {
        return text.empty() ? IdleNum() : IdleNum(text);
    } catch (...) {
        return IdleNum();
    }
}

// Searches by scene kind, not by row id, so it walks the table and returns the first match. Null
// means no table or no such row.
const Rows::DRScene* SceneRowOf(SceneType kind) {
    auto* tables = framework::Svc<framework::DataTableService>();
    const auto* table = tables ? tables->GetDataTable<Rows::DRScene>() : nullptr;
    if (!table) return nullptr;
    for (const Rows::DRScene* row : table->AllRows())
        if (row->SceneEType() == kind) return row;
    return nullptr;
}

IdleNum PowerOf(const InsectData& entry) {
    return EquationUtility::GetCE(Big(entry.atk), Big(entry.def), Big(entry.hp));
}

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// One swing lasts the given duration and repeats until StopWobble. Stopping first keeps a second
// call from stacking tweens and starts the swing from an upright transform.
void Wobble(engine::Transform* t, float degrees, float duration) {
    if (!t) return;
    StopWobble(t);
    platform::Tweens::PunchRotation(t, glm::vec3(0.f, 0.f, degrees), duration, 5, 1.f).Loops(-1);
}

void StopWobble(engine::Transform* t) {
    if (!t) return;
    platform::Tweens::KillTarget(t);
    // A killed tween leaves the transform at whatever angle it had reached, so the rotation is put
    // back to zero.
    t->SetLocalEuler(glm::vec3(0.f));
}

// Red for 0.2 seconds, then back for 0.2; the text ends up white whatever colour it had. Without a
// text, done runs at once, so a caller waiting for it still goes on.
void FlashRed(engine::Text* t, std::function<void()> done) {
    if (!t) {
        if (done) done();
        return;
    }
    auto seq = platform::Tweens::Sequence();
    seq.Append(platform::Tweens::TextColor(t, glm::vec4(1.f, 0.f, 0.f, 1.f), 0.2f));
    seq.Append(platform::Tweens::TextColor(t, glm::vec4(1.f), 0.2f));
    if (done) seq.OnComplete(std::move(done));
}

// Picks the icon from the first entry of the first list that has any: bosses, then special ants,
// then soldiers. A missing table row is logged and does not fall through to the next list. In that
// case, and for a level with no enemies, the image keeps its sprite.
void SetBossIcon(const LevelData& levelData, engine::Image* image) {
    std::string icon;
    if (!levelData.bossInsectDataLst.empty()) {
        const auto* row = RowOf<Rows::DRInsectNest>(levelData.bossInsectDataLst.front().Id);
        if (!row) {
            engine::Log::Warn("怪物不存在,levelData.levelName:" + levelData.levelName);
            return;
        }
        icon = row->IconName01();
    } else if (!levelData.specialAntDataLst.empty()) {
        const int id = levelData.specialAntDataLst.front().Id;
        const auto* row = RowOf<Rows::DRSpecialAnt>(id);
        if (!row) {
            engine::Log::Warn(Format("特异蚂蚁不存在,levelName:{0} ,id:{1}", levelData.levelName, id));
            return;
        }
        icon = row->IconName04();
    } else if (!levelData.soldierDataLst.empty()) {
        icon = levelData.soldierDataLst.front().antType == AntType::Remote
                   ? "Occupy/Insect/icon_yuanchengbingyi_2"
                   : "Occupy/Insect/icon_jinchengbingyi_2";
    } else {
        return;
    }
    if (image) image->SetSpriteName(icon);
}

// Builds what the line-up form needs to show the enemy and to start the battle. A boss or hero
// whose table row is missing still gets a record, with entity id 0, so its power is not lost from
// the total.
std::shared_ptr<UIArrangeOpenData> CreateArrangeData(const LevelData& level, const std::string& lvStr,
                                                     SceneType sceneType,
                                                     std::function<void(SceneType)> enter) {
    auto data = std::make_shared<UIArrangeOpenData>();
    data->lvStr = lvStr;
    IdleNum total;
    for (const SpecialAntData& hero : level.specialAntDataLst) {
        const auto* row = RowOf<Rows::DRSpecialAnt>(hero.Id);
        auto record = std::make_shared<InsectBaseData>(0, row ? row->HighEntityId() : 0, FightType::None);
        record->m_CE = PowerOf(hero);
        total = total + record->m_CE;
        data->enemyDataLst.push_back(record);
    }
    for (const BossInsectData& boss : level.bossInsectDataLst) {
        const auto* row = RowOf<Rows::DRInsectNest>(boss.Id);
        auto record = std::make_shared<InsectBaseData>(0, row ? row->EntityID() : 0, FightType::None);
        record->m_CE = PowerOf(boss);
        total = total + record->m_CE;
        data->enemyDataLst.push_back(record);
    }
    // One record per kind, standing once for every soldier of that kind.
    auto ranged = std::make_shared<InsectBaseData>(0, 1021, FightType::None);
    auto melee = std::make_shared<InsectBaseData>(0, 1020, FightType::None);
    for (const SoldierData& soldier : level.soldierDataLst) {
        std::shared_ptr<InsectBaseData> record;
        if (soldier.antType == AntType::Remote)
            record = ranged;
        else if (soldier.antType == AntType::Short)
            record = melee;
        else
            continue;
        data->enemyDataLst.push_back(record);
        // The list holds the same shared record for each soldier of a kind, so all its entries see
        // the sum. Three ranged soldiers of power 10 give three entries, and the record they share
        // gains 30.
        record->m_CE = record->m_CE + PowerOf(soldier);
    }
    data->enemyCE = total;
    data->sceneType = SceneType::None;
    // The form's own sceneType stays None; the real scene travels in this callback and is used
    // only when the form reports 1.
    data->callBack = [sceneType, enter = std::move(enter)](int result) {
        if (result == 1 && enter) enter(sceneType);
    };
    return data;
}

// Two different refusals: no heroes at all, or heroes but none marked for the fight. One marked
// hero is enough, and null entries are skipped.
bool CheckHeroes() {
    const auto& heroes = SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList;
    if (heroes.empty()) {
        FormTips::AtTouch("25128", 0.22f, 2.5f);
        return false;
    }
    for (const auto& h : heroes)
        if (h && h->isFightLst) return true;
    FormTips::AtTouch("25129", 0.22f, 2.5f);
    return false;
}

// UseStrength is both the attempt and the test, so call this last, once nothing else can stop the
// battle.
bool SpendStamina() {
    if (SaveOccupyMgr::Instance()->UseStrength()) return true;
    FormTips::AtTouch("25155", 0.22f, 2.5f);
    return false;
}

void CheckWar() {
    Port<IRedPoints>::Get().CheckWar();
}

void ClaimTerritoryTreasure(const void* sender) {
    auto& mgr = *SaveOccupyMgr::Instance();
    // The reward is read once, before the claim count goes up, and the same object feeds the
    // reward form and the bag, so the player gets what is shown.
    auto reward = std::make_shared<UIRewardData>(mgr.GetTreasureReward());
    OpenForm(UIFormId::UIReward, reward);
    Port<IGameRecord>::Get().NormalRecord("Occupy_Territory_claim");
    auto& bag = SaveBagMgr::Instance();
    for (const auto& [itemId, count] : reward->itemDic)
        bag.AddItem(itemId, count, true);
    // Raised before the event and the red-point check, so that both find the claim already
    // counted.
    mgr.SaveData()->offlineCount += 1;
    FireEvent<OccupyOfflineEventArgs>(sender);
    CheckWar();
}

void OpenForm(UIFormId id, framework::UserData data) {
    std::optional<int> serial;
    // Only one branch runs, so data is moved at most once. An empty serial covers both a refused
    // opening and having neither a manager nor a service, and is only logged.
    if (GameUIMgr* mgr = GameUIMgr::Instance())
        serial = mgr->OpenUI(id, std::move(data));
    else if (auto* ui = framework::Svc<framework::UIService>())
        serial = UIExtension::OpenUIForm(*ui, id, std::move(data));
    if (!serial) engine::Log::Warn(Format("occupy forms: form {0} did not open", int(id)));
}

// A form that is not open is ignored. The form is looked up in the UI service even when the
// manager does the closing, so without the service nothing happens.
void CloseForm(UIFormId id) {
    auto* ui = framework::Svc<framework::UIService>();
    framework::UIFormLogic* form = ui ? UIExtension::GetUIForm(*ui, id) : nullptr;
    if (!form) return;
    if (GameUIMgr* mgr = GameUIMgr::Instance())
        mgr->CloseUI(form);
    else
        UIExtension::CloseUIForm(*ui, form);
}

void LeaveBattleHome(const void* sender) {
    FightScenes::Leave(framework::EventMode::Queued, sender, CampType::Enemy);
    GameUIMgr* mgr = GameUIMgr::Instance();
    if (mgr && mgr->firstFightFail) {
        // Cleared before the form opens, so one failed first fight brings the gift up once.
        mgr->firstFightFail = false;
        OpenForm(UIFormId::UIBuyNetGift, 3);
    }
}

void LeaveBattleThenOpen(const void* sender, UIFormId formId) {
    FightScenes::Leave(framework::EventMode::Queued, sender, CampType::Enemy);
    // Listens once: the form opens when the battle scene is gone.
    auto hook = std::make_shared<int>(0);
    *hook = engine::Scenes::OnUnloaded().Add([hook, formId](engine::Scene*) {
        // The handler needs its own handle to remove itself, but Add returns that only after the
        // lambda has been built; the shared int carries it in.
        engine::Scenes::OnUnloaded().Remove(*hook);
        GameUIMgr* mgr = GameUIMgr::Instance();
        bool allowed = true;
        // These two forms depend on a system or room being open to the player, and without the
        // manager they are refused. Any other form opens unchecked.
        if (formId == UIFormId::UISpecialAnt)
            allowed = mgr && mgr->JudgeJump(SystemType::SpecialAnt, true);
        else if (formId == UIFormId::UISpecialAntHatch)
            allowed = mgr && mgr->JudgeJumpOfRoom(RoomType::SpecialHatch);
        if (allowed) OpenForm(formId);
    });
}

bool IsOpen(UIFormId id) {
    auto* ui = framework::Svc<framework::UIService>();
    return ui && UIExtension::GetUIForm(*ui, id) != nullptr;
}

// Wraps the loader's callback as a task. The pointer is passed on as it arrives, so a caller
// should be ready for null. The inner lambda is mutable because setting the result changes its
// captured copy of the source.
platform::Task<std::shared_ptr<StageData>> LoadStage(int stageId) {
    return platform::Tasks::FromCallback<std::shared_ptr<StageData>>([stageId](auto& source) {
        LevelDataLoader::LoadStage(
            stageId, [source](std::shared_ptr<StageData> s) mutable { source.TrySetResult(std::move(s)); });
    });
}

platform::Task<std::shared_ptr<LevelData>> LoadLevel(int nodeId) {
    return platform::Tasks::FromCallback<std::shared_ptr<LevelData>>([nodeId](auto& source) {
        LevelDataLoader::LoadLevel(
            nodeId, [source](std::shared_ptr<LevelData> l) mutable { source.TrySetResult(std::move(l)); });
    });
}

// Keeps the stage's order and stops at five level nodes, so a stage with seven gives its first
// five and one with three gives three. The nodes are copies and outlive the stage.
std::vector<NodeData> LevelNodes(const StageData& stage) {
    std::vector<NodeData> out;
    for (const NodeData& node : stage.nodeDataLst) {
        if (node.levelNodeType != LevelNodeType::level) continue;
        out.push_back(node);
        if (out.size() == 5) break;
    }
    return out;
}

} // namespace Moru::OccupyCommon
