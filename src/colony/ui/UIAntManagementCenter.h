#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class IAnt;

// clang-format off
#define MORU_UI_ANT_MANAGEMENT_CENTER_WIDGETS(W)                                                             \
    W(kFreeTxt, "BG/Quantity/FreeTxt", Text)                                                                 \
    W(kTotal, "BG/Quantity/Total", Text)                                                                     \
    W(kUserText, "BG/userText", Text)                                                                        \
    W(kBuild, "BG/Worker Ants/Build/progressBar", Slider)                                                    \
    W(kPlant, "BG/Worker Ants/Collect Plant/progressBar", Slider)                                            \
    W(kEgg, "BG/Worker Ants/Egg/progressBar", Slider)                                                        \
    W(kMeat, "BG/Worker Ants/Collect Meat/progressBar", Slider)                                              \
    W(kFighter, "BG/Soldier Ants/Figher/progressBar", Slider)                                                \
    W(kShooter, "BG/Soldier Ants/Shooter/progressBar", Slider)                                               \
    W(kBuildText, "BG/Worker Ants/Build/progressBar/Text", Text)                                             \
    W(kPlantText, "BG/Worker Ants/Collect Plant/progressBar/Text", Text)                                     \
    W(kEggText, "BG/Worker Ants/Egg/progressBar/Text", Text)                                                 \
    W(kMeatText, "BG/Worker Ants/Collect Meat/progressBar/Text", Text)                                       \
    W(kFighterText, "BG/Soldier Ants/Figher/progressBar/Text", Text)                                         \
    W(kShooterText, "BG/Soldier Ants/Shooter/progressBar/Text", Text)                                        \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kApply, "BG/Button", Button)                                                                           \
    W(kAutoToggle, "BG/AutoToggle", Toggle)
// clang-format on

// How the colony's ants are shared out: the total, the free ants, and six sliders for
// the diggers, plant biters, egg carriers, meat carriers, fighters and shooters. The
// counts move only on the form; the apply button and the automatic toggle are wired but
// hidden, so nothing is handed to the jobs.
class UIAntManagementCenter : public engine::ComponentT<UIAntManagementCenter, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_ANT_MANAGEMENT_CENTER_WIDGETS);
    // The scene names of the job controllers the counts are read from.
    static constexpr const char* kDigSystem = "Moru.DigSystem";
    static constexpr const char* kPlantSystem = "Moru.PlantsCollectSystem";
    static constexpr const char* kFreeSystem = "Moru.FreeAntSystem";
    static constexpr const char* kMeatSystem = "Moru.MeatCollectSystem";
    static constexpr const char* kHatchSystem = "Moru.RoomHatchSystem";
    static constexpr const char* kHoneydewSystem = "Moru.HoneydewCollectSystem";
    // The job controller of that scene name on the colony's "System" object, or none.
    static IAnt* Controller(const char* typeName);

    int totalAnts = 150;
    int maxCanAssigned = 149;
    int duildNum = 0, collectPlantNum = 0, carryEggNum = 0, collectMeatNum = 0, shortNum = 0, remoteNum = 0;
    int freeAntNum = 50;
    int shortLimit = 45, remoteLimit = 45;
    int deliverEggLimit = 1, buildNestLimit = 45, collectPlantLimit = 45, collectMeatLimit = 45;

    int CalculateUnAssignAnt() const;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void OnWorker(int& count, engine::Slider* slider, float v);
    void OnEgg(float v);
    void OnSoldier(int& count, int limit, bool shooter, engine::Slider* slider, float v);
    void OnApply();
    void RefreshTexts();
    engine::Ref<engine::Text> m_FreeTxt, m_TotalTxt, m_UserTxt;
    engine::Ref<engine::Slider> m_Build, m_Plant, m_Egg, m_Meat, m_Fighter, m_Shooter;
    engine::Ref<engine::Text> m_BuildTxt, m_PlantTxt, m_EggTxt, m_MeatTxt, m_FighterTxt, m_ShooterTxt;
    engine::Ref<engine::Toggle> m_Toggle;
};

} // namespace Moru
