#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Moru {

class SaveForestMapData;
class UIForestMap;

// clang-format off
#define MORU_UI_FOREST_WIDGETS(W)                                                                             \
    W(kLock, "Lock", Rect)                                                                                   \
    W(kLockIcon, "Lock/lock", Image)                                                                         \
    W(kName01, "Lock/NameTxt", Text)                                                                         \
    W(kUnlock, "Unlock", Rect)                                                                               \
    W(kMsg, "Unlock/Text (TMP)", Text)                                                                       \
    W(kName02, "Unlock/NameTxt", Text)                                                                       \
    W(kPopupBtn, "PopupBtn", Button)
// clang-format on

// One forest map of the world form: locked with its conditions, or a way to its spots.
class UIForest : public engine::ComponentT<UIForest> {
public:
    MORU_FORM_WIDGETS(MORU_UI_FOREST_WIDGETS);

    int mapId = 0;
    bool isFull = true;
    UIForestMap* forestMap = nullptr;

    void SetInfo(UIForestMap* owner, int id);
    // The look of a locked or an unlocked map.
    void SetUnlock(bool isUnlock);
    // Unlocks the map now.
    void SetUnlock();
    void OpenPopup();
    void OnClick();

    void OnCreate() override;

private:
    engine::Ref<engine::GameObject> m_Lock, m_Unlock, m_PopupBtn;
    engine::Ref<engine::Image> m_LockIcon;
    engine::Ref<engine::Text> m_Name01, m_Name02, m_Msg;
    engine::Ref<engine::Button> m_Button;
};

// clang-format off
#define MORU_UI_FOREST_MAP_WIDGETS(W)                                                                         \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kMap, "BG/Mask/Map", Rect)                                                                             \
    W(kTips, "BG/Tips", Rect)                                                                                \
    W(kTipsClose, "BG/Tips/Close", Button)                                                                   \
    W(kTipsGrid, "BG/Tips/Grid", Rect)                                                                       \
    W(kCondition, "BG/Tips/Grid/Condition", Rect)                                                            \
    W(kConditionMsg, "BG/Tips/Grid/Condition/MsgTxt", Text)                                                  \
    W(kConditionJudge, "BG/Tips/Grid/Condition/JudgeImg", Image)                                             \
    W(kConditionIcon, "BG/Tips/Grid/Condition/Image/icon", Image)                                            \
    W(kTipsBtn, "BG/Tips/Button", Button)
// clang-format on

// The forest's world form (403): one tile per forest map, the unlock conditions of a
// locked one, and the way to the spot form of an unlocked one.
class UIForestMap : public engine::ComponentT<UIForestMap, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_FOREST_MAP_WIDGETS);

    std::shared_ptr<SaveForestMapData> mapData;
    std::vector<engine::Ref<UIForest>> forestsList;

    void CloseTips();
    void DisplayCondition(UIForest* uiForest, int id);
    bool SetCondition(int conditionId, const std::string& targetNum);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    engine::Ref<engine::GameObject> m_Tips, m_Grid, m_Template;
    engine::Ref<engine::Button> m_TipsBtn;
};

} // namespace Moru
