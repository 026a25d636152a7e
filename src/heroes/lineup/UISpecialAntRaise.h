/*
 * Declares a hero-raising screen in two parts: UIRaise is one slot showing a hero, and
 * UISpecialAntRaise is the form that holds the slots, the hero records and the entities standing
 * in the scene. A slot points back at its form, and both keep hero records by shared pointer, so a
 * record held by the two is one object and a change to it shows on both sides. Each class has a
 * widget table that pairs a key with a path and a control type. IBannerTipsView is a separate
 * small interface that neither class here uses.
 */
#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/IdleNum.h"
#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// Names alone are enough here because the types appear only behind pointers, references and Refs.
// Code that reaches into one of them must include its full definition. UISpecialAntRaise is on the
// list because UIRaise, which is defined first, points to it.
class SaveSpecialAntData;
class SaveSpecialAntInfo;
class SpecialAntHighEntity;
class UISpecial;
class UISpecialAntRaise;

// The invasion banner form shows or hides its button and effect through this.
class IBannerTipsView {
public:
    // Virtual, so deleting an implementer through this interface runs its own destructor.
    virtual ~IBannerTipsView() = default;
    virtual void Display(bool isDisplay) = 0;
};

// clang-format off
#define MORU_UI_RAISE_WIDGETS(W)                                                                             \
    W(kInfo, "Info", Rect)                                                                                   \
    W(kNullInfo, "NullInfo", Rect)                                                                           \
    W(kAnt, "Info/Ant", Image)                                                                               \
    W(kRedPoint, "Info/RedPoint", Image)                                                                     \
    W(kProgress, "Info/progress", Rect)                                                                      \
    W(kBar, "Info/progress/Bar", Image)                                                                      \
    W(kIcon01, "Info/progress/Icon01", Image)                                                                \
    W(kIcon02, "Info/progress/Icon02", Image)                                                                \
    W(kLvTxt, "Info/progress/LvTxt", Text)                                                                   \
    W(kCETxt, "Info/progress/CE/CETxt", Text)                                                                \
    W(kFeed, "Info/Button01", Button)                                                                        \
    W(kFeedNum, "Info/Button01/NumTxt", Text)                                                                \
    W(kFeedMsg, "Info/Button01/MsgTxt", Text)                                                                \
    W(kDevelop, "Info/Button02", Button)                                                                     \
    W(kDevelopNum, "Info/Button02/NumTxt", Text)                                                             \
    W(kDevelopMsg, "Info/Button02/MsgTxt", Text)
// clang-format on

// One slot of the raise showcase: a hero with its level bar, fed several levels per tap
// or broken through at its cap.
class UIRaise : public engine::ComponentT<UIRaise> {
public:
    // Below the slot's own object.
    MORU_FORM_WIDGETS(MORU_UI_RAISE_WIDGETS);

    // An IdleNum, while the level count beside it is a plain int. Keep sums on this amount in
    // IdleNum rather than narrowing them to int.
    IdleNum needNum;
    int upNum = 0;
    engine::Ref<engine::GameObject> progress, infoTF, nullTF;
    engine::Ref<UISpecial> uiAnt;
    engine::Ref<engine::GameObject> redPointObj;
    engine::Ref<engine::Image> bar, icon01, icon02;
    engine::Ref<engine::Button> button01, button02;
    engine::Ref<engine::Text> lvTxt, CETxt, honeyNumTxt, needNumTxt, msg01Txt, msg02Txt;
    // A plain pointer that owns nothing and is null at first, so the form has to outlive any use
    // the slot makes of it.
    UISpecialAntRaise* uiSpecialAntRaise = nullptr;
    // Shared with other holders of the same hero, and empty until a hero is assigned.
    std::shared_ptr<SaveSpecialAntInfo> info;

    // Returns a reference to the member itself, so it follows later changes of the slot's hero.
    // Copy the pointer to keep hold of one hero, and test it for null first.
    const std::shared_ptr<SaveSpecialAntInfo>& Info() const { return info; }
    void SetInfo(UISpecialAntRaise* form, std::shared_ptr<SaveSpecialAntInfo> hero);
    void SetNull();
    void SetHoneyButton();
    void RefreshFeedButton();
    void OnClickFeed();
    void OnClickDevelop();
    void RefreshInfo(bool refreshAll);
    // Takes the state to show and returns nothing, although the name reads like a question.
    void IsRedPoint(bool shown);

