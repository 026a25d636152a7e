/*
 * Runs two forms about insect nests: a tip that shows one nest's strength and leads on to the
 * attack, and the hunt camp that lists nests around the highest one reached. The tip takes its
 * figures from the data passed at opening and holds a model preview that CloseUI gives back; an
 * attack closes the tip and opens the hero arrangement for the nest's position. The camp rebuilds
 * its entries from SaveMonsterMgr and then compares the player's soldiers with one of those
 * entries to choose a warning. Its delayed scrolling uses timers that have to be closed with the
 * form.
 */
#include "battles/homemap/UINestForms.h"

#include <any>
#include <algorithm>

#include "battles/HuntingFightSystem.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "events/FightEvents.h"
#include "formulas/EquationUtility.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWorldData.h"
#include "shell/GameMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {
// any_cast matches the exact type, so the opener must pass a shared_ptr to UIMonsterTipData; other
// user data comes back as null, which OnOpen reports as an error.
std::shared_ptr<UIMonsterTipData> TipOf(const framework::UserData& userData) {
    if (const auto* tip = std::any_cast<std::shared_ptr<UIMonsterTipData>>(&userData)) return *tip;
    return {};
}
void SetNestLabel(engine::TextBase* text, const std::string& value) {
    if (text) text->SetText(value);
}
void OnTap(engine::Button* button, std::function<void()> fn) {
    if (button) button->OnClick().Add(std::move(fn));
}
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// Power of soldiers as they stand: attack, defence and the health they have left.
IdleNum PowerOf(const platform::TransformListPtr& list, int& count) {
    // count is added to and not reset, so one counter can run over several lists, as RefrestTips
    // does. Entries whose object or insect data is gone are left out of both the sum and the
    // count.
    IdleNum sum;
    if (!list) return sum;
    for (const auto& ref : *list) {
        engine::Transform* t = ref.Get();
        auto* ant = t && t->gameObject() ? t->gameObject()->Get<InsectBaseEntity>() : nullptr;
        if (!ant || !ant->insectBaseData()) continue;
        const auto& data = *ant->insectBaseData();
        sum = sum + EquationUtility::GetCE(data.ATK(), data.DEF(), data.HP());
        ++count;
    }
    return sum;
}
} // namespace

// ---- the nest tip ----

void UIMonsterTip::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    OnTap(Widget(kAttackBtn), [this] { OnAttack(); });
    OnTap(Widget(kCloseButton), [this] { CloseUI(); });
    OnTap(Widget(kCloseButton2), [this] { CloseUI(); });
}

void UIMonsterTip::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    GameMgr* game = GameMgr::Existing();
    if (game && game->isFighting) {
        Close(true);
        return;
    }
    // Zero means that no preview is held, so CloseUI has nothing to hide if none is requested
    // below.
    serialId = 0;
    m_Data = TipOf(userData);
    if (!m_Data) {
        engine::Log::Error("UIMonsterTip: opened without the nest's tip data");
        Close(true);
        return;
    }
    SetNestLabel(Widget(kNameTxt), "Boss " + FormTips::Text(m_Data->Name));
    SetNestLabel(Widget(kLvTxt), Format("Lv.{0}", m_Data->lv));
    SetNestLabel(Widget(kFightTxt), m_Data->fightNum.ToString());
    SetNestLabel(Widget(kFoodTxt), m_Data->foodNum.ToString() + "/" + FormTips::Text("28000"));
    // The total is the product of both figures: a foodNum of 50 with a blockNum of 4 makes 200.
    SetNestLabel(Widget(kQualityTxt), (m_Data->foodNum * m_Data->blockNum).ToString());
    if (UICameraControl* previews = UICameraControl::Existing()) {
        const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(m_Data->id);
        // A fresh id marks this opening's preview, and CloseUI hides exactly that one.
        serialId = EntityExtension::GenerateSerialId();
        engine::RenderTexture* texture =
            previews->ShowUIModel(serialId, row ? row->EntityID() : 0, PreviewPlayType, 0);
        if (auto* raw = Widget(kRawImage); raw && texture)
            raw->texture = engine::Ref<engine::Texture>(texture);
    }
    // Without this reset, a form object opened again would still carry the flag from its last
    // closing, and CloseUI would return early.
    isClose = false;
    m_CurRemainTime = m_RemainTime;
    // The callback captures nothing of the form and looks the soldiers up when it runs, so it does
    // not depend on the tip still being open.
    TimerTool::OpenOnce(0.f, [] {
        if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->StopMoving();
    });
    // The Active test keeps a second opening from subscribing twice; OnClose ends the
    // subscription.
    if (!m_EnterFight.Active())
        m_EnterFight.Subscribe<EnterFightEventArgs>([this](EnterFightEventArgs&) { CloseUI(); });
}

