/*
 * Runs the skill buttons of a fight and the panel that holds them. A button passes through a start
 * wait, ready, running and cooldown; flags tell the phase, and one finishTime serves whichever
 * wait is running. A tap, or SetInfo itself for a row that isn't active, first collects targets
 * and then applies the skill to that list as buffs, thunder strikes or a stored revival action.
 * The panel counts the fight down and calls its owner's Defeat at zero. On the exit event the
 * buttons clear what their current targets carry, while the panel slides its grids out and closes.
 */
#include "combat/ui/UISkillPanel.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/CombatPorts.h"
#include "shell/forms/FormTips.h"
#include "combat/effects/Effect.h"
#include "combat/buffs/FightBuff.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormWidgets.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/TrainBuffRows.h"

namespace Moru {

namespace {

// Null stands for a missing table as well as an unknown id, so callers need a single check.
const Rows::DRTrainBuff* TrainRow(int id) {
    auto* table = TableManagers::TakeTable<Rows::DRTrainBuff>();
    return table ? table->GetDataRow(id) : nullptr;
}

// Gives null for an empty transform and for a fighter of another class, which is how the callers
// below filter their targets.
SoldierBaseEntity* SkillSoldier(engine::Transform* unit) {
    return unit ? dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(unit)) : nullptr;
}

} // namespace

// ---- the button ----

void UISkill::Bind() {
    // SetInfo may run before OnCreate, so both call Bind and the flag turns the later call into a
    // no-op.
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject* root = gameObject();
    icon = WidgetPart(root, kIcon, this);
    tipsTxt = WidgetPart(root, kTipsTxt, this);
    bar = WidgetPart(root, kBar, this);
    barText = WidgetPart(root, kBarText, this);
    durationObj = WidgetPart(root, kDuration, this);
    durationBar = WidgetPart(root, kDurationBar, this);
    skillTips = WidgetPart<engine::GameObject>(root, kTips, this);
    nameText = WidgetPart(root, kTipsName, this);
    cdText = WidgetPart(root, kTipsCD, this);
    msgText = WidgetPart(root, kTipsMsg, this);
    durationText = WidgetPart(root, kTipsDuration, this);
}

void UISkill::OnCreate() {
    Bind();
}

void UISkill::OnEnabled() {
    m_OnExit.Subscribe<ExitFightSceneEventArgs>(
        [this](const void* sender, ExitFightSceneEventArgs& e) { ExitFightScene(sender, e); });
}

void UISkill::SetInfo(int trainBuffId) {
    Bind();
    isEnd = isCD = isDuration = false;
    FormWidgets::SetShown(durationObj.Get(), false);
    const Rows::DRTrainBuff* row = TrainRow(trainBuffId);
    if (!row) {
        engine::Log::Error("skill button: no TrainBuff row " + std::to_string(trainBuffId));
        return;
    }
    id = trainBuffId;
    CD = row->CD();
    duration = row->Duration();
    lineup = row->LineupType();
    isActive = row->IsActive();
    if (icon) icon->SetSpriteName(row->IconName());
    // A start wait locks the button. With a start time of 5 the bar begins full and finishTime
    // lies 5 seconds ahead; OnPointerUp ignores taps until OnUpdate clears isStartTime.
    if (row->StartTime() > 0) {
        startTime = row->StartTime();
        isStartTime = true;
        if (bar) {
            bar->gameObject()->SetActive(true);
            bar->SetFill(1.f);
        }
        finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + row->StartTime();
    }
    // A row that isn't active can't be tapped, so its skill is applied here at once. The targets
    // must be collected first because GetSkill works on targetList, and curIFight must already be
    // set or that list is empty.
    if (!isActive) {
        GetBuffTarget(row->BuffTarget());
        GetSkill(row->LineupType(), row->SkillID());
        FormWidgets::SetShown(tipsTxt.Get(), true);
    }
    if (nameText) nameText->SetText(FormTips::Text(row->Name()));
    if (cdText)
        cdText->SetText(FormTips::Text("33000") + std::to_string(row->CD()) + FormTips::Text("33001"));
    if (durationText)
        durationText->SetText(FormTips::Text("20008") + ":" + std::to_string(row->Duration()) + "秒");
    if (msgText) {
        const std::string msg = FormTips::Text(row->Msg());
        switch (row->LineupType()) {
        case LineupType::JediSurvive:
        case LineupType::AngerPower:
        case LineupType::Resurrection:
        case LineupType::Counterattack:
            msgText->SetText(Format(msg));
            break;
        case LineupType::SkyThunder:
            msgText->SetText(Format(msg, row->CD()));
            break;
        case LineupType::ConjuredHealth:
        case LineupType::Blessing:
        case LineupType::TenThousandArrows:
        case LineupType::Recovery:
            // Argument order matters: {0} receives the duration and {1} the cooldown, whereas the
            // SkyThunder text above receives the cooldown as {0}.
            msgText->SetText(Format(msg, row->Duration(), row->CD()));
            break;
        default:
            break; // a type outside the nine keeps the text it had
        }
    }
}

