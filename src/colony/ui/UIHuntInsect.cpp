/*
 * Fills one insect nest entry in a list and decides what its button does. SetInfo turns the nest's
 * saved state into first, defeated, locked or none of these, draws the widgets and hands over to
 * RefreshButton, which picks the label, sprite and tap handler. Monster, kill and hunt events for
 * the same nest position run RefreshButton again. A tap leads to AttackBoss or HuntBoss, and the
 * owner's type matters: under a UIMeat the attack opens the monster's info form, under another
 * owner it enters the boss scene.
 */
#include "colony/ui/UIHuntInsect.h"

#include "colony/ui/UIMeat.h"
#include "combat/CombatPorts.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"
#include "shell/scenes/FightScenes.h"
#include "shell/GameMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIGreySystem.h"
#include "shell/forms/WidgetPart.h"
#include "shell/input/InputComponent.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {
// Returns null for a missing system, an unknown position and an empty list alike, so a non-null
// result has at least one monster and AttackBoss may call front() on it. The list still belongs to
// the monster system, so use the pointer at once and don't keep it.
const platform::TransformList* NestMonsters(int posId) {
    MonsterSystem* monsters = MonsterSystem::Existing();
    if (!monsters) return nullptr;
    auto it = monsters->nestDic.find(posId);
    return it == monsters->nestDic.end() || !it->second || it->second->empty() ? nullptr : it->second.get();
}
void AllowMapTaps(bool allow) {
    if (InputComponent* input = GameEntry::Input(); input && input->rayInput)
        input->rayInput->SetAllowInput(allow);
}
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void GreyEntry(engine::GameObject* target, bool grey) {
    if (UIGreySystem* greys = UIGreySystem::Existing(); greys && target) greys->SetImageGrey(target, grey);
}
} // namespace

void UIHuntInsect::OnCreate() {
    engine::GameObject* self = gameObject();
    m_Img = WidgetPart(self, kImg);
    m_Lock = WidgetPart(self, kLock);
    m_Defeat = WidgetPart(self, kDefeat);
    m_Icon = WidgetPart(self, kIcon);
    m_NameTxt = WidgetPart(self, kNameTxt);
    m_LvTxt = WidgetPart(self, kLvTxt);
    m_MsgTxt = WidgetPart(self, kMsgTxt);
    m_CETxt = WidgetPart(self, kCETxt);
    m_NumTxt = WidgetPart(self, kNumTxt);
    m_Button = WidgetPart(self, kButton);
    m_MeatTxt = WidgetPart(self, kMeatTxt);
    m_BtnMsgTxt = WidgetPart(self, kBtnMsgTxt);
}

// May be called again to show another nest in the same entry. With null data the owner and data
// are replaced but the widgets keep what they showed.
void UIHuntInsect::SetInfo(IUIFood* owner, std::shared_ptr<SaveNestData> data) {
    iFood = owner;
    m_Data = std::move(data);
    // Releases the latch set by AttackBoss, so a refilled entry accepts an attack again.
    isPause = false;
    if (!m_Data) return;
    SaveMonsterMgr& monsters = SaveMonsterMgr::Instance();
    m_Info = monsters.GetMonsterInfo(*m_Data);
    // The position depends on the rebirth count as well as the nest id. It has to be set before
    // RefreshButton, which looks up monsters and hunts by it.
    nestPosId = monsters.saveData ? monsters.GetNestPosId(m_Data->id, monsters.saveData->reBornNum) : 0;
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(m_Data->id);
    if (row) {
        if (m_Icon) m_Icon->SetSpriteName(m_Data->monsterNum == 1 ? row->IconName02() : row->IconName03());
        if (m_NameTxt) m_NameTxt->SetText(FormTips::Text(row->Name()));
        if (m_MsgTxt) m_MsgTxt->SetText(FormTips::Text(row->Msg()));
    }
    // 1 is first, -1 defeated and 0 locked; another value leaves all three flags false, which
    // RefreshButton treats as an open nest. Without save data the entry counts as locked.
    index_ = monsters.saveData ? monsters.GetMonsterStateById(m_Data->id) : 0;
    isFirst = index_ == 1;
    isDefeat = index_ == -1;
    isLock = index_ == 0;
    SetShown(m_Img.Get(), isFirst);
    SetShown(m_Lock.Get(), isLock);
    SetShown(m_Defeat.Get(), isDefeat);
    // A locked nest greys the whole entry, a defeated one just its button. Both calls also pass
    // false, which takes the grey off when the entry is reused.
    GreyEntry(gameObject(), isLock);
    if (m_Button) GreyEntry(m_Button->gameObject(), isDefeat);
    if (m_LvTxt) {
        m_LvTxt->SetText(Format("Lv{0}", m_Data->lv));
        m_LvTxt->color =
            isDefeat || isLock ? glm::vec4(0.4f, 0.4f, 0.4f, 1.f) : glm::vec4(1.f, 0.5f, 0.f, 1.f);
    }
    // One monster's value times the number in the nest: 250 each with 3 monsters comes to 750.
    if (m_CETxt)
        m_CETxt->SetText(
            (EquationUtility::GetCE(m_Info.ATK, m_Info.DEF, m_Info.HP) * m_Data->monsterNum).ToString());
    if (m_NumTxt) m_NumTxt->SetText(Format(FormTips::Text("15022"), m_Data->monsterNum));
    if (m_MeatTxt && row)
        m_MeatTxt->SetText((EquationUtility::CalculateLoadMeatCapacity(m_Data->id, m_Data->lv, isFirst, true,
                                                                       GuardPosType::none) *
                            row->BlockNum())
                               .ToString());
    RefreshButton();
    if (isFirst && iFood) iFood->Slide(this);
    // SetInfo can run many times, but the handlers are added once. They read nestPosId when an
    // event arrives, so they follow the entry to its new nest.
    if (!m_Subscribed) {
        m_Subscribed = true;
        m_Subs.Subscribe<CreateMonsterEventArgs>([this](CreateMonsterEventArgs& e) {
            if (e.posId == nestPosId) RefreshButton();
        });
        m_Subs.Subscribe<KillInsectEventAgrs>([this](KillInsectEventAgrs& e) {
            if (e.nestPosId == nestPosId) RefreshButton();
        });
        m_Subs.Subscribe<HuntEventAgrs>([this](HuntEventAgrs& e) {
            if (e.nestPosId == nestPosId) RefreshButton();
        });
    }
}

