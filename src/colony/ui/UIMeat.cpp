/*
 * Fills the meat tab's rows with upcoming nests and flies the colony camera to one of them.
 * OnCreate collects the grid's children as rows; each OnOpen hides them, reads up to ListCount
 * nests from the player's highest index on and shows a row for each. On the way it picks a nest
 * that has a point in the scene, and MoveCameraTo shuts off scene touch for the flight and leaves
 * a timer to turn it on again.
 */
#include "colony/ui/UIMeat.h"

#include "combat/fighters/MonsterSystem.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/UIForm.h"
#include "save/records/SaveMonsterMgr.h"
#include "shell/GameEntry.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"
#include "shell/input/InputComponent.h"

namespace Moru {

namespace {
// The first point shown at a nest position, or none.
engine::Transform* NestPoint(int posId) {
    MonsterSystem* monsters = MonsterSystem::Existing();
    if (!monsters) return nullptr;
    auto it = monsters->nestDic.find(posId);
    if (it == monsters->nestDic.end() || !it->second || it->second->empty()) return nullptr;
    return it->second->front().Get();
}
void AllowSceneTouch(bool allow) {
    if (InputComponent* input = GameEntry::Input(); input && input->rayInput)
        input->rayInput->SetAllowInput(allow);
}
} // namespace

void UIMeat::OnCreate() {
    insectLst.clear();
    engine::GameObject* grid = WidgetPart<engine::GameObject>(gameObject(), kGrid);
    if (!grid) {
        engine::Log::Error("UIMeat: no \"Mask/Grid\" below " + gameObject()->name());
        return;
    }
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        if (engine::GameObject* child = grid->Child(i)) {
            // A child that already carries the component keeps it; adding another would give one
            // row two entries.
            UIHuntInsect* entry = child->Get<UIHuntInsect>();
            insectLst.emplace_back(entry ? entry : child->AddComponent<UIHuntInsect>());
        }
}

void UIMeat::OnOpen(framework::UIFormLogic* plantCollection) {
    saveNestLst.clear();
    for (auto& entry : insectLst)
        if (entry) entry->gameObject()->SetActive(false);
    uiPlantCollection = engine::Ref<framework::UIFormLogic>(plantCollection);
    SaveMonsterMgr& monsters = SaveMonsterMgr::Instance();
    if (!monsters.saveData) return;
    const int first = monsters.saveData->curHighestNestIndex;
    // With a highest index of 7 this asks for nests 7 to 11. An index without a nest is skipped,
    // so the list can be shorter and the later nests move up a row.
    for (int index = first; index < first + ListCount; ++index)
        if (auto nest = monsters.GetTempNest(index)) saveNestLst.push_back(std::move(nest));

    // Borrowed from saveNestLst, which keeps the nest alive while the camera call uses it.
    const SaveNestData* target = nullptr;
    for (size_t i = 0; i < saveNestLst.size() && i < insectLst.size(); ++i) {
        UIHuntInsect* entry = insectLst[i].Get();
        if (!entry) continue;
        entry->gameObject()->SetActive(true);
        entry->SetInfo(this, saveNestLst[i]);
        // nestPosId is read only after SetInfo has given the entry its nest.
        if (!NestPoint(entry->nestPosId)) continue;
        // The first nest that stands in the scene, unless the one to fight now does.
        if (!target || monsters.GetMonsterStateById(saveNestLst[i]->id) == 1) target = saveNestLst[i].get();
    }
    if (target) MoveCameraTo(*target);
}

// Needs monsters.saveData, which OnOpen has checked before it calls.
void UIMeat::MoveCameraTo(const SaveNestData& nest) {
    SaveMonsterMgr& monsters = SaveMonsterMgr::Instance();
    engine::Transform* point = NestPoint(monsters.GetNestPosId(nest.id, monsters.saveData->reBornNum));
    AntCameraRangeControl* camera = AntCameraRangeControl::Existing();
    if (!point || !camera) return;
    // Touch goes off only once both point and camera are known; an earlier return after this line
    // would leave it off with no timer to restore it.
    AllowSceneTouch(false);
    camera->MoveToTargetPos(point->position() + glm::vec3(0.f, 0.f, 3.f), CameraDistance, CameraSeconds,
                            CameraSeconds);
    TimerTool::OpenOnce(InputPause, [] { AllowSceneTouch(true); });
}

void UIMeat::UIClose() {
    if (framework::UIFormLogic* form = uiPlantCollection.Get())
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(form);
}

} // namespace Moru
