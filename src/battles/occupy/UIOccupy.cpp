/*
 * Runs the occupy map as three nested layers: the form holds map blocks of ten stages, and a block
 * holds one node per stage. Opening the form hands every block its index; an unlocked block loads
 * its stages, sorts them and passes them to its nodes, which load the level to display. The layers
 * share the occupy save, whose stageId decides what is passed, current or locked. A tap travels
 * back up: the node opens the line-up form, whose callback reaches UIOccupy::OnClick to spend
 * stamina and enter the battle. Nodes find the form again through OpenMapForm instead of keeping a
 * pointer.
 */
#include "battles/occupy/UIOccupy.h"

#include <algorithm>
#include <cmath>

#include "battles/fight/OccFightSystemNew.h"
#include "battles/occupy/OccupyCommon.h"
#include "battles/occupy/UIOccupyTips.h"
#include "battles/occupy/UIWar.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "heroes/lineup/UIArrangeOpenData.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/UIGreySystem.h"
#include "shell/scenes/FightScenes.h"

namespace Moru {

using namespace OccupyCommon;

namespace {
// Looks the form up on each call, so callers must handle null: there may be no UI service, the
// form may not be open, or the cast may fail.
UIOccupy* OpenMapForm() {
    auto* ui = framework::Svc<framework::UIService>();
    return ui ? dynamic_cast<UIOccupy*>(UIExtension::GetUIForm(*ui, UIFormId::UIOccupy)) : nullptr;
}
void Grey(engine::GameObject* o, bool grey) {
    if (o) UIGreySystem::Instance()->SetImageGrey(o, grey);
}
} // namespace

// ---------------------------------------------------------------- UIOccupyLevel

void UIOccupyLevel::OnCreate() {
    Bind();
}

void UIOccupyLevel::Bind() {
    // Bind is reached from OnCreate and from the public calls, whichever comes first. The flag
    // stops a second pass, which would add the click handlers twice.
    if (m_Bound) return;
    m_Bound = true;
    saveData = SaveOccupyMgr::Instance()->SaveData();
    engine::GameObject* root = gameObject();
    m_Fighting = Find<engine::GameObject>(root, "Fighting");
    m_Fight = Find<engine::GameObject>(root, "Image/Fight");
    m_LvTxt = Find<engine::Text>(root, "Lv/LvTxt");
    m_Icon = Find<engine::Button>(root, "Image/Icon");
    m_Treasure = Find<engine::Button>(root, "Treasure");
    if (m_Icon) m_Icon->OnClick().Add([this] { OnClick(); });
    if (m_Treasure) {
        m_Treasure->OnClick().Add([this] { OnReceiveTreasure(); });
        m_Treasure->gameObject()->SetActive(false);
    }
}

engine::Button* UIOccupyLevel::IconButton() {
    Bind();
    return m_Icon.Get();
}

engine::Button* UIOccupyLevel::TreasureButton() {
    Bind();
    return m_Treasure.Get();
}

// Nodes are refilled on later refreshes, so the scale, markers and flags are reset before the
// stage is compared with the save. isDefeat marks a stage before the saved one, isFighting the
// saved one itself; a later stage has neither and shows its level 1.
void UIOccupyLevel::SetInfo(const std::shared_ptr<StageData>& stage, bool isEnd) {
    Bind();
    isEndTS = isEnd;
    stageData = stage;
    nodeLst = stage ? LevelNodes(*stage) : std::vector<NodeData>{};
    lvNum = 1;
    engine::GameObject* iconParent = m_Icon ? m_Icon->transform()->parent()->gameObject() : nullptr;
    if (iconParent) iconParent->transform()->SetLocalScale(glm::vec3(0.72f));
    SetShown(m_Fighting.Get(), false);
    SetShown(m_Fight.Get(), false);
    isFighting = false;
    isDefeat = false;
    const int count = int(nodeLst.size());
    const int stageId = stage ? stage->stageId : 0;
    int shown = 1;
    if (stageId < saveData->stageId) {
        isDefeat = true;
        // A passed stage shows its last level: with five nodes, stage 3 reads 3-5.
        lvNum = shown = count;
    } else if (stageId == saveData->stageId) {
        isFighting = true;
        SetShown(m_Fighting.Get(), true);
        SetShown(m_Fight.Get(), true);
        if (iconParent) iconParent->transform()->SetLocalScale(glm::vec3(0.9f));
        // smallLevel counts from zero, so a saved value of 2 in stage 7 gives level 3 and the
        // label 7-3.
        lvNum = shown = saveData->smallLevel + 1;
    }
    // With no nodes the range is 0 to 0, which leads into the branch below; otherwise lvNum - 1
    // stays a valid index into nodeLst.
    lvNum = std::clamp(lvNum, 0, count);
    if (m_Icon) m_Icon->SetInteractable(!isDefeat);
    Grey(iconParent, isDefeat);
    if (m_LvTxt) Grey(m_LvTxt->transform()->parent()->gameObject(), isDefeat);
    if (lvNum == 0) {
        // A stage without level nodes: the stage alone, nothing to fight or tap.
        engine::Log::Warn(Format("UIOccupyLevel: stage {0} has no level", stageId));
        SetText(m_LvTxt.Get(), std::to_string(stageId));
        levelData = nullptr;
        isLoading = false;
        // Clearing the request makes the reply of an earlier load, still under way, count as
        // stale.
        m_Requested = 0;
        if (m_Icon) m_Icon->SetInteractable(false);
        gameObject()->SetActive(true);
        SetTreasure();
        Slide();
        return;
    }
    SetText(m_LvTxt.Get(), Format("{0}-{1}", stageId, shown));
    const int nodeId = nodeLst[size_t(lvNum - 1)].nodeId;
    // The level is already held from an earlier SetInfo, so its icon stands and no load is needed.
    // Despite its name, isLoading is true once the level data is there, and OnClick relies on
    // that.
    if (levelData && levelData->nodeId == nodeId) {
        isLoading = true;
        Slide();
        SetTreasure();
        return;
    }
    isLoading = false;
    // Recorded before the load starts, so that the reply matches even if it arrives within the
    // LoadLevel call.
    m_Requested = nodeId;
    engine::Ref<UIOccupyLevel> self(this);
    LevelDataLoader::LoadLevel(nodeId, [self, nodeId, stageId](std::shared_ptr<LevelData> level) {
        UIOccupyLevel* node = self.Get();
        // A later SetInfo asked for another level: this one is stale.
        if (!node || node->m_Requested != nodeId) return;
        if (!level) engine::Log::Warn(Format("文件不存在 nodeId;{0}, stageId：{1}", nodeId, stageId));
        node->levelData = level;
        if (level) {
            node->SetIcon(*level);
            node->isLoading = true;
        } else if (node->m_Icon) {
            // Shown without an icon, and nothing to tap.
            if (auto* image = node->m_Icon->gameObject()->Get<engine::Image>()) image->SetSpriteName("");
            node->m_Icon->SetInteractable(false);
        }
        // The map's Bind hid this node; it appears here whether or not the level was found.
        node->gameObject()->SetActive(true);
        node->Slide();
    });
    SetTreasure();
}

void UIOccupyLevel::SetIcon(const LevelData& level) {
    SetBossIcon(level, m_Icon ? m_Icon->gameObject()->Get<engine::Image>() : nullptr);
}

void UIOccupyLevel::Slide() {
    // Just the node of the current stage scrolls the map, so the nodes filled beside it don't
    // compete for the strip.
    if (!isFighting) return;
    auto task = SlideAsync();
    // The coroutine uses this after its wait, so its life is tied to the node.
    task.BindTo(this);
    platform::Tasks::Run(task, "UIOccupyLevel.Slide");
}

platform::Task<void> UIOccupyLevel::SlideAsync() {
    // A node can be filled while the form is still opening and cannot be looked up yet, hence the
    // wait; the form is then fetched anew.
    co_await platform::Tasks::Until([] { return OpenMapForm() != nullptr; });
    if (UIOccupy* form = OpenMapForm()) form->RollToLevel(this);
}

void UIOccupyLevel::OnClick() {
    if (!isLoading || isDefeat || !levelData || !stageData) return;
    if (!OpenMapForm()) return;
    const std::string lvStr = Loc("90004", stageData->stageId, lvNum);
    // The callback runs after the line-up form was used, by which time the map form may have
    // closed, so it is looked up again and a missing one is ignored.
    auto request = CreateArrangeData(*levelData, lvStr, stageData->sceneType, [](SceneType kind) {
        if (UIOccupy* form = OpenMapForm()) form->OnClick(kind);
    });
    OpenForm(UIFormId::UISpecialAntArrange, request);
}

void UIOccupyLevel::SetTreasure() {
    Bind();
    if (!stageData || !stageData->isTreasure || !m_Treasure) return;
    engine::Button* box = m_Treasure.Get();
    box->gameObject()->SetActive(true);
    // First sight of a treasure stage records it as unclaimed. This must come before the at()
    // below, which would throw on an absent key.
    if (!saveData->treasureDic.contains(stageData->stageId)) {
        box->SetInteractable(true);
        Grey(box->gameObject(), false);
        saveData->treasureDic.insert_or_assign(stageData->stageId, false);
    }
    // Stopping first puts the chest at rest, so a repeated refresh does not start a second wobble
    // on top of a running one. A wobble then starts again only for a passed stage whose chest is
    // unclaimed.
    StopWobble(box->transform());
    if (stageData->stageId < saveData->stageId) {
        if (!saveData->treasureDic.at(stageData->stageId)) {
            Wobble(box->transform(), 10.f, 1.f);
        } else {
            box->SetInteractable(false);
            Grey(box->gameObject(), true);
        }
    }
}

void UIOccupyLevel::OnReceiveTreasure() {
    // The chest button goes along so that the claim handler can stop its wobble and grey it.
    if (UIOccupy* form = OpenMapForm()) form->OpenStageTreasureTips(stageData, isEndTS, m_Treasure.Get());
}

// ---------------------------------------------------------------- UIOccupyMap

void UIOccupyMap::OnCreate() {
    Bind();
}

void UIOccupyMap::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    saveData = SaveOccupyMgr::Instance()->SaveData();
    engine::GameObject* root = gameObject();
    m_Lock = Find<engine::GameObject>(root, "Lock");
    m_Unlock = Find<engine::GameObject>(root, "Unlock");
    m_Center = Find<engine::Image>(root, "Lock/Image/Center_Img");
    m_Right = Find<engine::Image>(root, "Lock/Image/Right_Img");
    m_Left = Find<engine::Image>(root, "Lock/Image/Left_Img");
    if (engine::GameObject* unlock = m_Unlock.Get())
        for (size_t i = 0; i < unlock->transform()->ChildCount(); ++i) {
            engine::GameObject* child = unlock->transform()->Child(i)->gameObject();
            auto* node = child->Get<UIOccupyLevel>() ? child->Get<UIOccupyLevel>()
                                                     : child->AddComponent<UIOccupyLevel>();
            levelLst.emplace_back(node);
            // Nodes appear as their level assets arrive.
            child->SetActive(false);
        }
}

