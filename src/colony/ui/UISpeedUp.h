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

// Shortens a running room upgrade: each speed-up item takes its seconds off the end
// time, and one key finishes it for a diamond per whole minute left. Closes itself when
// its room's upgrade finishes, whatever finished it.
class UISpeedUp : public engine::ComponentT<UISpeedUp, UGuiForm> {
public:
    static constexpr WidgetPath kGrid{"BG/Mask/PropGrid", WidgetKind::Rect};
    static constexpr WidgetPath kProp{"BG/Mask/PropGrid/prop", WidgetKind::Rect};
    static constexpr WidgetPath kPropIcon{"BG/Mask/PropGrid/prop/Icon", WidgetKind::Image};
    static constexpr WidgetPath kPropName{"BG/Mask/PropGrid/prop/Name", WidgetKind::Text};
    static constexpr WidgetPath kPropMsg{"BG/Mask/PropGrid/prop/Msg", WidgetKind::Text};
    static constexpr WidgetPath kPropNum{"BG/Mask/PropGrid/prop/NumText", WidgetKind::Text};
    static constexpr WidgetPath kPropUse{"BG/Mask/PropGrid/prop/UseButton", WidgetKind::Button};
    static constexpr WidgetPath kPropRedPoint{"BG/Mask/PropGrid/prop/RedPoint", WidgetKind::Object};
    static constexpr WidgetPath kOneKeyText{"BG/OneKey/Text", WidgetKind::Text};
    static constexpr WidgetPath kOneKey{"BG/OneKey/Button", WidgetKind::Button};
    static constexpr WidgetPath kClose{"Close", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();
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
