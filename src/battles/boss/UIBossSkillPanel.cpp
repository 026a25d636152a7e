/*
 * Runs the screens of a boss fight: a HUD with hero heads, boss HP bar and countdown, then a
 * report that pays the rewards. UIBossSkillPanel finds its widgets in OnInit, takes the fight from
 * the user data in OnOpen, fills the heads and subscribes to the fight events. From then on an
 * event finds its head through HeadOf, which matches on the hero's record pointer. OnUpdate counts
 * the time down and calls Defeat when it runs out, and OnClose drops the subscriptions.
 * UIPersonBossReport reads its numbers from PersonBossSystem as it opens.
 */
#include "battles/boss/UIBossSkillPanel.h"

#include <any>

#include "battles/boss/PersonBossSystem.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/IFight.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "shell/scenes/FightScenes.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/UIGreySystem.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

using namespace OccupyCommon;

// ---------------------------------------------------------------- UIOccupyAnt

void UIOccupyAnt::OnCreate() {
    // The other methods test these refs before use, so a head that lacks one of the images still
    // works without it.
    m_Icon = Find<engine::Image>(gameObject(), kIcon.path);
    m_CD = Find<engine::Image>(gameObject(), kCD.path);
    m_HP = Find<engine::Image>(gameObject(), kHPBar.path);
}

// Uses the grey system only if one already exists; without it the head keeps its current look.
void UIOccupyAnt::Grey(bool grey) {
    if (UIGreySystem* greys = UIGreySystem::Existing()) greys->SetImageGrey(gameObject(), grey);
}

void UIOccupyAnt::SetRatio(float value) {
    if (!m_HP) return;
    // Ends a running fill first; otherwise two tweens would write the same fill amount when hits
    // follow each other within 0.3 seconds.
    platform::Tweens::KillTarget(m_HP.Get());
    platform::Tweens::ImageFill(m_HP.Get(), value, 0.3f);
}

void UIOccupyAnt::SetRage(float value) {
    if (!m_CD) return;
    // The image is a mask over the icon, so its fill is the missing part of the rage: 30 of 120
    // gives a value of 0.25 and a fill of 0.75, and full rage uncovers the icon.
    platform::Tweens::KillTarget(m_CD.Get());
    platform::Tweens::ImageFill(m_CD.Get(), 1.f - value, 0.5f);
}

// Binds the head to a living hero. Storing the record in info is what lets HeadOf route later
// events here, so it has to happen before events for this hero can show.
void UIOccupyAnt::SetAntInfo(InsectBaseEntity& ent) {
    info = ent.HeroInfo();
    SetShown(gameObject(), true);
    // The mask is switched on again because SetDieAnt and ReleaseSkill hide it.
    if (m_CD) SetShown(m_CD->gameObject(), true);
    if (const auto* row = info ? RowOf<Rows::DRSpecialAnt>(info->Id) : nullptr; row && m_Icon)
        m_Icon->SetSpriteName(row->IconName());
    if (ent.m_InsectBaseData) SetRatio(ent.m_InsectBaseData->HPRatio());
    // A maximum of zero counts as no rage, which avoids a division by zero and leaves the mask
    // full.
    SetRage(ent.MaxPage() > 0.f ? ent.Rage() / ent.MaxPage() : 0.f);
    Grey(!ent.IsHealth());
}

// Refreshes the HP bar and the grey state only. The rage mask is driven separately, by the panel's
// handler for RageChangeEventArgs.
void UIOccupyAnt::UpdateRage(InsectBaseEntity& ent) {
    if (ent.m_InsectBaseData) SetRatio(ent.m_InsectBaseData->HPRatio());
    Grey(!ent.IsHealth());
}

// Shows a hero from its saved record alone, with no entity to read from, so the ratios are set to
// zero by hand. The mask is hidden, but SetRage still resets its fill, so it starts full when
// SetAntInfo shows it again.
void UIOccupyAnt::SetDieAnt(std::shared_ptr<SaveSpecialAntInfo> record) {
    info = std::move(record);
    if (m_CD) SetShown(m_CD->gameObject(), false);
    SetShown(gameObject(), true);
    if (const auto* row = info ? RowOf<Rows::DRSpecialAnt>(info->Id) : nullptr; row && m_Icon)
        m_Icon->SetSpriteName(row->IconName());
    SetRatio(0.f);
    SetRage(0.f);
    Grey(true);
}