// Block index covers stages 10 * index + 1 to 10 * index + 10. With the save at stage 25, block 1
// (11 to 20) is passed, block 2 (21 to 30) is the one under attack, and block 3 stays locked
// because 30 >= 25.
void UIOccupyMap::SetMapIndex(int index) {
    Bind();
    mapIndex = index;
    const int first = 10 * index;
    if (first >= saveData->stageId) {
        SetShown(m_Unlock.Get(), false);
        SetShown(m_Lock.Get(), true);
        return;
    }
    SetShown(m_Unlock.Get(), true);
    SetShown(m_Lock.Get(), false);
    isAttack = first + 10 >= saveData->stageId;
    // Stages already loaded are kept, and the nodes are just filled again from the current save.
    // If every stage was missing, the list is still empty and the next call asks again.
    if (!stageLst.empty()) {
        RefreshLst();
        return;
    }
    if (m_Loading) return;
    m_Loading = true;
    // The counters are shared with the callbacks, which can outlive this call. RefreshLst runs
    // when the replies have caught up with the requests.
    auto requests = std::make_shared<int>(0);
    auto arrived = std::make_shared<int>(0);
    engine::Ref<UIOccupyMap> self(this);
    for (int s = first + 1; s <= first + 10; ++s) {
        ++*requests;
        LevelDataLoader::LoadStage(s, [self, s, requests, arrived](std::shared_ptr<StageData> stage) {
            UIOccupyMap* map = self.Get();
            if (!map) return;
            // A missing stage counts as arrived, so the block shows the stages there are.
            if (stage)
                map->stageLst.push_back(std::move(stage));
            else
                engine::Log::Warn("阶段文件不存在，id ：" + std::to_string(s));
            if (++*arrived == *requests) {
                map->m_Loading = false;
                map->RefreshLst();
            }
        });
    }
}

