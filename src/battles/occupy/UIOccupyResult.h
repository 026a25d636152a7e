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

// The occupy victory form (414), opened with the stage just fought: it pays and shows
// the won level's pass rewards; back leaves the battle scene, next goes on to the next
// level or stage.
class UIOccupyVictory : public engine::ComponentT<UIOccupyVictory, UGuiForm> {
public:
    static constexpr WidgetPath kTitle{"BG/Title", WidgetKind::Text};
    static constexpr WidgetPath kBack{"BG/Button01", WidgetKind::Button};
    static constexpr WidgetPath kNext{"BG/Button02", WidgetKind::Button};
    static constexpr WidgetPath kGrid{"BG/AwardTF/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kSlot{"BG/AwardTF/Grid/Award01", WidgetKind::Rect};
    static constexpr WidgetPath kSlotImage{"BG/AwardTF/Grid/Award01/Image", WidgetKind::Image};
    static constexpr WidgetPath kSlotText{"BG/AwardTF/Grid/Award01/NumTxt", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

    bool isClose = false;
    std::shared_ptr<StageData> stageData;
    std::shared_ptr<SaveOccupyData> saveData;
    std::vector<engine::Ref<engine::GameObject>> awardLst;

    void GetDefeatAward();
    void OnNext();
    void OnClick();
    void SetOfflineAward() {}

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    engine::GameObject* Slot(size_t k);
    void ShowButtons();
    void GoOn(const std::shared_ptr<StageData>& next);
    void Leave();
    engine::Ref<engine::GameObject> m_Title;
    engine::Ref<engine::Button> m_Back, m_Next;
    float m_BackY = 0.f, m_NextY = 0.f;
};

// The occupy defeat form (412): replay for a stamina point, go home, or leave for the
// hero collection or the hatch form to grow stronger.
class UIOccupyDefeat : public engine::ComponentT<UIOccupyDefeat, UGuiForm> {
public:
    static constexpr WidgetPath kGoTo01{"BG/Grid/GoTo01/Button", WidgetKind::Button};
    static constexpr WidgetPath kGoTo02{"BG/Grid/GoTo02/Button", WidgetKind::Button};
    static constexpr WidgetPath kGoTo03{"BG/Grid/GoTo03/Button", WidgetKind::Button};
    static constexpr WidgetPath kHome{"BG/Button02", WidgetKind::Button};
    static constexpr WidgetPath kReplay{"BG/Button01", WidgetKind::Button};
    static constexpr WidgetPath kTips{"Tips", WidgetKind::Button};
    static constexpr WidgetPath kStrength{"Tips/BG/Strength/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kConfirm01{"Tips/BG/Button01", WidgetKind::Button};
    static constexpr WidgetPath kConfirm02{"Tips/BG/Button02", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    int maxStrength = 10;
    bool isPuase = false;
    std::shared_ptr<SaveOccupyData> saveData;

    void OnHome();
    void OpenTips();
    void OnOccupyAgain();
    void Goto(UIFormId formId);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void ShowStrength();
    engine::Ref<engine::GameObject> m_Tips;
    engine::Ref<engine::Text> m_Strength;
};

} // namespace Moru