bool UIHuntInsect::HasMonsters() const {
    return NestMonsters(nestPosId) != nullptr;
}

void UIHuntInsect::RefreshButton() {
    engine::Button* b = m_Button.Get();
    if (!b) return;
    // The branches below add a handler on every refresh; without the clear, one tap would run
    // several of them.
    b->OnClick().Clear();
    auto label = [this](const char* key) {
        if (m_BtnMsgTxt) m_BtnMsgTxt->SetText(FormTips::Text(key));
    };
    if (isFirst) {
        SetAttackButton();
    } else if (isDefeat || isLock) {
        b->SetInteractable(false);
        label(isDefeat ? "28002" : "28003");
    } else {
        b->SetInteractable(true);
        // An open nest is attacked from a UIMeat and hunted from other owners.
        if (dynamic_cast<UIMeat*>(iFood)) {
            SetAttackButton();
            return;
        }
        b->OnClick().Add([this] { HuntBoss(); });
        if (auto* img = b->gameObject()->Get<engine::Image>()) img->SetSpriteName(HuntSprite);
        // A running hunt decides the label first, even when the nest has no monsters at that
        // moment; then it depends on whether there are any.
        label(Port<IBattleModes>::Get().IsHuntingNest(nestPosId) ? "28009"
              : HasMonsters()                                    ? "28004"
                                                                 : "28010");
    }
}

// Relies on RefreshButton having checked the button and cleared its handlers; it does neither
// itself.
void UIHuntInsect::SetAttackButton() {
    engine::Button* b = m_Button.Get();
    if (m_BtnMsgTxt) m_BtnMsgTxt->SetText(FormTips::Text(HasMonsters() ? "28001" : "28010"));
    if (auto* img = b->gameObject()->Get<engine::Image>()) img->SetSpriteName(AttackSprite);
    if (m_Data) Port<IGameRecord>::Get().NormalRecord(Format("Meat_AttackBtn_{0}", m_Data->id));
    b->OnClick().Add([this] { AttackBoss(); });
    // Replaces the interactable state RefreshButton may have set: with an arrange count of 0 the
    // handler is there but the button can't be pressed.
    b->SetInteractable(SavePlayerMgr::Root().specialAntData.GetFightArrangeCount() > 0);
}

void UIHuntInsect::AttackBoss() {
    const platform::TransformList* list = NestMonsters(nestPosId);
    // Without monsters it returns before the latch is set, so a later tap can still attack. Once
    // set, further taps do nothing until SetInfo runs again.
    if (!list || isPause) return;
    isPause = true;
    if (!iFood) return;
    if (dynamic_cast<UIMeat*>(iFood)) {
        // The callback captures this reference and neither the list nor the entry, since the form
        // is closed and the monster may be gone by the time it runs.
        engine::Ref<engine::Transform> first = list->front();
        iFood->UIClose();
        AllowMapTaps(false);
        TimerTool::OpenOnce(InputBlock, [first] {
            // Taps come back on before any of the returns below, so a guide or a dead monster
            // can't leave the map blocked.
            AllowMapTaps(true);
            if (GameEntry::IsGuide()) return;
            engine::Transform* t = first.Get();
            auto* monster = t && t->gameObject() ? t->gameObject()->Get<MonsterBaseEntity>() : nullptr;
            if (!monster || !monster->IsHealth()) return;
            if (auto* sound = framework::Svc<framework::SoundService>())
                SoundExtension::PlaySound(*sound, TapSound, static_cast<EntityMoru*>(monster));
            if (auto tip = monster->GetUITipInfo())
                if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UIMonsterInfo, tip);
        });
        return;
    }
    iFood->UIClose();
    if (GameMgr* game = GameMgr::Existing()) game->isCanEnterFight = true;
    // The hunt on this nest ends before its boss scene is entered; the position goes along as the
    // scene's user data.
    Port<IBattleModes>::Get().StopHuntFight(nestPosId);
    // Entering loads the boss's scene and then raises the enter-fight event; the event
    // alone only carries the news.
    FightScenes::Enter(framework::EventMode::Now, this, SceneType::Boss, framework::UserData(nestPosId));
}

void UIHuntInsect::HuntBoss() {
    IBattleModes& modes = Port<IBattleModes>::Get();
    // While a hunt is running a tap starts no second one, whichever nest it belongs to.
    if (modes.IsHunting()) return;
    if (HasMonsters() && !modes.IsHuntingNest(nestPosId)) {
        modes.HuntNest(nestPosId);
        // Same label that RefreshButton picks for a hunted nest, set here straight away.
        if (m_BtnMsgTxt) m_BtnMsgTxt->SetText(FormTips::Text("28009"));
    }
}

} // namespace Moru
