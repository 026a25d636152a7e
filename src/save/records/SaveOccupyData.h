/*
 * Defines the saved state of the occupy war and of the adventure run. Both records build on the
 * same two entry types, fighters and cards, held by shared pointer in separate lists. Fighters
 * convert their large numbers to text on encoding and back on decoding, while cards keep their
 * stats as text throughout. SaveOccupyMgr drives the occupy record's stamina and treasure timers.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveInsectBaseData.h"
#include "tables/TableEnums.h"

namespace Moru {

// A fighter of an occupy or adventure battle with its remaining health.
class SaveOccupyAntInfo : public SaveBaseArchiveData {
public:
    int id = 0;
    int InstanceId = 0;
    int lv = 0;
    InsectGroupType groupType = InsectGroupType::None;
    AntType antType = AntType::WorkAnt;
    // Each stat is a pair: the IdleNum is what the game works with, the optional text beside it is
    // what the save stores.
    IdleNum HP;
    std::optional<std::string> HP_S;
    IdleNum DEF;
    std::optional<std::string> DEF_S;
    IdleNum ATK;
    std::optional<std::string> ATK_S;
    float ratio = 1.f;
    HealthState healthState = HealthState::Health;

    // The text is refreshed only here, so after a change to HP, ATK or DEF it is out of date until
    // the next encoding.
    void OnEncoded(const void*, framework::GameEventArgs&) override {
        BigNumToText(HP, HP_S);
        BigNumToText(ATK, ATK_S);
        BigNumToText(DEF, DEF_S);
    }
    // Overwrites the three numbers from their text; a value set on them before decoding is lost.
    void OnDecoded(const void*, framework::GameEventArgs&) override {
        HP = BigNumFromText(HP_S);
        ATK = BigNumFromText(ATK_S);
        DEF = BigNumFromText(DEF_S);
    }
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("InstanceId", InstanceId);
        v("lv", lv);
        v("groupType", groupType);
        v("antType", antType);
        // The number is still shown to the visitor but marked as not stored. A new large-number
        // stat needs this marked line, a text line, and a conversion in both hooks.
        v("HP", HP, NonSerialized);
        v("HP_S", HP_S);
        v("DEF", DEF, NonSerialized);
        v("DEF_S", DEF_S);
        v("ATK", ATK, NonSerialized);
        v("ATK_S", ATK_S);
        v("ratio", ratio);
        v("healthState", healthState);
        SaveBaseArchiveData::FieldList(v);
    }
};

// A card offered or picked between levels.
class SaveCardInfo : public SaveBaseArchiveData {
public:
    int lv = 1;
    AntType antType = AntType::WorkAnt;
    LevelCardAwardType cardAwardType = LevelCardAwardType::specialAnt;
    int Id = 0;
    std::optional<std::string> name;
    std::optional<std::string> msg;
    int starNum = 1;
    SpecialAntType specialAntType = SpecialAntType::None;
    QualityType qualityType = QualityType::None;
    // Unlike a fighter's stats these have no number beside them, so the card needs no conversion
    // hooks. An unset value is distinct from an empty text.
    std::optional<std::string> atk;
    std::optional<std::string> def;
    std::optional<std::string> hp;
    FightBuffType fightBuffType = FightBuffType::None;
    int soldierAntCount = 1;

    // The card as a battle's card reward; name and msg stay behind.
    LevelCardReward CopyToLevelCardReward() const;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("lv", lv);
        v("antType", antType);
        v("cardAwardType", cardAwardType);
        v("Id", Id);
        v("name", name);
        v("msg", msg);
        v("starNum", starNum);
        v("specialAntType", specialAntType);
        v("qualityType", qualityType);
        v("atk", atk);
        v("def", def);
        v("hp", hp);
        v("fightBuffType", fightBuffType);
        v("soldierAntCount", soldierAntCount);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The occupy war: progress, stamina, treasure and the running battle's lists.
class SaveOccupyData : public SaveBaseArchiveData {
public:
    // SaveOccupyMgr keeps refilled points within maxStamina, and a point is spent only when at
    // least one is left.
    int stamina = 10;
    // Stages with a lower id count as defeated; this one does not yet.
    int stageId = 1;
    int smallLevel = 0;
    int lv = 1;
    int maxLevel = 0;
    int offlineCount = 0;
    // isCD goes with finishTime, the moment the next stamina point is due; isTsCD goes with
    // tsFinishTime, the moment the treasure is ready again. Each time means something only while
    // its flag is set.
    bool isCD = false;
    bool isTsCD = false;
    // Both times are in seconds on the GameDataUtils clock. They are stored as end moments rather
    // than time left, so time spent away counts once the game runs again.
    double tsFinishTime = 0;
    double finishTime = 0;
    int againCont = 0;
    // The fighters convert their own numbers, so this record has no conversion to do for them.
    std::vector<std::shared_ptr<SaveOccupyAntInfo>> specialInfoLst;
    std::vector<std::shared_ptr<SaveOccupyAntInfo>> cardAntInfoLst;
    std::vector<std::shared_ptr<SaveCardInfo>> cardLst;
    std::vector<std::shared_ptr<SaveCardInfo>> allCardLst;
    OrderedDict<int, bool> treasureDic;
    OrderedDict<int, bool> defeatAwardDic;
    int levelPassRecord = 0;

    // Empty because no field here has a second form to fill before saving; the override is still
    // needed beside OnDecoded, which corrects a loaded value.
    void OnEncoded(const void*, framework::GameEventArgs&) override {}
    // Stamina below zero (older saves spent it past the last point) reads as 0.
    void OnDecoded(const void*, framework::GameEventArgs&) override { stamina = std::max(0, stamina); }
    // The strings are the stored names and the variables the live fields, so a member can be
    // renamed in code while its string stays the same for existing saves.
    template <class V> void FieldList(V& v) {
        v("stamina", stamina);
        v("stageId", stageId);
        v("smallLevel", smallLevel);
        v("lv", lv);
        v("maxLevel", maxLevel);
        v("offlineCount", offlineCount);
        v("isCD", isCD);
        v("isTsCD", isTsCD);
        v("tsFinishTime", tsFinishTime);
        v("finishTime", finishTime);
        v("againCont", againCont);
        v("specialInfoLst", specialInfoLst);
        v("cardAntInfoLst", cardAntInfoLst);
        v("cardLst", cardLst);
        v("allCardLst", allCardLst);
        v("treasureDic", treasureDic);
        v("defeatAwardDic", defeatAwardDic);
        v("levelPassRecord", levelPassRecord);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The daily adventure run.
class SaveAdventureData : public SaveBaseArchiveData {
public:
    int level = 0;
    int failCountToday = 0;
    bool continueYesterday = false;
    std::optional<std::string> lastChallengeTime;
    int startLevel = 100;
    int startStar = 3;
    int levelAdd = 1;
    QualityType startQuality = QualityType::Epic;
    bool canRewards = false;
    OrderedDict<int, int> arrangeInfoDic;
    // The same entry types as in the occupy record, so a change to SaveOccupyAntInfo or
    // SaveCardInfo alters the stored form of both modes.
    std::vector<std::shared_ptr<SaveOccupyAntInfo>> playerSpecialInfoLst;
    std::vector<std::shared_ptr<SaveOccupyAntInfo>> cardInsectInfoLst;
    std::vector<std::shared_ptr<SaveCardInfo>> cardLst;
    std::vector<std::shared_ptr<SaveCardInfo>> allCardLst;
    // Values here are optional text, while rewardSpecialDic holds plain ints, so the two cannot be
    // handled by the same code without a conversion.
    OrderedDict<int, std::optional<std::string>> rewardItemDic;
    OrderedDict<int, int> rewardSpecialDic;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("level", level);
        v("failCountToday", failCountToday);
        v("continueYesterday", continueYesterday);
        v("lastChallengeTime", lastChallengeTime);
        v("startLevel", startLevel);
        v("startStar", startStar);
        v("levelAdd", levelAdd);
        v("startQuality", startQuality);
        v("canRewards", canRewards);
        v("arrangeInfoDic", arrangeInfoDic);
        v("playerSpecialInfoLst", playerSpecialInfoLst);
        v("cardInsectInfoLst", cardInsectInfoLst);
        v("cardLst", cardLst);
        v("allCardLst", allCardLst);
        v("rewardItemDic", rewardItemDic);
        v("rewardSpecialDic", rewardSpecialDic);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
