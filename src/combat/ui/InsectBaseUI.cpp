/*
 * Runs a health bar and a set of element icons that turn with the camera. OnCreate looks up the
 * child transforms, records where the icons sit and hides everything; the later methods work on
 * those references and skip the ones that were not found. InitBar and RefreshBar bring up the bar,
 * RefreshPropertype the icons, and HideAllUI takes the icons away again. The icons are kept in a
 * fixed order and packed into the recorded positions.
 */
#include "combat/ui/InsectBaseUI.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "platform/TransformTweens.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

namespace {
// This order decides which shown icon gets the earlier position; the names are children of the
// PropertypesInfo group.
constexpr std::pair<AttachedpropertyType, const char*> IconNames[] = {
    {AttachedpropertyType::Fire, "Item1"},     {AttachedpropertyType::Ice, "Item2"},
    {AttachedpropertyType::Poison, "Item3"},   {AttachedpropertyType::Electric, "Item4"},
    {AttachedpropertyType::Physical, "Item5"},
};

void SetLabel(engine::Transform* icon, AttachedpropertyType type) {
    engine::Transform* text = icon ? icon->FindChild("Text") : nullptr;
    if (!text) return;
    if (auto* label = text->gameObject()->Get<engine::WorldText>())
        label->text = InsectBaseUI::ElementLabel(type);
}
} // namespace

const char* InsectBaseUI::ElementLabel(AttachedpropertyType type) {
    switch (type) {
    case AttachedpropertyType::Fire:
        return "火";
    case AttachedpropertyType::Ice:
        return "冰";
    case AttachedpropertyType::Poison:
        return "毒";
    case AttachedpropertyType::Physical:
        return "物";
    case AttachedpropertyType::Electric:
        return "电";
    default:
        return "";
    }
}

void InsectBaseUI::OnCreate() {
    engine::Transform* self = transform();
    m_HpTr = self->FindChild("Hp");
    m_Bar = m_HpTr ? m_HpTr->FindChild("Bar") : nullptr;
    propertyTypeTr = m_HpTr ? m_HpTr->FindChild("PropertypesInfo") : nullptr;
    defPropertyTypeTrDic.clear();
    properTyTypePos.clear();
    if (engine::Transform* group = propertyTypeTr.Get()) {
        for (auto [type, name] : IconNames) {
            engine::Transform* icon = group->FindChild(name);
            defPropertyTypeTrDic.emplace_back(type, icon);
            // An entry is stored even for a missing icon, which keeps both lists the same length.
            // The positions must be read before RefreshPropertype starts to move the icons.
            properTyTypePos.push_back(icon ? icon->localPosition() : glm::vec3(0.f));
            FormWidgets::SetShown(icon, false);
        }
        atkPropertypeTr = group->FindChild("ATKItem");
        FormWidgets::SetShown(atkPropertypeTr.Get(), false);
        FormWidgets::SetShown(group, false);
    }
    HideHpBar(true);
}

// Looks along the camera's forward direction and not at the camera itself, so the bar stays
// parallel to the view plane wherever it stands.
void InsectBaseUI::FaceCamera() {
    engine::Camera* cam = engine::Cameras::Main();
    if (!cam) return;
    engine::Transform* self = transform();
    self->LookAt(self->position() + cam->transform()->forward(), cam->transform()->up());
}

void InsectBaseUI::OnLateUpdate() {
    FaceCamera();
}

// Sets the width at once, while RefreshBar tweens to it. The ratio becomes the x scale unclamped:
// 0.25 gives a quarter of the full width.
void InsectBaseUI::InitBar(float ratio) {
    HideHpBar(false);
    if (m_Bar) m_Bar->SetLocalScale(glm::vec3(ratio, 1.f, 1.f));
    FaceCamera();
}

void InsectBaseUI::RefreshBar(float ratio) {
    HideHpBar(false);
    if (m_Bar) platform::Tweens::ScaleX(m_Bar.Get(), ratio, duration);
}

