#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class IAnt;

// How the colony's ants are shared out: the total, the free ants, and six sliders for
// the diggers, plant biters, egg carriers, meat carriers, fighters and shooters. The
// counts move only on the form; the apply button and the automatic toggle are wired but
// hidden, so nothing is handed to the jobs.
class UIAntManagementCenter : public engine::ComponentT<UIAntManagementCenter, UGuiForm> {
public:
    static constexpr WidgetPath kFreeTxt{"BG/Quantity/FreeTxt", WidgetKind::Text};
    static constexpr WidgetPath kTotal{"BG/Quantity/Total", WidgetKind::Text};
    static constexpr WidgetPath kUserText{"BG/userText", WidgetKind::Text};
    static constexpr WidgetPath kBuild{"BG/Worker Ants/Build/progressBar", WidgetKind::Slider};
    static constexpr WidgetPath kPlant{"BG/Worker Ants/Collect Plant/progressBar", WidgetKind::Slider};
    static constexpr WidgetPath kEgg{"BG/Worker Ants/Egg/progressBar", WidgetKind::Slider};
    static constexpr WidgetPath kMeat{"BG/Worker Ants/Collect Meat/progressBar", WidgetKind::Slider};
    static constexpr WidgetPath kFighter{"BG/Soldier Ants/Figher/progressBar", WidgetKind::Slider};
    static constexpr WidgetPath kShooter{"BG/Soldier Ants/Shooter/progressBar", WidgetKind::Slider};
    static constexpr WidgetPath kBuildText{"BG/Worker Ants/Build/progressBar/Text", WidgetKind::Text};
    static constexpr WidgetPath kPlantText{"BG/Worker Ants/Collect Plant/progressBar/Text", WidgetKind::Text};
    static constexpr WidgetPath kEggText{"BG/Worker Ants/Egg/progressBar/Text", WidgetKind::Text};
    static constexpr WidgetPath kMeatText{"BG/Worker Ants/Collect Meat/progressBar/Text", WidgetKind::Text};
    static constexpr WidgetPath kFighterText{"BG/Soldier Ants/Figher/progressBar/Text", WidgetKind::Text};
    static constexpr WidgetPath kShooterText{"BG/Soldier Ants/Shooter/progressBar/Text", WidgetKind::Text};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kApply{"BG/Button", WidgetKind::Button};
    static constexpr WidgetPath kAutoToggle{"BG/AutoToggle", WidgetKind::Toggle};
    static const std::vector<WidgetPath>& WidgetPaths();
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
