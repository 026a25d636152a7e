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

// One forest map of the world form: locked with its conditions, or a way to its spots.
class UIForest : public engine::ComponentT<UIForest> {
public:
    static constexpr WidgetPath kLock{"Lock", WidgetKind::Rect};
    static constexpr WidgetPath kLockIcon{"Lock/lock", WidgetKind::Image};
    static constexpr WidgetPath kName01{"Lock/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kUnlock{"Unlock", WidgetKind::Rect};
    static constexpr WidgetPath kMsg{"Unlock/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kName02{"Unlock/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kPopupBtn{"PopupBtn", WidgetKind::Button};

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

// The forest's world form (403): one tile per forest map, the unlock conditions of a
// locked one, and the way to the spot form of an unlocked one.
class UIForestMap : public engine::ComponentT<UIForestMap, UGuiForm> {
public:
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kMap{"BG/Mask/Map", WidgetKind::Rect};
    static constexpr WidgetPath kTips{"BG/Tips", WidgetKind::Rect};
    static constexpr WidgetPath kTipsClose{"BG/Tips/Close", WidgetKind::Button};
    static constexpr WidgetPath kTipsGrid{"BG/Tips/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kCondition{"BG/Tips/Grid/Condition", WidgetKind::Rect};
    static constexpr WidgetPath kConditionMsg{"BG/Tips/Grid/Condition/MsgTxt", WidgetKind::Text};
    static constexpr WidgetPath kConditionJudge{"BG/Tips/Grid/Condition/JudgeImg", WidgetKind::Image};
    static constexpr WidgetPath kConditionIcon{"BG/Tips/Grid/Condition/Image/icon", WidgetKind::Image};
    static constexpr WidgetPath kTipsBtn{"BG/Tips/Button", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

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
