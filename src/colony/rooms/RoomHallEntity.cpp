/*
 * Ties the hall model to its save record whenever it is shown, then sets its decorations from the
 * hall table. OnShow must fill saveData before InitializeRoom, which works out the last row from
 * it.
 */
#include "colony/rooms/RoomHallEntity.h"

#include "colony/rooms/RoomDecorations.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/rows/RoomLevelRows.h"

namespace Moru {

void RoomHallEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    saveData = &SaveWorldMgr::Instance().SaveData()->roomHall;
    InitializeRoom();
}

void RoomHallEntity::InitializeRoom() {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRRoomHall>() : nullptr;
    RoomDecorations::Restore(
        transform(),
        [table](int id) -> const std::string* {
            const Rows::DRRoomHall* row = table ? table->GetDataRow(id) : nullptr;
            return row ? &row->DecorateName() : nullptr;
        },
        saveData ? saveData->levelNum() - 1 : -1);
}

} // namespace Moru