// Replies may arrive in any order, while nodes are matched to stages by position. The sort selects
// the smallest remaining id for each place: 13, 11, 12 becomes 11, 13, 12 and then 11, 12, 13.
// Entries must not be null, which the load callback ensures.
void UIOccupyMap::SortStage(std::vector<std::shared_ptr<StageData>>& stages) {
    for (size_t i = 0; i < stages.size(); ++i) {
        size_t min = i;
        for (size_t j = i + 1; j < stages.size(); ++j)
            if (stages[j]->stageId < stages[min]->stageId) min = j;
        std::swap(stages[i], stages[min]);
    }
}

void UIOccupyMap::RefreshLst() {
    SortStage(stageLst);
    // Index of the block's last treasure stage, whose chest holds more. With no treasure stage it
    // stays 0, which has no visible effect since SetTreasure skips stages without one.
    int lastBox = 0;
    for (size_t j = 0; j < stageLst.size(); ++j)
        if (stageLst[j]->isTreasure) lastBox = int(j);
    // The block with the current stage is filled at once; passed blocks are spread over frames,
    // one node each.
    if (isAttack) {
        for (size_t j = 0; j < stageLst.size() && j < levelLst.size(); ++j)
            if (UIOccupyLevel* node = levelLst[j].Get()) node->SetInfo(stageLst[j], int(j) == lastBox);
        return;
    }
    auto task = FillOnePerFrame(lastBox);
    task.BindTo(this);
    platform::Tasks::Run(task, "UIOccupyMap.RefreshLst");
}

