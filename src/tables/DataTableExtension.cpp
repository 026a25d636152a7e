/*
 * Turns a table name into a row class and starts that table's load. All() expands the row list
 * macro into one static vector, which Find searches and RegisterAll walks to hand each class to
 * the framework. LoadDataTable asks the framework's row types, not that vector, whether a class
 * exists, so a class that is not yet registered there loads nothing.
 */
#include "tables/DataTableExtension.h"

#include "tables/rows/AllRows.h"

namespace Moru {
namespace DataRowClasses {

const std::vector<DataRowClass>& All() {
// The name is the class identifier turned into a string literal, so the string_view in the entry
// stays valid for the whole run. The lambda captures nothing, which lets it convert to the plain
// function pointer registerType.
#define MORU_ROW_CLASS_ENTRY_(Cls, LIST)                                                                     \
    DataRowClass{#Cls, typeid(Rows::Cls), &Rows::Cls::Schema,                                                \
                 [] { framework::DataRowTypes::Register<Rows::Cls>(#Cls); }},
    static const std::vector<DataRowClass> all{MORU_ALL_DATA_ROWS(MORU_ROW_CLASS_ENTRY_)};
#undef MORU_ROW_CLASS_ENTRY_
    return all;
}

// Exact, case-sensitive match, null when there is none. The pointer refers into the static vector
// and stays valid.
const DataRowClass* Find(std::string_view rowClassName) {
    for (const auto& c : All())
        if (c.name == rowClassName) return &c;
    return nullptr;
}

void RegisterAll() {
    for (const auto& c : All())
        c.registerType();
}

} // namespace DataRowClasses

namespace DataTableExtension {

const std::vector<std::string>& DataTableNames() {
    // The content generator reads this list to know which table files must exist.
    static const std::vector<std::string> names{
        // clang-format off
        "Entity", "Music", "Scene", "Sound", "UIForm", "UISound", "MovePath", "NodePath", "SoilBlock",
        "PlantCollection", "RoomHall", "RoomQueen", "RoomHatch", "RoomWorkAnt", "Award", "Condition", "TaskDaily",
        "TaskHandler", "TaskMain", "TaskGrowth", "InsectNest", "DigSequence", "Item", "Numerical", "GameTips",
        "VictoryAward", "GuideConfig", "GuideTrigger", "ForestMap", "ForestAntMap", "SpecialAnt", "SpecialAntSkill",
        "RoomSpecialAntHatch", "StarCollection", "AntCollect", "SpecialAntHatch", "EggPrice",
        "SpecialAntHatchProbability", "MineCollection", "SignInAward", "StarUpGrade", "TaskNode", "RoomMine01Fire",
        "RoomMine02Ice", "RoomMine03Poison", "RoomMine04Electric", "RoomMine05Physical", "SpecialAntProperty",
        "SpAntPropertyFire", "SpAntPropertyIce", "SpAntPropertyPoison", "SpAntPropertyPhysical",
        "SpAntPropertyElectric", "RebornReward", "RebornAddition", "Store", "Gift", "BlindBoxReward",
        "BlindBoxSpecialReward", "TaskIntegral", "AdventureReward",
        "RoomMedical", "RoomTrainCamp", "RoomSoldierAnt", "PlantWarehouse", "MeatWarehouse", "TrainBuff",
        "InsectDebris",
        // clang-format on
    };
    return names;
}

void LoadDataTable(framework::DataTableService& dataTableComponent, std::string_view dataTableName,
                   const std::string& dataTableAssetName, const framework::UserData& userData) {
    if (dataTableName.empty()) return;
    // "RoomHall_2" gives class "RoomHall", variant "2" and row class "DRRoomHall". Without '_'
    // split is npos, so substr takes the whole name and the variant stays empty.
    size_t split = dataTableName.find('_');
    std::string_view className = dataTableName.substr(0, split);
    std::string variantName;
    if (split != std::string_view::npos) {
        std::string_view rest = dataTableName.substr(split + 1);
        if (rest.find('_') != std::string_view::npos) return;
        variantName = std::string(rest);
    }
    std::string rowClassName = "DR" + std::string(className);
    if (!framework::DataRowTypes::Has(rowClassName)) return;
    framework::DataTableBase* table = dataTableComponent.CreateTable(rowClassName, variantName);
    if (table) table->Load(dataTableAssetName, 100, userData);
}

} // namespace DataTableExtension
} // namespace Moru
