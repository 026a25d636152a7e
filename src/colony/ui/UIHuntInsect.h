#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

class SaveNestData;
class UIHuntInsect;

// A form that lists nest entries: the hunt camp and the meat tab of the food form.
class IUIFood {
public:
    virtual ~IUIFood() = default;
    virtual void UIClose() = 0;
    // Scrolls the list to an entry.
    virtual void Slide(UIHuntInsect* uiHunt) = 0;
};

// One nest row of a nest list: the row's nest, its state against the player's progress
// and the nest position that holds it now. Its buttons come with the home-map fights.
// clang-format off
#define MORU_UI_HUNT_INSECT_WIDGETS(W)                                                                       \
    W(kNameTxt, "NameTxt", Text)                                                                             \
    W(kLvTxt, "LvTxt", Text)                                                                                 \
    W(kMsgTxt, "MsgTxt", Text)
// clang-format on

class UIHuntInsect : public engine::ComponentT<UIHuntInsect> {
public:
    MORU_FORM_WIDGETS(MORU_UI_HUNT_INSECT_WIDGETS);

    // 1 the first kill, 0 locked, 2 beaten one or two rows below the highest, -1 earlier.
    int index_ = 0;
    // The nest position whose saved nest holds this row, 0 when none does.
    int nestPosId = 0;
    bool isPause = false;
    bool isFirst = false, isDefeat = false, isLock = false;
    IUIFood* iFood = nullptr;

    const std::shared_ptr<SaveNestData>& Data() const { return m_Data; }
    void SetInfo(IUIFood* owner, std::shared_ptr<SaveNestData> data);

    void OnCreate() override;

private:
    std::shared_ptr<SaveNestData> m_Data;
    engine::Ref<engine::Text> m_NameTxt, m_LvTxt, m_MsgTxt;
};

} // namespace Moru
