#pragma once
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "save/records/SaveInsectBaseData.h"

namespace Moru {

// The record of one hero.
class SaveSpecialAntInfo : public SaveInsectBaseData {
public:
    SaveSpecialAntInfo();

    int InstanceId = 0; // random instance number, drawn at construction
    int serialId = 0;
    bool isFightLst = false;
    bool isGuard = false;
    int garrisonIndex = 0;
    int lv = 0;
    int starNum = 0;
    int developNum = 0;
    IdleNum ATK;
    std::optional<std::string> ATK_S;
    IdleNum DEF;
    std::optional<std::string> DEF_S;
    IdleNum HP;
    std::optional<std::string> HP_S;
    QualityType qualityType = QualityType::None;
    SpecialAntType antType = SpecialAntType::None;
    RoomType roomType = RoomType::Hall;
    int cardCount = -1;
    bool unLockState = false;
    int propertyLevel = 0;
    int propertyMaxLevel = 0;
    int ATK_PropertyUP = 0;
    int DEF_PropertyUP = 0;
    bool IsNew = false;

    void OnEncoded(const void* sender, framework::GameEventArgs& e) override;
    void OnDecoded(const void* sender, framework::GameEventArgs& e) override;

    template <class V> void FieldList(V& v) {
        v("InstanceId", InstanceId);
        v("serialId", serialId);
        v("isFightLst", isFightLst);
        v("isGuard", isGuard);
        v("garrisonIndex", garrisonIndex);
        v("lv", lv);
        v("starNum", starNum);
        v("developNum", developNum);
        v("ATK", ATK, NonSerialized);
        v("ATK_S", ATK_S);
        v("DEF", DEF, NonSerialized);
        v("DEF_S", DEF_S);
        v("HP", HP, NonSerialized);
        v("HP_S", HP_S);
        v("qualityType", qualityType);
        v("antType", antType);
        v("roomType", roomType);
        v("cardCount", cardCount);
        v("unLockState", unLockState);
        v("propertyLevel", propertyLevel);
        v("propertyMaxLevel", propertyMaxLevel);
        v("ATK_PropertyUP", ATK_PropertyUP);
        v("DEF_PropertyUP", DEF_PropertyUP);
        v("IsNew", IsNew);
        SaveInsectBaseData::FieldList(v);
    }
};

// Fragments of one hero at one star.
class SaveAntFragmentInfo : public SaveBaseArchiveData {
public:
    int id = 0;
    int num = 0;
    int star = 0;
    QualityType qualityType = QualityType::None;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("num", num);
        v("star", star);
        v("qualityType", qualityType);
        SaveBaseArchiveData::FieldList(v);
    }
};

class SaveSpecialAntFragmentData : public SaveBaseArchiveData {
public:
    int count = 0;
    int synCount = 0;
    std::vector<std::shared_ptr<SaveAntFragmentInfo>> fragmentList;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("count", count);
        v("synCount", synCount);
        v("fragmentList", fragmentList);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The hero roster.
class SaveSpecialAntData : public SaveBaseArchiveData {
public:
    int slot = 5;
    int AntSerialIdId = 0;
    int feedCount = 0;
    int starUpgradeCount = 0;
    int fightCount = 0;
    int garCount = 0;
    int raiseIndex = 0;
    // Fragments held are progress (they make heroes), so they are saved; the cloud copy
    // still leaves them out.
    SaveSpecialAntFragmentData fragmentData;
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> antInfoList;
    // The buffs a guarding hero's placement granted, by the hero's serial id (copies of
    // one hero each keep their own). Saved with the buffs themselves, so that a placement
    // after a restart can withdraw them first instead of stacking a second set; the
    // cloud copy leaves it out.
    OrderedDict<int, std::vector<int>> garBuffIdDic;

    int GetFightArrangeCount() const {
        int n = 0;
        for (auto& a : antInfoList)
            if (a && a->isFightLst) ++n;
        return n;
    }

    void OnEncoded(const void*, framework::GameEventArgs&) override {}
    // A count below zero reads as 0; buffs an older save keeps by a hero's table id move
    // to the serial id of the guarding copy.
    void OnDecoded(const void* sender, framework::GameEventArgs& e) override;
    template <class V> void FieldList(V& v) {
        v("slot", slot);
        v("AntSerialIdId", AntSerialIdId);
        v("feedCount", feedCount);
        v("starUpgradeCount", starUpgradeCount);
        v("fightCount", fightCount);
        v("garCount", garCount);
        v("raiseIndex", raiseIndex);
        v("fragmentData", fragmentData, CloudIgnore);
        v("antInfoList", antInfoList, CloudIgnore);
        v("garBuffIdDic", garBuffIdDic, CloudIgnore);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
