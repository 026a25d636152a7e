#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/fighters/InsectBaseData.h"
#include "combat/fighters/SoldierData.h"
#include "core/GameEnums.h"
#include "platform/Json.h"
#include "save/records/FightRewardTypes.h"
#include "shell/entities/EntityMoru.h"
#include "tables/TableEnums.h"

// Level data stores a position or rotation as three numbers [x, y, z].
template <> struct platform::json::Leaf<glm::vec3> {
    static constexpr bool IsLeaf = true;
    static void Write(TextOut& out, const glm::vec3& value) {
        std::array<float, 3> a{value.x, value.y, value.z};
        WriteValue(out, a, 0);
    }
    static void Read(const JsonNode& n, glm::vec3& value, ReadContext& ctx, const PathFrame* at) {
        std::array<float, 3> a{value.x, value.y, value.z};
        ReadValue(n, a, ctx, at);
        value = {a[0], a[1], a[2]};
    }
};

namespace Moru {

#define MORU_LEVEL_NODE_TYPE_(X) X(level, 0) X(item, 1)
MORU_DEFINE_ENUM(LevelNodeType, MORU_LEVEL_NODE_TYPE_)

// A reward line of a stage or level.
struct PassReward {
    int itemId = 0;
    std::string name;
    std::string msg;
    int count = 0;
    template <class V> void FieldList(V& v) {
        v("itemId", itemId);
        v("name", name);
        v("msg", msg);
        v("count", count);
    }
};

// A node of a stage: a level, or an item of the run-through mode.
struct NodeData {
    int nodeId = 0;
    LevelNodeType levelNodeType = LevelNodeType::level;
    std::string name;
    int itemStartLevelIndex = 1;
    int sequenceNumber = 0;
    template <class V> void FieldList(V& v) {
        v("nodeId", nodeId);
        v("levelNodeType", levelNodeType);
        v("name", name);
        v("itemStartLevelIndex", itemStartLevelIndex);
        v("sequenceNumber", sequenceNumber);
    }
};

// An enemy hero of a level; the battle takes its kind from the hero table.
struct SpecialAntData : InsectData {
    int starNum = 1;
    SpecialAntType antType = SpecialAntType::None;
    QualityType qualityType = QualityType::None;
    template <class V> void FieldList(V& v) {
        InsectData::FieldList(v);
        v("starNum", starNum);
        v("antType", antType);
        v("qualityType", qualityType);
    }
};

// An enemy boss insect of a level (Id: its nest-table insect).
struct BossInsectData : InsectData {};

// One stage of the occupy war: asset "Stage{stageId}".
struct StageData {
    int stageId = 0;
    std::string stageName;
    std::vector<NodeData> nodeDataLst;
    bool isFoldout = false;
    SceneType sceneType = SceneType::Occupy;
    bool isTreasure = false;
    std::vector<PassReward> passRewardsLst;
    template <class V> void FieldList(V& v) {
        v("stageId", stageId);
        v("stageName", stageName);
        v("nodeDataLst", nodeDataLst);
        v("isFoldout", isFoldout);
        v("sceneType", sceneType);
        v("isTreasure", isTreasure);
        v("passRewardsLst", passRewardsLst);
    }
};

// One level: asset "{nodeId}".
struct LevelData {
    int levelId = 0;
    int nodeId = 0;
    std::string levelName;
    std::vector<SpecialAntData> specialAntDataLst;
    std::vector<BossInsectData> bossInsectDataLst;
    std::vector<SoldierData> soldierDataLst;
    std::vector<LevelCardReward> levelCardRewardLst;
    std::vector<PassReward> passRewardsLst;
    template <class V> void FieldList(V& v) {
        v("levelId", levelId);
        v("nodeId", nodeId);
        v("levelName", levelName);
        v("specialAntDataLst", specialAntDataLst);
        v("bossInsectDataLst", bossInsectDataLst);
        v("soldierDataLst", soldierDataLst);
        v("levelCardRewardLst", levelCardRewardLst);
        v("passRewardsLst", passRewardsLst);
    }
};

// A scene item of an item node (the run-through mode places them).
struct SceneItemData {
    int nodeId = 0;
    int itemId = 0;
    int itemStartLevelIndex = 1;
    std::string name;
    glm::vec3 pos{0.f};
    glm::vec3 rotation{0.f};
    template <class V> void FieldList(V& v) {
        v("nodeId", nodeId);
        v("itemId", itemId);
        v("itemStartLevelIndex", itemStartLevelIndex);
        v("name", name);
        v("pos", pos);
        v("rotation", rotation);
    }
};

// The entity data of a shown scene item.
class ChickenData : public EntityData {
public:
    ChickenData(int serialId, int entityId) : EntityData(serialId, entityId) {}
};

// A shown scene item; the system that shows it sets what it is.
class ChickenEntity : public engine::ComponentT<ChickenEntity, EntityMoru> {
public:
    ItemType itemType = ItemType::UpgradeAccelerate;
    int itemId = 0;
};

// Reads the occupy assets at the paths AssetUtility.GetLevelAsset builds. A text that does not parse, a
// member of the wrong kind or a big-number text that does not read counts as a missing asset
// ("{0}资源不存在。"): the callback gets null and nothing half-read is kept.
class LevelDataLoader {
public:
    static std::string StageAssetName(int stageId) { return "Stage" + std::to_string(stageId); }
    static std::string NodeAssetName(int nodeId) { return std::to_string(nodeId); }

    // Parsing alone (the content test reads the files with it too). Null on any fault,
    // with the reason in error.
    static std::shared_ptr<StageData> ParseStage(std::string_view text, std::string* error = nullptr);
    static std::shared_ptr<LevelData> ParseLevel(std::string_view text, std::string* error = nullptr);
    static std::shared_ptr<SceneItemData> ParseSceneItem(std::string_view text, std::string* error = nullptr);

    // Asynchronous loads through the resource service; the callback runs on a later
    // frame with the record or null (logged with the asset's name).
    static void LoadStage(int stageId, std::function<void(std::shared_ptr<StageData>)> done);
    static void LoadLevel(int nodeId, std::function<void(std::shared_ptr<LevelData>)> done);
    static void LoadSceneItem(int nodeId, std::function<void(std::shared_ptr<SceneItemData>)> done);
};

} // namespace Moru
