/*
 * Declares the offline reward form: the widget table tying names to paths and control types, the
 * amounts worked out at opening, and the handlers that pay them. ShowTips has to run before
 * GetReward, because the second pays just what the first has stored.
 */
#pragma once
#include <map>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// clang-format off
#define MORU_UI_OFFLINE_WIDGETS(W)                                                                           \
    W(kTopTips, "BG/topTipsText", Text)                                                                      \
    W(kReward, "BG/Reward", Rect)                                                                            \
    W(kRewardName, "BG/Reward/Name", Text)                                                                   \
    W(kRewardImage, "BG/Reward/Image", Image)                                                                \
    W(kRewardNum, "BG/Reward/NumText", Text)                                                                 \
    W(kGrid, "BG/RewardGrid", Rect)                                                                          \
    W(kSlider, "BG/TimeProcess/Slider", Slider)                                                              \
    W(kMaxHour, "BG/TimeProcess/MaxHour", Text)                                                              \
    W(kDelay, "BG/TimeProcess/TipsTextDelay", Text)                                                          \
    W(kReceive, "BG/Button", Button)                                                                         \
    W(kAd, "BG/adButton", Button)
// clang-format on

// What the colony made while the game was closed, capped at the offline maximum: paid
// once, or three times after a rewarded advert.
class UIOffline : public engine::ComponentT<UIOffline, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OFFLINE_WIDGETS);
    // ShowTips walks the crystal ids as an unbroken range and subtracts 1000 to get the RoomType,
    // so both numberings must stay in step.
    static constexpr int PlantItem = 410, MeatItem = 411, FirstCrystalItem = 2001, LastCrystalItem = 2005;

    // Seconds away. OnOpen stores the raw value and ShowTips lowers it to the offline maximum
    // before using it.
    float currentOFTime = 0.f;
    IdleNum plantNum, meatNum;
    // Crystal amounts by mine, holding positive amounts only.
    std::map<RoomType, IdleNum> mindNumDic;

    void ShowTips();
    // Multiplies each stored amount by times; a second call in the same opening does nothing.
    void GetReward(int times);
    void OnClickReceive();
    void OnPlayAd();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void AddCell(int itemId, const IdleNum& amount);
    void CloseForm();
    // Cleared by each OnOpen that receives its seconds, and set by the first GetReward after it.
    bool m_Paid = false;
};

} // namespace Moru