platform::Task<void> UIOccupyMap::FillOnePerFrame(int lastBox) {
    // A copy, because stageLst can be sorted again or extended while the coroutine waits between
    // frames.
    const auto stages = stageLst;
    for (size_t j = 0; j < stages.size() && j < levelLst.size(); ++j) {
        co_await platform::Tasks::EndOfFrame();
        if (UIOccupyLevel* node = levelLst[j].Get()) node->SetInfo(stages[j], int(j) == lastBox);
    }
}

void UIOccupyMap::Unlock() {
    Bind();
    // Both wings are sent to positions measured from the block's own x, not from where they stand:
    // at x = 100 the right one goes to 700 and the left one to -500, while all three images fade
    // out.
    const float x = transform()->position().x;
    for (engine::Image* image : {m_Center.Get(), m_Right.Get(), m_Left.Get()})
        if (image) platform::Tweens::ImageAlpha(image, 0.f, 2.f);
    if (m_Right) platform::Tweens::MoveX(m_Right->transform(), x + 600.f, 2.f);
    if (m_Left) platform::Tweens::MoveX(m_Left->transform(), x - 600.f, 2.f);
}

// ---------------------------------------------------------------- UIOccupy

void UIOccupy::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    auto& mgr = *SaveOccupyMgr::Instance();
    saveData = mgr.SaveData();
    maxStamina = mgr.maxStamina;
    waitTime = mgr.waitTime;
    m_Stamina = Widget(kStamina);
    m_Time = Widget(kTime);
    m_BoxTips = Widget<engine::GameObject>(kBoxTips);
    if (auto* close = Widget(kBoxClose)) close->OnClick().Add([this] { SetShown(m_BoxTips.Get(), false); });
    if (auto* close = Widget(kClose)) close->OnClick().Add([] { CloseForm(UIFormId::UIOccupy); });
    if (engine::GameObject* chest = Widget(kTreasure))
        treasure = chest->Get<UILevelTreasure>() ? chest->Get<UILevelTreasure>()
                                                 : chest->AddComponent<UILevelTreasure>();
    if (auto* t = Widget(kChestTime)) t->gameObject()->SetActive(false);
    if (engine::GameObject* panel = Widget(UIOccupyTips::kPanel)) {
        tips = panel->Get<UIOccupyTips>() ? panel->Get<UIOccupyTips>() : panel->AddComponent<UIOccupyTips>();
        panel->SetActive(false);
    }
    SetShown(m_BoxTips.Get(), false);
    if (engine::GameObject* strip = Widget<engine::GameObject>(kStrip))
        for (size_t i = 0; i < strip->transform()->ChildCount(); ++i) {
            engine::GameObject* child = strip->transform()->Child(i)->gameObject();
            // Blocks are kept in child order, which RefreshMap then reads backwards.
            mapLst.emplace_back(child->Get<UIOccupyMap>() ? child->Get<UIOccupyMap>()
                                                          : child->AddComponent<UIOccupyMap>());
        }
}

