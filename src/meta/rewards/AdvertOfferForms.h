#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "save/archive/OrderedDict.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// clang-format off
#define MORU_UI_DOUBLE_ADS_VIEW_WIDGETS(W)                                                                   \
    W(kTime, "Bg/DownTimeText", Text)                                                                        \
    W(kSure, "Bg/SureButton", Button)                                                                        \
    W(kLoading, "Bg/LoadingState", Rect)                                                                     \
    W(kClose, "Bg/CloseButton", Button)                                                                      \
    W(kRemoveAd, "Bg/RemoveAdButton", Button)
// clang-format on

// The double-reward offer: each watched advert doubles what work ants carry for ten more
// minutes. An advert-free player claims without an advert, five times a day.
class UIDoubleAdsView : public engine::ComponentT<UIDoubleAdsView, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_DOUBLE_ADS_VIEW_WIDGETS);

    static constexpr int DailyFreeClaims = 5;
    engine::Ref<engine::Text> timeTxt;
    engine::Ref<engine::GameObject> adButtonTR, loadingTr;
    float totalTime = 0.f;

    void OnClaim();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Grant();
    void ShowTime();
};

// clang-format off
#define MORU_UI_PGY_AWARD_WIDGETS(W)                                                                         \
    W(kSure, "Bg/SureButton", Button)                                                                        \
    W(kClose, "Bg/CloseButton", Button)                                                                      \
    W(kRemoveAd, "Bg/RemoveAdButton", Button)
// clang-format on

// The roaming gift: a watched advert gives two different items of its twelve.
class UIPGYAward : public engine::ComponentT<UIPGYAward, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_PGY_AWARD_WIDGETS);

    // Item id and count, in the order the draw indexes them.
    OrderedDict<int, int> award;

    UIPGYAward();
    void OnInit(const framework::UserData& userData) override;

private:
    void Grant();
};

} // namespace Moru
