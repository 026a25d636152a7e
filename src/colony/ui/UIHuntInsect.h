#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "save/records/SaveMonsterMgr.h"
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
// and the nest position that holds it now; its button attacks the boss or sends the
// soldiers to hunt, by the state and by the list that owns the row.
// clang-format off
#define MORU_UI_HUNT_INSECT_WIDGETS(W)                                                                       \
    W(kImg, "Info/Image", Image)                                                                             \
    W(kLock, "Lock", Image)                                                                                  \
    W(kDefeat, "Defeat", Image)                                                                              \
    W(kIcon, "Info/Icon", Image)                                                                             \
    W(kNameTxt, "NameTxt", Text)                                                                             \
    W(kLvTxt, "LvTxt", Text)                                                                                 \
    W(kMsgTxt, "MsgTxt", Text)                                                                               \
    W(kCETxt, "CE/Txt", Text)                                                                                \
    W(kNumTxt, "Info/Num/Txt", Text)                                                                         \
    W(kButton, "Button", Button)                                                                             \
    W(kMeatTxt, "MeatNum/Txt", Text)                                                                         \
    W(kBtnMsgTxt, "Button/Txt", Text)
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

    static constexpr float InputBlock = 0.75f;
    static constexpr int TapSound = 10013;
    static constexpr const char* HuntSprite = "Common/button_lanse_2";
    static constexpr const char* AttackSprite = "Common/button_lvse_2";

    const std::shared_ptr<SaveNestData>& Data() const { return m_Data; }
    const MonsterInfo& Info() const { return m_Info; }
    void SetInfo(IUIFood* owner, std::shared_ptr<SaveNestData> data);
    void RefreshButton();
    void AttackBoss();
    void HuntBoss();
    engine::Button* button() const { return m_Button.Get(); }

    void OnCreate() override;
    void OnDisabled() override {
        m_Subs.Clear();
        m_Subscribed = false;
    }

private:
    void SetAttackButton();
    bool HasMonsters() const;

    std::shared_ptr<SaveNestData> m_Data;
    MonsterInfo m_Info;
    engine::Ref<engine::Text> m_NameTxt, m_LvTxt, m_MsgTxt, m_CETxt, m_NumTxt, m_MeatTxt, m_BtnMsgTxt;
    engine::Ref<engine::Image> m_Img, m_Lock, m_Defeat, m_Icon;
    engine::Ref<engine::Button> m_Button;
    EventSubscriptions m_Subs;
    bool m_Subscribed = false;
};

} // namespace Moru