void UIOccupy::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isAlreadyLoad = false;
    // A battle start leaves this set to block further taps; without the reset, a reopened form
    // would refuse to start another battle.
    isPuase = false;
    RefreshTime();
    RefreshMap();
    if (tips) tips->gameObject()->SetActive(false);
    if (treasure) treasure->ShowState();
}

void UIOccupy::OnClose(bool isShutdown, const framework::UserData& userData) {
    isPuase = false;
    UGuiForm::OnClose(isShutdown, userData);
}

void UIOccupy::ShowStamina() {
    SetText(m_Stamina.Get(), Format("{0}/{1}", saveData->stamina, maxStamina));
}

void UIOccupy::RefreshTime() {
    // Must run before isCD and stamina are read, so that the timer and the text show its result.
    SaveOccupyMgr::Instance()->RefreshStrength();
    if (m_Time) SetShown(m_Time->gameObject(), saveData->isCD);
    ShowStamina();
}

void UIOccupy::RefreshMap() {
    const int n = int(mapLst.size());
    for (int b = 0; b < n; ++b)
        if (UIOccupyMap* map = mapLst[size_t(n - 1 - b)].Get()) map->SetMapIndex(b);
}

void UIOccupy::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!saveData->isCD) return;
    remainTime = float(saveData->finishTime - GameDataUtils::GetCurDayTotalSecondsDouble());
    std::string text;
    // Adding 0.9 before the cut to whole seconds rounds most fractions up: 12.3 left reads as 13,
    // and the last half second still reads as 1 instead of 0.
    GameDataUtils::GetDownTimeStr(int64_t(remainTime + 0.9f), text);
    SetText(m_Time.Get(), text);
    if (remainTime > 0.f) return;
    // The next point is timed from the previous due time, not from now, so overdue time is not
    // lost. One point is given per update: due at 1000 with a wait of 300 and the clock at 1650,
    // three updates move the due time to 1300, 1600 and 1900, unless the maximum ends the
    // countdown first.
    saveData->finishTime += waitTime;
    saveData->stamina += 1;
    if (saveData->stamina >= maxStamina) {
        saveData->isCD = false;
        if (m_Time) SetShown(m_Time->gameObject(), false);
    }
    ShowStamina();
}

// The order of checks matters: stamina is spent last, so a missing hero, a battle already running
// or a start under way costs nothing. isPuase is set before the flash begins and so keeps a second
// tap from paying again while it plays.
void UIOccupy::OnClick(SceneType kind) {
    sceneType = kind;
    if (!CheckHeroes()) return;
    if (IOccupyMode::Running() || isPuase) return;
    if (!SpendStamina()) return;
    isPuase = true;
    // Spending a point may have changed isCD, so the timer's visibility is set again.
    if (m_Time) SetShown(m_Time->gameObject(), saveData->isCD);
    ShowStamina();
    engine::Ref<UIOccupy> self(this);
    // The battle is entered when the flash ends. The form is held by a Ref because it may be gone
    // by then, in which case no battle starts.
    FlashRed(m_Stamina.Get(), [self, kind] {
        UIOccupy* form = self.Get();
        if (!form) return;
        form->Close();
        FightScenes::Enter(framework::EventMode::Now, form, kind);
    });
}

void UIOccupy::OpenTips(const std::shared_ptr<StageData>& stage, const LevelData& level, int levelNum) {
    if (!tips || !stage) return;
    // The panel is switched on before it is filled.
    tips->gameObject()->SetActive(true);
    tips->OpenTips(this, stage, level, levelNum);
    sceneType = stage->sceneType;
}

void UIOccupy::OnReceiveTs() {
    if (treasure) treasure->OnReceiveTs();
}

