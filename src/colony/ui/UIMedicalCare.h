#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveRoomMedicalData;
class SaveSoldierAntData;
class SaveSoldierAntDataBase;

// One entry of the medical care form: a wounded soldier, on a bed with its bar and time,
// or waiting.
class UIMedicalAnt : public engine::ComponentT<UIMedicalAnt> {
public:
    // Below the form's template entry.
    static constexpr WidgetPath kAntImage{"BG/Ant/antImage", WidgetKind::Image};
    static constexpr WidgetPath kWaiting{"BG/Ant/textObject", WidgetKind::Object};
    static constexpr WidgetPath kInCure{"BG/Ant/inCure", WidgetKind::Object};
    static constexpr WidgetPath kProImg{"BG/Ant/inCure/proImg", WidgetKind::Image};
    static constexpr WidgetPath kTimeText{"BG/Ant/inCure/timeText", WidgetKind::Text};
    static constexpr WidgetPath kStar1{"BG/Ant/stars/0", WidgetKind::Image};
    static constexpr WidgetPath kStar2{"BG/Ant/stars/1", WidgetKind::Image};
    static constexpr WidgetPath kStar3{"BG/Ant/stars/2", WidgetKind::Image};

    engine::Ref<engine::Image> antImage, proImg;
    engine::Ref<engine::GameObject> textObject, inCure;
    engine::Ref<engine::Text> timeText;
    std::vector<engine::Ref<engine::Image>> starsImgs;

    void SetAntImage(AntType antType, int starsNum);
    void SetUnderTreatment(bool isLineUp);
    void SetRemainProgress(float fillAmount, const std::string& remainTimeStr);

    void OnCreate() override;
};

// The wounded soldiers of the medical room in cure order, with the two speed-ups: one
// cure for meat, all cures for diamonds.
class UIMedicalCare : public engine::ComponentT<UIMedicalCare, UGuiForm> {
public:
    static constexpr WidgetPath kAntList{"BG/ShelterImg/AntList", WidgetKind::Rect};
    static constexpr WidgetPath kAnt{"BG/Ant", WidgetKind::Rect};
    static constexpr WidgetPath kDiamondBtn{"BG/masonryBtn", WidgetKind::Button};
    static constexpr WidgetPath kDiamondTxt{"BG/masonryBtn/NumText", WidgetKind::Text};
    static constexpr WidgetPath kMeatBtn{"BG/Button", WidgetKind::Button};
    static constexpr WidgetPath kMeatTxt{"BG/Button/NumText", WidgetKind::Text};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    int inCureNum = 0;
    int diamond = 0;
    IdleNum meatNum;
    float fillAmount = 0.f;
    std::string str;
    std::vector<engine::Ref<UIMedicalAnt>> antList;
    std::vector<std::string> timeStr;

    // Rows added to the grid's height for a number of entries: none up to 15, then one
    // per five entries.
    static int ExtraRows(int entries);
    void RefreshList();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::shared_ptr<SaveSoldierAntDataBase> Lookup(int cureIndex, int among, bool onBed, AntType& type) const;
    void OnMasonryQuicken();
    void OnCommonQuicken();
    float m_ParentHeight = 0.f;
};

} // namespace Moru
