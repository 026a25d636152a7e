#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"

namespace Moru {

class ExitFightSceneEventArgs;
class FightFinishEventArgs;
class IFight;
class SaveRoomTrainCampData;
class SaveSoldierAntData;

// clang-format off
#define MORU_UI_SKILL_WIDGETS(W)                                                                             \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kTipsTxt, "Icon/TipsTxt", Object)                                                                      \
    W(kBar, "Bar", Image)                                                                                    \
    W(kBarText, "Bar/Text (TMP)", Text)                                                                      \
    W(kDuration, "Duration", Object)                                                                         \
    W(kDurationBar, "Duration/Bar", Image)                                                                   \
    W(kTips, "SkillTips", Rect)                                                                              \
    W(kTipsName, "SkillTips/NameText", Text)                                                                 \
    W(kTipsCD, "SkillTips/CDText", Text)                                                                     \
    W(kTipsMsg, "SkillTips/MsgText", Text)                                                                   \
    W(kTipsDuration, "SkillTips/DurationText", Text)
// clang-format on

// A line-up skill button of a soldier fight: it takes a TrainBuff row, waits out the
// row's start time, runs the skill on its targets when tapped, shows the running bar for
// the row's duration, then cools down. Waits run on the wall clock, so they go on while
// the game is paused; a long press shows the skill's tips. Its paths are below the
// button's object.
class UISkill : public engine::ComponentT<UISkill>,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
public:
    static constexpr float TapSeconds = 0.2f;
    static constexpr float TapMove = 50.f;
    static constexpr float TipsSeconds = 1.f;
    static constexpr int ThunderEffect = 45105;
    static constexpr int ThunderStrikes = 3;
    static constexpr float ThunderGap = 0.3f;

    MORU_FORM_WIDGETS(MORU_UI_SKILL_WIDGETS);

    int id = 0;
    int CD = 0, duration = 0, startTime = 0;
    bool isEnd = false;
    bool isCD = false;
    bool isStartTime = false;
    bool isActive = false;
    bool isDuration = false;
    bool isClickDown = false;
    float clickTime = 0.f;
    float tipsX = 0.f;
    double timeNow = 0.0, remainTime = 0.0, finishTime = 0.0;
    LineupType lineup = LineupType::ConjuredHealth;
    glm::vec2 clickPos{0.f};
    engine::Ref<engine::Image> icon, bar, durationBar;
    engine::Ref<engine::GameObject> tipsTxt, durationObj, skillTips;
    engine::Ref<engine::Text> barText, nameText, cdText, msgText, durationText;
    std::vector<engine::Ref<engine::Transform>> targetList;

    void SetInfo(int trainBuffId);
    void GetBuffTarget(BuffTarget target);
    void GetSkill(LineupType type, int skillId);
    void ShowEffect(LineupType type, engine::GameObject* soldier, int effectId, const glm::vec3& localPos,
                    const glm::vec3& scale, const glm::vec3& rotation, float lifetime);
    void HideEffect(engine::GameObject* soldier, LineupType type);
    void ExitFightScene(const void* sender, ExitFightSceneEventArgs& e);

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    void OnCreate() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void Bind();
    void Use();
    // Buffs of a skill row at level 1 on every target (only healthy ones for Recovery).
    void AddBuffs(int skillId, bool healthyOnly);
    void SkyThunderCall(float factor);
    engine::Routine Thunder(IdleNum damage);
    void Strike(const IdleNum& damage);
    void Resurrection();
    bool m_Bound = false;
    EventSubscription m_OnExit;
};

// clang-format off
#define MORU_UI_SKILL_PANEL_WIDGETS(W)                                                                       \
    W(kButton, "Button", Button)                                                                             \
    W(kGrid01, "Grid01", Rect)                                                                               \
    W(kGrid02, "Grid02", Rect)                                                                               \
    W(kTime, "Time/timeTxt", Text)
// clang-format on

// Form 306: the head-up panel of the forest and land-boss fights: a countdown that loses
// the fight when it runs out, the skip button, and two grids of skill buttons that slide
// in at the start and out when the fight scene is left.
class UISkillPanel : public engine::ComponentT<UISkillPanel, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SKILL_PANEL_WIDGETS);

    float maxTime = 180.f;
    float time = 0.f;
    bool isClose = false;
    bool isPause = false;
    bool isFightFinih = false;
    IFight* OwnerCtr = nullptr;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> grid01, grid02;
    engine::Ref<engine::Text> timeTxt;
    std::vector<engine::Ref<UISkill>> skillList01, skillList02;
    SaveRoomTrainCampData* trainData = nullptr;
    SaveSoldierAntData* soldierData = nullptr;

    void RefreshSkill();
    void EnterFight();
    void ExitFightScene(const void* sender, ExitFightSceneEventArgs& e);
    void FightFinish(const void* sender, FightFinishEventArgs& e);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    EventSubscription m_OnExit, m_OnFinish;
};

} // namespace Moru