void UIOccupy::OpenStageTreasureTips(const std::shared_ptr<StageData>& stage, bool isEnd,
                                     engine::Button* box) {
    engine::GameObject* panel = m_BoxTips.Get();
    // A panel already showing keeps its stage; a tap on another chest is ignored until it is
    // closed.
    if (!panel || !stage || panel->IsActiveSelf()) return;
    panel->SetActive(true);
    SetText(Widget(kBoxMsg), Loc("90005", stage->stageId, 5));
    const int eggs = isEnd ? 5 : 4;
    const int honey =
        EquationUtility::GetOccupyBoxHoney(float((stage->stageId - 1) / 10 + 1), stage->stageId, isEnd);
    SetText(Widget(kBoxEggs), "x" + std::to_string(eggs));
    SetText(Widget(kBoxHoney), "x" + std::to_string(honey));
    auto* claim = Widget(kBoxButton);
    if (!claim) return;
    // An unpassed stage still shows its contents, but the claim button is greyed and cannot be
    // pressed.
    const bool passed = stage->stageId < saveData->stageId;
    claim->SetInteractable(passed);
    Grey(claim->gameObject(), !passed);
    // One claim button serves every chest, and its handler captures the stage and the amounts.
    // Without the clear, handlers from earlier openings would run too and pay out their stages
    // again.
    claim->OnClick().Clear();
    engine::Ref<engine::Button> boxRef(box);
    const int stageId = stage->stageId;
    claim->OnClick().Add([this, boxRef, stageId, eggs, honey] {
        auto& bag = SaveBagMgr::Instance();
        bag.AddItem(401, honey, true);
        bag.AddItem(Constant::ItemId::eggNormalSpecial, eggs, true);
        SetShown(m_BoxTips.Get(), false);
        if (engine::Button* b = boxRef.Get()) {
            StopWobble(b->transform());
            b->SetInteractable(false);
            Grey(b->gameObject(), true);
        }
        // The saved flag makes later SetTreasure calls show this chest grey instead of wobbling.
        // The reward data below repeats as text the amounts already added to the bag.
        saveData->treasureDic.insert_or_assign(stageId, true);
        auto reward = std::make_shared<UIRewardData>();
        reward->itemDic.insert_or_assign(401, std::to_string(honey));
        reward->itemDic.insert_or_assign(Constant::ItemId::eggNormalSpecial, std::to_string(eggs));
        OpenForm(UIFormId::UIReward, reward);
        CheckWar();
        Port<IGameRecord>::Get().NormalRecord(Format("Occupy_Bigreward_{0}_{1}", stageId, 5));
    });
}

// Moves the strip so that the level lands on the form's origin. A level at (120, 800) in form
// space with the strip at (0, -300) sends the strip to (-120, -1100). This takes for granted that
// the strip's parent and the form have the same scale and orientation.
void UIOccupy::RollToLevel(UIOccupyLevel* level) {
    engine::GameObject* strip = Widget<engine::GameObject>(kStrip);
    if (!level || !strip) return;
    glm::vec3 at = level->transform()->position();
    // Taking the form's depth keeps the difference in z out of the offset, so the strip slides
    // without moving in depth.
    at.z = transform()->position().z;
    const glm::vec3 offset = transform()->WorldToLocal(at);
    const glm::vec3 to = strip->transform()->localPosition() - offset;
    engine::Ref<UIOccupy> self(this);
    platform::Tweens::LocalMove(strip->transform(), to, 0.5f).OnComplete([self] {
        if (UIOccupy* form = self.Get()) form->isAlreadyLoad = true;
    });
}

// Requests stages 1 to 40 and their level nodes and drops the results; without ANT_DEVELOPER_TOOLS
// the body is empty.
void UIOccupy::Test() {
#if ANT_DEVELOPER_TOOLS
    for (int s = 1; s <= 40; ++s)
        LevelDataLoader::LoadStage(s, [](std::shared_ptr<StageData> stage) {
            if (!stage) return;
            for (const NodeData& node : stage->nodeDataLst)
                if (node.levelNodeType == LevelNodeType::level)
                    LevelDataLoader::LoadLevel(node.nodeId, [](auto) {});
        });
#endif
}

} // namespace Moru
