#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "save/archive/SaveRecordSupport.h"

namespace Moru {

// One unlocked skill of a fighting ant.
class SaveSkillInfo : public SaveBaseArchiveData {
public:
    bool isNew = true; // shows a new-skill badge
    int Id = 0;        // row of the hero skill table
    int lv = 0;
    int lvRangeIndex = 1;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isNew", isNew);
        v("Id", Id);
        v("lv", lv);
        v("lvRangeIndex", lvRangeIndex);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The base record of every fighting ant: heroes, soldiers and a world's work force.
class SaveInsectBaseData : public SaveBaseArchiveData {
public:
    int Id = 0;
    glm::vec3 pos{0.f}; // used while the game runs; saved as posX, posY, posZ
    float posX = 0.f;
    float posY = 0.f;
    float posZ = 0.f;
    InsectGroupType groupType = InsectGroupType::None;
    CampType campType = CampType::None;
    std::vector<std::shared_ptr<SaveSkillInfo>> skillList;
    FightBuffType trainBuffType01 = FightBuffType::None;
    FightBuffType trainBuffType02 = FightBuffType::None;
    float trainAddition01 = 0.f;
    float trainAddition02 = 0.f;

    bool SkillIsUnLock(int skillId) const {
        for (auto& s : skillList)
            if (s && s->Id == skillId) return true;
        return false;
    }

    void OnEncoded(const void*, framework::GameEventArgs&) override {
        posX = pos.x;
        posY = pos.y;
        posZ = pos.z;
    }
    void OnDecoded(const void*, framework::GameEventArgs&) override { pos = glm::vec3(posX, posY, posZ); }

    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("posX", posX);
        v("posY", posY);
        v("posZ", posZ);
        v("groupType", groupType);
        v("campType", campType);
        v("skillList", skillList);
        v("trainBuffType01", trainBuffType01);
        v("trainBuffType02", trainBuffType02);
        v("trainAddition01", trainAddition01);
        v("trainAddition02", trainAddition02);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
