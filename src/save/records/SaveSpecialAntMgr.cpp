/*
 * Keeps the hero roster inside the player's save and applies the rules around it. A new hero gets
 * level, star and quality first, then stats through HeroStats, then its skills. After a later
 * level change the caller has to run RefrestSkill and RecomputeStats itself. The adventure
 * formulas scale enemies from the average of the three best heroes, and two event handlers raise
 * the card pool number of the hatch record, which lives in the same root save.
 */
#include "save/records/SaveSpecialAntMgr.h"

#include <algorithm>
#include <string>

#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "formulas/EquationUtility.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveIllustratedMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {
namespace {

// Order matters: GetNewSpecialAntInfo takes the first id of the cell as the hero's opening skill.
std::vector<int> SkillIds(const Rows::DRSpecialAnt& dr) {
    return GameDataUtils::ReadIntList(dr.Skill(), '|');
}

// Each entry is a hero level that gives the skill one more level.
std::vector<int> UnlockLevels(const Rows::DRSpecialAntSkill& skill) {
    return GameDataUtils::ReadIntList(skill.Lv(), '|');
}

std::shared_ptr<SaveSkillInfo> NewSkill(int id, int lv) {
    auto s = std::make_shared<SaveSkillInfo>();
    s->Id = id;
    s->lv = lv;
    s->isNew = true;
    // The next threshold to check is the one after the levels reached.
    s->lvRangeIndex = std::max(1, lv);
    return s;
}

} // namespace

SaveSpecialAntMgr::SaveSpecialAntMgr() {
    m_Root = SavePlayerMgr::Instance().SaveData();
    m_SaveData = std::shared_ptr<SaveSpecialAntData>(m_Root, &m_Root->specialAntData);
    engine::Log::Debug(">>>>>>>>>>>>>>SavePlayerMgr");
    // The handlers capture a bare this, so both subscriptions must end before the object does; the
    // destructor calls Dispose for that.
    m_OnKillInsect.Subscribe<KillInsectEventAgrs>(
        [this](const void* s, KillInsectEventAgrs& e) { KillInsect(s, e); });
    m_OnOccupyFight.Subscribe<OccupyFightEventArgs>(
        [this](const void* s, OccupyFightEventArgs& e) { OccupyFight(s, e); });
}

SaveSpecialAntMgr::~SaveSpecialAntMgr() {
    Dispose();
}

// The destructor runs this again after an explicit call, so Unsubscribe has to accept a repeat.
void SaveSpecialAntMgr::Dispose() {
    m_OnKillInsect.Unsubscribe();
    m_OnOccupyFight.Unsubscribe();
}

SaveSpecialAntMgr::HeroPtr SaveSpecialAntMgr::GetSpecialAntById(int id) const {
    for (const auto& hero : m_SaveData->antInfoList)
        if (hero && hero->Id == id) return hero;
    return nullptr;
}

// Level, star, breakthroughs and quality must already be set on the record, as the results derive
// from them. The stats are assigned one after another, so a false return can come after ATK has
// been written.
bool SaveSpecialAntMgr::HeroStats(const Rows::DRSpecialAnt& dr, SaveSpecialAntInfo& hero) {
    const int lv = hero.lv, star = hero.starNum, b = hero.developNum;
    const QualityType quality = hero.qualityType;
    try {
        hero.ATK =
            EquationUtility::GetATK_SpecialAnt(IdleNum(dr.ATK()), lv, star, b, quality, dr.ATKFactor(), -1.f);
        hero.DEF =
            EquationUtility::GetDEF_SpecialAnt(IdleNum(dr.DEF()), lv, star, b, quality, dr.DEFFactor(), -1.f);
        hero.HP =
            EquationUtility::GetHP_SpecialAnt(IdleNum(dr.HP()), lv, star, b, quality, dr.HPFactor(), -1.f);
    } catch (const std::exception& e) {
        engine::Log::Error(Format("Hero row {0} has a stat that is no amount: {1}", dr.Id(), e.what()));
        return false;
    }
    return true;
}

bool SaveSpecialAntMgr::RecomputeStats(SaveSpecialAntInfo& info) const {
    const auto* dr = DTSpecialAntMgr::Instance().GetDataById(info.Id);
    if (!dr) {
        engine::Log::Error(Format("RecomputeStats: no hero row {0}", info.Id));
        return false;
    }
    return HeroStats(*dr, info);
}

