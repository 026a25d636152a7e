/*
 * Creates, extends, sums and ends the buffs stored in the player's save tree. The AddBuff
 * overloads parse the strength, find or create a record, fill it and then announce it, while guard
 * buffs are built separately and without events. A routine calls BuffUpdate each second to run
 * down the timed records, and permanent ones are skipped there. The formulas read strengths back
 * as fractions, by buff type or by guard post.
 */
#include "save/records/SaveBuffMgr.h"

#include <string>

#include "core/GameDataUtils.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {
namespace {
// A strength text of a table or a caller; a text that is no whole number is logged and
// makes no buff at all.
bool ParseStrength(const std::string& buffData, int& out) {
    if (TryParseInt(buffData, out)) return true;
    engine::Log::Error("Buff strength \"" + buffData + "\" is not a whole number; no buff was made");
    return false;
}

engine::Routine CountDown() {
    for (;;) {
        // The wait comes first, so a buff loses its first second one second after the routine
        // starts. The loop has no end of its own.
        co_await engine::Seconds(1.f);
        SaveBuffMgr::Instance().BuffUpdate();
    }
}
} // namespace

SaveBuffMgr::SaveBuffMgr() {
    ArchiveMgr* archive = ArchiveMgr::Instance();
    if (!archive->SaveData()) archive->CreateNewPlayer();
    const std::shared_ptr<SavePlayerData>& root = archive->SaveData();
    // Shares ownership of the whole player tree while pointing at its buff list. The tree must
    // exist by now, which is why a new player is made above when the archive holds none.
    buffLst = std::shared_ptr<BuffList>(root, &root->saveBuffDatasLst);
}

// The record joins the list at once with strength 0 and no time; the callers fill it in before
// announcing it.
std::shared_ptr<SaveBuffData> SaveBuffMgr::CreateBuff(BuffType buffType) {
    auto buff = std::make_shared<SaveBuffData>();
    buff->buffType = buffType;
    buff->Id = SavePlayerMgr::Instance().GetNewId();
    buffLst->push_back(buff);
    return buff;
}

std::shared_ptr<SaveBuffData> SaveBuffMgr::CreateBuff(int plantId) {
    auto buff = CreateBuff(BuffType::Plant);
    buff->plantId = plantId;
    return buff;
}

void SaveBuffMgr::AddBuff(BuffType buffType, int CD, const std::string& buffData, bool canRepeat) {
    int strength = 0;
    // Parsed before any record is looked up or made, so a bad text leaves the list untouched.
    if (!ParseStrength(buffData, strength)) return;
    std::shared_ptr<SaveBuffData> buff = canRepeat ? nullptr : GetBuff(buffType);
    if (!buff) buff = CreateBuff(buffType);
    // With 30 seconds left, adding 60 gives 90, and the event carries that total. The strength is
    // replaced, not summed.
    buff->CD += CD; // a running buff is extended, not restarted
    buff->dataInt = strength;
    FireEvent<AddBuffEventArgs>(this, buff->buffType, buff->CD, buff->Id, std::string());
}

// Each call makes a new record, even when the type is already running. A result of 0 means the
// strength could not be read and nothing was made.
int SaveBuffMgr::AddBuff(BuffType buffType, const std::string& buffData) {
    int strength = 0;
    if (!ParseStrength(buffData, strength)) return 0;
    auto buff = CreateBuff(buffType);
    buff->limitlessCD = true;
    buff->dataInt = strength;
    FireEvent<AddBuffEventArgs>(this, buff->buffType, 0, buff->Id, std::string());
    return buff->Id;
}

int SaveBuffMgr::AddBuff(int plantId, const std::string& buffData, bool canRepeat) {
    int strength = 0;
    if (!ParseStrength(buffData, strength)) return 0;
    std::shared_ptr<SaveBuffData> buff = canRepeat ? nullptr : GetBuff(BuffType::Plant, plantId);
    if (!buff) buff = CreateBuff(plantId);
    buff->limitlessCD = true;
    buff->dataInt = strength;
    // Plant buffs are announced with id 0 and the plant id as text, so listeners identify them by
    // plant; the record's own id goes only to the caller.
    FireEvent<AddBuffEventArgs>(this, BuffType::Plant, buff->CD, 0, std::to_string(plantId));
    return buff->Id;
}

void SaveBuffMgr::AddGuardBuff(GuardPosType guardPosType, int heroId) {
    // Removed before any check, so a post whose hero is missing or has no guard skill ends up with
    // no buffs.
    RemoveGuardBuff(guardPosType);
    auto hero = SaveSpecialAntMgr::Instance().GetSpecialAntById(heroId);
    if (!hero) return;
    auto& skills = DTSpecialAntSkillMgr::Instance();
    std::shared_ptr<SaveSkillInfo> guardSkill;
    for (const auto& skill : hero->skillList) {
        if (skill && skills.IsGuardSkillType(skill->Id)) {
            guardSkill = skill;
            break;
        }
    }
    if (!guardSkill) return;
    const Rows::DRSpecialAntSkill* row = skills.GetDataById(guardSkill->Id);
    const std::vector<int> values = GameDataUtils::ReadIntList(row->Value(), '|');
    // Skill levels start at 1 and the values at index 0: with values 5|10|15, level 3 reads index
    // 2 and gives 15.
    const int level = guardSkill->lv - 1;
    if (level < 0 || level >= static_cast<int>(values.size())) return; // no strength at this level
    const int strength = values[size_t(level)];

    // buffType stays None, so these records are found by their post and do not count toward the
    // sum of any real buff type.
    auto makeBuff = [&](int plantId) {
        auto buff = std::make_shared<SaveBuffData>();
        buff->Id = SavePlayerMgr::Instance().GetNewId();
        buff->limitlessCD = true;
        buff->guardPosType = guardPosType;
        buff->plantId = plantId;
        buff->dataInt = strength;
        buffLst->push_back(buff);
    };
    if (guardPosType != GuardPosType::plant) {
        makeBuff(0);
        return;
    }
    // The plant post favours a group of plants per skill level; past the last group the
    // last one holds.
    std::vector<std::string_view> groups;
    std::string_view all = row->GuardBuffOtherData();
    // Splits the text at each bar and drops empty pieces, so 1-2||3 gives the two groups 1-2 and
    // 3. At the last piece, start moves past the size and ends the loop.
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find('|', start);
        if (end == std::string_view::npos) end = all.size();
        if (end > start) groups.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    if (groups.empty()) {
        engine::Log::Error(">>>>>>>>>>>技能：" + std::to_string(row->Id()) +
                           "  GuardBuffOtherData 参数没配置");
        return;
    }
    // With three groups, a level index of 4 is held to index 2. Each plant id in the chosen group
    // then gets its own record of the same strength.
    const size_t groupIndex = std::min(size_t(level), groups.size() - 1);
    for (int plantId : GameDataUtils::ReadIntList(groups[groupIndex], '-'))
        makeBuff(plantId);
}

