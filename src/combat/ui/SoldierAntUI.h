#pragma once
#include "combat/ui/InsectBaseUI.h"
#include "engine/Renderer.h"

namespace Moru {

// The overhead bar of soldier and hero ants: the fighter bar with a star label, shown by
// every refresh and hidden when a refresh ends at zero.
class SoldierAntUI : public engine::ComponentT<SoldierAntUI, InsectBaseUI> {
public:
    int starNum = 0;
    engine::Ref<engine::WorldText> starTxt;

    void OnCreate() override;
    void OnLateUpdate() override;
    void RefreshBar(float ratio) override;
    void SetCamp(CampType camp) override;
    void SetStarNum(int stars);
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace Moru
