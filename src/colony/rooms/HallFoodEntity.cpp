/*
 * Shows the saved food counts of the hall as visible slots on the pile model and opens a pointing
 * finger when a plant or meat pile is large enough. OnInit sorts the model's slot children by food
 * type, and OnShow points saveData at the current world and redraws each pile through RefreshFood.
 * The counts live in the save; this entity holds only the slots and the state of the finger.
 */
#include "colony/rooms/HallFoodEntity.h"

#include "core/CommonUtility.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "shell/forms/UIFingerData.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {

namespace {
constexpr int kPileCount = SaveRoomHallData::FoodTypeCount;

// The record's piles in type order, each of the seven present; a record that lacks some
// (an older or damaged save) gets them at zero and keeps the ones it has.
template <class V> void FillPiles(OrderedDict<HallFoodType, V>& dic) {
    // Rebuilding the dictionary puts the entries in type order whatever order the save had, and
    // drops keys outside the range.
    OrderedDict<HallFoodType, V> filled;
    for (int k = 0; k < kPileCount; ++k) {
        const auto type = static_cast<HallFoodType>(k);
        const V* have = dic.TryGet(type);
        filled.insert_or_assign(type, have ? *have : V{});
    }
    dic = std::move(filled);
}
} // namespace

void HallFoodEntityType::ReadFields(const engine::FieldReader& f) {
    hallFoodType = static_cast<HallFoodType>(f.Int("hallFoodType", int(hallFoodType)));
}

void HallFoodEntity::OnInit(const framework::UserData& userData) {
    framework::EntityLogic::OnInit(userData);
    saveData = &SaveWorldMgr::Instance().SaveData()->roomHall;
    allFoodDic.clear();
    // Gives each type an entry first, so a type without slots on the model still has an empty
    // list.
    for (int k = 0; k < kPileCount; ++k)
        allFoodDic[static_cast<HallFoodType>(k)];
    // The order in which the children are found becomes the order in which a pile fills up,
    // because RefreshFood shows slots by index.
    for (HallFoodEntityType* slot : CommonUtility::GetAllChildren<HallFoodEntityType>(transform()))
        allFoodDic[slot->hallFoodType].push_back(slot->transform());
    FillPiles(saveData->allModelCountDic);
    FillPiles(saveData->allCollectsNumDic);
}

void HallFoodEntity::OnShow(const framework::UserData& userData) {
    framework::EntityLogic::OnShow(userData);
    auto data = std::dynamic_pointer_cast<CommonData>(EntityData::Of(userData));
    // Without CommonData the piles are left as they were.
    if (!data) return;
    m_UserData = data;
    // The world may have changed since the pile was made.
    saveData = &SaveWorldMgr::Instance().SaveData()->roomHall;
    FillPiles(saveData->allModelCountDic);
    FillPiles(saveData->allCollectsNumDic);
    for (const auto& [type, count] : saveData->allModelCountDic)
        RefreshFood(count, type);
}

void HallFoodEntity::RefreshFood(int foodModelCount, HallFoodType foodType) {
    auto& slots = allFoodDic[foodType];
    if (foodType == HallFoodType::plant || foodType == HallFoodType::meat) {
        const bool warOpen = SaveSystemMgr::Instance().IsUnlockState(SystemType::War);
        // With War unlocked the pile must reach 7 percent of its slots: for 50 slots that is 3.5,
        // so 4 models are enough. Before that it takes at least 5 models, whatever the number of
        // slots.
        const bool finger =
            warOpen ? double(slots.size()) * 0.07 <= double(foodModelCount) : foodModelCount > 4;
        if (finger) DisplayFinger();
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        engine::Transform* slot = slots[i].Get();
        // A slot's transform can be gone by now; its index still counts towards the number shown.
        if (!slot) continue;
        const bool show = int(i) < foodModelCount;
        // Touches only slots whose state changes, so a refresh with the same count does nothing to
        // the objects.
        if (slot->gameObject()->IsActiveSelf() != show) slot->gameObject()->SetActive(show);
    }
}

void HallFoodEntity::DisplayFinger() {
    if (isHaveFinger) return;
    const auto* home = DTSceneMgr::Instance().GetDataById(1);
    engine::Scene* active = engine::Scenes::Active();
    // The finger has a fixed world position, so it is opened only while the scene of table row 1
    // is active.
    if (!home || !active || active->name() != home->AssetName()) return;
    auto* ui = framework::Svc<framework::UIService>();
    if (ui && uiFingerId != 0 && ui->HasUIForm(uiFingerId)) return;
    auto* forms = GameUIMgr::Instance();
    if (!forms) return;
    isHaveFinger = true;
    UIFingerData finger;
    finger.isLand = false;
    finger.pos = {1.f, 14.5f, 3.6f};
    finger.offest = {0.f, -100.f, 0.f};
    finger.directionId = 2;
    uiFingerId = forms->OpenUI(UIFormId::UIFinger, framework::UserData(finger)).value_or(0);
}

void HallFoodEntity::CloseUIFinger() {
    // Lets a later RefreshFood open the finger again. The old id stays, which is why DisplayFinger
    // asks the UI service whether that form still exists.
    isHaveFinger = false;
    auto* ui = framework::Svc<framework::UIService>();
    if (ui && uiFingerId != 0 && (ui->HasUIForm(uiFingerId) || ui->IsLoadingUIForm(uiFingerId)))
        ui->CloseUIForm(uiFingerId);
}

glm::vec3 HallFoodEntity::GetStartPos(HallFoodType hallFoodType) const {
    std::string name;
    if (hallFoodType == HallFoodType::plant)
        name = "plantStartPos";
    else if (hallFoodType == HallFoodType::meat)
        name = "meatStartPos";
    else if (int(hallFoodType) >= 2 && int(hallFoodType) < kPileCount)
        name = Format("mineStartPos{0}", int(hallFoodType) - 1);
    else
        return glm::vec3(0.f);
    // Anywhere below the model.
    engine::Transform* found = nullptr;
    // The callback returns true to go on and false to stop at the first match.
    gameObject()->Walk(true, [&](const engine::GameObject& o) {
        if (o.name() != name) return true;
        found = o.transform();
        return false;
    });
    return found ? found->position() : glm::vec3(0.f);
}

} // namespace Moru
