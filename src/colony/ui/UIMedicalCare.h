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

// clang-format off
#define MORU_UI_MEDICAL_ANT_WIDGETS(W)                                                                       \
    W(kAntImage, "BG/Ant/antImage", Image)                                                                   \
    W(kWaiting, "BG/Ant/textObject", Object)                                                                 \
    W(kInCure, "BG/Ant/inCure", Object)                                                                      \
    W(kProImg, "BG/Ant/inCure/proImg", Image)                                                                \
    W(kTimeText, "BG/Ant/inCure/timeText", Text)                                                             \
    W(kStar1, "BG/Ant/stars/0", Image)                                                                       \
    W(kStar2, "BG/Ant/stars/1", Image)                                                                       \
    W(kStar3, "BG/Ant/stars/2", Image)
// clang-format on

// One entry of the medical care form: a wounded soldier, on a bed with its bar and time,
// or waiting.
class UIMedicalAnt : public engine::ComponentT<UIMedicalAnt> {
public:
    // Below the form's template entry.
    MORU_FORM_WIDGETS(MORU_UI_MEDICAL_ANT_WIDGETS);

    engine::Ref<engine::Image> antImage, proImg;
    engine::Ref<engine::GameObject> textObject, inCure;
    engine::Ref<engine::Text> timeText;
    std::vector<engine::Ref<engine::Image>> starsImgs;

    void SetAntImage(AntType antType, int starsNum);
    void SetUnderTreatment(bool isLineUp);
    void SetRemainProgress(float fillAmount, const std::string& remainTimeStr);

    void OnCreate() override;
};

// clang-format off
#define MORU_UI_MEDICAL_CARE_WIDGETS(W)                                                                      \
    W(kAntList, "BG/ShelterImg/AntList", Rect)                                                               \
    W(kAnt, "BG/Ant", Rect)                                                                                  \
    W(kDiamondBtn, "BG/masonryBtn", Button)                                                                  \
    W(kDiamondTxt, "BG/masonryBtn/NumText", Text)                                                            \
    W(kMeatBtn, "BG/Button", Button)                                                                         \
    W(kMeatTxt, "BG/Button/NumText", Text)                                                                   \
    W(kClose, "BG/Close", Button)
// clang-format on

// The wounded soldiers of the medical room in cure order, with the two speed-ups: one
// cure for meat, all cures for diamonds.
class UIMedicalCare : public engine::ComponentT<UIMedicalCare, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_MEDICAL_CARE_WIDGETS, UIMedicalAnt::WidgetPaths());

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
