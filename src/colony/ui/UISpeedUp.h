#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class UIProp;
class SaveRoomBaseData;

// clang-format off
#define MORU_UI_SPEED_UP_WIDGETS(W)                                                                          \
    W(kGrid, "BG/Mask/PropGrid", Rect)                                                                       \
    W(kProp, "BG/Mask/PropGrid/prop", Rect)                                                                  \
    W(kPropIcon, "BG/Mask/PropGrid/prop/Icon", Image)                                                        \
    W(kPropName, "BG/Mask/PropGrid/prop/Name", Text)                                                         \
    W(kPropMsg, "BG/Mask/PropGrid/prop/Msg", Text)                                                           \
    W(kPropNum, "BG/Mask/PropGrid/prop/NumText", Text)                                                       \
    W(kPropUse, "BG/Mask/PropGrid/prop/UseButton", Button)                                                   \
    W(kPropRedPoint, "BG/Mask/PropGrid/prop/RedPoint", Object)                                               \
    W(kOneKeyText, "BG/OneKey/Text", Text)                                                                   \
    W(kOneKey, "BG/OneKey/Button", Button)                                                                   \
    W(kClose, "Close", Button)
// clang-format on

// Shortens a running room upgrade: each speed-up item takes its seconds off the end
// time, and one key finishes it for a diamond per whole minute left. Closes itself when
// its room's upgrade finishes, whatever finished it.
class UISpeedUp : public engine::ComponentT<UISpeedUp, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SPEED_UP_WIDGETS);
    static constexpr int SlideX = -1000;

    RoomType roomType = RoomType::None;
    std::vector<SaveBagMgr::ItemPtr> itemList;
    std::vector<engine::Ref<UIProp>> propList;
    int needNum = 10;
    bool isClose = false;

    void RefreshPropLst();
    void UpdateDiamond();
    int GetDiamond() const;
    void SpeedUpCD(UIProp* prop, int id);
    void OnClickOneKey();
    void UpgradeFinish(RoomType room);
    // The grid's height for its cards: one more row per card past minCount.
    void ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    SaveRoomBaseData* Record() const;
    int SecondsLeft() const;
    void Use(engine::Ref<UIProp> prop, int id, int count);
    EventSubscription m_OnUpgrade;
    float m_GridHeight = -1.f;
};

} // namespace Moru
