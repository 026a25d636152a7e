// The two fight events whose creation does work: loading the battle scene and saving.
#include "events/FightEvents.h"

#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/scenes/SceneExtension.h"
#include "tables/rows/ShellRows.h"

namespace Moru {

// Loads the first scene row of the wanted type while the event is being made. With None, or a type
// that has no row, no load starts, but the event is still returned.
EnterFightEventArgs* EnterFightEventArgs::Create(SceneType sceneType, const framework::UserData& userData) {
    auto* e = Acquire();
    e->sceneType = sceneType;
    if (sceneType != SceneType::None) {
        auto* tables = framework::Svc<framework::DataTableService>();
        auto* scenes = framework::Svc<framework::SceneService>();
        const auto* table = tables ? tables->GetDataTable<Rows::DRScene>() : nullptr;
        if (table && scenes)
            for (const Rows::DRScene* row : table->AllRows())
                if (row->SceneEType() == sceneType) {
                    SceneExtension::LoadScene(*scenes, row->Id());
                    break;
                }
    }
    // The pointer form of any_cast yields null for anything but an int, so other user data leaves
    // nestPosId as Acquire gave it.
    if (const auto* id = std::any_cast<int>(&userData)) e->nestPosId = *id;
    return e;
}

ExitFightSceneEventArgs* ExitFightSceneEventArgs::Create(const framework::UserData& userData) {
    auto* e = Acquire();
    e->winCampType = FightFinishEventArgs::CampOf(userData);
    // The save happens inside Create, before the caller has an event to send, so listeners run
    // after it.
    if (ArchiveMgr* archive = ArchiveMgr::Instance()) archive->Save(false);
    return e;
}

} // namespace Moru
