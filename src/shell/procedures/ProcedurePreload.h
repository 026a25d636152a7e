#pragma once
#include <map>
#include <string>

#include "engine/Ref.h"
#include "shell/procedures/ProcedureBase.h"

namespace Moru {

class UILoadingView;

// Hands over to the scene loading: initialises the main tasks and names the player's
// current world as the next scene. Also the target of the cloud data sync.
class ProcedurePreload : public ProcedureBase {
public:
    std::map<std::string, bool> m_LoadedFlag; // loads nothing, so it stays empty
    engine::Ref<UILoadingView> m_UILoadingView;
    int m_CurLoadCount = 0;
    bool havaChangeScene = false;

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    void InitData();
};

} // namespace Moru
