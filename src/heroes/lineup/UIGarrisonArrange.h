#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

class SaveSpecialAntInfo;
class UISpecial;

// clang-format off
#define MORU_UI_GARRISON_ARRANGE_WIDGETS(W)                                                                  \
    W(kEmpty, "Empty", Rect)                                                                                 \
    W(kInfo, "Info", Rect)                                                                                   \
    W(kButton, "Button", Button)                                                                             \
    W(kAnt, "Info/Ant", Image)                                                                               \
    W(kName, "Info/Name", Text)                                                                              \
    W(kMsg, "Info/Msg", Text)
// clang-format on

// One garrison slot of a room: empty, or a hero with its name and the effect of its
// guard skill. Stationing a hero here grants the buffs that skill names and records their
// ids under the hero's Id, so they can be withdrawn when the hero leaves.
class UIGarrisonArrange : public engine::ComponentT<UIGarrisonArrange> {
public:
    MORU_FORM_WIDGETS(MORU_UI_GARRISON_ARRANGE_WIDGETS);

    int index = 0;
    bool isHaveAnt = false;
    engine::Ref<engine::GameObject> emptyTF, InfoTF;
    engine::Ref<engine::Button> button;
    engine::Ref<UISpecial> uiAnt;
    engine::Ref<engine::Text> nameTxt, msgTxt;
    std::shared_ptr<SaveSpecialAntInfo> info;
    RoomType roomType = RoomType::Hall;
    std::vector<int> buffIdList;

    const std::shared_ptr<SaveSpecialAntInfo>& Info() const { return info; }
    RoomType GetRoomType() const { return roomType; }
    void SetRoomType(RoomType type) { roomType = type; }

    // isNewAnt: the hero has just been stationed here, so its buffs are granted.
    void SetInfo(bool isHave, std::shared_ptr<SaveSpecialAntInfo> hero, bool isNewAnt);
    void SetName(const std::string& name);
    void ButtonEvent(std::function<void()> action);

    void OnCreate() override;

private:
    std::vector<int> GrantBuffs(const std::string& kind, int level, int value);
};

} // namespace Moru
