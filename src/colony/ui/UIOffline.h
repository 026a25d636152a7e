#pragma once
#include <map>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// What the colony made while the game was closed, capped at the offline maximum: paid
// once, or three times after a rewarded advert.
class UIOffline : public engine::ComponentT<UIOffline, UGuiForm> {
public:
    static constexpr WidgetPath kTopTips{"BG/topTipsText", WidgetKind::Text};
    static constexpr WidgetPath kReward{"BG/Reward", WidgetKind::Rect};
    static constexpr WidgetPath kRewardName{"BG/Reward/Name", WidgetKind::Text};
    static constexpr WidgetPath kRewardImage{"BG/Reward/Image", WidgetKind::Image};
    static constexpr WidgetPath kRewardNum{"BG/Reward/NumText", WidgetKind::Text};
    static constexpr WidgetPath kGrid{"BG/RewardGrid", WidgetKind::Rect};
    static constexpr WidgetPath kSlider{"BG/TimeProcess/Slider", WidgetKind::Slider};
    static constexpr WidgetPath kMaxHour{"BG/TimeProcess/MaxHour", WidgetKind::Text};
    static constexpr WidgetPath kDelay{"BG/TimeProcess/TipsTextDelay", WidgetKind::Text};
    static constexpr WidgetPath kReceive{"BG/Button", WidgetKind::Button};
    static constexpr WidgetPath kAd{"BG/adButton", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();
    static constexpr int PlantItem = 410, MeatItem = 411, FirstCrystalItem = 2001, LastCrystalItem = 2005;

    float currentOFTime = 0.f;
    IdleNum plantNum, meatNum;
    std::map<RoomType, IdleNum> mindNumDic;

    void ShowTips();
    void GetReward(int times);
    void OnClickReceive();
    void OnPlayAd();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void AddCell(int itemId, const IdleNum& amount);
    void CloseForm();
    bool m_Paid = false;
};

} // namespace Moru
