#pragma once
#include <memory>
#include <vector>

#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/archive/SavePlayerData.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

class KillInsectEventAgrs;
class OccupyFightEventArgs;

// The hero roster and its rules: making heroes or booking duplicates, enemy and preview
// records, skills that follow the level, fragments, line-up, guard and star-up lists,
// what levels and breakthroughs cost, the buffs granted for guarding heroes, the
// adventure's enemy formulas and the hero card pools of the hatch record.
class SaveSpecialAntMgr : public Singleton<SaveSpecialAntMgr> {
public:
    using HeroPtr = std::shared_ptr<SaveSpecialAntInfo>;
    using HeroList = std::vector<HeroPtr>;

    ~SaveSpecialAntMgr() override;

    const std::shared_ptr<SaveSpecialAntData>& SaveData() const { return m_SaveData; }

    // The first hero of the roster with that table id, or none.
    HeroPtr GetSpecialAntById(int id) const;
    // Adds the hero of table id `id` at `star`, or books a duplicate of the owned one
    // (one more card; the star only rises). None, logged, for an id without a hero row.
    HeroPtr CreateNewSpecialAnt(int id, int star, bool sendEvent);
    // A hero of the quality drawn uniformly from the table; none when it has no hero.
    HeroPtr GetRandomNewSpecialAnt(QualityType qualityType, int star);
    // A hero record that stays out of the roster (enemies, previews). It still takes a
    // serial number. A row without skills gives a record without skills; a row whose
    // stats are no amounts gives none.
    HeroPtr GetNewSpecialAntInfo(const Rows::DRSpecialAnt& dr, int star, int lv, int skillLv,
                                 bool unlockAllSkill);
    // Grants fragments of the hero of row `dr` at `star`; gives this grant's entry.
    std::shared_ptr<SaveAntFragmentInfo> GetFragment(const Rows::DRSpecialAnt& dr, int star, int num);

    // The hero's skills from its level: each skill of its row at the number of unlock
    // levels reached; a skill no longer reached goes.
    void RefrestSkill(SaveSpecialAntInfo& info);
    void SetSkillAndDev(SaveSpecialAntInfo& info);
    // The one stat rule of a hero, for the roster and every form's preview: attack,
    // defence and health from its row's base texts and factors at the record's level,
    // star, breakthroughs and own quality (a preview sets them on a copy first); false,
    // logged, when its row is missing or a stat cell is no amount.
    bool RecomputeStats(SaveSpecialAntInfo& info) const;
    IdleNum GetMeatNum(const SaveSpecialAntInfo& info) const;
    int GetHoneyNum(const SaveSpecialAntInfo& info) const;

    HeroList GetFightAntLst() const;
    HeroList GetGuradLst() const;
    // The heroes with a skill whose guard buff is `buffType`, once per such skill.
    HeroList GetGuradByType(BuffType buffType) const;
    HeroList GetStarUpMaterials(int needStar) const;
    static bool IsSameToStarUp(int starNum) { return starNum != 3 && starNum != 5; }
    static int NumToStarUp(int starNum) { return IsSameToStarUp(starNum) ? 1 : 2; }
    bool IsCanStarUp(const SaveSpecialAntInfo& info) const;

    // Records the buffs granted for a hero set on guard, by its serial id. Buffs an
    // earlier placement of the same hero granted are withdrawn first, so placing a hero
    // again never stacks.
    void RecordGarrisonBuffs(int serialId, std::vector<int> buffIds);
    // Withdraws every buff recorded for the hero of that serial id and forgets them;
    // other copies of the same hero keep theirs.
    void WithdrawGarrisonBuffs(int serialId);

    // The adventure's enemy formulas (integer arithmetic, division toward zero).
    int CalculateAdventrueAddLevel() const;
    int CalculateAdventrueEnemyLevelInit() const;
    int CalculateAdventrueEnemyStarInit(int adLevel) const;
    QualityType GetAdventureEnemyQualityType() const;
    static int CalculateAdventrueEnemyLevelFighting(int startLevel, int adLevel, int levelAdd);
    static int CalculateAdventrueEnemyStarFighting(int startStar, int adLevel);
    int CalculateAdventrueSelectLevel(int adLevel, int levelAdd) const;

    // Card pools of the hatch record: each opens one more pool when its event passes the
    // threshold of the pool number just below it.
    void KillInsect(const void* sender, KillInsectEventAgrs& e);
    void OccupyFight(const void* sender, OccupyFightEventArgs& e);

    // Every hero to the cloud copy, one storage object per hero keyed by its table id.
    void SendAllSaveToServer();
    void Dispose() override;

private:
    friend class Singleton<SaveSpecialAntMgr>;
    SaveSpecialAntMgr();

    // The average of the top three heroes by a key, truncated.
    template <class Key> int TopThreeAverage(Key key) const;
    // RecomputeStats with the row at hand.
    static bool HeroStats(const Rows::DRSpecialAnt& dr, SaveSpecialAntInfo& hero);

    std::shared_ptr<SavePlayerData> m_Root;
    std::shared_ptr<SaveSpecialAntData> m_SaveData;
    EventSubscription m_OnKillInsect;
    EventSubscription m_OnOccupyFight;
};

} // namespace Moru