// Plays the head's hop: up 30 units in 0.5 seconds, back to oriY in 0.2, with the rage mask hidden
// until it lands.
void UIOccupyAnt::ReleaseSkill() {
    engine::Transform* t = transform();
    platform::Tweens::KillTarget(t);
    auto* rect = gameObject()->Get<engine::RectTransform>();
    if (!rect) return;
    glm::vec2 p = rect->anchorPos();
    // Snaps back to the resting height first, so a second skill during a hop starts from oriY and
    // not from wherever the head was stopped.
    rect->SetAnchorPos({p.x, oriY});
    if (m_CD) SetShown(m_CD->gameObject(), false);
    // The callbacks hold a Ref instead of the raw pointer and check it at both stages, because the
    // head may be destroyed while the tween runs.
    engine::Ref<UIOccupyAnt> self(this);
    platform::Tweens::LocalMoveY(t, oriY + 30.f, 0.5f).Ease(platform::Ease::OutCubic).OnComplete([self] {
        UIOccupyAnt* head = self.Get();
        if (!head) return;
        platform::Tweens::LocalMoveY(head->transform(), head->oriY, 0.2f).OnComplete([self] {
            if (UIOccupyAnt* h = self.Get(); h && h->m_CD) SetShown(h->m_CD->gameObject(), true);
        });
    });
}

// Records the resting height that ReleaseSkill returns to, so call it while the head is in place
// and not in the middle of a hop.
void UIOccupyAnt::SetOriY() {
    if (auto* rect = gameObject()->Get<engine::RectTransform>()) oriY = rect->anchorPos().y;
}

// ---------------------------------------------------------------- UIBossSkillPanel

void UIBossSkillPanel::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_BossPanel = Widget<engine::GameObject>(kBossPanel);
    m_RewardTxt = Widget<engine::GameObject>(kRewardTxt);
    m_RewardIcon = Widget<engine::Image>(kRewardIcon);
    m_Bar = Widget<engine::Image>(kBar);
    m_LvTxt = Widget<engine::Text>(kLvTxt);
    m_Time = Widget<engine::Text>(kTime);
    m_Button = Widget<engine::Button>(kButton);
    // The handler is added here and not in OnOpen, so reopening the panel does not stack a second
    // one. OwnerCtr is read at click time and therefore means the current fight.
    if (m_Button)
        m_Button->OnClick().Add([this] {
            if (OwnerCtr) OwnerCtr->Skippable();
        });
    if (engine::GameObject* grid = Widget<engine::GameObject>(kGrid)) {
        // Child order in the grid decides which head serves which hero, since OnOpen pairs the two
        // lists by index. Children without a UIOccupyAnt are skipped.
        for (size_t i = 0; i < grid->transform()->ChildCount(); ++i)
            if (auto* head = grid->transform()->Child(i)->gameObject()->Get<UIOccupyAnt>())
                uiAntLst.emplace_back(head);
        // Taken before OnOpen moves the grid, so oriPos is the resting place that both the slide
        // in and the slide out are measured from.
        if (auto* rect = grid->Get<engine::RectTransform>()) oriPos = glm::vec3(rect->anchorPos(), 0.f);
    }
    SetShown(m_BossPanel.Get(), false);
}