void UIMonsterTip::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_EnterFight.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

// May be called more than once for an opening, by the buttons, an attack or the start of a fight.
// Zeroing serialId lets the preview be hidden once, and isClose lets the record and the closing
// happen once.
void UIMonsterTip::CloseUI() {
    if (serialId != 0)
        if (UICameraControl* previews = UICameraControl::Existing()) previews->HideUIModel(serialId);
    serialId = 0;
    if (isClose) return;
    isClose = true;
    if (m_Data) Port<IGameRecord>::Get().NormalRecord(Format("Main_Hunt_{0}_{1}", m_Data->id, "N"));
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

void UIMonsterTip::OnAttack() {
    if (!SaveSystemMgr::Instance().IsUnlockState(SystemType::AttackBoss)) {
        FormTips::AtTouch("25151", LockedTipRaise, LockedTipSeconds);
        return;
    }
    // The tip refers to the nest's monster without keeping it in place, so it is looked up again
    // at the tap. If it is gone or fails IsHealth, the tap does nothing.
    engine::Transform* owner = m_Data ? m_Data->ownerTr.Get() : nullptr;
    auto* monster = owner && owner->gameObject() ? owner->gameObject()->Get<InsectBaseEntity>() : nullptr;
    if (!monster || !monster->IsHealth() || isClose) return;
    // Read before closing, so that opening the arrangement needs nothing more from the monster. A
    // monster without data gives position 0.
    const int posId = monster->insectBaseData() ? monster->insectBaseData()->m_NestPosID : 0;
    CloseUI();
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUISpecialAntArrange(posId);
}

// ---- the hunt camp ----

void UISoldierHunt::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    OnTap(Widget(kClose), [this] {
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
    });
    if (auto* tips = Widget(kTipsTxt)) {
        auto* button = tips->gameObject()->Get<engine::Button>();
        OnTap(button, [this] { Show(Widget<engine::GameObject>(kTips), true); });
    }
    OnTap(Widget(kTipsClose), [this] { Show(Widget<engine::GameObject>(kTips), false); });
    OnTap(Widget(kTips01), [] { FormTips::Open(UIFormId::UIQueenLayEggs); });
    OnTap(Widget(kTips02), [] { FormTips::Open(UIFormId::UIRoomSoldierAnt); });
    OnTap(Widget(kTips03), [] { FormTips::Open(UIFormId::UIMedicalCare); });
    Show(Widget<engine::GameObject>(kInsect), false);
    Show(Widget<engine::GameObject>(kTips), false);
    // Entries already placed in the grid are collected first, so Refresh fills them before it
    // clones new ones.
    insectLst.clear();
    if (engine::GameObject* grid = Widget<engine::GameObject>(kGrid))
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            if (UIHuntInsect* entry = grid->Child(i)->Get<UIHuntInsect>()) insectLst.emplace_back(entry);
}

void UISoldierHunt::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    Show(Widget<engine::GameObject>(kTips), false);
    // Refresh comes before RefrestTips, which looks for its opponent among the entries filled
    // here.
    Refresh();
    RefrestTips();
}