// An owned id only changes the existing record; otherwise a record is built and joins the roster
// at the end, once nothing can fail any more.
SaveSpecialAntMgr::HeroPtr SaveSpecialAntMgr::CreateNewSpecialAnt(int id, int star, bool sendEvent) {
    HeroPtr hero = GetSpecialAntById(id);
    if (hero) {
        hero->cardCount += 1;
        if (hero->starNum < star) hero->starNum = star;
    } else {
        const auto* dr = DTSpecialAntMgr::Instance().GetDataById(id);
        if (!dr) {
            engine::Log::Error(Format("CreateNewSpecialAnt: no hero row {0}", id));
            return nullptr;
        }
        hero = std::make_shared<SaveSpecialAntInfo>();
        hero->lv = 1;
        hero->starNum = star;
        hero->qualityType = dr->QualityType();
        // Stands before the serial number is taken, so a row with an unreadable stat uses up no
        // number and leaves the roster untouched.
        if (!HeroStats(*dr, *hero)) return nullptr;
        hero->Id = id;
        hero->antType = dr->SpecialAntType();
        hero->roomType = dr->RoomType();
        hero->serialId = m_SaveData->AntSerialIdId;
        m_SaveData->AntSerialIdId += 1;
        hero->unLockState = true;
        hero->IsNew = true;
        // Counts the spare copies and not the hero itself: the first grant leaves 0, the second
        // makes it 1.
        hero->cardCount = 0;
        for (int skillId : SkillIds(*dr)) {
            const auto* skill = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
            if (!skill) {
                engine::Log::Error(
                    Format("CreateNewSpecialAnt: hero {0} names the missing skill {1}", id, skillId));
                // A missing skill costs the hero that skill only; the hero is still made.
                continue;
            }
            const auto levels = UnlockLevels(*skill);
            // Only the first unlock level is looked at: a list starting with 1 gives the skill at
            // once, one starting with 10 leaves it for RefrestSkill.
            if (!levels.empty() && levels.front() <= 1) hero->skillList.push_back(NewSkill(skillId, 1));
        }
        m_SaveData->antInfoList.push_back(hero);
        SaveIllustratedMgr::Instance().GetSpecialAnt(id);
    }
    // Fires for a duplicate as well, after the record has its final values.
    if (sendEvent) FireEvent<CreateNewSpecialAntEventArgs>(this, hero);
    return hero;
}

SaveSpecialAntMgr::HeroPtr SaveSpecialAntMgr::GetRandomNewSpecialAnt(QualityType qualityType, int star) {
    const auto rows = DTSpecialAntMgr::Instance().GetData(int(qualityType));
    if (rows.empty()) {
        engine::Log::Error(Format("GetRandomNewSpecialAnt: no hero of quality {0}", int(qualityType)));
        return nullptr;
    }
    // The upper bound must be exclusive here, as rows.size() is one past the last index.
    const auto* dr = rows[size_t(engine::Rng::Int(0, int(rows.size())))];
    // Passes false, so a caller that wants listeners told has to fire the event itself. A drawn
    // hero that is already owned is booked as a duplicate.
    return CreateNewSpecialAnt(dr->Id(), star, false);
}

SaveSpecialAntMgr::HeroPtr SaveSpecialAntMgr::GetNewSpecialAntInfo(const Rows::DRSpecialAnt& dr, int star,
                                                                   int lv, int skillLv, bool unlockAllSkill) {
    auto hero = std::make_shared<SaveSpecialAntInfo>();
    hero->lv = lv;
    hero->starNum = star;
    hero->qualityType = dr.QualityType();
    if (!HeroStats(dr, *hero)) return nullptr;
    hero->Id = dr.Id();
    hero->antType = dr.SpecialAntType();
    hero->roomType = dr.RoomType();
    // Draws from the same saved counter as roster heroes, so an enemy or preview cannot share a
    // serial number with a hero made later.
    hero->serialId = m_SaveData->AntSerialIdId;
    m_SaveData->AntSerialIdId += 1;
    const auto ids = SkillIds(dr);
    // Unlock levels play no part here: either every skill of the row is given at skillLv, or just
    // the first one.
    if (unlockAllSkill) {
        for (int skillId : ids)
            hero->skillList.push_back(NewSkill(skillId, skillLv));
    } else if (!ids.empty()) {
        hero->skillList.push_back(NewSkill(ids.front(), skillLv));
    }
    return hero;
}

