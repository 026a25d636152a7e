#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class GuardEventAgrs;
class SaveSpecialAntInfo;
namespace Rows {
class DRSpecialAntSkill;
}

// clang-format off
#define MORU_UI_GUARD_INFO_WIDGETS(W)                                                                        \
    W(kSpecialAntInfo, "SpecialAntInfo", Rect)                                                               \
    W(kSkillGrid, "SkillGrid", Rect)                                                                         \
    W(kMsg, "Msg", Text)                                                                                     \
    W(kPButton, "PButton", Button)                                                                           \
    W(kPButtonTxt, "PButton/Txt", Text)
// clang-format on

// One hero card of the guard form: the hero, its guard skills and what the first of them
// gives at its level; the button hands the hero's id to the card's owner.
class UIGuardInfo : public engine::ComponentT<UIGuardInfo> {
public:
    MORU_FORM_WIDGETS(MORU_UI_GUARD_INFO_WIDGETS);
    static constexpr int TapSound = 10003;
    // The button's caption of a card in the list.
    static constexpr const char* PickKey = "90018";

    std::function<void(int)> callBack;
    std::shared_ptr<SaveSpecialAntInfo> m_SaveData;
    int heroId = 0;
    GuardPosType guardPosType = GuardPosType::none;

    void Init(std::shared_ptr<SaveSpecialAntInfo> saveSpecialAntInfo, std::function<void(int)> callBack,
              GuardPosType guardPosType);
    void ShowBtn(bool b);
    void SetButtonText(const std::string& key);
    // The effect line of a skill row at a level counted from 1: the level's piece of the
    // effect text (the whole text when it has fewer pieces) with the level's value as {0};
    // none for a level the value list lacks.
    static std::optional<std::string> GuardSkillMsg(const Rows::DRSpecialAntSkill& skill, int level);

    void OnCreate() override;
};

// clang-format off
#define MORU_UI_GUARD_HEAD_INFO_WIDGETS(W)                                                                   \
    W(kGuardInfo, "GuardInfo", Rect)                                                                         \
    W(kUnHeroInfo, "UnHeroInfo", Rect)                                                                       \
    W(kUnHeroTxt, "UnHeroInfo/Txt", Text)
// clang-format on

// The guard form's head: the post's current guard, whose button takes it off, or the
// empty place.
class UIGuardHeadInfo : public engine::ComponentT<UIGuardHeadInfo> {
public:
    MORU_FORM_WIDGETS(MORU_UI_GUARD_HEAD_INFO_WIDGETS);
    static constexpr const char* UnloadKey = "28411";
    static constexpr const char* EmptyKey = "28412";

    engine::Ref<UIGuardInfo> uiGuardInfo;
    engine::Ref<engine::GameObject> unHeroTR;
    GuardPosType guardPosType = GuardPosType::none;
    std::shared_ptr<SaveSpecialAntInfo> saveData;

    void Init(std::shared_ptr<SaveSpecialAntInfo> saveData, GuardPosType guardPosType);
    void UnloadHero();

    void OnCreate() override;
};

// clang-format off
#define MORU_UI_GUARD_VIEW_WIDGETS(W)                                                                        \
    W(kBg, "Bg", Rect)                                                                                       \
    W(kTitle, "Bg/Title", Text)                                                                              \
    W(kScroll, "Bg/Scroll View", ScrollView)                                                                 \
    W(kContent, "Bg/Scroll View/Viewport/Content", Rect)                                                     \
    W(kGuardInfo, "Bg/GuardInfo", Rect)                                                                      \
    W(kGuardHeadInfo, "Bg/GuardHeadInfo", Rect)                                                              \
    W(kCloseButton, "Bg/CloseButton", Button)
// clang-format on

// The guard form (434): the hero guarding one post, and the heroes who may guard it.
// A card's button puts its hero on the post; the head's button takes the guard off.
class UIGuardView : public engine::ComponentT<UIGuardView, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_GUARD_VIEW_WIDGETS);
    static constexpr int TapSound = 10003;
    static constexpr const char* TitleKey = "28410";
    static constexpr float MineShift = 187.2f;
    static constexpr float PlantShift = 128.7f;
    static constexpr float NestShiftOfHeight = 0.12f;

    GuardPosType guardPosType = GuardPosType::none;
    engine::Ref<engine::GameObject> oriGuardInfoTr;
    engine::Ref<engine::GameObject> contentTr;
    engine::Ref<UIGuardHeadInfo> uiGuardHeadInfo;
    std::vector<engine::Ref<UIGuardInfo>> uiGuardInfoAll;
    std::shared_ptr<SaveSpecialAntInfo> curGuardInfo;
    engine::Ref<engine::GameObject> bgTr, scrollTr;
    glm::vec3 bgOriPos{0.f};
    glm::vec2 scrollOriSize{0.f}, scrollOriPos{0.f};

    // How far the panel moves down for a post on a screen of that size; none keeps the
    // panel as it was set up.
    static std::optional<float> BgShift(GuardPosType posType, int screenWidth, int screenHeight);
    // The heroes as listed: quality, then level, then stars, each highest first.
    static void SortHeroes(std::vector<std::shared_ptr<SaveSpecialAntInfo>>& heroes);
    void SetBgPos(GuardPosType posType);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void GuardEvent(const GuardEventAgrs& e);
    void Assign(int heroId);
    EventSubscription m_OnGuard;
};

} // namespace Moru