    // The level cap after b breakthroughs, and the one before it (0 for none).
    static int Cap(int b);
    // Like Cap, this takes a number of breakthroughs and not a hero's level; passing a level would
    // ask for the wrong cap.
    static int PreviousCap(int b);
    static int Ceiling();

    void OnCreate() override;

private:
    void SetButtons();
    // Differs only by its capital letter from bar, the Image field, just as Info() does from info.
    void Bar(bool tween);
    void CEText();
};

// clang-format off
#define MORU_UI_SPECIAL_ANT_RAISE_WIDGETS(W)                                                                 \
    W(kGrid, "BG/Mask/Grid", Rect)                                                                           \
    W(kRaise, "BG/Raise", Rect)                                                                              \
    W(kTogglePanel, "BG/TgPanel/TogglePanel", Rect)                                                          \
    W(kToggle01, "BG/TgPanel/TogglePanel/Toggle01", Toggle)                                                  \
    W(kToggle02, "BG/TgPanel/TogglePanel/Toggle02", Toggle)                                                  \
    W(kToggle03, "BG/TgPanel/TogglePanel/Toggle03", Toggle)                                                  \
    W(kToggle04, "BG/TgPanel/TogglePanel/Toggle04", Toggle)                                                  \
    W(kMeatTxt, "TopPanel/Image02/NumTxt", Text)                                                             \
    W(kHoneyTxt, "TopPanel/Image03/NumTxt", Text)                                                            \
    W(kCETxt, "TopPanel/Image01/NumTxt", Text)                                                               \
    W(kClose, "BG/Close", Button)
// clang-format on

// The raise showcase (form 417): the line-up and guard heroes stand as models in a scene
// of their own under the showcase camera, and a list of slots feeds them by multiples.
class UISpecialAntRaise : public engine::ComponentT<UISpecialAntRaise, UGuiForm> {
public:
    // Keys belong to their own class's table: kCETxt is "Info/progress/CE/CETxt" in a slot but
    // "TopPanel/Image01/NumTxt" here.
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_RAISE_WIDGETS);

    static constexpr int MultipleSoundId = 10014;

    // Four steps to match the four toggles. A fifth step needs both array sizes raised and another
    // Toggle row in the widget table.
    std::array<int, 4> upNums{1, 5, 10, 50};
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Camera> oriCamera;
    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::GameObject> raiseTF;
    engine::Ref<UIRaise> uiRaise;
    std::array<engine::Ref<engine::Toggle>, 4> toggles;
    engine::Ref<engine::Text> meatNumTxt, honeydewNumTxt, CETxt;
    // Slots, positions and heroes sit in three separate vectors, and nothing in their types keeps
    // the lengths equal. Check the size before using an index from one in another.
    std::vector<engine::Ref<UIRaise>> raiseLst;
    std::vector<glm::vec3> posLst;
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> antList;
    // Keyed by the slot's raw pointer, which does not keep the slot alive, so an entry must not be
    // used through its key once the slot is gone. The map orders by address, so walking it does
    // not follow list order; use raiseLst for that.
    std::map<UIRaise*, engine::Ref<SpecialAntHighEntity>> entDic;
    std::shared_ptr<SaveSpecialAntData> saveData;

    // The levels one tap may buy.
    int MaxUpNum() const;
    void Refresh();
    // Static, so it sees nothing but the list it is given. It takes that list by reference, which
    // means an index remembered from before the call may stand for another hero afterwards.
    static void SortAntList(std::vector<std::shared_ptr<SaveSpecialAntInfo>>& list);
    void DisplayAnt(UIRaise* slot, const std::shared_ptr<SaveSpecialAntInfo>& hero,
                    const glm::vec3& position);
    void RefreshPanel();
    void RefreshEntity(UIRaise* slot, const SaveSpecialAntInfo& hero);
    void RefreshFeedButton();
    // The argument carries only the new state, not which of the four toggles changed.
    void OnToggle(bool isOn);
    void SetInvadeTips(bool isDisplay);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void HideModels();
    // Plain numbers rather than Refs, so holding one here keeps no model alive.
    std::vector<int> m_ShownSerials;
};

} // namespace Moru