void UISoldierHunt::OnClose(bool isShutdown, const framework::UserData& userData) {
    // The timers made by Slide capture this form, so pending ones are closed before it goes away.
    // References to timers that no longer exist give null and are skipped.
    for (auto& timer : timeLst)
        if (TimerTool* t = timer.Get()) t->Close();
    timeLst.clear();
    UGuiForm::OnClose(isShutdown, userData);
}

void UISoldierHunt::Refresh() {
    nestLst.clear();
    SaveMonsterMgr& monsters = SaveMonsterMgr::Instance();
    if (!monsters.saveData) return;
    const int h = monsters.saveData->curHighestNestIndex;
    // The range starts RowsBelow under the highest index, but not under 0, and ends just before h
    // + RowsFrom. Indexes without a nest are skipped, so a position in nestLst is not a nest
    // index.
    for (int index = std::max(0, h - RowsBelow); index < h + RowsFrom; ++index)
        if (auto nest = monsters.GetTempNest(index)) nestLst.push_back(std::move(nest));
    engine::GameObject* grid = Widget<engine::GameObject>(kGrid);
    engine::GameObject* templ = Widget<engine::GameObject>(kInsect);
    // d is the surplus of entries over nests. Five entries for eight nests give -3 and three
    // clones; eight entries for five nests give 3, and entries 5 to 7 are hidden. If the grid or
    // template is missing while d is -3, the second branch starts past the end of the list and
    // does nothing.
    const int d = int(insectLst.size()) - int(nestLst.size());
    if (d <= 0 && grid && templ) {
        for (int i = 0; i < -d; ++i) {
            engine::GameObject* copy = engine::Clone(*templ, grid, false);
            UIHuntInsect* entry = copy->Get<UIHuntInsect>();
            if (!entry) entry = copy->AddComponent<UIHuntInsect>();
            insectLst.emplace_back(entry);
        }
    } else {
        for (int i = int(insectLst.size()) - d; i < int(insectLst.size()); ++i)
            if (UIHuntInsect* entry = insectLst[i].Get()) entry->gameObject()->SetActive(false);
    }
    for (size_t i = 0; i < nestLst.size() && i < insectLst.size(); ++i)
        if (UIHuntInsect* entry = insectLst[i].Get()) {
            // The entry may have been hidden by an earlier refresh with fewer nests.
            entry->gameObject()->SetActive(true);
            entry->SetInfo(this, nestLst[i]);
        }
    if (grid) ExtendedPicture(grid->transform(), int(nestLst.size()), MinCount, RowCount);
}

// The parent's height is taken to hold minCount rows, and further rows add a cell and its spacing.
// With minCount 4 and rowCount 3, 12 children need nothing extra, 13 to 15 add one row and 16 adds
// a second. Pinned to the bottom edge, the grid grows upward.
void UISoldierHunt::ExtendedPicture(engine::Transform* grid, int childCount, int minCount, int rowCount) {
    auto* rect = grid ? dynamic_cast<engine::RectTransform*>(grid) : nullptr;
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
    if (!parent) return;
    float height = parent->rect().height;
    if (childCount > minCount * rowCount) {
        auto* layout = grid->gameObject()->Get<engine::GridLayout>();
        const float cell = layout ? layout->cellSize.y + layout->spacing.y : 0.f;
        height += cell * float((childCount - minCount * rowCount - 1) / rowCount + 1);
    }
    rect->PinToParentEdge(engine::RectEdge::Bottom, 0.f, height);
}

