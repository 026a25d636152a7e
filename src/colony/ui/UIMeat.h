#pragma once
#include <memory>
#include <vector>

#include "colony/ui/UIHuntInsect.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/forms/FormWidgets.h"

namespace framework {
class UIFormLogic;
}

namespace Moru {

class SaveNestData;

// The meat tab of the food form: the next nests to hunt for meat, from the player's
// highest nest on, and the colony camera flown to the one to fight now.
// Below the tab's own object: the list's entries are the grid's children.
// clang-format off
#define MORU_UI_MEAT_WIDGETS(W)                                                                              \
    W(kGrid, "Mask/Grid", Rect)
// clang-format on

class UIMeat : public engine::ComponentT<UIMeat>, public IUIFood {
public:
    MORU_FORM_WIDGETS(MORU_UI_MEAT_WIDGETS);
    static constexpr int ListCount = 5;
    static constexpr float CameraDistance = 55.f;
    static constexpr float CameraSeconds = 0.7f;
    // Touch on the scene stays off while the camera flies.
    static constexpr float InputPause = 1.f;

    std::vector<engine::Ref<UIHuntInsect>> insectLst;
    std::vector<std::shared_ptr<SaveNestData>> saveNestLst;
    engine::Ref<framework::UIFormLogic> uiPlantCollection;

    // The food form switched its meat toggle on.
    void OnOpen(framework::UIFormLogic* plantCollection);
    void UIClose() override;
    void Slide(UIHuntInsect*) override {}

    void OnCreate() override;

private:
    void MoveCameraTo(const SaveNestData& nest);
};

} // namespace Moru