void InsectBaseUI::HideHpBar(bool hide) {
    FormWidgets::SetShown(m_HpTr.Get(), !hide);
}

// The icons are hidden whatever the flag says: false brings back only the bar, and the icons wait
// for the next RefreshPropertype.
void InsectBaseUI::HideAllUI(bool hide) {
    HideHpBar(hide);
    if (!propertyTypeTr) return;
    for (auto& [type, icon] : defPropertyTypeTrDic)
        FormWidgets::SetShown(icon.Get(), false);
    FormWidgets::SetShown(atkPropertypeTr.Get(), false);
    FormWidgets::SetShown(propertyTypeTr.Get(), false);
}

void InsectBaseUI::Reset() {
    if (m_Bar) m_Bar->SetLocalScale(glm::vec3(1.f));
    HideHpBar(true);
}

void InsectBaseUI::SetBarSprite(const char* name) {
    engine::SpriteView* view = m_Bar ? m_Bar->gameObject()->Get<engine::SpriteView>() : nullptr;
    // Without a sprite view on the bar itself, the one on its Hp parent is used.
    if (!view && m_HpTr) view = m_HpTr->gameObject()->Get<engine::SpriteView>();
    if (view) view->SetSpriteName(name);
}

void InsectBaseUI::SetCamp(CampType camp) {
    type = camp;
    // Any other camp is stored but leaves the sprite as it was.
    if (camp == CampType::Enemy)
        SetBarSprite(EnemyBarSprite);
    else if (camp == CampType::Player)
        SetBarSprite(PlayerBarSprite);
}

void InsectBaseUI::Init(InsectBaseEntity* owner, std::shared_ptr<UIMonsterTipData> tip) {
    (void)owner;
    tipData = std::move(tip);
}

void InsectBaseUI::RefreshPropertype(const std::map<AttachedpropertyType, FightProperty>& defProperties,
                                     const std::optional<FightProperty>& atkProperty) {
    engine::Transform* group = propertyTypeTr.Get();
    if (!group) return;
    // The attack icon is set up only as the group goes from hidden to shown, so a new attack
    // element appears after HideAllUI has hidden the group.
    if (!group->gameObject()->IsActiveSelf()) {
        FormWidgets::SetShown(group, true);
        if (atkProperty && atkPropertypeTr) {
            FormWidgets::SetShown(atkPropertypeTr.Get(), true);
            SetLabel(atkPropertypeTr.Get(), atkProperty->propertyType);
        }
    }
    size_t slot = 0;
    for (size_t i = 0; i < defPropertyTypeTrDic.size(); ++i) {
        auto& [element, iconRef] = defPropertyTypeTrDic[i];
        engine::Transform* icon = iconRef.Get();
        if (!icon) continue;
        if (defProperties.count(element)) {
            if (!icon->gameObject()->IsActiveSelf()) {
                FormWidgets::SetShown(icon, true);
                SetLabel(icon, element);
            }
            // Shown icons fill the positions without gaps: with only Fire and Poison present, Fire
            // takes the first and Poison the second, which is Ice's place in the full set.
            if (slot < properTyTypePos.size()) icon->SetLocalPosition(properTyTypePos[slot]);
            ++slot;
        } else {
            FormWidgets::SetShown(icon, false);
        }
    }
}

// References copied from the source object would still point at its children, so those that are
// set are replaced through the map. The recorded positions are plain local values and need no
// change.
void InsectBaseUI::RemapReferences(const engine::CloneMap& map) {
    auto remap = [&map](engine::Ref<engine::Transform>& r) {
        if (auto* t = r.Get()) r = map.Find(t);
    };
    remap(m_HpTr);
    remap(m_Bar);
    remap(propertyTypeTr);
    remap(atkPropertypeTr);
    for (auto& entry : defPropertyTypeTrDic)
        remap(entry.second);
}

} // namespace Moru
