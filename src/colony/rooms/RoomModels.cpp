/*
 * Connects the room models to their save records and, for the work-ant and special hatch rooms, to
 * the decoration names in their level tables. OnShow sets the record before InitializeRoom, which
 * derives the last row from it. DisplayItem later grows the names of a single row on top of that
 * state. The other two models just take their record.
 */
#include "colony/rooms/RoomModels.h"

#include "colony/rooms/RoomDecorations.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/rows/RoomLevelRows.h"

namespace Moru {

namespace {
// Rows above this never add decorations when a model is made.
constexpr int kLastDecorationRow = 99;

// The table is looked up once and captured; if it is missing, each row reads as absent and nothing
// is decorated.
template <class TRow> RoomDecorations::RowNames RowsOf() {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<TRow>() : nullptr;
    return [table](int id) -> const std::string* {
        const TRow* row = table ? table->GetDataRow(id) : nullptr;
        return row ? &row->DecorateName() : nullptr;
    };
}

template <class TRow> void GrowRow(engine::Transform* model, int lv) {
    const std::string* names = RowsOf<TRow>()(lv);
    if (!names || names->empty()) return;
    RoomDecorations::Grow(model, *names);
}

} // namespace

void RoomWorkAntEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    saveData = &SaveWorldMgr::CurrentWorld().roomAntWorkData;
    InitializeRoom();
}

void RoomWorkAntEntity::InitializeRoom() {
    // The row of the current level counts here: level 3 shows rows 0 to 3.
    RoomDecorations::Restore(transform(), RowsOf<Rows::DRRoomWorkAnt>(), saveData ? saveData->levelNum() : -1,
                             kLastDecorationRow);
}

void RoomWorkAntEntity::DisplayItem(int lv) {
    GrowRow<Rows::DRRoomWorkAnt>(transform(), lv);
}

void RoomSpecialHatchEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    saveData = &SaveWorldMgr::CurrentWorld().roomSpecialHatchData;
    InitializeRoom();
}

void RoomSpecialHatchEntity::InitializeRoom() {
    RoomDecorations::Restore(transform(), RowsOf<Rows::DRRoomSpecialAntHatch>(),
                             saveData ? saveData->levelNum() - 1 : -1, kLastDecorationRow);
}

void RoomSpecialHatchEntity::DisplayItem(int lv) {
    GrowRow<Rows::DRRoomSpecialAntHatch>(transform(), lv);
}

void RoomAntSoulEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    saveData = &SaveWorldMgr::CurrentWorld().roomAntSoulData;
}

void VariationCenterEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    saveData = &SaveWorldMgr::CurrentWorld().variationCenterData;
}

} // namespace Moru
