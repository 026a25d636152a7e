#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/CombatTypes.h"
#include "combat/fighters/InsectBaseData.h"
#include "engine/KeptMemory.h"
#include "engine/Registry.h"
#include "save/records/SaveInsectBaseData.h"

namespace Moru {
namespace Rows {
class DRSpecialAntSkill;
}

class BaseBuff;
class InsectBaseEntity;

// What a buff may ask of the holder it belongs to.
class FightBuffInterface {
public:
    virtual ~FightBuffInterface() = default;
    virtual void RemoveBuff(BaseBuff* buff) = 0;
    // The kind's short flash or strengthening effect from the holder's fixed table.
    virtual void AddBuffEffect(FightBuffType kind, float keepTime, const glm::vec3& localPos) = 0;
};

// A skill-row cell that does not hold what the buff needs; names the row and the cell.
class BuffCellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One timed or counted effect on a fighter, made from a hero-skill row.
class BaseBuff {
public:
    virtual ~BaseBuff() = default;
    // In kept memory: a buff is made at many strikes and ends a few seconds later.
    static void* operator new(std::size_t bytes) { return engine::TakeKeptMemory(bytes); }
    static void operator delete(void* buff, std::size_t bytes) noexcept {
        engine::GiveKeptMemory(buff, bytes);
    }

    FightBuffInterface* owner = nullptr;
    FightBuffType buffType = FightBuffType::None;
    BuffDurationType buffDurationType = BuffDurationType::cd;
    int increaseType = 0; // +1 raising, -1 lowering
    InsectBaseEntity* entity = nullptr;
    const Rows::DRSpecialAntSkill* drSkill = nullptr;
    int skillLv = 1;
    float CD = 0.f;        // seconds left of a timed buff
    float useCount = -1.f; // uses left of a counted buff
    float activeTime = 0.f;
    int64_t startTime = 0;
    float resultValue = 0.f; // the strength; its meaning is the kind's
    std::string otherData;

    int IncreaseType() const { return increaseType; }
    void SetIncreaseType(int v) { increaseType = v; }
    bool IsRaising() const { return increaseType >= 1; }

    // Reads the buff from the row's cells of that buff index (1 or 2) at the level.
    // Throws BuffCellError for a cell with too few entries.
    virtual void Init(FightBuffInterface* owner, InsectBaseEntity* entity, FightBuffType kind, int buffIndex,
                      int skillLv, const Rows::DRSpecialAntSkill* row);
    // A buff of a given strength: only the first duration cell is read, at level 1.
    virtual void Init(FightBuffInterface* owner, InsectBaseEntity* entity, FightBuffType kind, float value,
                      const Rows::DRSpecialAntSkill* row);
    // Duration kind and seconds or uses, and the value, each the entry of the buff's level.
    virtual void DeCodedBuffData(const std::string& durationCell, const std::string& valueCell);
    // A timed buff counts down and removes itself at 0.
    virtual void Update(float seconds);
    virtual bool GetResultBool() { return true; }
    virtual float GetResultFloat() { return resultValue; }
    virtual void RemoveBuff();

protected:
    // Spends one use of a counted buff (removing it at 0); false for other buffs.
    bool SpendUse();
    int m_BuffIndex = 1;
};

class TimeHPBuff : public BaseBuff {
public:
    float gapTime = 1.f;
    float addTime = 1.f;
    void Update(float seconds) override;
};
class TimeCriticalHitBuff : public BaseBuff {
public:
    bool GetResultBool() override;
};
class TimeShieldBuff : public BaseBuff {};
class TimeDodgeBuff : public BaseBuff {
public:
    bool GetResultBool() override;
};
class TimeATKBuff : public BaseBuff {};
class TimeDefBuff : public BaseBuff {};
class TimeVertigoBuff : public BaseBuff {
public:
    void Init(FightBuffInterface* owner, InsectBaseEntity* entity, FightBuffType kind, int buffIndex,
              int skillLv, const Rows::DRSpecialAntSkill* row) override;
    void Init(FightBuffInterface* owner, InsectBaseEntity* entity, FightBuffType kind, float value,
              const Rows::DRSpecialAntSkill* row) override;
    void RemoveBuff() override;
};
class TimeSilenceBuff : public BaseBuff {};
class TimeImmunityBuff : public BaseBuff {
public:
    bool GetResultBool() override;
};
class TimeMoreTimesAttackBuff : public BaseBuff {};
class TimeWebBinding : public BaseBuff {
public:
    void Init(FightBuffInterface* owner, InsectBaseEntity* entity, FightBuffType kind, int buffIndex,
              int skillLv, const Rows::DRSpecialAntSkill* row) override;
    void Init(FightBuffInterface* owner, InsectBaseEntity* entity, FightBuffType kind, float value,
              const Rows::DRSpecialAntSkill* row) override;
    void RemoveBuff() override;
};
class TimeImmunityHPBuff : public BaseBuff {};

// The buff classes by name ("Moru." + the class name the buff type gives); only the
// registered ones can be made.
class FightBuffTypes {
public:
    static engine::Registry<BaseBuff>& Get();
    // The twelve buff classes.
    static void RegisterAll();
    // The kind's class, or none (logged when the kind names a class that is not registered).
    static std::unique_ptr<BaseBuff> Create(FightBuffType kind);
    static std::string ClassName(FightBuffType kind);
};

// The buffs one fighter carries, the questions attacks and intakes ask of them, and the
// one visual effect per kind shown on the fighter.
class FightBuff : public FightBuffInterface {
public:
    static constexpr int CritSkillRow = 1001;
    static constexpr int ShieldSkillRow = 1002;
    static constexpr int DodgeSkillRow = 1003;

