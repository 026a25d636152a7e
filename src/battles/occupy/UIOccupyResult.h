/*
 * Declares the forms shown after an occupy battle is won or lost, with the widget paths each one
 * binds. Both fetch the shared occupy save and their widgets in OnInit and reset their tap flag in
 * OnOpen, so one form object can serve many battles. The win form receives its stage through the
 * user data of OnOpen; the loss form takes nothing from it.
 */
#pragma once
#include <memory>
#include <vector>

#include "battles/fight/StageData.h"
#include "engine/Ref.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIFormId.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Moru {

class SaveOccupyData;

// clang-format off
#define MORU_UI_OCCUPY_VICTORY_WIDGETS(W)                                                                    \
    W(kTitle, "BG/Title", Text)                                                                              \
    W(kBack, "BG/Button01", Button)                                                                          \
    W(kNext, "BG/Button02", Button)                                                                          \
    W(kGrid, "BG/AwardTF/Grid", Rect)                                                                        \
    W(kSlot, "BG/AwardTF/Grid/Award01", Rect)                                                                \
    W(kSlotImage, "BG/AwardTF/Grid/Award01/Image", Image)                                                    \
    W(kSlotText, "BG/AwardTF/Grid/Award01/NumTxt", Text)
// clang-format on

// The occupy victory form (414), opened with the stage just fought: it pays and shows
// the won level's pass rewards; back leaves the battle scene, next goes on to the next
// level or stage.
class UIOccupyVictory : public engine::ComponentT<UIOccupyVictory, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_VICTORY_WIDGETS);

    // Set once next has been accepted, and cleared on opening or when the stamina for the next
    // stage is refused.
    bool isClose = false;
    // The stage just fought; null when the form was opened without one.
    std::shared_ptr<StageData> stageData;
    std::shared_ptr<SaveOccupyData> saveData;
    // Reward slots in display order. The list keeps clones from earlier openings, so it can be
    // longer than the current level needs.
    std::vector<engine::Ref<engine::GameObject>> awardLst;

    // Pays and displays in a single pass, so it must not be called just to redraw the slots.
    void GetDefeatAward();
    void OnNext();
    void OnClick();
    void SetOfflineAward() {}

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    // May add a clone to awardLst, and returns null when there is no slot to copy.
    engine::GameObject* Slot(size_t k);
    void ShowButtons();
    // Receives the loaded stage, or null when none follows.
    void GoOn(const std::shared_ptr<StageData>& next);
    void Leave();
    engine::Ref<engine::GameObject> m_Title;
    engine::Ref<engine::Button> m_Back, m_Next;
    // Resting heights taken in OnInit, to which ShowButtons brings the buttons back.
    float m_BackY = 0.f, m_NextY = 0.f;
};

// clang-format off
#define MORU_UI_OCCUPY_DEFEAT_WIDGETS(W)                                                                     \
    W(kGoTo01, "BG/Grid/GoTo01/Button", Button)                                                              \
    W(kGoTo02, "BG/Grid/GoTo02/Button", Button)                                                              \
    W(kGoTo03, "BG/Grid/GoTo03/Button", Button)                                                              \
    W(kHome, "BG/Button02", Button)                                                                          \
    W(kReplay, "BG/Button01", Button)                                                                        \
    W(kTips, "Tips", Button)                                                                                 \
    W(kStrength, "Tips/BG/Strength/NumTxt", Text)                                                            \
    W(kConfirm01, "Tips/BG/Button01", Button)                                                                \
    W(kConfirm02, "Tips/BG/Button02", Button)
// clang-format on

// The occupy defeat form (412): replay for a stamina point, go home, or leave for the
// hero collection or the hatch form to grow stronger.
class UIOccupyDefeat : public engine::ComponentT<UIOccupyDefeat, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_DEFEAT_WIDGETS);

    // Replaced in OnInit by the save manager's maximum; used as the right-hand number of the
    // stamina text, such as the 10 in "3/10".
    int maxStrength = 10;
    // True once the player has chosen a way out; OnHome, OnOccupyAgain and Goto then do nothing.
    bool isPuase = false;
    std::shared_ptr<SaveOccupyData> saveData;

    void OnHome();
    void OpenTips();
    void OnOccupyAgain();
    // Leaves the battle first and then opens the given form.
    void Goto(UIFormId formId);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    // Writes the saved stamina without refreshing it; OpenTips does that beforehand.
    void ShowStrength();
    engine::Ref<engine::GameObject> m_Tips;
    engine::Ref<engine::Text> m_Strength;
};

} // namespace Moru
