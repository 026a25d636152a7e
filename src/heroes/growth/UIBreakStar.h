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

// The short result shown after a merge raised a hero's star: the new stats pop up, the
// star row turns from the old star to the new one, then the panel closes itself and runs
// the caller's callback. Lives on the roster's child "BreakStar".
class UIBreakStar : public engine::ComponentT<UIBreakStar> {
public:
    static constexpr WidgetPath kBG{"BG", WidgetKind::Rect};
    static constexpr WidgetPath kATKBox{"BG/Info/ATKBox", WidgetKind::Rect};
    static constexpr WidgetPath kATKTxt{"BG/Info/ATKBox/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kDEFBox{"BG/Info/DEFBox", WidgetKind::Rect};
    static constexpr WidgetPath kDEFTxt{"BG/Info/DEFBox/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kHPBox{"BG/Info/HPBox", WidgetKind::Rect};
    static constexpr WidgetPath kHPTxt{"BG/Info/HPBox/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kStarUpAni{"BG/StarUpAni", WidgetKind::Rect};
    static constexpr WidgetPath kPreStarGridAni{"BG/StarUpAni/PreStarGridAni", WidgetKind::Rect};
    static constexpr WidgetPath kStarGridAni{"BG/StarUpAni/StarGridAni", WidgetKind::Rect};
    static constexpr WidgetPath kArrow{"BG/StarUpAni/Arrow", WidgetKind::Image};
    static constexpr WidgetPath kPreStar1{"BG/StarUpAni/PreStarGridAni/Star1", WidgetKind::Image};
    static constexpr WidgetPath kPreStar2{"BG/StarUpAni/PreStarGridAni/Star2", WidgetKind::Image};
    static constexpr WidgetPath kPreStar3{"BG/StarUpAni/PreStarGridAni/Star3", WidgetKind::Image};
    static constexpr WidgetPath kPreStar4{"BG/StarUpAni/PreStarGridAni/Star4", WidgetKind::Image};
    static constexpr WidgetPath kPreStar5{"BG/StarUpAni/PreStarGridAni/Star5", WidgetKind::Image};
    static constexpr WidgetPath kNowStar1{"BG/StarUpAni/StarGridAni/Star1", WidgetKind::Image};
    static constexpr WidgetPath kNowStar2{"BG/StarUpAni/StarGridAni/Star2", WidgetKind::Image};
    static constexpr WidgetPath kNowStar3{"BG/StarUpAni/StarGridAni/Star3", WidgetKind::Image};
    static constexpr WidgetPath kNowStar4{"BG/StarUpAni/StarGridAni/Star4", WidgetKind::Image};
    static constexpr WidgetPath kNowStar5{"BG/StarUpAni/StarGridAni/Star5", WidgetKind::Image};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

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
