#pragma once
#include <map>

#include "engine/Component.h"
#include "framework/UIForm.h"

namespace Moru {

// The game-wide form manager, one per world scene. The main form and the lower main form
// store themselves here when they open; the scene manager waits for both.
class GameUIMgr : public engine::ComponentT<GameUIMgr> {
public:
    // Set when the component is created.
    static GameUIMgr* Instance() { return s_Instance.Get(); }

    std::map<int, bool> openUIPauseDic;
    std::map<int, bool> openUIFocusDic;
    std::map<int, bool> openUIAniDic;
    engine::Ref<framework::UIFormLogic> uiMain;
    engine::Ref<framework::UIFormLogic> uiMainLow;
    bool firstFightFail = true;

    // Both main forms are open.
    bool HasMainForms() const;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<GameUIMgr> s_Instance;
};

} // namespace Moru
