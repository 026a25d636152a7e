#pragma once
#include <map>
#include <string>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"

namespace Moru {

// On a bottom-bar button: its slot (0 to 2 the first group, from 3 the second) and the
// slot's background, whose first child is the lock overlay.
class BottomButtonBg : public engine::ComponentT<BottomButtonBg> {
public:
    int orderIndex = 0;
    engine::Ref<engine::GameObject> Bg;

    void ReadFields(const engine::FieldReader& f) override;
    void OnCreate() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // The background, found by its path on first need: a form registers its slots
    // before its objects are first active.
    engine::GameObject* ResolveBg();

private:
    std::string m_BgPath;
};

// Connects the saved unlock states of the features to their buttons on the main screen:
// shows only the unlocked ones, keeps the bottom bar's placeholder slots in step and
// unlocks a feature on request, with an optional fly-in of the new button.
class SystemMgr : public SingletonOfMono<SystemMgr> {
public:
    std::map<SystemType, engine::Ref<engine::GameObject>> systemObjDic;
    std::map<int, engine::Ref<engine::GameObject>> bottomLockObjDic;
    std::map<int, bool> bottomLockStateDic;

    // The first registration of a type wins.
    void RegisterSystem(SystemType type, engine::GameObject* obj);
    // An unlocked type does nothing; otherwise saves, fires the unlock event and shows
    // the registered button (with its fly-in when PlayAni).
    void UnlockSystem(SystemType type, bool PlayAni);
    void UpdateLockUI();
    void PlayUnlockAni(SystemType systemType);
};

} // namespace Moru
