/*
 * Publishes the live manager; a destroyed one clears the shared handle only while it still holds
 * it.
 */
#include "shell/GameUIMgr.h"

namespace Moru {

bool GameUIMgr::HasMainForms() const {
    return uiMain.IsAlive() && uiMainLow.IsAlive();
}

void GameUIMgr::OnCreate() {
    s_Instance = this;
}

void GameUIMgr::OnDestroyed() {
    if (s_Instance.Is(this)) s_Instance.Reset();
}

} // namespace Moru
