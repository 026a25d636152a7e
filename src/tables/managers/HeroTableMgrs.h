#pragma once
#include <vector>

#include "tables/TableEnums.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

class DTSpecialAntMgr : public DTBase<DTSpecialAntMgr, Rows::DRSpecialAnt> {
public:
    // The heroes of a quality, in table order.
    std::vector<const Rows::DRSpecialAnt*> GetData(int qualityType) const;
    // The heroes of a hatch group, in table order.
    std::vector<const Rows::DRSpecialAnt*> GetSpecialAntByGroup(int groupId) const;
    std::vector<const Rows::DRSpecialAnt*> GetAllData() const { return GetDataAll(); }
    const Rows::DRSpecialAnt* GetRandomSpecialAnt() const;
    // Null when the group has no hero.
    const Rows::DRSpecialAnt* GetRandomSpecialAntByGroup(int groupId) const;
    // Quality 0 asks for Epic; null when no hero has the quality.
    const Rows::DRSpecialAnt* GetRandomSpecialAntByQuality(int qualityType) const;
};

class DTSpecialAntHatchProbabilityMgr
    : public DTBase<DTSpecialAntHatchProbabilityMgr, Rows::DRSpecialAntHatchProbability> {
public:
    // Cumulative odds of the hatch groups for a war level and a nest index (column
    // position from 0); 60, 90, 100, 100, 100 with an error line when either is out of
    // the table.
    std::vector<int> GetPbl(int level, int bossIndex) const;
};

class DTSpecialAntSkillMgr : public DTBase<DTSpecialAntSkillMgr, Rows::DRSpecialAntSkill> {
public:
    // A guard skill grants a colony buff; a skill without a row is none.
    bool IsGuardSkillType(int skillId) const;
    // count distinct legendary cards in draw order, or all of them in table order when
    // there are fewer.
    std::vector<const Rows::DRSpecialAntSkill*> GetRandomLegendCardSkill(int count) const;
    // Up to three distinct cards, each drawn by quality odds 46 / 39 / 15 percent.
    std::vector<const Rows::DRSpecialAntSkill*> GetPblCardSkill() const;
};

class DTSpecialAntPropertyMgr : public DTBase<DTSpecialAntPropertyMgr, Rows::DRSpecialAntProperty> {
public:
    const Rows::DRSpecialAntProperty* GetDataByPropertype(AttachedpropertyType type) const;
};

class DTStarUpgradeMgr : public DTBase<DTStarUpgradeMgr, Rows::DRStarUpGrade> {
public:
    DTStarUpgradeMgr();
    // The running product of (1 + Addition / 100) up to the star's row, in single precision.
    float StarAdd(int starNum) const;

    std::vector<float> starAdditions;
};

class DTStarCollectMgr : public DTBase<DTStarCollectMgr, Rows::DRStarCollection> {
public:
    std::vector<const Rows::DRStarCollection*> AllDataRows();
    // The highest milestone already reached by the total (0 when none).
    int PreLevel_StarNum(int nowStarNum);
    // The next milestone above the total, scanning on from the one found last; -1 past the end.
    int NextLevel_StarNum(int nowStarNum);

    int now_find_nextLevelId = 0;

private:
    framework::DataTable<Rows::DRStarCollection>* dt_StarCollect = nullptr;
};

} // namespace Moru
