#pragma once
#include <array>
#include <list>

#include <glm/vec2.hpp>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/EventSubscription.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

// A point of the hatch-egg button's rim: the segment, the light's position, the share
// of the segment reached and the distance reached within it.
struct RectPos {
    int index = 0;
    glm::vec2 pos{0.f};
    float progress = 0.f;
    float distance = 0.f;
};

// clang-format off
#define MORU_UI_HATCH_EGG_BUTTON_WIDGETS(W)                                                                  \
    W(kButton, "HatchEggButton", Button)                                                                     \
    W(kEff, "HatchEggButton/ui_libao1", Object)                                                              \
    W(kPos1, "HatchEggButton/pos1", Rect)                                                                    \
    W(kPos2, "HatchEggButton/pos2", Rect)                                                                    \
    W(kPos3, "HatchEggButton/pos3", Rect)                                                                    \
    W(kPos4, "HatchEggButton/pos4", Rect)                                                                    \
    W(kPos5, "HatchEggButton/pos5", Rect)                                                                    \
    W(kBar1, "HatchEggButton/ProgreesBar/bar1", Image)                                                       \
    W(kBar2, "HatchEggButton/ProgreesBar/bar2", Image)                                                       \
    W(kBar3, "HatchEggButton/ProgreesBar/bar3", Image)                                                       \
    W(kBar4, "HatchEggButton/ProgreesBar/bar4", Image)                                                       \
    W(kBar5, "HatchEggButton/ProgreesBar/bar5", Image)                                                       \
    W(kAni, "HatchEggButton/AniImage", Object)                                                               \
    W(kLight, "HatchEggButton/Light", Rect)
// clang-format on

// The main screen's hatch-egg button: its highlight shows while the goods pay for one
// more egg of any kind; its rim shows, from the start, how far the plant food covers the
// next work egg.
class UIHatchEggButton : public engine::ComponentT<UIHatchEggButton> {
public:
    // On the lower main form, below its object "HatchEggButton".
    MORU_FORM_WIDGETS(MORU_UI_HATCH_EGG_BUTTON_WIDGETS);

    engine::Ref<engine::GameObject> uiEff;
    std::array<engine::Ref<engine::RectTransform>, 5> rectBarPos;
    std::array<engine::Ref<engine::Image>, 5> bars;
    engine::Ref<engine::GameObject> waterAniTr;
    engine::Ref<engine::RectTransform> rectLight;
    bool isPreEffShow = false;
    bool isUIOPen = false;
    float totalRectLen = 0.f, rectW = 0.f, rectH = 0.f;
    float lastProgress = 0.f;

    bool isEffShow() const { return _isEffShow; }
    void SetIsEffShow(bool v) {
        isPreEffShow = _isEffShow;
        _isEffShow = v;
    }
    RectPos GetPosByProgress(float p) const;
    void UpdateAniProgress();
    void ShowEff();

    void OnCreate() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void DrawRim();
    bool _isEffShow = false;
    EventSubscriptions m_Subs;
};

// clang-format off
#define MORU_UI_EGG_WIDGETS(W)                                                                               \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kProImg, "ProImg", Image)                                                                              \
    W(kStateText, "StateText", Text)
// clang-format on

// One egg entry of the lay-egg form.
class UIEgg : public engine::ComponentT<UIEgg> {
public:
    // Below the entry's own object.
    MORU_FORM_WIDGETS(MORU_UI_EGG_WIDGETS);

    engine::Ref<engine::Image> icon, proImg;
    engine::Ref<engine::Text> stateText;
    double finishTime = 0;

    void SetProgress(float fill) {
        if (proImg) proImg->SetFill(fill);
    }
    void SetStateTextStr(const std::string& text) {
        if (stateText) stateText->SetText(text);
    }
    engine::Image* Icon() const { return icon.Get(); }

    void OnCreate() override;
    // A copy of a template egg shows its own children.
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace Moru