void UISkill::OnUpdate() {
    if (isClickDown && engine::Time::realSinceStart - double(clickTime) > TipsSeconds && skillTips) {
        skillTips->SetActive(true);
        glm::vec3 p = skillTips->transform()->position();
        // Keeps the tips within a fixed horizontal range: an x of 200 becomes 350, and 900 becomes
        // 730.
        tipsX = std::clamp(p.x, 350.f, 730.f);
        p.x = tipsX;
        skillTips->transform()->SetPosition(p);
    }
    if (!isStartTime && !isDuration && !isCD) return;
    timeNow = GameDataUtils::GetCurDayTotalSecondsDouble();
    // Draws the current wait and returns true once it is over. With a total of 10 and 4.2 seconds
    // left, the fill is 0.42 and the text reads 5, because 1 is added before the fraction is cut
    // off. A total of zero gives an empty bar instead of a division by zero.
    auto showBar = [this](double total) {
        remainTime = finishTime - timeNow;
        if (bar) bar->SetFill(total > 0 ? float(remainTime / total) : 0.f);
        if (barText) barText->SetText(std::to_string(int64_t(remainTime + 1.0)));
        if (remainTime > 0) return false;
        if (bar) bar->gameObject()->SetActive(false);
        return true;
    };
    // The phases share finishTime, so one update handles just one of them. A cooldown begun in the
    // duration branch gets its first countdown step on the next update.
    if (isStartTime) {
        if (showBar(startTime)) isStartTime = false;
    } else if (isDuration) {
        remainTime = finishTime - timeNow;
        if (durationBar) durationBar->SetFill(duration > 0 ? float(remainTime / duration) : 0.f);
        if (remainTime <= 0) {
            isDuration = false;
            FormWidgets::SetShown(durationObj.Get(), false);
            isCD = true;
            if (bar) {
                bar->gameObject()->SetActive(true);
                bar->SetFill(1.f);
            }
            // The cooldown counts from the end of the effect, not from the tap: tapped at second
            // 100 with a duration of 5 and a CD of 20, the button is ready again at about 125.
            finishTime = timeNow + CD;
        }
    } else if (isCD) {
        if (showBar(CD)) isCD = false;
    }
}

void UISkill::OnPointerDown(engine::PointerEvent& e) {
    isClickDown = true;
    clickPos = e.position;
    clickTime = float(engine::Time::realSinceStart);
}

void UISkill::OnPointerUp(engine::PointerEvent& e) {
    isClickDown = false;
    FormWidgets::SetShown(skillTips.Get(), false);
    // A tap must end within 0.2 seconds and 50 units of where it began. A release after 0.5
    // seconds is too late for a tap and too early for the tips, so it does nothing.
    const bool tap = engine::Time::realSinceStart - double(clickTime) <= TapSeconds &&
                     glm::distance(e.position, clickPos) <= TapMove;
    // The wait flags keep a running or cooling skill from being started again, isActive excludes
    // skills that SetInfo has already applied, and isEnd blocks use after the fight scene is left.
    if (!tap || isStartTime || isDuration || isCD || !isActive || isEnd) return;
    Use();
}

// Starts the running phase before reading the row, so without a row the button still goes through
// its duration and cooldown, with no effect on fighters. Targets are read anew from the fight at
// each use, not kept from the last one.
void UISkill::Use() {
    isDuration = true;
    if (durationObj) durationObj->SetActive(true);
    if (durationBar) durationBar->SetFill(1.f);
    finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + duration;
    const Rows::DRTrainBuff* row = TrainRow(id);
    if (!row) return;
    GetBuffTarget(row->BuffTarget());
    GetSkill(row->LineupType(), row->SkillID());
}

