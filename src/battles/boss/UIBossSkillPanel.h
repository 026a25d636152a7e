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

class IFight;
class InsectBaseEntity;
class SaveSpecialAntInfo;

// One hero's head in the boss HUD: icon, HP bar and rage mask.
class UIOccupyAnt : public engine::ComponentT<UIOccupyAnt> {
public:
    static constexpr WidgetPath kIcon{"Icon", WidgetKind::Image};
    static constexpr WidgetPath kCD{"CD", WidgetKind::Image};
    static constexpr WidgetPath kHPBar{"HPBar/Image", WidgetKind::Image};

    std::shared_ptr<SaveSpecialAntInfo> info;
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
    void Clear() { info = nullptr; }

    void OnCreate() override;

private:
    void Grey(bool grey);
    engine::Ref<engine::Image> m_Icon, m_CD, m_HP;
};

// The boss fight's HUD (506): the heads, the boss bar with its level, a 120-second
// countdown that gives the fight up, and the pause button.
class UIBossSkillPanel : public engine::ComponentT<UIBossSkillPanel, UGuiForm> {
public:
    static constexpr WidgetPath kGrid{"Grid", WidgetKind::Rect};
    static constexpr WidgetPath kBossPanel{"BossPanel", WidgetKind::Rect};
    static constexpr WidgetPath kRewardIcon{"BossPanel/Rward/Icon", WidgetKind::Image};
    static constexpr WidgetPath kRewardTxt{"BossPanel/Rward/Txt", WidgetKind::Text};
    static constexpr WidgetPath kLvTxt{"BossPanel/Rward/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kBar{"BossPanel/HP/Bar", WidgetKind::Image};
    static constexpr WidgetPath kButton{"Button", WidgetKind::Button};
    static constexpr WidgetPath kTime{"Time/timeTxt", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

    float maxTime = 120.f;
    float time_ = 120.f;
    bool isPause = false;
    bool isFightFinih = false;
    IFight* OwnerCtr = nullptr;
    glm::vec3 oriPos{0.f};
    std::vector<engine::Ref<UIOccupyAnt>> uiAntLst;
    platform::TransformListPtr antList;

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
    EventSubscription m_Hit, m_Rage, m_Skill, m_Finish, m_Exit;
};

// The boss fight's report (505): its damage, the rewards of the levels cleared paid on
// opening, and the way out of the fight.
class UIPersonBossReport : public engine::ComponentT<UIPersonBossReport, UGuiForm> {
public:
    static constexpr WidgetPath kGrid{"BG/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kCell1{"BG/Grid/Item1/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kCell2{"BG/Grid/Item2/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kCell3{"BG/Grid/Item3/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kDamage{"BG/DamageTxt", WidgetKind::Text};
    static constexpr WidgetPath kClose{"Close", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    // Diamonds and items of a report with d levels cleared.
    static int Diamonds(int d) { return d + 1; }
    static int Items(int d);

    IdleNum damage;
    int damageIndex = 0;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void OnCloseClick();
};

} // namespace Moru
