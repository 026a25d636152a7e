/*
 * Declares the in-fight boss HUD, the hero head it is built from, and the report shown after the
 * fight. The panel keeps a list of heads and the fight's hero list side by side, and each head
 * remembers the record of the hero it shows, which is the key for sending events to it. The
 * panel's public setters change the boss bar, the level cue and a recovered hero, while its event
 * subscriptions handle hits, rage, skills and the end of the fight. The report takes its numbers
 * at opening and works out the amounts with two static functions.
 */
#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "platform/TreeValues.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Moru {

// Only pointers, references and shared pointers to these types appear below, so their full
// definitions are left to the source file.
class IFight;
class InsectBaseEntity;
class SaveSpecialAntInfo;

// clang-format off
#define MORU_UI_OCCUPY_ANT_WIDGETS(W)                                                                         \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kCD, "CD", Image)                                                                                      \
    W(kHPBar, "HPBar/Image", Image)
// clang-format on

// One hero's head in the boss HUD: icon, HP bar and rage mask.
class UIOccupyAnt : public engine::ComponentT<UIOccupyAnt> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_ANT_WIDGETS);

    // Doubles as the head's identity: HeadOf compares this pointer, so it must be the same object
    // that the hero's HeroInfo returns.
    std::shared_ptr<SaveSpecialAntInfo> info;
    // Resting height for the skill hop, written by SetOriY.
    float oriY = 0.f;
    bool isDie = false;

    const std::shared_ptr<SaveSpecialAntInfo>& Info() const { return info; }
    bool IsDie() const { return isDie; }
    void SetAntInfo(InsectBaseEntity& ent);
    void UpdateRage(InsectBaseEntity& ent);
    void SetRatio(float value);
    void SetRage(float value);
    void SetDieAnt(std::shared_ptr<SaveSpecialAntInfo> record);
    void ReleaseSkill();
    void SetOriY();
    // Unbinds the head, so events for its former hero no longer find it. It does not hide the
    // head.
    void Clear() { info = nullptr; }

    void OnCreate() override;

private:
    void Grey(bool grey);
    // Found in OnCreate, so they are empty before it has run.
    engine::Ref<engine::Image> m_Icon, m_CD, m_HP;
};

// clang-format off
#define MORU_UI_BOSS_SKILL_PANEL_WIDGETS(W)                                                                   \
    W(kGrid, "Grid", Rect)                                                                                   \
    W(kBossPanel, "BossPanel", Rect)                                                                         \
    W(kRewardIcon, "BossPanel/Rward/Icon", Image)                                                            \
    W(kRewardTxt, "BossPanel/Rward/Txt", Text)                                                               \
    W(kLvTxt, "BossPanel/Rward/LvTxt", Text)                                                                 \
    W(kBar, "BossPanel/HP/Bar", Image)                                                                       \
    W(kButton, "Button", Button)                                                                             \
    W(kTime, "Time/timeTxt", Text)
// clang-format on

// The boss fight's HUD (506): the heads, the boss bar with its level, a 120-second
// countdown that gives the fight up, and the pause button.
class UIBossSkillPanel : public engine::ComponentT<UIBossSkillPanel, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_BOSS_SKILL_PANEL_WIDGETS);

    // Seconds per fight. OnOpen copies maxTime into time_, so a changed maxTime takes effect at
    // the next opening.
    float maxTime = 120.f;
    float time_ = 120.f;
    // Freezes only the countdown in OnUpdate; event handlers keep updating the heads. It is also
    // set when the time runs out, and clearing it then would lead to a second Defeat.
    bool isPause = false;
    bool isFightFinih = false;
    // Not owned. It is replaced at each opening and null when the user data holds no fight, so it
    // is tested before use.
    IFight* OwnerCtr = nullptr;
    // Resting position of the grid, captured once in OnInit; the slides use its x and y.
    glm::vec3 oriPos{0.f};
    std::vector<engine::Ref<UIOccupyAnt>> uiAntLst;
    // The fight's own list as returned by GetAnts, null without a fight. Entries are matched to
    // uiAntLst by index only at opening, and by record after that.
    platform::TransformListPtr antList;

    // HPRatio is a fill amount from 0 to 1. With isPlayAni the bar glides there in half a second,
    // otherwise it jumps.
    void SetBossBar(float HPRatio, bool isPlayAni);
    void GetBossTreasure(int lv);
    void SetAnt(InsectBaseEntity& ent, bool isRecovery);
    // The head that shows this hero record, or null.
    UIOccupyAnt* HeadOf(const SaveSpecialAntInfo* record) const;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    engine::Ref<engine::GameObject> m_BossPanel, m_RewardTxt;
    engine::Ref<engine::Image> m_Bar, m_RewardIcon;
    engine::Ref<engine::Text> m_LvTxt, m_Time;
    engine::Ref<engine::Button> m_Button;
    // One handle per event type, all released together in OnClose.
    EventSubscription m_Hit, m_Rage, m_Skill, m_Finish, m_Exit;
};

// clang-format off
#define MORU_UI_PERSON_BOSS_REPORT_WIDGETS(W)                                                                 \
    W(kGrid, "BG/Grid", Rect)                                                                                \
    W(kCell1, "BG/Grid/Item1/NumTxt", Text)                                                                  \
    W(kCell2, "BG/Grid/Item2/NumTxt", Text)                                                                  \
    W(kCell3, "BG/Grid/Item3/NumTxt", Text)                                                                  \
    W(kDamage, "BG/DamageTxt", Text)                                                                         \
    W(kClose, "Close", Button)
// clang-format on

// The boss fight's report (505): its damage, the rewards of the levels cleared paid on
// opening, and the way out of the fight.
class UIPersonBossReport : public engine::ComponentT<UIPersonBossReport, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_PERSON_BOSS_REPORT_WIDGETS);

    // Diamonds and items of a report with d levels cleared.
    static int Diamonds(int d) { return d + 1; }
    // Levels count from zero, so d = 0 already gives one item, just as Diamonds(0) gives one
    // diamond.
    static int Items(int d);

    IdleNum damage;
    // Zero-based level index; a negative value means that no reward is paid.
    int damageIndex = 0;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void OnCloseClick();
};

} // namespace Moru