    FightBuff(std::shared_ptr<InsectBaseData> data, std::shared_ptr<SaveInsectBaseData> saveData,
              InsectBaseEntity* entity);
    ~FightBuff() override;

    // In the order the buffs were added.
    std::vector<std::unique_ptr<BaseBuff>> m_AllBuffLst;
    // The effect entity (serial id) shown for each kind.
    std::map<FightBuffType, int> m_AllBuffEffectsDic;
    std::shared_ptr<InsectBaseData> m_Data;
    std::shared_ptr<SaveInsectBaseData> m_SaveData;
    InsectBaseEntity* m_Entity = nullptr;
    int buffcount = 0;

    // Both buffs of a hero-skill row at a level.
    void AddBuff(int skillId, int level);
    // The one of the row's two buffs that is of that kind (else its second).
    void AddBuff(FightBuffType kind, int level, const Rows::DRSpecialAntSkill* row);
    // One strengthening slot of a soldier at fight entry; pbl is a percentage.
    void AddBuffTrain(FightBuffType kind, float pbl);
    void RemoveBuff(BaseBuff* buff) override;
    void ClearNegativeBuff();
    // Drops every buff and effect without running the buffs' own removal steps.
    void RemoveAllBuff();
    void FightFinish() { RemoveAllBuff(); }
    void StartRun() {}
    void Clear() {}
    void Update(float seconds);

    bool IsCrit();
    bool IsDodge();
    // Shows the immunity mark when it answers yes.
    bool IsImmunity();
    bool IsSilence() const { return HasKind(FightBuffType::TimeSilence); }
    bool IsVertigo() const { return HasKind(FightBuffType::TimeVertigo); }
    // Asks every buff of the kind (counted ones spend a use).
    bool HaveBuff(FightBuffType kind);
    float GetShieldBuffValue() const;
    float GetATKBuffValue() const;
    // Never below -80.
    float GetDefBuffValue() const;
    int GetMoreTimesAttack() const;
    std::vector<BaseBuff*> GetBuffsByType(FightBuffType kind) const;

    void AddBuffEffect(FightBuffType kind, float keepTime, const glm::vec3& localPos) override;
    // A skill-row effect, placed by a cell "x#y#z|sx#sy#sz|ex#ey#ez".
    void AddBuffEffect(FightBuffType kind, int effectId, const std::string& placement);
    void RemoveBuffEffect(FightBuffType kind);
    void RemoveAllBuffEffect();

    // The kinds' fixed effects: entity row and scale.
    struct FixedEffect {
        int entityId;
        float scale;
    };
    static const FixedEffect* FixedEffectOf(FightBuffType kind);

private:
    bool HasKind(FightBuffType kind) const;
    bool Holds(const BaseBuff* buff) const;
    bool AskNewestFirst(FightBuffType kind);
    // visit(buff) for the buffs pick(buff) chose as the pass began, until it answers false.
    template <class Pick, class Visit> void Pass(Pick&& pick, bool newestFirst, Visit&& visit);
    void CreateBuff(const Rows::DRSpecialAntSkill& row, int buffIndex, int level, int effectId);
    // Adds an initialised buff; false when it could not be made.
    bool Adopt(std::unique_ptr<BaseBuff> buff, const Rows::DRSpecialAntSkill& row);
    bool EffectShown(FightBuffType kind) const;
    std::string EntityName() const;

    // Buffs taken out of the list while one of them may still be running; dropped at the
    // next update.
    std::vector<std::unique_ptr<BaseBuff>> m_Retired;
    std::vector<BaseBuff*> m_Pass;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Moru