// Rebuilds targetList from the current fight. Clearing comes first, so with no fight, or for
// AllSpecialAnt, the list ends up empty and the skill touches nobody. Enemies are taken without a
// class check.
void UISkill::GetBuffTarget(BuffTarget target) {
    targetList.clear();
    GameMgr* mgr = GameMgr::Existing();
    IFight* fight = mgr ? mgr->curIFight : nullptr;
    if (!fight || target == BuffTarget::AllSpecialAnt) return;
    if (target == BuffTarget::Enemy) {
        if (auto list = fight->GetEnemys())
            for (auto& unit : *list)
                if (unit) targetList.emplace_back(unit.Get());
        return;
    }
    if (auto list = fight->GetAnts())
        for (auto& unit : *list) {
            SoldierBaseEntity* soldier = SkillSoldier(unit.Get());
            if (!soldier) continue; // heroes are never targets
            // A soldier without base data counts as short-range: ShortAnt keeps it and RemoteAnt
            // drops it.
            const bool ranged = soldier->m_InsectBaseData && soldier->m_InsectBaseData->m_IsRemote;
            if ((target == BuffTarget::ShortAnt && ranged) || (target == BuffTarget::RemoteAnt && !ranged))
                continue;
            targetList.emplace_back(unit.Get());
        }
}

// Types without a case of their own have skillId added as a buff. SkyThunder and Resurrection
// don't use skillId, so changing it in their rows has no effect here.
void UISkill::GetSkill(LineupType type, int skillId) {
    switch (type) {
    case LineupType::SkyThunder:
        SkyThunderCall(2.f);
        break;
    case LineupType::Resurrection:
        Resurrection();
        break;
    case LineupType::Recovery:
        AddBuffs(skillId, true);
        break;
    default:
        AddBuffs(skillId, false);
        break;
    }
}

void UISkill::AddBuffs(int skillId, bool healthyOnly) {
    for (auto& ref : targetList) {
        InsectBaseEntity* unit = ref ? InsectBaseEntity::Of(ref.Get()) : nullptr;
        if (!unit || !unit->m_FightBuff) continue;
        if (healthyOnly && !unit->IsHealth()) continue;
        if (!unit->IsHealth()) continue; // a fallen fighter takes no buffs
        unit->m_FightBuff->AddBuff(skillId, 1);
    }
}

// Fixes the damage once, at the cast: an attack of 100 with factor 2 passes 200 to each strike. If
// SoldierStats returns false the damage is zero, but the strikes still play.
void UISkill::SkyThunderCall(float factor) {
    IdleNum hp, atk, def;
    const bool room = Port<IColonyRooms>::Get().SoldierStats(true, hp, atk, def);
    const IdleNum damage = room ? atk * factor : IdleNum::zero();
    engine::StartRoutine(this, Thunder(damage));
}

// Waits before each strike, so the three land at about 0.3, 0.6 and 0.9 seconds. The damage is
// taken by value because the routine goes on after SkyThunderCall has returned, when a reference
// to its local would dangle.
engine::Routine UISkill::Thunder(IdleNum damage) {
    for (int left = ThunderStrikes; left > 0 && !isEnd; --left) {
        co_await engine::Seconds(ThunderGap);
        // The fight scene may have been left during the wait, so the loop condition alone isn't
        // enough.
        if (isEnd) break;
        Strike(damage);
    }
}

void UISkill::Strike(const IdleNum& damage) {
    for (auto& ref : targetList) {
        engine::Transform* tf = ref.Get();
        // A target can disappear between strikes; its Ref then gives null and the strike passes
        // over it.
        InsectBaseEntity* unit = tf ? InsectBaseEntity::Of(tf) : nullptr;
        if (!unit) continue;
        // Immunity blocks just the damage; the camera shake and the thunder effect still play for
        // that target.
        if (!(unit->m_FightBuff && unit->m_FightBuff->IsImmunity()))
            unit->ApplyDamage(tf, damage, 0.f, false, false, FlyHpType::BigInsertAttackHp);
        if (engine::Camera* cam = engine::Cameras::Main())
            platform::Tweens::ShakePosition(cam->transform(), 0.5f, 0.3f, 10, 90.f, false, true);
        if (auto* entities = framework::Svc<framework::EntityService>()) {
            auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), ThunderEffect);
            // Scatters the effect around the target in whole units on x and z; it appears 0.4
            // above the target's position.
            const float x = float(engine::Rng::Int(-1, 1)), z = float(engine::Rng::Int(-1, 1));
            data->SetPosition(tf->position() + glm::vec3(x, 0.4f, z));
            EntityExtension::ShowEffect(*entities, data);
        }
    }
}

