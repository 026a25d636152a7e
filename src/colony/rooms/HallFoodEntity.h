#pragma once
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/EnumInfo.h"
#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/Entity.h"
#include "shell/forms/WidgetHelpers.h"

namespace Moru {

class SaveRoomHallData;

// Marks a child of the hall pile model as one visible slot of a pile.
class HallFoodEntityType : public engine::ComponentT<HallFoodEntityType> {
public:
    HallFoodType hallFoodType = HallFoodType::plant;
    void ReadFields(const engine::FieldReader& f) override;
};

// The piles on the hall floor (entity 70002): one more slot shows per delivery, a
// pointing finger invites the tap when the plant or meat pile has grown.
class HallFoodEntity : public engine::ComponentT<HallFoodEntity, framework::EntityLogic> {
public:
    static constexpr int EntityId = 70002;

    std::shared_ptr<CommonData> m_UserData;
    int uiFingerId = 0;
    bool isHaveFinger = false;
    SaveRoomHallData* saveData = nullptr;
    std::map<HallFoodType, std::vector<engine::Ref<engine::Transform>>> allFoodDic;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;

    // Shows the first foodModelCount slots of the pile and hides the rest.
    void RefreshFood(int foodModelCount, HallFoodType foodType);
    void DisplayFinger();
    void CloseUIFinger();
    // Where the collect effect of a pile starts; the origin for an unknown kind.
    glm::vec3 GetStartPos(HallFoodType hallFoodType) const;
};

} // namespace Moru
