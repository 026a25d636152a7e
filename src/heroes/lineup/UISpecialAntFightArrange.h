#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollView.h"
#include "platform/Task.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

class IArrange;
class IFight;
class SaveSpecialAntData;
class SaveSpecialAntInfo;
class UISpecial;

// The argument of the line-up tips form (419): a grid card and its place card.
struct UIArrangeTipsData {
    engine::Ref<UISpecial> uiAnt;
    engine::Ref<UISpecial> uiAntClone;
};

// clang-format off
#define MORU_UI_SPECIAL_ANT_FIGHT_ARRANGE_WIDGETS(W)                                                         \
    W(kBG, "BG", Rect)                                                                                       \
    W(kMask, "BG/Mask", ScrollView)                                                                          \
    W(kGrid01, "BG/Mask/Grid01", Rect)                                                                       \
    W(kAntType, "ToggleMask/AntType", Rect)                                                                  \
    W(kToggle01, "ToggleMask/AntType/Toggle01", Toggle)                                                      \
    W(kToggle02, "ToggleMask/AntType/Toggle02", Toggle)                                                      \
    W(kToggle03, "ToggleMask/AntType/Toggle03", Toggle)                                                      \
    W(kToggle04, "ToggleMask/AntType/Toggle04", Toggle)                                                      \
    W(kTips, "Tips", Rect)                                                                                   \
    W(kTipsButton, "Tips/Button", Button)                                                                    \
    W(kFinger, "Finger", Rect)                                                                               \
    W(kAnt, "Ant", Image)                                                                                    \
    W(kAnt02, "Ant02", Image)                                                                                \
    W(kClose, "Bottom/Close", Button)                                                                        \
    W(kFirst, "Bottom/FirstButton", Button)                                                                  \
    W(kStart, "Bottom/StartButton", Button)
// clang-format on

// The line-up panel inside a battle: the player puts heroes on the slots the battle mode
// offers (IArrange) before the first fight, then starts it. Unlike the line-up form it
// leaves isFightLst alone: the slots belong to the battle mode.
class UISpecialAntFightArrange : public engine::ComponentT<UISpecialAntFightArrange> {
public:
    // Below the panel's own object.
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_FIGHT_ARRANGE_WIDGETS);

    static constexpr int FilterSoundId = 10014;
    static constexpr int PlaceSoundId = 10015;
    // The toggles stay locked this many frames after an opening during a guide.
    static constexpr int GuideLockFrames = 10;

    bool isPause = false;
    engine::Ref<engine::GameObject> BG, grid01, antTypeTF, tipsTF, finger;
    engine::Ref<engine::Button> tipsBtn;
    engine::Ref<UISpecial> uiAnt, uiAnt02;
    engine::Ref<engine::ToggleGroup> antTgGroup;
    std::array<engine::Ref<engine::Toggle>, 4> antToggles;
    engine::Ref<engine::ScrollView> scrollRect;
    std::vector<engine::Ref<UISpecial>> uiAntList01;
    std::vector<engine::Ref<UISpecial>> uiAntList02;
    std::shared_ptr<SaveSpecialAntData> saveData;
    bool isFirstSelect = true;
    // The battle mode, which outlives the panel's use of it (it hosts the panel's form).
    IArrange* iArrangeControl = nullptr;
    bool isArrangeSingle = false;
    IFight* iFightControl = nullptr;

    void Open(IArrange* arrange, IFight* fight);
    void OnRefresh();
    void OnToggle(bool isOn);
    void SortAntList();
    void RefreshList();
    void SelectFight(std::shared_ptr<SaveSpecialAntInfo> hero, UISpecial* card);
    void CancelSelect(UISpecial* card);
    platform::Task<void> ArrangeSingle();
    std::shared_ptr<SaveSpecialAntInfo> GetUnArrangeAntInfo() const;
    void Back();
    void Close();

    // Parts no flow of the game reaches, kept for the layouts that wire them.
    void OpenTips();
    void OnClose();
    void CancelSelect(UISpecial* placeCard, UISpecial* gridCard, std::shared_ptr<SaveSpecialAntInfo> hero);

    void OnCreate() override;

private:
    void OnCard(UISpecial* card);
    void StartFight();
    void OnAntTypeToggle(bool isOn);
    platform::Task<void> PlaceOnSlot(std::shared_ptr<SaveSpecialAntInfo> hero, engine::Ref<UISpecial> card,
                                     int slot);
};

} // namespace Moru