void UIBossSkillPanel::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isFightFinih = false;
    isPause = false;
    // The cast succeeds only if the opener stored exactly an IFight*; a pointer to a derived class
    // gives null here, and the panel then opens without a fight.
    const auto* fight = std::any_cast<IFight*>(&userData);
    OwnerCtr = fight ? *fight : nullptr;
    if (m_Button) {
        SetShown(m_Button->gameObject(), true);
        m_Button->SetInteractable(OwnerCtr && OwnerCtr->IsSkippable());
    }
    const bool boss = OwnerCtr && OwnerCtr->GetFightType() == SceneType::PersonBoss;
    SetShown(m_BossPanel.Get(), boss);
    SetShown(m_RewardTxt.Get(), false);
    // Sets the starting fill directly, without a tween, from the first enemy in the list.
    if (boss && !OwnerCtr->GetEnemys()->empty())
        if (auto* first = InsectBaseEntity::Of(OwnerCtr->GetEnemys()->front().Get());
            first && m_Bar && first->m_InsectBaseData)
            m_Bar->SetFill(first->m_InsectBaseData->HPRatio());
    // Hides the heads left from an earlier fight; only those that get a hero below are shown
    // again.
    for (const auto& head : uiAntLst)
        if (head) SetShown(head->gameObject(), false);
    if (engine::GameObject* grid = Widget<engine::GameObject>(kGrid)) {
        engine::Transform* t = grid->transform();
        platform::Tweens::KillTarget(t);
        // Starts the grid 300 units below its resting place and slides it up over one second.
        if (auto* rect = grid->Get<engine::RectTransform>()) rect->SetAnchorPos({oriPos.x, oriPos.y - 300.f});
        platform::Tweens::LocalMoveY(t, oriPos.y, 1.f).Ease(platform::Ease::InOutBack);
    }
    antList = OwnerCtr ? OwnerCtr->GetAnts() : nullptr;
    // Stops at the shorter list: with four heroes and three heads, the fourth hero gets none. An
    // entry that is no hero leaves its own head hidden, and the later ones do not move up.
    if (antList)
        for (size_t j = 0; j < antList->size() && j < uiAntLst.size(); ++j)
            if (auto* hero = InsectBaseEntity::Of((*antList)[j].Get()); hero && hero->HeroInfo())
                if (UIOccupyAnt* head = uiAntLst[j].Get()) head->SetAntInfo(*hero);
    time_ = maxTime;

    // A hit event refreshes the heads of the whole list, because the handler does not look at
    // which unit was hit.
    m_Hit.Subscribe<PersonalBossBattleEventArgs>([this](PersonalBossBattleEventArgs&) {
        if (!antList) return;
        engine::Log::Debug("boss HUD: " + std::to_string(antList->size()) + " heroes");
        for (const auto& entry : *antList)
            if (auto* hero = InsectBaseEntity::Of(entry.Get()); hero && hero->HeroInfo())
                if (UIOccupyAnt* head = HeadOf(hero->HeroInfo().get())) head->UpdateRage(*hero);
    });
    m_Rage.Subscribe<RageChangeEventArgs>([this](RageChangeEventArgs& e) {
        InsectBaseEntity* unit = e.insect.Get();
        if (!unit || !unit->HeroInfo()) return;
        if (UIOccupyAnt* head = HeadOf(unit->HeroInfo().get()))
            head->SetRage(unit->MaxPage() > 0.f ? unit->Rage() / unit->MaxPage() : 0.f);
    });
    m_Skill.Subscribe<ReleaseSkillEventArgs>([this](ReleaseSkillEventArgs& e) {
        InsectBaseEntity* unit = e.target.Get();
        if (!unit || !unit->HeroInfo()) return;
        if (UIOccupyAnt* head = HeadOf(unit->HeroInfo().get())) head->ReleaseSkill();
    });
    // Stops the countdown, so a fight that has already ended cannot also be given up by the timer.
    m_Finish.Subscribe<FightFinishEventArgs>([this](FightFinishEventArgs&) { isFightFinih = true; });
    m_Exit.Subscribe<ExitFightSceneEventArgs>([this](ExitFightSceneEventArgs&) {
        if (engine::GameObject* grid = Widget<engine::GameObject>(kGrid))
            platform::Tweens::LocalMoveY(grid->transform(), oriPos.y - 300.f, 1.f)
                .Ease(platform::Ease::OutCirc);
        Close();
    });
}

