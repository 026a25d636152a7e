#pragma once
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/ui/UIMonsterTipData.h"
#include "combat/CombatTypes.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Moru {

class InsectBaseEntity;

// The overhead widget of a fighter: an HP bar coloured by side and a row of element icons
// (its own element attack, and the elements it is shielded against). It always faces the
// main camera.
class InsectBaseUI : public engine::ComponentT<InsectBaseUI> {
public:
    CampType type = CampType::None;
    float duration = 0.2f;
    engine::Ref<engine::Transform> m_HpTr;
    engine::Ref<engine::Transform> m_Bar;
    std::shared_ptr<UIMonsterTipData> tipData;
    engine::Ref<engine::Transform> propertyTypeTr;
    // The defence icon of each element, in the fixed order Fire, Ice, Poison, Electric, Physical.
    std::vector<std::pair<AttachedpropertyType, engine::Ref<engine::Transform>>> defPropertyTypeTrDic;
    engine::Ref<engine::Transform> atkPropertypeTr;
    // Slot positions: where the five defence icons sit in the widget, in the same order.
    std::vector<glm::vec3> properTyTypePos;

    void OnCreate() override;
    virtual void InitBar(float ratio);
    void OnLateUpdate() override;
    virtual void Init(InsectBaseEntity* owner, std::shared_ptr<UIMonsterTipData> tip);
    virtual void HideName(bool hide) { (void)hide; }
    virtual void RefreshPropertype(const std::map<AttachedpropertyType, FightProperty>& defProperties,
                                   const std::optional<FightProperty>& atkProperty);
    virtual void RefreshBar(float ratio);
    virtual void HideAllUI(bool hide);
    void HideHpBar(bool hide);
    void Reset();
    virtual void SetCamp(CampType camp);
    // Turns the widget parallel to the screen.
    void FaceCamera();

    static const char* ElementLabel(AttachedpropertyType type);
    // The sprites of the two sides' bars.
    static constexpr const char* EnemyBarSprite = "Sprites/jindutiao_difang";
    static constexpr const char* PlayerBarSprite = "Sprites/jindutiao_wofang";

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The sprite drawn by the bar (on "Bar", else on "Hp").
    void SetBarSprite(const char* name);
};

} // namespace Moru