std::shared_ptr<SaveAntFragmentInfo> SaveSpecialAntMgr::GetFragment(const Rows::DRSpecialAnt& dr, int star,
                                                                    int num) {
    auto entry = std::make_shared<SaveAntFragmentInfo>();
    entry->id = dr.Id();
    entry->star = star;
    entry->qualityType = dr.QualityType();
    entry->num = num;
    auto& fragments = m_SaveData->fragmentData;
    auto same = std::find_if(fragments.fragmentList.begin(), fragments.fragmentList.end(),
                             [&](const auto& f) { return f && f->id == entry->id && f->star == star; });
    // With 5 fragments stored and 3 granted, the stored entry becomes 8 while the returned one
    // says 3. For a first grant the returned entry is the stored one itself, so changing it
    // changes the save.
    if (same != fragments.fragmentList.end())
        (*same)->num += num;
    else
        fragments.fragmentList.push_back(entry);
    // One total over all heroes and stars, so it has to move with each entry's num.
    fragments.count += num;
    FireEvent<SpecialAntFragmentEventArgs>(this, true, num);
    Port<IGameRecord>::Get().NormalRecord(Format("SpAnt_Fragment_Get_{0}_{1}_{2}", dr.Id(), star, num));
    return entry;
}

void SaveSpecialAntMgr::RefrestSkill(SaveSpecialAntInfo& info) {
    const auto* dr = DTSpecialAntMgr::Instance().GetDataById(info.Id);
    if (!dr) {
        engine::Log::Error(Format("RefrestSkill: no hero row {0}", info.Id));
        return;
    }
    for (int skillId : SkillIds(*dr)) {
        const auto* skill = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
        if (!skill) continue;
        // Counts the unlock levels reached: 1, 20 and 40 at hero level 25 give k = 2, which
        // becomes the skill's level.
        int k = 0;
        for (int unlock : UnlockLevels(*skill))
            if (unlock <= info.lv) ++k;
        auto it = std::find_if(info.skillList.begin(), info.skillList.end(),
                               [&](const auto& s) { return s && s->Id == skillId; });
        // The new mark is worked out before lv is overwritten, since it compares the old level
        // with k. A mark already set stays, and a falling level sets none.
        if (k > 0) {
            if (it != info.skillList.end()) {
                (*it)->isNew = (*it)->isNew || (*it)->lv < k;
                (*it)->lv = k;
                (*it)->lvRangeIndex = k;
            } else {
                info.skillList.push_back(NewSkill(skillId, k));
            }
        } else if (it != info.skillList.end()) {
            // The iterator is not used after this; the next skill id searches the list afresh.
            info.skillList.erase(it);
        }
    }
}

void SaveSpecialAntMgr::SetSkillAndDev(SaveSpecialAntInfo& info) {
    RefrestSkill(info);
    // A breakthrough count that is already set is kept; only 0 is derived from the level.
    if (info.developNum != 0) return;
    // Counts the caps at or below the level: with caps of 20, 40 and 60, level 45 gives 2, and
    // level 40 also gives 2.
    const auto& caps = Constant::Ant::specialAntStarMaxLv;
    info.developNum = int(std::count_if(caps.begin(), caps.end(), [&](int cap) { return cap <= info.lv; }));
}

// Adds the price of each level already climbed: level 4 sums the prices for 1, 2 and 3, and level
// 1 leaves the default amount.
IdleNum SaveSpecialAntMgr::GetMeatNum(const SaveSpecialAntInfo& info) const {
    IdleNum total;
    for (int l = 1; l <= info.lv - 1; ++l)
        total = total + EquationUtility::UpSpecialAntPrice(l);
    return total;
}

