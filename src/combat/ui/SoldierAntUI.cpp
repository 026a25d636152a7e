/*
 * Animates the overhead bar of a fighter with a star label: each refresh shows the bar and tweens
 * its horizontal scale to the new ratio, a refresh at zero or below hides it when that tween
 * completes, and the star label stays hidden until SetStarNum gets a nonzero count.
 */
#include "combat/ui/SoldierAntUI.h"

#include "engine/GameObject.h"
#include "platform/TransformTweens.h"

namespace Moru {

void SoldierAntUI::OnCreate() {
    InsectBaseUI::OnCreate();
    engine::Transform* label = transform()->FindChild("Text (TMP)");
    // Looked for directly under the widget first, then under the HP node. With no label, starTxt
    // stays empty and SetStarNum just stores the number.
    if (!label && m_HpTr) label = m_HpTr->FindChild("Text (TMP)");
    starTxt = label ? label->gameObject()->Get<engine::WorldText>() : nullptr;
    if (label) label->gameObject()->SetActive(false);
}

void SoldierAntUI::OnLateUpdate() {
    FaceCamera();
}

void SoldierAntUI::RefreshBar(float ratio) {
    HideHpBar(false);
    if (engine::Transform* bar = m_Bar.Get()) {
        // A shrink still running from an earlier hit would otherwise pull the same scale toward
        // its old ratio.
        platform::Tweens::PauseTarget(bar);
        platform::Tween shrink = platform::Tweens::ScaleX(bar, ratio, duration);
        // Only an emptied bar has something to do at the end (a callback at every hit
        // would take memory each time).
        if (ratio <= 0.f) {
            // The widget may be gone before the tween completes, hence a Ref instead of a bare
            // pointer.
            engine::Ref<SoldierAntUI> self(this);
            shrink.OnComplete([self] {
                if (SoldierAntUI* ui = self.Get()) ui->HideHpBar(true);
            });
        }
    }
    FaceCamera();
}

void SoldierAntUI::SetCamp(CampType camp) {
    type = camp;
    if (camp == CampType::Enemy)
        SetBarSprite(EnemyBarSprite);
    else if (camp == CampType::Player)
        SetBarSprite(PlayerBarSprite);
}

void SoldierAntUI::SetStarNum(int stars) {
    starNum = stars;
    if (!starTxt) return;
    starTxt->text = std::to_string(stars);
    starTxt->gameObject()->SetActive(stars != 0);
}

void SoldierAntUI::RemapReferences(const engine::CloneMap& map) {
    InsectBaseUI::RemapReferences(map);
    if (auto* t = starTxt.Get()) starTxt = map.Find(t);
}

} // namespace Moru
