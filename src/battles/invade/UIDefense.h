/*
 * Declares the defence line-up form and the card it is made of. The form owns the order and the
 * dealing; a card only draws one soldier, remembers which one it shows and passes taps back
 * through the handler the form gives it. The soldier lists belong to the save, and the form merely
 * points at them. uiAntList, uiAntIndex and the grid's child order describe the same row of cards
 * and have to change together.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace Moru {

class AntCameraRangeControl;
class SaveRemoteAntData;
class SaveShortAntData;
class SaveSoldierAntData;
class SaveSoldierAntDataBase;

// clang-format off
#define MORU_UI_DEFENSE_ANT_WIDGETS(W)                                                                       \
    W(kNoneAnt, "NoneAnt", Image)                                                                            \
    W(kAntInfo, "AntInfo", Rect)                                                                             \
    W(kAntImg, "AntInfo/Ant_Img", Button)                                                                    \
    W(kDefenseImg, "AntInfo/Defense_Img", Image)                                                             \
    W(kStar1, "AntInfo/Stars/Star1", Image)                                                                  \
    W(kStar2, "AntInfo/Stars/Star2", Image)                                                                  \
    W(kStar3, "AntInfo/Stars/Star3", Image)
// clang-format on

// One soldier card of the defence line-up: the soldier's kind and stars, the defence mark
// of a defender, or the empty slot.
class UIDefenseAnt : public engine::ComponentT<UIDefenseAnt> {
public:
    MORU_FORM_WIDGETS(MORU_UI_DEFENSE_ANT_WIDGETS);
    // Opacity of the placeholder in an empty slot; SetAntInfo puts it back to 1 before hiding it.
    static constexpr float EmptyAlpha = 0.5f;

    // Set by a tap and cleared by the timer SwitchSeconds later; taps in between are ignored.
    bool isPause = false;
    // The soldier last shown. SetNoneAnt does not clear it, so whether a card is filled is told by
    // its index being below UIDefense::uiAntIndex, not by this pointer.
    std::shared_ptr<SaveSoldierAntDataBase> AntData;
    // The member hides the enum of the same name inside the class, which is why the type is
    // written Moru::AntType throughout.
    Moru::AntType AntType = Moru::AntType::Short;
    engine::Ref<engine::Image> noneAnt;
    engine::Ref<engine::GameObject> amtInfo;
    engine::Ref<engine::Image> ant_Img;
    engine::Ref<engine::Image> defense_Img;
    // Left to right, in the order Star1 to Star3; SetAntInfo relies on the index to decide which
    // are lit.
    std::vector<engine::Ref<engine::Image>> starImg;
    engine::Ref<engine::Button> clickBtn;

    void SetNoneAnt();
    void SetAntInfo(Moru::AntType antType, int starNum);
    void DisplayDefense(bool isDef);
    // Replaces the current handler instead of adding another.
    void ClickEvent(std::function<void()> btnEvent);
    void PlayClickEffect();

    void OnCreate() override;
};

// clang-format off
#define MORU_UI_DEFENSE_WIDGETS(W)                                                                           \
    W(kTitle, "BG/Title_50103", Text)                                                                        \
    W(kMask, "BG/Mask", ScrollView)                                                                          \
    W(kGrid, "BG/Mask/Grid", Rect)                                                                           \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kSortBtn, "BG/Button", Button)                                                                         \
    W(kSortTxt, "BG/Button/Txt_50104", Text)                                                                 \
    W(kAutoBtn, "Button", Button)                                                                            \
    W(kAutoTxt, "Button/Txt_50105", Text)
// clang-format on

// The defence line-up (300): every healthy soldier as a card, defenders first; a tap
// moves a soldier between staying home to defend and following the hunts.
class UIDefense : public engine::ComponentT<UIDefense, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_DEFENSE_WIDGETS);
    static constexpr int ClickSound = 10003;
    // Equal to the length of the card's punch effect, so the card changes place as the effect
    // ends.
    static constexpr float SwitchSeconds = 0.3f;
    static constexpr float CameraDistance = 45.f;
    static constexpr float CameraSeconds = 0.5f;
    static constexpr float TipRaise = 0.2f;
    static constexpr float TipSeconds = 2.5f;

    // During a refresh, the next card to fill; afterwards, the number of filled cards, which
    // always come first in uiAntList.
    int uiAntIndex = 0;
    engine::Ref<engine::GameObject> grid;
    engine::Ref<AntCameraRangeControl> cameraControl;
    // Both lists live inside soldierAntData and are not owned here. They stay null until TakeLists
    // runs, and RefreshList then skips them.
    std::vector<std::shared_ptr<SaveRemoteAntData>>* remoteAntLst = nullptr;
    std::vector<std::shared_ptr<SaveShortAntData>>* shortAntLst = nullptr;
    // Same order as the grid's children. A card that moves must be moved in both.
    std::vector<engine::Ref<UIDefenseAnt>> uiAntList;
    // Not owned; taken again at each opening, and the list pointers after it.
    SaveSoldierAntData* soldierAntData = nullptr;

    // Defenders before attackers, more stars first: the soldier lists' own order after it.
    template <class T> static void SortSoldiers(std::vector<std::shared_ptr<T>>& list);

    void RefreshList();
    void ShowShortAntList(InsectGroupType groupType, Moru::AntType antType);
    void ShowRemoteAntList(InsectGroupType groupType, Moru::AntType antType);
    void ShowAntInfo(UIDefenseAnt* uiAnt, const std::shared_ptr<SaveSoldierAntDataBase>& antData,
                     Moru::AntType antType);
    void OnClickAnt(UIDefenseAnt* defAnt);
    // Expects the soldier's own card to be out of uiAntList and uiAntIndex already lowered by one.
    int GetInserAntIndex(Moru::AntType antType, const SaveSoldierAntDataBase& antData) const;
    void RefreshButton();
    void SwitchSort();
    void OnClose();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void TakeLists();
    // The body is in the .cpp, so the template can only be used from there.
    template <class T>
    void ShowSection(std::vector<std::shared_ptr<T>>* list, InsectGroupType groupType, Moru::AntType antType);
};

} // namespace Moru