int SaveSpecialAntMgr::GetHoneyNum(const SaveSpecialAntInfo& info) const {
    // Has to come before the cast to size_t, which would turn a negative count into a huge one and
    // charge the whole table.
    if (info.developNum <= 0) return 0;
    const auto& costs = Constant::Ant::breakThroughSpecialAntHoney;
    // Breakthroughs beyond the cost table add nothing.
    const size_t steps = std::min(size_t(info.developNum), costs.size());
    int total = 0;
    for (size_t i = 0; i < steps; ++i)
        total += costs[i];
    return total;
}

SaveSpecialAntMgr::HeroList SaveSpecialAntMgr::GetFightAntLst() const {
    HeroList out;
    for (const auto& hero : m_SaveData->antInfoList)
        if (hero && hero->isFightLst) out.push_back(hero);
    return out;
}

SaveSpecialAntMgr::HeroList SaveSpecialAntMgr::GetGuradLst() const {
    HeroList out;
    for (const auto& hero : m_SaveData->antInfoList)
        if (hero && hero->isGuard) out.push_back(hero);
    return out;
}

// Goes by the skills named in the hero's row, so skills not yet unlocked count too, and isGuard is
// not asked. A caller that wants each hero once must drop repeats.
SaveSpecialAntMgr::HeroList SaveSpecialAntMgr::GetGuradByType(BuffType buffType) const {
    HeroList out;
    for (const auto& hero : m_SaveData->antInfoList) {
        if (!hero) continue;
        const auto* dr = DTSpecialAntMgr::Instance().GetDataById(hero->Id);
        if (!dr) continue;
        for (int skillId : SkillIds(*dr)) {
            const auto* skill = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
            if (skill && skill->GuardBuffType() == buffType) out.push_back(hero);
        }
    }
    return out;
}

// A needStar of 0 accepts any star. Only heroes with a spare copy are listed.
SaveSpecialAntMgr::HeroList SaveSpecialAntMgr::GetStarUpMaterials(int needStar) const {
    HeroList out;
    for (const auto& hero : m_SaveData->antInfoList)
        if (hero && hero->cardCount > 0 && (needStar == 0 || hero->starNum >= needStar)) out.push_back(hero);
    return out;
}

// At 3 or 5 stars two other heroes of the same antType and star are needed; at other stars, one
// with the same table id and star. The hero itself is left out by address, so info must be the
// roster's own record: a copy would count its original as material.
bool SaveSpecialAntMgr::IsCanStarUp(const SaveSpecialAntInfo& info) const {
    const int need = NumToStarUp(info.starNum);
    const bool byClass = !IsSameToStarUp(info.starNum);
    int found = 0;
    for (const auto& hero : m_SaveData->antInfoList) {
        if (!hero || hero.get() == &info || hero->starNum != info.starNum) continue;
        if (byClass ? hero->antType != info.antType : hero->Id != info.Id) continue;
        if (++found >= need) return true;
    }
    return false;
}

void SaveSpecialAntMgr::RecordGarrisonBuffs(int serialId, std::vector<int> buffIds) {
    // Must precede the insert, as it would otherwise withdraw the buffs just recorded.
    WithdrawGarrisonBuffs(serialId);
    m_SaveData->garBuffIdDic.insert_or_assign(serialId, std::move(buffIds));
}

void SaveSpecialAntMgr::WithdrawGarrisonBuffs(int serialId) {
    const auto* recorded = m_SaveData->garBuffIdDic.TryGet(serialId);
    if (!recorded) return;
    // Copied because recorded points into the dictionary, and the erase below would leave it
    // dangling.
    const std::vector<int> ids = *recorded;
    m_SaveData->garBuffIdDic.erase(serialId);
    for (int buffId : ids)
        SaveBuffMgr::Instance().RemoveBuff(buffId);
}

// Levels 50, 40, 31 and 10 give 121 / 3, truncated to 40. With fewer than three heroes the sum is
// divided by the number there is.
template <class Key> int SaveSpecialAntMgr::TopThreeAverage(Key key) const {
    std::vector<int> keys;
    for (const auto& hero : m_SaveData->antInfoList)
        if (hero) keys.push_back(key(*hero));
    // No hero yet: the run is set as for a single new hero (level 1, one star).
    if (keys.empty()) return 1;
    std::stable_sort(keys.begin(), keys.end(), std::greater<int>());
    const size_t n = std::min<size_t>(3, keys.size());
    double sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += keys[i];
    return int(sum / double(n));
}