// Revives nobody at this point: it stores an action on each targeted soldier, to be run later.
// Soldiers that already have the skill are skipped, so their stored action isn't replaced.
void UISkill::Resurrection() {
    for (auto& ref : targetList) {
        SoldierBaseEntity* soldier = SkillSoldier(ref.Get());
        if (!soldier || soldier->HasSkill(LineupType::Resurrection)) continue;
        // The action may run long after the cast, so it holds a Ref and tests it instead of
        // relying on the soldier still being there.
        engine::Ref<SoldierBaseEntity> keep(soldier);
        soldier->skillDicAction[LineupType::Resurrection] = [keep] {
            SoldierBaseEntity* s = keep.Get();
            if (!s) return;
            // Decided when the action runs: a remote soldier passes 0.5 as the first value, the
            // others 0.7.
            const bool ranged = s->m_InsectBaseData && s->m_InsectBaseData->m_IsRemote;
            s->OnResurrection(ranged ? 0.5f : 0.7f, 0.3f);
        };
    }
}

void UISkill::ShowEffect(LineupType type, engine::GameObject* soldierObject, int effectId,
                         const glm::vec3& localPos, const glm::vec3& scale, const glm::vec3& rotation,
                         float lifetime) {
    SoldierBaseEntity* soldier = soldierObject ? SkillSoldier(soldierObject->transform()) : nullptr;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!soldier || !entities) return;
    const int serialId = EntityExtension::GenerateSerialId();
    // Recorded before the effect is requested, so HideEffect and ExitFightScene can find it by its
    // serial id.
    soldier->skillDicEffect[type] = serialId;
    auto data = std::make_shared<EffectData>(serialId, effectId, lifetime);
    engine::Ref<SoldierBaseEntity> keep(soldier);
    const int soldierId = soldier->Id();
    EntityExtension::ShowEffect(
        *entities,
        [keep, soldierId, serialId, localPos, scale, rotation](framework::Entity* shown) {
            SoldierBaseEntity* s = keep.Get();
            // By the time the effect appears, the soldier may be gone or its object may carry
            // another Id. Comparing with the Id taken at the request keeps the effect off the
            // wrong fighter.
            if (!shown || !s || s->Id() != soldierId) return;
            if (auto* service = framework::Svc<framework::EntityService>())
                service->Attach(serialId, soldierId, s->transform());
            // These are values relative to the parent, so they are set after Attach has been given
            // the soldier's transform.
            shown->transform()->SetLocalPosition(localPos);
            shown->transform()->SetLocalScale(scale);
            shown->transform()->SetLocalEuler(rotation);
        },
        data);
}

void UISkill::HideEffect(engine::GameObject* soldierObject, LineupType type) {
    SoldierBaseEntity* soldier = soldierObject ? SkillSoldier(soldierObject->transform()) : nullptr;
    if (!soldier) return;
    auto it = soldier->skillDicEffect.find(type);
    if (it == soldier->skillDicEffect.end()) return;
    // An effect shown with a lifetime may have ended already, so the service is asked first; the
    // entry is erased in either case.
    if (auto* entities = framework::Svc<framework::EntityService>();
        entities && entities->HasEntity(it->second))
        entities->HideEntity(it->second);
    soldier->skillDicEffect.erase(it);
}

void UISkill::ExitFightScene(const void*, ExitFightSceneEventArgs&) {
    // Stops a running Thunder routine at its next check and makes OnPointerUp ignore further taps.
    isEnd = true;
    FormWidgets::SetShown(skillTips.Get(), false);
    auto* entities = framework::Svc<framework::EntityService>();
    for (auto& ref : targetList) {
        SoldierBaseEntity* soldier = SkillSoldier(ref.Get());
        if (!soldier) continue;
        // Empties the soldier's whole map, including actions stored by other buttons, not just
        // this button's own.
        soldier->skillDicAction.clear();
        for (auto& [type, serialId] : soldier->skillDicEffect)
            if (entities && entities->HasEntity(serialId)) entities->HideEntity(serialId);
        soldier->skillDicEffect.clear();
    }
    // The button hears the next exit event only after OnEnabled has subscribed again.
    m_OnExit.Unsubscribe();
}

// ---- the panel ----

void UISkillPanel::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    trainData = world ? &world->roomTrainCampData : nullptr;
    soldierData = &SavePlayerMgr::Instance().GetSholdierData();
    button = Widget(kButton);
    grid01 = Widget(kGrid01);
    grid02 = Widget(kGrid02);
    timeTxt = Widget(kTime);
    // The listener is added once, while OnOpen sets the owner for each fight, so OwnerCtr is read
    // at the click instead of being captured here.
    if (button)
        button->OnClick().Add([this] {
            if (OwnerCtr) OwnerCtr->Skippable();
        });
    for (int g = 0; g < 2; ++g) {
        engine::RectTransform* grid = g == 0 ? grid01.Get() : grid02.Get();
        if (!grid) continue;
        // Looks at direct children only; a UISkill nested deeper doesn't enter the lists.
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            if (auto* skill = grid->Child(i)->gameObject()->Get<UISkill>())
                (g == 0 ? skillList01 : skillList02).emplace_back(skill);
    }
}