void UIBossSkillPanel::OnClose(bool isShutdown, const framework::UserData& userData) {
    // The handlers capture this panel by raw pointer, so they must be gone before it closes. A new
    // subscription member has to be added to this list as well.
    for (EventSubscription* s : {&m_Hit, &m_Rage, &m_Skill, &m_Finish, &m_Exit})
        s->Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

// Compares addresses, not contents, so a copy of a record finds nothing. A null record would match
// a head with no info, which is why callers check HeroInfo first.
UIOccupyAnt* UIBossSkillPanel::HeadOf(const SaveSpecialAntInfo* record) const {
    for (const auto& head : uiAntLst)
        if (head && head->info.get() == record) return head.Get();
    return nullptr;
}

void UIBossSkillPanel::SetBossBar(float HPRatio, bool isPlayAni) {
    if (!m_Bar) return;
    // Needed in both branches: a tween still running would overwrite a fill set directly.
    platform::Tweens::KillTarget(m_Bar.Get());
    if (isPlayAni)
        platform::Tweens::ImageFill(m_Bar.Get(), HPRatio, 0.5f);
    else
        m_Bar->SetFill(HPRatio);
}

void UIBossSkillPanel::GetBossTreasure(int lv) {
    SetText(m_LvTxt.Get(), Format("Lv.{0}", lv));
    if (engine::GameObject* cue = m_RewardTxt.Get()) {
        SetShown(cue, true);
        // Puts the cue back at its starting point, since the previous reward left it at the top of
        // its rise.
        if (auto* rect = cue->Get<engine::RectTransform>()) rect->SetAnchorPos({120.f, -30.f});
        engine::Ref<engine::GameObject> ref(cue);
        platform::Tweens::LocalMoveY(cue->transform(), 30.f, 1.f)
            .Ease(platform::Ease::OutCirc)
            .OnComplete([ref] { SetShown(ref.Get(), false); });
    }
    if (m_RewardIcon)
        platform::Tweens::PunchRotation(m_RewardIcon->transform(), {0.f, 0.f, 15.f}, 1.f, 10, 1.f);
}

// Acts only on recovery, where the whole head is rebuilt; other calls do nothing, as ordinary
// changes arrive through events.
void UIBossSkillPanel::SetAnt(InsectBaseEntity& ent, bool isRecovery) {
    if (!isRecovery || !ent.HeroInfo()) return;
    if (UIOccupyAnt* head = HeadOf(ent.HeroInfo().get())) head->SetAntInfo(ent);
}

void UIBossSkillPanel::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (isPause || isFightFinih) return;
    time_ -= elapseSeconds;
    std::string text;
    GameDataUtils::GetDownTimeStr(int(time_), text);
    SetText(m_Time.Get(), text);
    if (time_ <= 0.f) {
        // Set before Defeat, so the next frames return early and the fight is not given up again
        // each frame.
        isPause = true;
        if (OwnerCtr) OwnerCtr->Defeat();
    }
}

// ---------------------------------------------------------------- UIPersonBossReport

int UIPersonBossReport::Items(int d) {
    int n = 0;
    for (int i = 0; i <= d; ++i)
        n += (i - 1) / 3 + 1;
    return n;
}

void UIPersonBossReport::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget<engine::Button>(kClose)) b->OnClick().Add([this] { OnCloseClick(); });
}

void UIPersonBossReport::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    PersonBossSystem* fight = PersonBossSystem::instance();
    damage = fight ? fight->Damage() : IdleNum();
    damageIndex = fight ? fight->DamageIndex() : 0;
    SetText(Widget<engine::Text>(kDamage), damage.ToString());
    // A negative index means no reward: the damage is still shown, but nothing is paid and the
    // cells stay as they are.
    if (damageIndex < 0) return;
    const int d = Diamonds(damageIndex), n = Items(damageIndex);
    auto& bag = SaveBagMgr::Instance();
    // Index 4 pays 5 diamonds and 6 each of items 100 and 106. The amounts array below must keep
    // the same order as the cells.
    bag.AddItem(Constant::ItemId::diamond, d, true);
    bag.AddItem(100, n, true);
    bag.AddItem(106, n, true);
    const int amounts[] = {d, n, n};
    const WidgetPath cells[] = {kCell1, kCell2, kCell3};
    for (int k = 0; k < 3; ++k) {
        auto* text = Widget<engine::Text>(cells[k]);
        SetText(text, std::to_string(amounts[k]));
        if (!text) continue;
        // Scales the text's parent, so the whole reward cell pops up and not just its number.
        engine::Transform* cell = text->transform()->parent();
        platform::Tweens::KillTarget(cell);
        cell->SetLocalScale(glm::vec3(0.f));
        platform::Tweens::Scale(cell, glm::vec3(1.f), 0.5f).Ease(platform::Ease::OutBack);
    }
}

void UIPersonBossReport::OnCloseClick() {
    Close();
    FightScenes::Leave(framework::EventMode::Queued, this, CampType::Player);
}

} // namespace Moru
