#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveOccupyData;
class SaveSpecialAntData;
class SaveSpecialAntInfo;
class UISpecial;

// clang-format off
#define MORU_UI_OCCUPY_SELECT_ANT_WIDGETS(W)                                                                 \
    W(kGrid, "BG/Mask/Grid", Rect)                                                                           \
    W(kTogglePanel, "BG/TogglePanel", Rect)                                                                  \
    W(kToggle01, "BG/TogglePanel/Toggle01", Toggle)                                                          \
    W(kToggle02, "BG/TogglePanel/Toggle02", Toggle)                                                          \
    W(kToggle03, "BG/TogglePanel/Toggle03", Toggle)                                                          \
    W(kToggle04, "BG/TogglePanel/Toggle04", Toggle)                                                          \
    W(kAnt, "BG/Ant", Image)                                                                                 \
    W(kStart, "BG/Button", Button)
// clang-format on

// Places heroes of the roster on the hero slot points of the battle scene under it: each
// tapped card stands its hero's model on the next free slot. It keeps its choice only on
// the slots and writes nothing to the save.
class UIOccupySelectAnt : public engine::ComponentT<UIOccupySelectAnt, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_SELECT_ANT_WIDGETS);

    static constexpr int FilterSoundId = 10014;
    static constexpr int MaxSlots = 5;
    // The grid shows two rows of four before it grows.
    static constexpr int GridRows = 2;
    static constexpr int PerRow = 4;

    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::ToggleGroup> tgGroup;
    engine::Ref<UISpecial> uiAnt;
    std::vector<engine::Ref<UISpecial>> uiAntList;
    std::vector<engine::Ref<engine::Transform>> posLst;
    std::vector<engine::Ref<engine::GameObject>> entLst;
    std::map<int, std::shared_ptr<SaveSpecialAntInfo>> slotDic;
    std::shared_ptr<SaveSpecialAntData> specialData;
    std::shared_ptr<SaveOccupyData> occupyData;

    void RefreshAnt();
    void OnToggle(bool isOn);
    void SelectAnt(UISpecial* card, const std::shared_ptr<SaveSpecialAntInfo>& hero);
    // The serial id of the model shown, or 0 when the hero has no row.
    int ShowEntity(const std::shared_ptr<SaveSpecialAntInfo>& hero, int slot);
    void OnClickStart();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void ShowKind(SpecialAntType kind);
    std::array<engine::Ref<engine::Toggle>, 4> m_Toggles;
};

} // namespace Moru