void UISkillPanel::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isPause = isFightFinih = false;
    time = maxTime;
    // The cast matches the exact type held in the any, so the opener must pass an IFight* and not
    // a pointer to a derived class. Otherwise OwnerCtr is null: the skip button can't be pressed
    // and running out of time defeats nobody.
    IFight* const* fight = std::any_cast<IFight*>(&userData);
    OwnerCtr = fight ? *fight : nullptr;
    if (button) {
        button->gameObject()->SetActive(true);
        button->SetInteractable(OwnerCtr && OwnerCtr->IsSkippable());
    }
    // The slide-out callback closes the panel only while this flag is set, so clearing it keeps a
    // panel reopened during the slide from being closed by the old tween.
    isClose = false;
    RefreshSkill();
    EnterFight();
    m_OnExit.Subscribe<ExitFightSceneEventArgs>(
        [this](const void* sender, ExitFightSceneEventArgs& e) { ExitFightScene(sender, e); });
    m_OnFinish.Subscribe<FightFinishEventArgs>(
        [this](const void* sender, FightFinishEventArgs& e) { FightFinish(sender, e); });
}

void UISkillPanel::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Both handlers capture this panel, so they are dropped on closing; OnOpen subscribes them
    // anew.
    m_OnExit.Unsubscribe();
    m_OnFinish.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

void UISkillPanel::RefreshSkill() {
    if (grid01) grid01->gameObject()->SetActive(false);
    if (grid02) grid02->gameObject()->SetActive(false);
}

void UISkillPanel::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // A finished fight stops the countdown, so it can't run out of time afterwards.
    if (isPause || isFightFinih) return;
    time -= elapseSeconds;
    if (timeTxt) {
        std::string text;
        // Clamped so the last frame shows zero and not a negative time; 61.7 seconds left is shown
        // as 61.
        GameDataUtils::GetDownTimeStr(int64_t(std::max(0.f, time)), text);
        timeTxt->SetText(text);
    }
    if (time <= 0.f) {
        // Set before the call so that later updates return early and don't report the defeat
        // again.
        isPause = true;
        if (OwnerCtr) OwnerCtr->Defeat();
    }
}

// Places each grid just outside the screen and slides it in over one second. A Grid01 of height
// 200 moves from y -100 to 100; a Grid02 of width 100 on a screen 1080 wide moves from x 1130 to
// 1030. The half-size offsets assume grids positioned by their centre.
void UISkillPanel::EnterFight() {
    using namespace platform::Tweens;
    if (engine::RectTransform* g1 = grid01.Get()) {
        const float h = g1->Size().y;
        glm::vec3 p = g1->position();
        p.y = -h / 2.f;
        g1->SetPosition(p);
        MoveY(g1, h / 2.f, 1.f);
    }
    if (engine::RectTransform* g2 = grid02.Get()) {
        const float w = g2->Size().x, screen = float(engine::Screen::Width());
        glm::vec3 p = g2->position();
        p.x = screen + w / 2.f;
        g2->SetPosition(p);
        MoveX(g2, screen - w / 2.f, 1.f);
    }
}

// Slides the grids out again, 30 units beyond where EnterFight started them. Closing hangs on the
// Grid02 tween, so a panel without that grid isn't closed from here.
void UISkillPanel::ExitFightScene(const void*, ExitFightSceneEventArgs&) {
    using namespace platform::Tweens;
    isClose = true;
    if (button) button->gameObject()->SetActive(false);
    if (engine::RectTransform* g1 = grid01.Get()) MoveY(g1, -g1->Size().y / 2.f - 30.f, 1.f);
    engine::RectTransform* g2 = grid02.Get();
    if (!g2) return;
    engine::Ref<UISkillPanel> self(this);
    MoveX(g2, float(engine::Screen::Width()) + g2->Size().x / 2.f + 30.f, 1.f).OnComplete([self] {
        UISkillPanel* panel = self.Get();
        // During the second the slide takes, the panel may be destroyed or opened again; in both
        // cases there is nothing to close.
        if (!panel || !panel->isClose) return;
        try {
            panel->Close();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("skill panel: closing failed: ") + e.what());
            // Passed on after logging, so the code that runs the tween callbacks still sees the
            // failure.
            throw;
        }
    });
}

// Just freezes the countdown; the panel stays open until the exit event arrives.
void UISkillPanel::FightFinish(const void*, FightFinishEventArgs&) {
    isFightFinih = true;
}

} // namespace Moru
