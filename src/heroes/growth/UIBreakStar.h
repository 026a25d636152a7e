#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/Tween.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

class SaveSpecialAntInfo;

// clang-format off
#define MORU_UI_BREAK_STAR_WIDGETS(W)                                                                        \
    W(kBG, "BG", Rect)                                                                                       \
    W(kATKBox, "BG/Info/ATKBox", Rect)                                                                       \
    W(kATKTxt, "BG/Info/ATKBox/ATKTxt", Text)                                                                \
    W(kDEFBox, "BG/Info/DEFBox", Rect)                                                                       \
    W(kDEFTxt, "BG/Info/DEFBox/DEFTxt", Text)                                                                \
    W(kHPBox, "BG/Info/HPBox", Rect)                                                                         \
    W(kHPTxt, "BG/Info/HPBox/HPTxt", Text)                                                                   \
    W(kStarUpAni, "BG/StarUpAni", Rect)                                                                      \
    W(kPreStarGridAni, "BG/StarUpAni/PreStarGridAni", Rect)                                                  \
    W(kStarGridAni, "BG/StarUpAni/StarGridAni", Rect)                                                        \
    W(kArrow, "BG/StarUpAni/Arrow", Image)                                                                   \
    W(kPreStar1, "BG/StarUpAni/PreStarGridAni/Star1", Image)                                                 \
    W(kPreStar2, "BG/StarUpAni/PreStarGridAni/Star2", Image)                                                 \
    W(kPreStar3, "BG/StarUpAni/PreStarGridAni/Star3", Image)                                                 \
    W(kPreStar4, "BG/StarUpAni/PreStarGridAni/Star4", Image)                                                 \
    W(kPreStar5, "BG/StarUpAni/PreStarGridAni/Star5", Image)                                                 \
    W(kNowStar1, "BG/StarUpAni/StarGridAni/Star1", Image)                                                    \
    W(kNowStar2, "BG/StarUpAni/StarGridAni/Star2", Image)                                                    \
    W(kNowStar3, "BG/StarUpAni/StarGridAni/Star3", Image)                                                    \
    W(kNowStar4, "BG/StarUpAni/StarGridAni/Star4", Image)                                                    \
    W(kNowStar5, "BG/StarUpAni/StarGridAni/Star5", Image)                                                    \
    W(kClose, "BG/Close", Button)
// clang-format on

// The short result shown after a merge raised a hero's star: the new stats pop up, the
// star row turns from the old star to the new one, then the panel closes itself and runs
// the caller's callback. Lives on the roster's child "BreakStar".
class UIBreakStar : public engine::ComponentT<UIBreakStar> {
public:
    MORU_FORM_WIDGETS(MORU_UI_BREAK_STAR_WIDGETS);

    static constexpr int OpenSoundId = 10115, StarSoundId = 10117;

    engine::Ref<engine::GameObject> BG, ATKBox, DEFBox, HPBox, StarUpAni, closeBtn;
    std::shared_ptr<SaveSpecialAntInfo> selectInfo;
    bool isMaxStar = false;
    std::function<void()> cb;

    // The hero's star is already raised; cb runs when the panel closes.
    void OnBreakStar(const std::shared_ptr<SaveSpecialAntInfo>& info, bool maxStar,
                     std::function<void()> callback);
    void ShowTweenAni();
    void ClosePanel();
    // Shows the first ((s - 1) mod 5) + 1 children with the tier's sprite, hides the rest.
    static void setGridStarImage(engine::Transform* grid, int starNum);
    // The star sprite of a star count's band of five: stars, diamonds, super diamonds.
    static const char* StarSprite(int starNum);
    // Shows the first `shown` children with the sprite and hides the rest.
    static void LightStars(engine::Transform* grid, int shown, const char* sprite);

    void OnCreate() override;
    void OnDisabled() override;

private:
    void ResetScales();
    platform::Sequence m_Sequence;
};

} // namespace Moru
