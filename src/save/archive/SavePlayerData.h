/*
 * Lays out the root of the save tree and the ranking profile it holds. The member initialisers are
 * both the state of a new player and the fallback for keys a save text lacks, since reading fills
 * an object that is already built. FieldList and PropList pass members with their JSON keys to a
 * visitor, so writing and reading share one description. The big number CE travels as the text
 * CE_S, so the encode step must run before a text is written and the decode step after one is
 * read.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "save/archive/AccountSecret.h"
#include "save/archive/PlaySeconds.h"
#include "save/archive/SaveRecordSupport.h"
#include "save/records/SaveBagData.h"
#include "save/records/SaveEvolutionData.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveForestMapData.h"
#include "save/records/SaveGuideData.h"
#include "save/records/SaveOccupyData.h"
#include "save/records/SavePassData.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveSpecialAntHatchInfo.h"
#include "save/records/SaveWelfareData.h"

namespace Moru {

// Held through pointers, so known here by name only: code that walks the whole tree (the
// archive's writer and reader) includes their records too.
class SaveBuffData;
class SaveWorldData;

// The player's ranking profile. Only the head icon, frame and name are read; the
// contest fields are kept as they are.
class SaveUserBaseData : public SaveBaseArchiveData {
public:
    int userId = 0;
    int headIcon = 0;
    int headFrame = 0;
    // No value means that no name has been set, which is distinct from an empty name.
    std::optional<std::string> userName;
    int64_t UserGroupTicketTime = 0;
    int UserGroupFreeTicket = 0;
    int UserGroupTicketPayNum = 0;
    int UserGroupChallengeTicket = 0;
    int64_t groupStartTime = 0;
    int UserGroupStagePoint = 0;
    int breakStage = 0;
    int64_t breakStartTime = 0;
    int UserBreakStagePoint = 0;
    int64_t peakStageStartTime = 0;
    int oldPeakRank = 0;
    int curPeakRank = 0;
    std::vector<int> breakBattleUserIds;
    int breakStageRank = 0;
    int groupRank = 0;

    // The base declares both steps pure virtual, and the root holds this record by value, so the
    // class must not stay abstract.
    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        // The quoted names are the keys in existing saves. A member can be renamed freely, but
        // with a changed key the old value is no longer found and the default stays.
        v("userId", userId);
        v("headIcon", headIcon);
        v("headFrame", headFrame);
        v("userName", userName);
        v("UserGroupTicketTime", UserGroupTicketTime);
        v("UserGroupFreeTicket", UserGroupFreeTicket);
        v("UserGroupTicketPayNum", UserGroupTicketPayNum);
        v("UserGroupChallengeTicket", UserGroupChallengeTicket);
        v("groupStartTime", groupStartTime);
        v("UserGroupStagePoint", UserGroupStagePoint);
        v("breakStage", breakStage);
        v("breakStartTime", breakStartTime);
        v("UserBreakStagePoint", UserBreakStagePoint);
        v("peakStageStartTime", peakStageStartTime);
        v("oldPeakRank", oldPeakRank);
        v("curPeakRank", curPeakRank);
        v("breakBattleUserIds", breakBattleUserIds);
        v("breakStageRank", breakStageRank);
        v("groupRank", groupRank);
        // This FieldList hides the base's template, so the base's fields have to be passed on by
        // hand. PropList is not redefined here, so the inherited one still supplies antAssignNum.
        SaveBaseArchiveData::FieldList(v);
    }
};

// The root of the save: every player-wide value and, below it, every record of the
// game. A new player is exactly what this constructor builds.
//
// Every sub-record is in the local save: the forest maps (with their tickets), the
// evolution grid and domestic insects, the collection book and its pass, the star
// milestones, the trial record and the invasion chests are progress a restart must
// keep. Older save texts without them load with their defaults.
class SavePlayerData : public SaveBaseArchiveData {
public:
    int curWorldId = 1;
    int AntColonyLv = 1;
    int64_t offlineExitTime = 0;
    PlaySeconds gameLength; // seconds of play; written as a float
    int gameDay = 0;
    int loginNumDaily = 0;
    int money = 0;
    int newId = 0;
    // Marked NonSerialized below, so a change made here does not reach the save until OnEncoded
    // has put it into CE_S.
    IdleNum CE;
    std::optional<std::string> CE_S;
    float AntSoldierMoveSpeedRate = 0.f;
    bool IsSkipAdvertise = false;
    bool autoAssignWorkAnt = true;
    bool soldierJoinFight = false;
    bool soldierJoinCatch = false;
    bool AutoAssignSoldiers = false;
    int IAPCount = 0;
    // Purchases granted (IAPCount counts failures too) and their store transactions, so a
    // success the store reports again is never granted twice.
    int IAPSuccessCount = 0;
    std::vector<std::string> IAPGrantedIds;
    int useItemCount = 0;
    bool isSignInFirst = true;
    int signInNum = 0;
    int doubleAdsTimesEveryday = 0;
    SaveBagData saveBagData;
    int monthlyCardDays = 30;
    int ultraCardDays = 30;
    OrderedDict<int, bool> monthlyCardIsGet{{423, false}, {424, false}};
    // Keys 9 to 11 appear again in dailyOfferGetNum and 12 to 14 in weeklyOfferGetNum, so keep the
    // three in step. A key missing here would start as false through operator[], not as true like
    // these.
    OrderedDict<int, bool> periodicOfferPackcanGet{{9, true},  {10, true}, {11, true},
                                                   {12, true}, {13, true}, {14, true}};
    OrderedDict<int, int> dailyOfferGetNum{{9, 0}, {10, 0}, {11, 0}};
    OrderedDict<int, int> weeklyOfferGetNum{{12, 0}, {13, 0}, {14, 0}};
    // Keys 15 to 24 follow on from the 9 to 14 used above, so no key is shared with those
    // dictionaries.
    OrderedDict<int, int> specialPanelGiftGetNum{{15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0},
                                                 {20, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 0}};
    OrderedDict<int, bool> endlessTreasureCanGet{{0, false}, {1, false}, {2, false},
                                                 {3, false}, {4, false}, {5, false}};
    int TreasureIndex = 0;
    // True for a new player and also after loading a text without this key; the same holds for the
    // two flags below.
    bool isNewDay = true;
    bool isNewWeek = true;
    bool isOfferInit = true;
    std::vector<double> limitedOfferTime;
    double closeTime = 0;
    // Starts without entries, unlike the dictionaries above: at() throws for a system not yet
    // added, TryGet gives null, and operator[] adds it as false.
    OrderedDict<SystemType, bool> systemUnlockStateDic;

    // Any other holder of one of these pointers keeps the record alive after it leaves the list,
    // and a live record still takes part in the encode and decode broadcasts.
    std::vector<std::shared_ptr<SaveSignInInfo>> signInData;
    // Held by value, so it registers itself for the broadcasts while the root is being built and
    // leaves them when the root is destroyed.
    SaveUserBaseData saveUserBaseData;
    SaveBossBattleData saveBossBattleData;
    SaveBlindBoxData saveBlindBoxData;
    // Copying this dictionary copies pointers, so both copies refer to the same world records; a
    // change made through one shows in the other.
    OrderedDict<int, std::shared_ptr<SaveWorldData>> saveWorldDatas;
    std::vector<std::shared_ptr<SaveBuffData>> saveBuffDatasLst;
    SaveNumericalData saveNumericalData;
    SaveAntCollectNumericalData saveAntCollectNumericalData;
    SaveEvolutionData saveEvolutionData;
    SaveDomesticData saveDomesticData;
    SaveGameTipsData gameTipsData;
    SaveGuideData saveGuideData;
    SaveForestMapData forestMapData;
    SaveSpecialAntData specialAntData;
    SaveSpecialAntHatchInfo hatchInfo;
    SaveFightData fightData;
    SaveOccupyData occupyData;
    std::vector<std::shared_ptr<SaveTreasureData>> invadeTSList;
    SaveAdventureData adventureData;
    SaveStarCollectData starCollectData;
    SaveNetGift netGiftData;
    SaveIllustratedData saveIllustratedData;
    SaveNoviceTrialData trialData;

    int LoginCount = 0;

    // Account properties, filled by the side-channel client.
    std::optional<std::string> UserId;
    std::optional<std::string> DeviceId;
    AccountSecret Password; // only ever encrypted in a JSON text
    std::optional<std::string> PassportId;
    bool IsFirstLogin = false;
    std::optional<std::string> LanguageType;
    std::optional<std::string> ServerTime;
    std::optional<std::string> PhoneLockLanguage;
    std::optional<std::string> FirstLoginUserId;
    std::optional<std::string> SpecialArea;

    // Converts just the root's own number. The registry calls the sub-records' steps itself, in no
    // fixed order, so nothing is forwarded here and no step may count on another having run.
    void OnEncoded(const void*, framework::GameEventArgs&) override { BigNumToText(CE, CE_S); }
    // CE is overwritten whatever it held. If CE_S says "3_0" and CE was raised to 5 since the last
    // encode, decoding brings back 3; with no CE_S in the text, CE becomes zero.
    void OnDecoded(const void*, framework::GameEventArgs&) override { CE = BigNumFromText(CE_S); }

    template <class V> void FieldList(V& v) {
        // A new member must be added to this list as well, or it is silently left out of the save.
        // The optional third argument says which texts omit it: NonSerialized both the local save
        // and the cloud copy, CloudIgnore the cloud copy alone.
        v("curWorldId", curWorldId);
        v("AntColonyLv", AntColonyLv);
        v("offlineExitTime", offlineExitTime);
        v("gameLength", gameLength);
        v("gameDay", gameDay);
        v("loginNumDaily", loginNumDaily);
        v("money", money);
        v("newId", newId);
        v("CE", CE, NonSerialized);
        v("CE_S", CE_S);
        v("AntSoldierMoveSpeedRate", AntSoldierMoveSpeedRate);
        v("IsSkipAdvertise", IsSkipAdvertise);
        v("autoAssignWorkAnt", autoAssignWorkAnt);
        v("soldierJoinFight", soldierJoinFight);
        v("soldierJoinCatch", soldierJoinCatch);
        v("AutoAssignSoldiers", AutoAssignSoldiers);
        v("IAPCount", IAPCount);
        v("IAPSuccessCount", IAPSuccessCount);
        v("IAPGrantedIds", IAPGrantedIds);
        v("useItemCount", useItemCount);
        v("isSignInFirst", isSignInFirst);
        v("signInNum", signInNum);
        v("doubleAdsTimesEveryday", doubleAdsTimesEveryday);
        // Carries no mark, so the bag goes into the cloud copy too, as signInData does, unlike the
        // records from saveUserBaseData to trialData.
        v("saveBagData", saveBagData);
        v("monthlyCardDays", monthlyCardDays);
        v("ultraCardDays", ultraCardDays);
        v("monthlyCardIsGet", monthlyCardIsGet);
        v("periodicOfferPackcanGet", periodicOfferPackcanGet);
        v("dailyOfferGetNum", dailyOfferGetNum);
        v("weeklyOfferGetNum", weeklyOfferGetNum);
        v("specialPanelGiftGetNum", specialPanelGiftGetNum);
        v("endlessTreasureCanGet", endlessTreasureCanGet);
        v("TreasureIndex", TreasureIndex);
        v("isNewDay", isNewDay);
        v("isNewWeek", isNewWeek);
        v("isOfferInit", isOfferInit);
        v("limitedOfferTime", limitedOfferTime);
        v("closeTime", closeTime);
        v("systemUnlockStateDic", systemUnlockStateDic);
        v("signInData", signInData);
        // From here to trialData the records are left out of the cloud copy. A root read from that
        // copy alone would hold their defaults, so the local save is what preserves this progress.
        v("saveUserBaseData", saveUserBaseData, CloudIgnore);
        v("saveBossBattleData", saveBossBattleData, CloudIgnore);
        v("saveBlindBoxData", saveBlindBoxData, CloudIgnore);
        // Passing the dictionary on works with SaveWorldData known by name, but a visitor that
        // goes into the records needs the full class where this template is instantiated.
        v("saveWorldDatas", saveWorldDatas, CloudIgnore);
        v("saveBuffDatasLst", saveBuffDatasLst, CloudIgnore);
        v("saveNumericalData", saveNumericalData, CloudIgnore);
        v("saveAntCollectNumericalData", saveAntCollectNumericalData, CloudIgnore);
        v("saveEvolutionData", saveEvolutionData, CloudIgnore);
        v("saveDomesticData", saveDomesticData, CloudIgnore);
        v("gameTipsData", gameTipsData, CloudIgnore);
        v("saveGuideData", saveGuideData, CloudIgnore);
        v("forestMapData", forestMapData, CloudIgnore);
        v("specialAntData", specialAntData, CloudIgnore);
        v("hatchInfo", hatchInfo, CloudIgnore);
        v("fightData", fightData, CloudIgnore);
        v("occupyData", occupyData, CloudIgnore);
        v("invadeTSList", invadeTSList, CloudIgnore);
        v("adventureData", adventureData, CloudIgnore);
        v("starCollectData", starCollectData, CloudIgnore);
        v("netGiftData", netGiftData, CloudIgnore);
        v("saveIllustratedData", saveIllustratedData, CloudIgnore);
        v("trialData", trialData, CloudIgnore);
        v("LoginCount", LoginCount);
        // Adds nothing to either text: the base's one field, keyNetStorage, is marked to be left
        // out of both.
        SaveBaseArchiveData::FieldList(v);
    }
    template <class V> void PropList(V& v) {
        // The properties in this list carry no mark, so they are part of the local save and of the
        // cloud copy.
        v("UserId", UserId);
        v("DeviceId", DeviceId);
        v("Password", Password);
        v("PassportId", PassportId);
        v("IsFirstLogin", IsFirstLogin);
        v("LanguageType", LanguageType);
        v("ServerTime", ServerTime);
        v("PhoneLockLanguage", PhoneLockLanguage);
        v("FirstLoginUserId", FirstLoginUserId);
        v("SpecialArea", SpecialArea);
        // Redefining PropList hides the base's version; without this call the root's antAssignNum
        // would be neither written nor read.
        SaveBaseArchiveData::PropList(v);
    }
};

} // namespace Moru