namespace {
int ByLevel(const SaveSpecialAntInfo& h) {
    return h.lv;
}
int ByStar(const SaveSpecialAntInfo& h) {
    return h.starNum;
}
// Half of a, rounded up for positive values: 7 gives 7 - 3 = 4, and 8 gives 4.
int HalfUp(int a) {
    return a - int(a * 0.5);
}
} // namespace

int SaveSpecialAntMgr::CalculateAdventrueAddLevel() const {
    // An average level of 75 halves to 37 and gives 3; averages below 40 give 1.
    const int h = int(TopThreeAverage(ByLevel) * 0.5);
    return h < 10 ? 1 : h / 10;
}

int SaveSpecialAntMgr::CalculateAdventrueEnemyLevelInit() const {
    return std::max(1, HalfUp(TopThreeAverage(ByLevel)));
}

int SaveSpecialAntMgr::CalculateAdventrueEnemyStarInit(int) const {
    return TopThreeAverage(ByStar);
}

QualityType SaveSpecialAntMgr::GetAdventureEnemyQualityType() const {
    // Starting from Rare makes an empty roster answer Rare. The comparison relies on better
    // qualities having higher numbers.
    int best = int(QualityType::Rare);
    for (const auto& hero : m_SaveData->antInfoList)
        if (hero) best = std::max(best, int(hero->qualityType));
    return QualityType(best);
}

int SaveSpecialAntMgr::CalculateAdventrueEnemyLevelFighting(int startLevel, int adLevel, int levelAdd) {
    // Each full five adventure levels count as one level more: start 20, adLevel 12 and levelAdd 3
    // give 20 + 3 * (12 + 2) = 62.
    const int level = startLevel + levelAdd * (adLevel + adLevel / 5);
    return level < 2 ? 1 : level;
}

int SaveSpecialAntMgr::CalculateAdventrueEnemyStarFighting(int startStar, int adLevel) {
    // The first extra star comes at adLevel 10, the second at 15, then one more every five levels.
    return adLevel < 10 ? startStar : startStar + (adLevel - 5) / 5;
}

int SaveSpecialAntMgr::CalculateAdventrueSelectLevel(int adLevel, int levelAdd) const {
    // Follows the fighting formula, but takes the start from the roster as it is now: an average
    // of 41 halves to 21, and adLevel 5 with levelAdd 2 gives 33.
    const int level = HalfUp(TopThreeAverage(ByLevel)) + levelAdd * (adLevel + adLevel / 5);
    return level < 2 ? 1 : level;
}

void SaveSpecialAntMgr::KillInsect(const void*, KillInsectEventAgrs& kill) {
    struct Step {
        InsectType insect;
        int lv;
    };
    static constexpr Step steps[] = {{InsectType::Beatle, 140},
                                     {InsectType::Spider, 220},
                                     {InsectType::Mantis, 300},
                                     {InsectType::Beatle, 540}};
    int& pool = m_Root->hatchInfo.cardPoolNum;
    // Keeps pool - 1 inside the four steps; at 5 there is no further pool to open.
    if (pool < 1 || pool > 4) return;
    // With pool 2 only a Spider of level 220 or more counts, and a Beatle of level 600 changes
    // nothing.
    const Step& step = steps[pool - 1];
    if (kill.insectType == step.insect && kill.lv >= step.lv) pool += 1;
}

void SaveSpecialAntMgr::OccupyFight(const void*, OccupyFightEventArgs& fight) {
    static constexpr int levels[] = {6, 10, 17, 20};
    int& pool = m_Root->hatchInfo.cardPoolNum;
    if (pool < 1 || pool > 4) return;
    // Works on the same number as KillInsect, so either event can open the next pool: from 3, a
    // Mantis of level 300 or occupy level 17. One event opens one pool at most, so level 20 at
    // pool 1 leads to 2.
    if (fight.level >= levels[pool - 1]) pool += 1;
}

void SaveSpecialAntMgr::SendAllSaveToServer() {
    for (const auto& hero : m_SaveData->antInfoList)
        if (hero)
            CloudRecordSink::Write("SaveSpecialAntInfo", std::to_string(hero->Id),
                                   NetJsonHelper::ToJson(*hero, JsonSettingsCustom::Settings));
}

} // namespace Moru
