/*
 * Shows on the hatch-egg button how far the plant food goes and whether an egg can be paid for,
 * and binds the widgets of a single egg entry. OnCreate finds the widgets and measures the rim
 * from its position markers, so it has to run before OnStart draws the rim through
 * GetPosByProgress. The highlight follows item, egg, room and guide events while the component is
 * enabled: UpdateAniProgress works out the flag and ShowEff puts it on the effect object. The rim
 * is not part of that refresh; it is drawn at the start.
 */
#include "colony/ui/UIHatchEggButton.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RefRemap.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveEggMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

void UIHatchEggButton::OnCreate() {
    // The widgets are declared from the lower main form; this component sits on the first
    // segment of their paths.
    engine::GameObject* root = gameObject();
    using FormWidgets::Below;
    // Markers and bars run in parallel: marker i is where the light enters segment i, and bar i is
    // that segment's fill. GetPosByProgress and DrawRim rely on this order.
    const DeclaredWidget<WidgetKind::Rect>* positions[] = {&kPos1, &kPos2, &kPos3, &kPos4, &kPos5};
    const DeclaredWidget<WidgetKind::Image>* rim[] = {&kBar1, &kBar2, &kBar3, &kBar4, &kBar5};
    uiEff = WidgetPart(root, Below(kEff));
    for (size_t i = 0; i < 5; ++i) {
        rectBarPos[i] = WidgetPart(root, Below(*positions[i]));
        bars[i] = WidgetPart(root, Below(*rim[i]));
    }
    waterAniTr = WidgetPart(root, Below(kAni));
    rectLight = WidgetPart(root, Below(kLight));
    // The third segment spans the full width and the second the full height, so these three
    // markers give both lengths. If one is missing the lengths stay 0, and GetPosByProgress then
    // falls through to its last case for every share.
    if (rectBarPos[1] && rectBarPos[2] && rectBarPos[3]) {
        rectW = rectBarPos[3]->anchorPos().x - rectBarPos[2]->anchorPos().x;
        rectH = rectBarPos[2]->anchorPos().y - rectBarPos[1]->anchorPos().y;
    }
    totalRectLen = 2.f * (rectW + rectH);
    if (rectLight && rectBarPos[0]) rectLight->SetAnchorPos(rectBarPos[0]->anchorPos());
    if (waterAniTr) waterAniTr->SetActive(false);
}

void UIHatchEggButton::OnStart() {
    DrawRim();
    UpdateAniProgress();
}

void UIHatchEggButton::OnEnabled() {
    // Clearing first keeps a repeated enable from doubling the handlers.
    m_Subs.Clear();
    m_Subs.Subscribe<ItemChangeEventArgs>([this](ItemChangeEventArgs& e) {
        if (e.itemId == 410 || e.itemId == 411) UpdateAniProgress();
    });
    auto update = [this](auto&) { UpdateAniProgress(); };
    m_Subs.Subscribe<CreateEggEventArgs>(update);
    m_Subs.Subscribe<RoomUpgradeEventAgrs>(update);
    m_Subs.Subscribe<GuideStartEventArgs>(update);
    m_Subs.Subscribe<GuideEndEventArgs>(update);
    m_Subs.Subscribe<CustomUIOpenCloseEventAgrs>([this](CustomUIOpenCloseEventAgrs& e) {
        isUIOPen = e.isOpen;
        ShowEff();
    });
}

void UIHatchEggButton::OnDisabled() {
    m_Subs.Clear();
}

// Walks the rim as half a width, a height, a full width, a height and half a width, starting in
// the middle of one horizontal side. With w = 100 and h = 40 the total is 280; p = 0.5 gives d =
// 140, which is past 90 but below 190, so the result is segment 2 with e = 50 and progress 0.5.
RectPos UIHatchEggButton::GetPosByProgress(float p) const {
    const float d = totalRectLen * p, w = rectW, h = rectH;
    auto pt = [this](int i) {
        return rectBarPos[size_t(i)] ? rectBarPos[size_t(i)]->anchorPos() : glm::vec2(0.f);
    };
    RectPos r;
    if (d < w / 2) {
        r = {0, {pt(0).x - d, pt(0).y}, d / (w / 2), d};
    } else if (d < w / 2 + h) {
        const float e = d - w / 2;
        r = {1, {pt(1).x, pt(1).y + e}, e / h, e};
    } else if (d < 3 * w / 2 + h) {
        const float e = d - w / 2 - h;
        r = {2, {pt(2).x + e, pt(2).y}, e / w, e};
    } else if (d < 3 * w / 2 + 2 * h) {
        const float e = d - 3 * w / 2 - h;
        r = {3, {pt(3).x, pt(3).y - e}, e / h, e};
    } else if (d < 2 * w + 2 * h) {
        const float e = d - 3 * w / 2 - 2 * h;
        r = {4, {pt(4).x - e, pt(4).y}, e / (w / 2), e};
    } else {
        // Index 5 lies past the last bar, so a full share makes DrawRim fill all five.
        r = {5, {0.f, 0.f}, 1.f, totalRectLen};
    }
    return r;
}

