/*
 * Ties two type-name strings to their manager classes, so that a scene document naming one of them
 * can create that component.
 */
#include "save/records/SaveRecordTypes.h"

#include "engine/SceneDocument.h"
#include "save/records/SaveForestMapMgr.h"
#include "save/records/SaveOccupyMgr.h"

namespace Moru {

void RegisterSaveRecordTypes() {
    engine::ComponentTypes::Register<SaveOccupyMgr>("Moru.SaveOccupyMgr");
    engine::ComponentTypes::Register<SaveForestMapMgr>("Moru.SaveForestMapMgr");
}

} // namespace Moru