// Goes backwards so that an erase does not shift the places still to visit. Pass a real post: none
// is the default of every ordinary buff and would match them all.
void SaveBuffMgr::RemoveGuardBuff(GuardPosType guardPosType) {
    for (size_t i = buffLst->size(); i-- > 0;)
        if ((*buffLst)[i] && (*buffLst)[i]->guardPosType == guardPosType)
            buffLst->erase(buffLst->begin() + long(i));
}

std::shared_ptr<SaveBuffData> SaveBuffMgr::GetBuff(BuffType buffType) const {
    for (const auto& b : *buffLst)
        if (b && b->buffType == buffType) return b;
    return nullptr;
}

std::shared_ptr<SaveBuffData> SaveBuffMgr::GetBuff(BuffType buffType, int plantId) const {
    for (const auto& b : *buffLst)
        if (b && b->buffType == buffType && b->plantId == plantId) return b;
    return nullptr;
}

SaveBuffMgr::BuffList SaveBuffMgr::GetAllBuffByType(BuffType buffType) const {
    BuffList out;
    for (const auto& b : *buffLst)
        if (b && b->buffType == buffType) out.push_back(b);
    return out;
}

// Strengths are added as integers and divided once, so buffs of 30 and 20 give 0.5.
float SaveBuffMgr::GetBuffAddition(BuffType buffType) const {
    int sum = 0;
    for (const auto& b : *buffLst)
        if (b && b->buffType == buffType) sum += b->dataInt;
    return float(sum) / 100.f;
}

float SaveBuffMgr::GetGuardBuffAddition(GuardPosType guardPosType) const {
    // Ordinary buffs carry none as their post, so without this check the first of them would be
    // returned.
    if (guardPosType == GuardPosType::none) return 0.f;
    // Takes the first match instead of a sum, because the plant post holds one record of equal
    // strength per plant.
    for (const auto& b : *buffLst)
        if (b && b->guardPosType == guardPosType) return float(b->dataInt) / 100.f;
    return 0.f;
}

// Posts other than the plant post store plant id 0, so only plant-post buffs match a real plant
// id.
float SaveBuffMgr::GetGuardBuffAddition(GuardPosType guardPosType, int plantId) const {
    for (const auto& b : *buffLst)
        if (b && b->guardPosType == guardPosType && b->plantId == plantId) return float(b->dataInt) / 100.f;
    return 0.f;
}

void SaveBuffMgr::RemoveBuff(int id) {
    for (auto it = buffLst->begin(); it != buffLst->end(); ++it) {
        if (*it && (*it)->Id == id) {
            // This copy keeps the record alive for the event after the erase. The erase also
            // invalidates the iterator, so the method returns instead of looping on.
            auto buff = *it;
            buffLst->erase(it);
            FireEvent<RemoveBuffEventArgs>(this, buff->buffType, buff->Id, std::string());
            return;
        }
    }
}

// Sends one event with id 0 for the whole list, not one per buff.
void SaveBuffMgr::RemoveAllBuff() {
    buffLst->clear();
    FireEvent<RemoveBuffEventArgs>(this, BuffType::WorkAntMoveAccelerate, 0, std::string());
}

void SaveBuffMgr::BuffUpdate() {
    // Backwards, so that removing a buff leaves the places still to visit where they are.
    for (size_t i = buffLst->size(); i-- > 0;) {
        auto buff = (*buffLst)[i];
        if (!buff || buff->limitlessCD) continue;
        buff->CD -= 1;
        // A buff with 1 second left drops to 0 and ends in the same step, so a CD of 60 lasts 60
        // updates.
        if (buff->CD < 1) {
            FireEvent<RemoveBuffEventArgs>(this, buff->buffType, buff->Id, std::string());
            buffLst->erase(buffLst->begin() + long(i));
        }
    }
}

// Every call starts another routine on the same list, so two running at once would take two
// seconds off per second.
engine::RoutineHandle SaveBuffMgr::StartBuffCountdown(engine::Component* owner) {
    return engine::StartRoutine(owner, CountDown());
}

// Only repeats announcements; the list was bound in the constructor and no record changes here.
void SaveBuffMgr::Init() {
    for (const auto& b : *buffLst)
        if (b) FireEvent<AddBuffEventArgs>(this, b->buffType, b->CD, b->Id, std::string());
}

void SaveBuffMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveBuffData", "SaveBuffData",
                           NetJsonHelper::ToJson(*buffLst, JsonSettingsCustom::Settings));
}

} // namespace Moru
