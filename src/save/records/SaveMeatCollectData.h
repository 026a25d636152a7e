/*
 * Keeps the saved state of two things ants collect: corpses on the map and honeydew drops. Each
 * collection record owns its entries through shared pointers, and each entry holds its position
 * twice, as a glm value for the game and as plain floats for the archive. OnEncoded copies the glm
 * values into the floats and OnDecoded rebuilds them, so the first has to run before the fields
 * are written and the second after they are read. FieldList names what is stored and hands on to
 * the base class last.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "save/archive/SaveRecordSupport.h"

namespace Moru {

// The numbers carry meaning beyond identity: SaveMeatCollectMgr::CheckPosCarryFinish tests
// deadState < UnionCarrying, so the joint-carry states must stay in this order, with waiting (0)
// and about to carry (1) below carrying (2).
#define MORU_MONSTER_DEAD_STATE_(X)                                                                          \
    X(WaitUnionCarry, 0)                                                                                     \
    X(WillUnionCarry, 1)                                                                                     \
    X(UnionCarrying, 2) X(FragmentWaitCollect, 3) X(FragmentCollecting, 4) X(FragmentCollectFinish, 5)
MORU_DEFINE_ENUM(MonsterDeadState, MORU_MONSTER_DEAD_STATE_)

#define MORU_COLLECT_TYPE_(X) X(None, 0) X(Wait, 1) X(IsCollect, 2) X(CollectFinish, 3)
MORU_DEFINE_ENUM(CollectType, MORU_COLLECT_TYPE_)

// One corpse waiting on the map to be carried home as meat.
class SaveMonsterDeadData : public SaveBaseArchiveData {
public:
    int Id = 0;
    bool isCollectInNestPos = false;
    bool isInvade = false;
    int entityId = 0;
    int nestPosId = 0;
    int64_t createTime = 0;
    int waitCD = 20;
    int Lv = 0;
    glm::vec3 pos{0.f}; // saved as posX, posY, posZ
    float posX = 0.f;
    float posY = 0.f;
    float posZ = 0.f;
    bool IsFirstKill = false;
    // glm takes w first, so this default is the all-zero quaternion, not the identity (1, 0, 0,
    // 0).
    glm::quat rotation{0.f, 0.f, 0.f, 0.f}; // saved as rotationX .. rotationW
    float rotationX = 0.f;
    float rotationY = 0.f;
    float rotationZ = 0.f;
    float rotationW = 0.f;
    std::vector<std::string> areadyCarryBlocks;
    MonsterDeadState deadState = MonsterDeadState::WaitUnionCarry;
    std::array<int, 6> unionCarryPosState{};
    // -1 means no joint-carry target; SaveMeatCollectMgr counts 0 and 1 as taken targets.
    int unionCarryTargetPos = -1;

    void OnEncoded(const void*, framework::GameEventArgs&) override {
        posX = pos.x;
        posY = pos.y;
        posZ = pos.z;
        rotationX = rotation.x;
        rotationY = rotation.y;
        rotationZ = rotation.z;
        rotationW = rotation.w;
    }
    void OnDecoded(const void*, framework::GameEventArgs&) override {
        // The constructor order is w, x, y, z, unlike the order of the saved fields. Saved x = 0,
        // y = 0.6, z = 0, w = 0.8 must be passed as (0.8, 0, 0.6, 0); passing x first would turn
        // the corpse differently.
        rotation = glm::quat(rotationW, rotationX, rotationY, rotationZ);
        pos = glm::vec3(posX, posY, posZ);
    }
    // pos and rotation are left out on purpose of the list: only their float copies are visited,
    // so a new glm field needs float copies here and a line in both hooks.
    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("isCollectInNestPos", isCollectInNestPos);
        v("isInvade", isInvade);
        v("entityId", entityId);
        v("nestPosId", nestPosId);
        v("createTime", createTime);
        v("waitCD", waitCD);
        v("Lv", Lv);
        v("posX", posX);
        v("posY", posY);
        v("posZ", posZ);
        v("IsFirstKill", IsFirstKill);
        v("rotationX", rotationX);
        v("rotationY", rotationY);
        v("rotationZ", rotationZ);
        v("rotationW", rotationW);
        v("areadyCarryBlocks", areadyCarryBlocks);
        v("deadState", deadState);
        v("unionCarryPosState", unionCarryPosState);
        v("unionCarryTargetPos", unionCarryTargetPos);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The corpses of a world; its ant count is the meat-collecting ants.
class SaveMeatCollectData : public SaveBaseArchiveData {
public:
    // Entries are told apart by pointer, so code that removes one must hold the same shared
    // pointer, not a copy of the record.
    std::vector<std::shared_ptr<SaveMonsterDeadData>> saveMonsterDeadLst;

    // Takes the place of the two hooks the entry records override; this record has no values to
    // convert, as each corpse converts its own.
    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("saveMonsterDeadLst", saveMonsterDeadLst);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One honeydew drop.
class SaveHoneydewInfo : public SaveBaseArchiveData {
public:
    float percent = 0.f;
    bool isLand = false;
    glm::vec3 pos{0.f}; // saved as posX, posY, posZ
    float posX = 0.f;
    float posY = 0.f;
    float posZ = 0.f;
    CollectType collectType = CollectType::None;

    // A position changed after this step is not in the floats, and so not in that save.
    void OnEncoded(const void*, framework::GameEventArgs&) override {
        posX = pos.x;
        posY = pos.y;
        posZ = pos.z;
    }
    void OnDecoded(const void*, framework::GameEventArgs&) override { pos = glm::vec3(posX, posY, posZ); }
    template <class V> void FieldList(V& v) {
        v("percent", percent);
        v("isLand", isLand);
        v("posX", posX);
        v("posY", posY);
        v("posZ", posZ);
        v("collectType", collectType);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The honeydew drops of a world; its ant count is the honeydew-collecting ants.
class SaveHoneydewData : public SaveBaseArchiveData {
public:
    int collectCount = 0;
    std::vector<std::shared_ptr<SaveHoneydewInfo>> infoList;
    std::vector<std::shared_ptr<SaveHoneydewInfo>> landInfoList;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("collectCount", collectCount);
        v("infoList", infoList);
        v("landInfoList", landInfoList);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