void UIHatchEggButton::DrawRim() {
    const IdleNum price = EquationUtility::GetPriceWorkLayEggs(0);
    // A price of zero counts as fully covered, which also avoids dividing by it. Food beyond the
    // price gives a share above 1, hence the clamp: 30 food at a price of 120 gives 0.25, 300 food
    // gives 1.
    float p = price > IdleNum() ? SaveBagMgr::Instance().GetPlant() / price : 1.f;
    p = std::clamp(p, 0.f, 1.f);
    lastProgress = p;
    const RectPos at = GetPosByProgress(p);
    for (int i = 0; i < 5; ++i) {
        auto& bar = bars[size_t(i)];
        if (!bar) continue;
        // Segments already passed are full and later ones empty; index 2 with progress 0.5 gives
        // 1, 1, 0.5, 0, 0.
        bar->SetFill(i < at.index ? 1.f : i == at.index ? at.progress : 0.f);
    }
    if (rectLight) rectLight->SetAnchorPos(at.pos);
}

void UIHatchEggButton::UpdateAniProgress() {
    // During a guide the highlight is off and no room tip is sent; the guide-end event brings the
    // full calculation back.
    if (GameEntry::IsGuide()) {
        if (isEffShow()) {
            SetIsEffShow(false);
            ShowEff();
        }
        return;
    }
    SaveEggMgr& eggs = SaveEggMgr::Instance();
    SaveBagMgr& bag = SaveBagMgr::Instance();
    const bool work =
        EquationUtility::GetPriceWorkLayEggs(eggs.GetTotalWorkAntAndEgg() + 1) <= bag.GetPlant();
    const IdleNum meat = bag.GetMeat();
    IdleNum spent;
    int soldiers = 0;
    // Melee eggs first, then ranged ones from what meat is left.
    auto count = [&](int freePlaces, int have, IdleNum (*price)(int)) {
        // Each further egg has its own price, taken at the count it would bring. With 100 meat and
        // prices 30, 40 and 50, two eggs fit and spent stops at 70; as spent is shared by both
        // calls, the ranged eggs have 30 left.
        for (int k = 1; k <= freePlaces; ++k) {
            const IdleNum next = spent + price(have + k);
            if (next > meat) return;
            spent = next;
            ++soldiers;
        }
    };
    count(eggs.CanLayEggShortSoldierNum(), eggs.GetTotalShortAndEgg(),
          &EquationUtility::GetPriceShortLayEggs);
    count(eggs.CanLayEggRemoteSoldierNum(), eggs.GetTotalRemoteAndEgg(),
          &EquationUtility::GetPriceRemoteLayEggs);
    const bool any = int(work) + soldiers >= 1;
    // The tip also needs a free place for a work egg, so it can be off while the highlight is on.
    FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Can, RoomType::Queen,
                                    any && eggs.CanLayEggWorkAntNum() > 0);
    SetIsEffShow(any);
    ShowEff();
}

void UIHatchEggButton::ShowEff() {
    if (uiEff && uiEff->IsActiveSelf() != isEffShow()) uiEff->SetActive(isEffShow());
}

void UIEgg::OnCreate() {
    engine::GameObject* root = gameObject();
    if (!icon) icon = WidgetPart(root, kIcon);
    if (!proImg) proImg = WidgetPart(root, kProImg);
    if (!stateText) stateText = WidgetPart(root, kStateText);
}

// A widget reference added to UIEgg needs its own line here, or a copy would go on changing the
// template's widget.
void UIEgg::RemapReferences(const engine::CloneMap& map) {
    engine::RemapRef(icon, map);
    engine::RemapRef(proImg, map);
    engine::RemapRef(stateText, map);
}

} // namespace Moru
