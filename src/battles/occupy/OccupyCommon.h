#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "battles/fight/StageData.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/GameObject.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "platform/Task.h"
#include "shell/forms/WidgetPart.h"
#include "shell/forms/UIFormId.h"
#include "tables/managers/TableManagers.h"

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace Moru {

struct UIArrangeOpenData;
namespace Rows {
class DRScene;
}
class SaveOccupyData;

// What the occupy forms share: the level icon, the line-up request, the territory
// treasure claim, the hero check before a battle and a few widget chores.
namespace OccupyCommon {

// The component T of the object at path below root (the object itself for GameObject).
template <class T> T* Find(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? (path.empty() ? root : root->FindChild(path)) : nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return o;
    else
        return o ? o->Get<T>() : nullptr;
}
using TableManagers::RowOf;

template <class... A> std::string Loc(const std::string& key, const A&... args) {
    auto* dictionary = framework::Svc<framework::Localization>();
    if (!dictionary) return key;
    if constexpr (sizeof...(A) == 0)
        return dictionary->GetString(key);
    else
        return dictionary->GetString(key, args...);
}

void SetShown(engine::GameObject* o, bool shown);
void SetText(engine::Text* t, const std::string& s);

// The chest's endless wobble: a punch of its rotation about the depth axis, from rest.
void Wobble(engine::Transform* t, float degrees, float duration);
// Stops the wobble and puts the chest back at rest.
void StopWobble(engine::Transform* t);
// The stamina text turns red and back to white (0.2 s each way), then done runs.
void FlashRed(engine::Text* t, std::function<void()> done);

// A big-number text of a level asset; an empty or unreadable one is zero.
IdleNum Big(const std::string& text);
// The first scene-table row of that scene kind, or null.
const Rows::DRScene* SceneRowOf(SceneType kind);

// A level entry's combat power from its stat texts; an empty or unreadable text counts 0.
IdleNum PowerOf(const InsectData& entry);

// The level's icon: its first boss insect, else its first enemy hero, else its first
// soldier's kind. A missing table row is logged and leaves the icon as it is.
void SetBossIcon(const LevelData& levelData, engine::Image* image);

// The line-up request for a level: its enemies with their power (soldiers in two shared
// records, one appearance per soldier) and a callback that calls enter with the scene
// kind when the battle button was used.
std::shared_ptr<UIArrangeOpenData> CreateArrangeData(const LevelData& level, const std::string& lvStr,
                                                     SceneType sceneType,
                                                     std::function<void(SceneType)> enter);

// Before a battle: no hero at all shows "25128", none in the line-up "25129"; true when
// the battle may start.
bool CheckHeroes();
// Spends the stamina point of a start, a replay or a continue; with none left, nothing
// is spent, the no-stamina tip "25155" shows and the answer is false.
bool SpendStamina();

// The territory treasure's claim: two hours of rest, the drawn items into the bag, the
// reward form, the claim count and its event.
void ClaimTerritoryTreasure(const void* sender);
void CheckWar();

// Opens a form through the form manager (logged when it does not open); closes one at
// once.
void OpenForm(UIFormId id, framework::UserData data = {});
void CloseForm(UIFormId id);
bool IsOpen(UIFormId id);

// A defeat form's ways out. Home leaves the battle (the enemy won) and, the first time in
// a run of the game, offers the gift pack. The other leaves it and, once the battle
// scene has unloaded, opens the hero roster (when heroes are open) or the hatch form
// (when the special hatch room exists).
void LeaveBattleHome(const void* sender);
void LeaveBattleThenOpen(const void* sender, UIFormId formId);

// Loads as tasks; null when the asset is missing.
platform::Task<std::shared_ptr<StageData>> LoadStage(int stageId);
platform::Task<std::shared_ptr<LevelData>> LoadLevel(int nodeId);

// The first five level nodes of a stage, in order.
std::vector<NodeData> LevelNodes(const StageData& stage);

} // namespace OccupyCommon
} // namespace Moru
