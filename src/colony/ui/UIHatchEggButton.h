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

// The main screen's hatch-egg button: its highlight shows while the goods pay for one
// more egg of any kind; its rim shows, from the start, how far the plant food covers the
// next work egg.
class UIHatchEggButton : public engine::ComponentT<UIHatchEggButton> {
public:
    // On the lower main form, below its object "HatchEggButton".
    static constexpr WidgetPath kButton{"HatchEggButton", WidgetKind::Button};
    static constexpr WidgetPath kEff{"HatchEggButton/ui_libao1", WidgetKind::Object};
    static constexpr WidgetPath kPos1{"HatchEggButton/pos1", WidgetKind::Rect};
    static constexpr WidgetPath kPos2{"HatchEggButton/pos2", WidgetKind::Rect};
    static constexpr WidgetPath kPos3{"HatchEggButton/pos3", WidgetKind::Rect};
    static constexpr WidgetPath kPos4{"HatchEggButton/pos4", WidgetKind::Rect};
    static constexpr WidgetPath kPos5{"HatchEggButton/pos5", WidgetKind::Rect};
    static constexpr WidgetPath kBar1{"HatchEggButton/ProgreesBar/bar1", WidgetKind::Image};
    static constexpr WidgetPath kBar2{"HatchEggButton/ProgreesBar/bar2", WidgetKind::Image};
    static constexpr WidgetPath kBar3{"HatchEggButton/ProgreesBar/bar3", WidgetKind::Image};
    static constexpr WidgetPath kBar4{"HatchEggButton/ProgreesBar/bar4", WidgetKind::Image};
    static constexpr WidgetPath kBar5{"HatchEggButton/ProgreesBar/bar5", WidgetKind::Image};
    static constexpr WidgetPath kAni{"HatchEggButton/AniImage", WidgetKind::Object};
    static constexpr WidgetPath kLight{"HatchEggButton/Light", WidgetKind::Rect};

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

// One egg entry of the lay-egg form.
class UIEgg : public engine::ComponentT<UIEgg> {
public:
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