void UISoldierHunt::RefrestTips() {
    int n = 0;
    IdleNum power =
        PowerOf(HuntingFightSystem::instance() ? HuntingFightSystem::instance()->AntLst : nullptr, n);
    if (SoldierSystem* soldiers = SoldierSystem::Existing())
        power = power + PowerOf(soldiers->FollowLst(), n);
    SetNestLabel(Widget(kTxt01), Format(FormTips::Text("28005"), n));
    SetNestLabel(Widget(kTxt02), Format(FormTips::Text("28006"), power.ToString()));
    auto* tips = Widget(kTipsTxt);
    // The scaling tween below loops without end, so the previous one is stopped before another
    // starts on the same text, and also when no warning is due this time.
    if (tips) platform::Tweens::KillTarget(tips->transform(), true);
    Show(tips ? tips->gameObject() : nullptr, false);
    tipsKey.clear();
    float punch = 0.f, seconds = 0.f;
    int vibrato = 0;
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    // Two thirds of the queen room's two limits together, multiplied before dividing to lose less
    // to rounding: 32 gives 64 / 3 = 21, where dividing first would give 20. Without a world the
    // limit is 0, so the count test cannot hold and the strength test decides.
    const int limit = world ? ((world->roomQueen.shortLimit + world->roomQueen.remoteLimit) * 2) / 3 : 0;
    if (n < limit) {
        tipsKey = "28007", punch = 0.03f, seconds = 1.f, vibrato = 1;
    } else {
        // Hidden entries keep the index_ of their last use, so the search accepts active ones
        // only.
        auto first = std::find_if(insectLst.begin(), insectLst.end(), [](const engine::Ref<UIHuntInsect>& e) {
            return e.Get() && e->gameObject()->IsActiveSelf() && e->index_ == 2;
        });
        if (first == insectLst.end()) return;
        const IdleNum enemy =
            EquationUtility::GetCE((*first)->Info().ATK, (*first)->Info().DEF, (*first)->Info().HP) *
            (*first)->Data()->monsterNum;
        // The zero test stands before the division. A power of 300 against an enemy of 1000 gives
        // 0.3, and the warning appears if that is below WeakRatio.
        if (!(enemy > IdleNum()) || !(power / enemy < WeakRatio)) return;
        tipsKey = "28008", punch = 0.1f, seconds = 2.f, vibrato = 3;
    }
    if (!tips) return;
    tips->gameObject()->SetActive(true);
    tips->SetText(
        Format(FormTips::Text("28011"), Format("<color=#fc4e4e>{0}</color>", FormTips::Text(tipsKey))));
    platform::Tweens::PunchScale(tips->transform(), glm::vec3(punch), seconds, vibrato, 1.f).Loops(-1);
}

// The move is worked out when the timer fires and not during the call. The entry is held by
// reference and looked up then, as it may be gone by that time.
void UISoldierHunt::Slide(UIHuntInsect* uiHunt) {
    if (!uiHunt) return;
    engine::Ref<UIHuntInsect> entry(uiHunt);
    timeLst.push_back(TimerTool::OpenOnce(0.f, [this, entry] {
        UIHuntInsect* e = entry.Get();
        if (!e) return;
        auto it = std::find(nestLst.begin(), nestLst.end(), e->Data());
        const int k = int(it - nestLst.begin());
        // Nests near either end of the list do not scroll. Of eight nests, positions 3 to 5 do,
        // while 0 to 2 and 6 to 7 stay where they are.
        if (it == nestLst.end() || k < 3 || k > int(nestLst.size()) - 3) return;
        engine::Transform* grid =
            Widget<engine::GameObject>(kGrid) ? Widget<engine::GameObject>(kGrid)->transform() : nullptr;
        if (!grid) return;
        // The offset is the entry's height above the form's own origin. With the grid at 100 and
        // the entry at 40, the grid moves to 60, which brings the entry to the origin if both
        // share a scale.
        const float offset = transform()->WorldToLocal(e->transform()->position()).y;
        platform::Tweens::LocalMoveY(grid, grid->localPosition().y - offset, SlideSeconds);
    }));
}

void UISoldierHunt::UIClose() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

} // namespace Moru
