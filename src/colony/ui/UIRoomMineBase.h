#pragma once
#include <vector>

#include "colony/ui/GuardPreview.h"
#include "colony/ui/UIRoomForms.h"
#include "events/EventSubscription.h"

namespace Moru {

class GuardEventAgrs;

// clang-format off
#define MORU_UI_ROOM_MINE_BASE_WIDGETS(W)                                                                    \
    W(kGuard, "BG/Guard", Rect)                                                                              \
    W(kGuardButton, "BG/Guard/GuardButton", Button)                                                          \
    W(kGuardButtonImage, "BG/Guard/GuardButtonImage", Image)                                                 \
    W(kGuardRawImage, "BG/Guard/RawImage", RawImage)
// clang-format on

// The crystal mines' upgrade form, a member of the room form family: its rows come from
// the mine's own table, its rewards are crystal items shown with the mine's boosts, its
// super reward multiplies the yield, and its guard post shows the guarding hero.
class UIRoomMineBase : public UIRoomTimedForm {
public:
    MORU_FORM_WIDGETS(MORU_UI_ROOM_MINE_BASE_WIDGETS, UIRoomTimedForm::WidgetPaths());
    static const RoomFormMember kMember;

    // The super reward's yield multiplier of the current row (1 without one).
    float doubleTimes = 1.f;
    int awardItemId01 = 0, awardItemId02 = 0;
    int superItemIdType = 0;
    GuardPreview guard;

    virtual GuardPosType GuardPos() const = 0;
    const RoomFormMember& Member() const override { return kMember; }

    void SetGuardName(int heroId);
    void GuardEvent(const GuardEventAgrs& e);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

protected:
    void ReadAwards(const LevelRow& row) override;
    void AssignAwards() override;
    std::string SuperIcon(const LevelRow& row) const override;
    void ShowNextSuper(const LevelRow& row) override;
    std::string AwardFlyLabel(int slot) const override;

private:
    EventSubscription m_OnGuard;
};

template <class Self, RoomType TRoom, GuardPosType TGuard>
class UIRoomMineMember : public engine::ComponentT<Self, UIRoomMineBase> {
public:
    RoomType Room() const override { return TRoom; }
    GuardPosType GuardPos() const override { return TGuard; }
};

class UIRoomMine01_Fire
    : public UIRoomMineMember<UIRoomMine01_Fire, RoomType::Mine1_Fire, GuardPosType::mine0_Fire> {};
class UIRoomMine02_Ice
    : public UIRoomMineMember<UIRoomMine02_Ice, RoomType::Mine2_Ice, GuardPosType::mine1_Ice> {};
class UIRoomMine03_Poison
    : public UIRoomMineMember<UIRoomMine03_Poison, RoomType::Mine3_Poison, GuardPosType::mine2_Poison> {};
class UIRoomMine04_Electric
    : public UIRoomMineMember<UIRoomMine04_Electric, RoomType::Mine4_Electric, GuardPosType::mine3_Electric> {
};
class UIRoomMine05_Physical
    : public UIRoomMineMember<UIRoomMine05_Physical, RoomType::Mine5_Physical, GuardPosType::mine4_Physical> {
};

} // namespace Moru
