/*
 * Runs the buffs on one fighter and the visual effects that go with them. AddBuff and AddBuffTrain
 * pick a skill row, FightBuffTypes::Create makes the object by class name, and its Init reads the
 * row's cells before the buff joins m_AllBuffLst. Update counts the held buffs down, while IsCrit,
 * IsDodge and the value getters answer from the same list. A removed buff waits in m_Retired until
 * the next Update, because one of its own methods may still be running. RegisterAll has to run
 * before the first Create.
 */
#include "combat/buffs/FightBuff.h"

#include <algorithm>

#include "combat/effects/AnimationSystem.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "core/AsciiText.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "engine/KeptMemory.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

namespace {

// Stops the reading of a buff by exception; CreateBuff and AddBuffTrain catch it, log the text and
// drop the buff.
[[noreturn]] void CellError(const Rows::DRSpecialAntSkill* row, const std::string& cell,
                            const std::string& what) {
    throw BuffCellError(Format("skill row {0} cell {1}: {2}", row ? row->Id() : 0, cell, what));
}

// Calls f(piece) for each non-empty piece of a cell split at one separator, trimmed; f
// returns false to stop. A new buff reads its cells this way with no list of copies.
template <class F> size_t ForEachPiece(std::string_view cell, char separator, F&& f) {
    return Ascii::EachPiece(cell, std::string_view(&separator, 1), false,
                            [&](std::string_view piece) -> bool { return f(Ascii::Trim(piece)); });
}

// Piece i (from 0) of a cell as ForEachPiece gives them; empty when there are fewer.
std::string_view CellPiece(std::string_view cell, char separator, size_t i) {
    std::string_view found;
    size_t seen = 0;
    ForEachPiece(cell, separator, [&](std::string_view piece) {
        // For i = 1 the first piece compares 0 < 1 and is passed over, the second compares 1 < 1
        // and is taken. The result is a view into the cell, so it must not outlive the cell's
        // text.
        if (seen++ < i) return true;
        found = piece;
        return false;
    });
    return found;
}

// Entry n (from 1) of a "|" list of numbers.
float Entry(const Rows::DRSpecialAntSkill* row, const std::string& cellName, std::string_view cell, int n) {
    std::string_view entry;
    size_t seen = 0;
    const size_t count = ForEachPiece(cell, '|', [&](std::string_view piece) {
        if (++seen == size_t(n)) entry = piece;
        return true;
    });
    // The range is checked after the walk because only the walk yields the count. For "5|8|12",
    // entry 2 gives 8, while entries 0 and 4 both end in CellError.
    if (n < 1 || size_t(n) > count)
        CellError(row, cellName, Format("{0} entries, entry {1} asked", count, n));
    float v = 0.f;
    if (!TryParseFloat(entry, v)) CellError(row, cellName, "\"" + std::string(entry) + "\" is not a number");
    return v;
}

// Index 1 reads the first buff column of a row and any other index the second; DurationCell pairs
// up the same way.
const std::string& ValueCell(const Rows::DRSpecialAntSkill& row, int buffIndex) {
    return buffIndex == 1 ? row.BuffValue01() : row.BuffValue02();
}
const std::string& DurationCell(const Rows::DRSpecialAntSkill& row, int buffIndex) {
    return buffIndex == 1 ? row.BuffDuration01() : row.BuffDuration02();
}

// Missing numbers stay 0, so "1#2" gives (1, 2, 0). The walk stops after the third piece, which
// keeps v[i] within the vector.
glm::vec3 Triple(std::string_view text) {
    glm::vec3 v(0.f);
    int i = 0;
    ForEachPiece(text, '#', [&](std::string_view piece) {
        TryParseFloat(piece, v[i]);
        return ++i < 3;
    });
    return v;
}

} // namespace

// ---- BaseBuff ----

void BaseBuff::Init(FightBuffInterface* o, InsectBaseEntity* e, FightBuffType kind, int buffIndex, int lv,
                    const Rows::DRSpecialAntSkill* row) {
    owner = o;
    entity = e;
    buffType = kind;
    m_BuffIndex = buffIndex;
    skillLv = lv;
    drSkill = row;
    if (!row) throw BuffCellError("no skill row");
    // The IncreaseType list has one entry per buff column, so it is indexed by buffIndex, unlike
    // the duration and value lists, which are indexed by skill level.
    increaseType = int(Entry(row, "IncreaseType", row->IncreaseType(), buffIndex));
    DeCodedBuffData(DurationCell(*row, buffIndex), ValueCell(*row, buffIndex));
}

void BaseBuff::Init(FightBuffInterface* o, InsectBaseEntity* e, FightBuffType kind, float value,
                    const Rows::DRSpecialAntSkill* row) {
    owner = o;
    entity = e;
    buffType = kind;
    m_BuffIndex = 1;
    skillLv = 1;
    drSkill = row;
    // The caller's value replaces the table's. It survives because the empty value cell passed
    // below makes DeCodedBuffData leave resultValue alone. With m_BuffIndex and skillLv both 1,
    // the duration is the first entry of the first column.
    resultValue = value;
    if (!row) throw BuffCellError("no skill row");
    increaseType = int(Entry(row, "IncreaseType", row->IncreaseType(), 1));
    DeCodedBuffData(row->BuffDuration01(), std::string());
}

// A duration cell reads kind#list, with one list entry per level. At level 2, "0#5|6|7" gives a
// countdown of 6, and "1#3|4" gives 4 uses. Any other number before the '#' makes the buff
// limitless, and its list is not read. An empty cell keeps the duration type the object already
// has. Levels count from 1, and a level beyond the list throws through Entry.
void BaseBuff::DeCodedBuffData(const std::string& durationCell, const std::string& valueCell) {
    // Short enough to stay in the string itself: a buff is made at every strike.
    const std::string durationName = "BuffDuration0" + std::to_string(m_BuffIndex);
    const std::string_view duration = Ascii::Trim(durationCell);
    if (!duration.empty()) {
        auto hash = duration.find('#');
        int32_t kind = 0;
        // The '#' is required even for a limitless buff, as the kind is whatever stands before it.
        if (hash == std::string_view::npos || !TryParseInt(duration.substr(0, hash), kind))
            CellError(drSkill, durationName, "\"" + std::string(duration) + "\" is not kind#values");
        if (kind == 0 || kind == 1) {
            float v = Entry(drSkill, durationName, duration.substr(hash + 1), skillLv);
            if (kind == 0) {
                buffDurationType = BuffDurationType::cd;
                CD = v;
            } else {
                buffDurationType = BuffDurationType::useCount;
                useCount = v;
            }
        } else {
            buffDurationType = BuffDurationType::limitless;
        }
    }
    const std::string_view value = Ascii::Trim(valueCell);
    if (!value.empty())
        resultValue = Entry(drSkill, "BuffValue0" + std::to_string(m_BuffIndex), value, skillLv);
}

void BaseBuff::Update(float seconds) {
    // Only countdown buffs end by time; use-counted ones end in SpendUse, and limitless ones stay
    // until something removes them.
    if (buffDurationType != BuffDurationType::cd) return;
    CD -= seconds;
    // The call is virtual, so a buff that holds its unit still also lets it go when its time runs
    // out.
    if (CD <= 0.f) RemoveBuff();
}

// The holder moves the object to its retired list instead of deleting it, so a method that calls
// this may still use its members afterwards.
void BaseBuff::RemoveBuff() {
    if (owner) owner->RemoveBuff(this);
}

// Returns true for the last use as well: a count of 2 answers yes twice and the buff goes with the
// second yes. Buffs of other duration types return false, which lets the caller fall back to its
// own rule.
bool BaseBuff::SpendUse() {
    if (buffDurationType != BuffDurationType::useCount) return false;
    useCount -= 1.f;
    if (useCount <= 0.f) RemoveBuff();
    return true;
}

void TimeHPBuff::Update(float seconds) {
    // The countdown may remove the buff; its tick still runs in this frame.
    BaseBuff::Update(seconds);
    addTime -= seconds;
    // Without a unit or its data the tick is put off, not lost: addTime stays at or below 0 and
    // the next update tries again.
    if (addTime > 0.f || !entity || !entity->m_InsectBaseData) return;
    // The timer restarts from the full gap, so time overrun in a long frame isn't carried over and
    // one update gives at most one tick.
    addTime = gapTime;
    // The value is a percentage of maximum HP: 5 on a unit with 2000 gives 100 per tick, and the
    // sign passed to HpBuffChange decides whether it heals or hurts.
    IdleNum amount = entity->m_InsectBaseData->MaxHP() * (resultValue / 100.f);
    entity->HpBuffChange(amount, IsRaising() ? 1 : -1);
}

bool TimeCriticalHitBuff::GetResultBool() {
    // A use-counted buff succeeds without a roll. Otherwise resultValue is the chance in percent:
    // with 30, a draw of 30 succeeds and 31 fails.
    if (SpendUse()) return true;
    int r = engine::Rng::Int(0, 100);
    if (resultValue >= float(r)) {
        if (owner) owner->AddBuffEffect(buffType, 2.f, glm::vec3(0.f));
        return true;
    }
    return false;
}

bool TimeDodgeBuff::GetResultBool() {
    // The draw comes before SpendUse, so a number is taken from the generator even when a use
    // settles the answer; swapping the two lines would shift the later random results.
    int r = engine::Rng::Int(0, 100);
    if (SpendUse()) return true;
    if (resultValue >= float(r)) {
        if (owner) owner->AddBuffEffect(buffType, 2.f, glm::vec3(0.f));
        return true;
    }
    return false;
}

bool TimeImmunityBuff::GetResultBool() {
    // There is no chance roll here: a yes always costs a use, so an immunity buff with a countdown
    // or no limit answers no.
    return SpendUse();
}

void TimeVertigoBuff::Init(FightBuffInterface* o, InsectBaseEntity* e, FightBuffType kind, int buffIndex,
                           int lv, const Rows::DRSpecialAntSkill* row) {
    // The base reads the cells first and throws on a bad one, so a buff that fails to load never
    // leaves the unit stopped.
    BaseBuff::Init(o, e, kind, buffIndex, lv, row);
    if (entity) {
        entity->Stop(true);
        entity->PlayAnimationInteger(AnimConditionId::Dizzy);
    }
}

void TimeVertigoBuff::Init(FightBuffInterface* o, InsectBaseEntity* e, FightBuffType kind, float value,
                           const Rows::DRSpecialAntSkill* row) {
    // Same order as in the overload above: parse first, then stop the unit.
    BaseBuff::Init(o, e, kind, value, row);
    if (entity) {
        entity->Stop(true);
        entity->PlayAnimationInteger(AnimConditionId::Dizzy);
    }
}

void TimeVertigoBuff::RemoveBuff() {
    // The unit is remembered before the holder takes the buff off its list, and it is released
    // only after that.
    InsectBaseEntity* e = entity;
    BaseBuff::RemoveBuff();
    if (e) e->Stop(false);
}

void TimeWebBinding::Init(FightBuffInterface* o, InsectBaseEntity* e, FightBuffType kind, int buffIndex,
                          int lv, const Rows::DRSpecialAntSkill* row) {
    // Works like TimeVertigoBuff but leaves the animation alone: the unit is held in place without
    // the dizzy pose.
    BaseBuff::Init(o, e, kind, buffIndex, lv, row);
    if (entity) entity->Stop(true);
}

void TimeWebBinding::Init(FightBuffInterface* o, InsectBaseEntity* e, FightBuffType kind, float value,
                          const Rows::DRSpecialAntSkill* row) {
    BaseBuff::Init(o, e, kind, value, row);
    if (entity) entity->Stop(true);
}

void TimeWebBinding::RemoveBuff() {
    InsectBaseEntity* e = entity;
    BaseBuff::RemoveBuff();
    if (e) e->Stop(false);
}

// ---- FightBuffTypes ----

engine::Registry<BaseBuff>& FightBuffTypes::Get() {
    // Built on first use, so RegisterAll can be called without regard to the order in which other
    // static objects are set up.
    static engine::Registry<BaseBuff> registry;
    return registry;
}

// Each name must match "Moru." plus an entry of Constant::Ant::BuffClassName, because Create
// builds its lookup key that way. A new buff class needs both; without the registration Create
// logs an error and returns null.
void FightBuffTypes::RegisterAll() {
    auto& r = Get();
    r.Register<TimeHPBuff>("Moru.TimeHPBuff");
    r.Register<TimeCriticalHitBuff>("Moru.TimeCriticalHitBuff");
    r.Register<TimeShieldBuff>("Moru.TimeShieldBuff");
    r.Register<TimeDodgeBuff>("Moru.TimeDodgeBuff");
    r.Register<TimeATKBuff>("Moru.TimeATKBuff");
    r.Register<TimeDefBuff>("Moru.TimeDefBuff");
    r.Register<TimeVertigoBuff>("Moru.TimeVertigoBuff");
    r.Register<TimeSilenceBuff>("Moru.TimeSilenceBuff");
    r.Register<TimeImmunityBuff>("Moru.TimeImmunityBuff");
    r.Register<TimeMoreTimesAttackBuff>("Moru.TimeMoreTimesAttackBuff");
    r.Register<TimeWebBinding>("Moru.TimeWebBinding");
    r.Register<TimeImmunityHPBuff>("Moru.TimeImmunityHPBuff");
}

std::string FightBuffTypes::ClassName(FightBuffType kind) {
    size_t i = size_t(kind);
    if (i >= Constant::Ant::BuffClassName.size()) return {};
    return std::string(Constant::Ant::BuffClassName[i]);
}

std::unique_ptr<BaseBuff> FightBuffTypes::Create(FightBuffType kind) {
    // The enum value doubles as the index into the name table, so the two must keep the same
    // order. Values past the table and kinds with an empty name give null without a log line.
    const size_t i = size_t(kind);
    if (i >= Constant::Ant::BuffClassName.size() || Constant::Ant::BuffClassName[i].empty()) return nullptr;
    // The registered name is built in one kept string: a buff is made at every strike.
    static std::string name;
    name.assign("Moru.").append(Constant::Ant::BuffClassName[i]);
    auto buff = Get().TryCreate(name);
    if (!buff) engine::Log::Error("fight buff class \"" + name + "\" is not registered");
    return buff;
}

// ---- FightBuff ----

FightBuff::FightBuff(std::shared_ptr<InsectBaseData> data, std::shared_ptr<SaveInsectBaseData> saveData,
                     InsectBaseEntity* entity)
    : m_Data(std::move(data)), m_SaveData(std::move(saveData)), m_Entity(entity) {}

// An effect can come up after this holder is gone. Its callback keeps only a weak pointer to
// m_Alive and tests it before touching any member.
FightBuff::~FightBuff() {
    *m_Alive = false;
}

// Entity row and scale of the effects shown with a keep time. A kind that isn't in the table gives
// null, and the timed AddBuffEffect then shows nothing.
const FightBuff::FixedEffect* FightBuff::FixedEffectOf(FightBuffType kind) {
    static const std::map<FightBuffType, FixedEffect> table{
        {FightBuffType::TimeHP, {45005, 1.f}},       {FightBuffType::TimeCriticalHit, {45008, 0.2f}},
        {FightBuffType::TimeShield, {45006, 0.9f}},  {FightBuffType::TimeDodge, {45007, 1.3f}},
        {FightBuffType::TimeSilence, {47007, 0.3f}}, {FightBuffType::HP, {45005, 1.f}},
    };
    auto it = table.find(kind);
    return it == table.end() ? nullptr : &it->second;
}

std::string FightBuff::EntityName() const {
    return m_Entity && m_Entity->gameObject() ? m_Entity->gameObject()->name() : std::string();
}

bool FightBuff::HasKind(FightBuffType kind) const {
    return std::any_of(m_AllBuffLst.begin(), m_AllBuffLst.end(),
                       [kind](const auto& b) { return b->buffType == kind; });
}

// Compares addresses only and never reads through the pointer, so it can be asked about a buff
// that has already left the list.
bool FightBuff::Holds(const BaseBuff* buff) const {
    return std::any_of(m_AllBuffLst.begin(), m_AllBuffLst.end(),
                       [buff](const auto& b) { return b.get() == buff; });
}

void FightBuff::AddBuff(int skillId, int level) {
    const Rows::DRSpecialAntSkill* row = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
    if (!row) {
        engine::Log::Error(Format("no skill row {0}", skillId));
        return;
    }
    const size_t count = ForEachPiece(row->BuffEffID(), '|', [](std::string_view) { return true; });
    // A row with fewer effect ids than buffs is allowed: the missing one counts as 0, and
    // CreateBuff shows an effect only for ids above 0.
    auto effectAt = [&](size_t i) {
        int32_t id = 0;
        if (i < count) {
            const std::string_view piece = CellPiece(row->BuffEffID(), '|', i);
            if (!TryParseInt(piece, id))
                engine::Log::Error(
                    Format("skill row {0} cell BuffEffID: \"{1}\" is not an entity id", skillId, piece));
        }
        return int(id);
    };
    // The two buffs are independent: a bad cell in the first is caught inside CreateBuff, and the
    // second is still tried.
    if (row->BuffType01() != FightBuffType::None) CreateBuff(*row, 1, level, effectAt(0));
    if (row->BuffType02() != FightBuffType::None) CreateBuff(*row, 2, level, effectAt(1));
}

void FightBuff::AddBuff(FightBuffType kind, int level, const Rows::DRSpecialAntSkill* row) {
    if (!row || kind == FightBuffType::None || !m_Entity || !m_Entity->IsHealth()) return;
    // Only the column is chosen here. CreateBuff reads the kind from that column again, and the
    // same index picks the effect id from the BuffEffID list.
    int index = kind == row->BuffType01() ? 1 : 2;
    int32_t effectId = 0;
    const size_t count = ForEachPiece(row->BuffEffID(), '|', [](std::string_view) { return true; });
    if (size_t(index) <= count) TryParseInt(CellPiece(row->BuffEffID(), '|', size_t(index - 1)), effectId);
    CreateBuff(*row, index, level, effectId);
}

bool FightBuff::Adopt(std::unique_ptr<BaseBuff> buff, const Rows::DRSpecialAntSkill& row) {
    (void)row;
    if (!buff) return false;
    m_AllBuffLst.push_back(std::move(buff));
    return true;
}

void FightBuff::CreateBuff(const Rows::DRSpecialAntSkill& row, int buffIndex, int level, int effectId) {
    if (!m_Entity || !m_Entity->IsHealth()) return;
    FightBuffType kind = buffIndex == 1 ? row.BuffType01() : row.BuffType02();
    std::unique_ptr<BaseBuff> buff = FightBuffTypes::Create(kind);
    if (!buff) return;
    try {
        // Init runs before the buff is held, and a stun already stops the unit at this point, so
        // the health check has to come first.
        buff->Init(this, m_Entity, kind, buffIndex, level, &row);
    } catch (const BuffCellError& e) {
        // A half-read buff never joins the list.
        engine::Log::Error(e.what());
        return;
    }
    // The buff joins the list before its effect is asked for, because AddBuffEffect counts the
    // held buffs of the kind to tell whether this is the first.
    Adopt(std::move(buff), row);
    if (engine::Log::Wants(engine::LogType::Debug))
        engine::Log::Debug(Format(">>>>>>>>>Create buff entity name:{0} {1}", EntityName(), EnumName(kind)));
    if (effectId > 0) AddBuffEffect(kind, effectId, buffIndex == 1 ? row.BuffOffset01() : row.BuffOffset02());
}

void FightBuff::AddBuffTrain(FightBuffType kind, float pbl) {
    // Makes a buff whose strength comes from the caller while its duration and direction come from
    // the table row. A missing row or a bad cell is logged and adds nothing.
    auto byValue = [this](FightBuffType k, int rowId, float value) {
        const Rows::DRSpecialAntSkill* row = DTSpecialAntSkillMgr::Instance().GetDataById(rowId);
        if (!row) {
            engine::Log::Error(Format("no skill row {0}", rowId));
            return;
        }
        std::unique_ptr<BaseBuff> buff = FightBuffTypes::Create(k);
        if (!buff) return;
        try {
            buff->Init(this, m_Entity, k, value, row);
        } catch (const BuffCellError& e) {
            engine::Log::Error(e.what());
            return;
        }
        Adopt(std::move(buff), *row);
    };
    switch (kind) {
    case FightBuffType::TimeHP:
    case FightBuffType::TimeShield: {
        int r = engine::Rng::Int(0, 100);
        // Here pbl is a chance in percent: with 30, a draw of 30 passes and 31 gives nothing. For
        // crit and dodge the same number becomes the buff's own value, rolled at each question
        // instead.
        if (float(r) > pbl) return;
        if (kind == FightBuffType::TimeShield) {
            AddBuffEffect(FightBuffType::TimeShield, 10000.f, glm::vec3(0.f));
            byValue(FightBuffType::TimeShield, ShieldSkillRow, 100.f);
        }
        return;
    }
    case FightBuffType::TimeCriticalHit:
        byValue(kind, CritSkillRow, pbl);
        return;
    case FightBuffType::TimeDodge:
        byValue(kind, DodgeSkillRow, pbl);
        return;
    case FightBuffType::HP:
        // This kind adds no buff to the list: it raises current HP once, so 500 becomes 700, and
        // shows a short effect.
        if (m_Data) m_Data->SetHP(m_Data->HP() * 1.4f);
        if (m_Entity) m_Entity->AddHpBuffEff();
        AddBuffEffect(FightBuffType::HP, 3.f, glm::vec3(0.f));
        return;
    default:
        return;
    }
}

void FightBuff::RemoveBuff(BaseBuff* buff) {
    auto it = std::find_if(m_AllBuffLst.begin(), m_AllBuffLst.end(),
                           [buff](const auto& b) { return b.get() == buff; });
    // A buff that isn't held is ignored, so removing the same one twice does nothing the second
    // time.
    if (it == m_AllBuffLst.end()) return;
    FightBuffType kind = buff->buffType;
    if (engine::Log::Wants(engine::LogType::Debug))
        engine::Log::Debug(Format(">>>>>>>>remove buff entity name:{0} {1}", EntityName(), EnumName(kind)));
    // Ownership moves to m_Retired because the call often comes from the buff's own Update or
    // SpendUse; deleting it here would destroy an object whose method is still on the stack.
    m_Retired.push_back(std::move(*it));
    m_AllBuffLst.erase(it);
    // Has to follow the erase: RemoveBuffEffect keeps the effect while any buff of the kind is
    // held, and this one would still count.
    RemoveBuffEffect(kind);
    if (kind == FightBuffType::TimeShield && m_Entity) m_Entity->RemoveShieldEff();
}

void FightBuff::ClearNegativeBuff() {
    // Walking backwards keeps the indexes still to come valid when an entry is erased. The size is
    // tested again inside in case one removal takes out several buffs.
    for (size_t i = m_AllBuffLst.size(); i-- > 0;) {
        if (i >= m_AllBuffLst.size()) continue;
        BaseBuff* b = m_AllBuffLst[i].get();
        // Goes through the buff's own virtual RemoveBuff, not the holder's, so a stun or web also
        // frees its unit.
        if (b->increaseType == -1) b->RemoveBuff();
    }
}

void FightBuff::RemoveAllBuff() {
    if (engine::Log::Wants(engine::LogType::Debug))
        engine::Log::Debug(Format(">>>>>>>>remove all buff entity name:{0}", EntityName()));
    for (auto& [kind, id] : m_AllBuffEffectsDic)
        EntityExtension::HideShown(id);
    m_AllBuffEffectsDic.clear();
    // The buffs are retired, not destroyed, so a pass that is under way can still hold their
    // pointers; Update skips them through Holds.
    for (auto& b : m_AllBuffLst)
        m_Retired.push_back(std::move(b));
    m_AllBuffLst.clear();
}

// The buffs of a pass, taken as it begins: a buff may remove others (or itself) on the way.
// The storage is the holder's, kept between frames; a pass begun inside another uses its own.
template <class Pick, class Visit> void FightBuff::Pass(Pick&& pick, bool newestFirst, Visit&& visit) {
    // Taking the member's storage leaves it empty for a nested pass, which then fills a vector of
    // its own and can't disturb this one.
    std::vector<BaseBuff*> pass = std::move(m_Pass);
    pass.clear();
    for (const auto& b : m_AllBuffLst)
        if (pick(*b)) pass.push_back(b.get());
    if (newestFirst) std::reverse(pass.begin(), pass.end());
    for (BaseBuff* b : pass)
        if (!visit(b)) break;
    pass.clear();
    // The larger storage is kept, so after a few frames passes seldom need to allocate.
    if (pass.capacity() > m_Pass.capacity()) m_Pass = std::move(pass);
}

void FightBuff::Update(float seconds) {
    // Retired buffs are freed at the start of an update, not at the end, so those removed during
    // this pass stay valid until the next one.
    m_Retired.clear();
    buffcount = int(m_AllBuffLst.size());
    Pass([](const BaseBuff&) { return true; }, true,
         [&](BaseBuff* b) {
             // An earlier buff in the pass may have removed this one; without the check a removed
             // buff would still count down and act.
             if (Holds(b)) b->Update(seconds);
             return true;
         });
}

bool FightBuff::AskNewestFirst(FightBuffType kind) {
    bool yes = false;
    Pass([kind](const BaseBuff& b) { return b.buffType == kind; }, true,
         [&](BaseBuff* b) { return !(yes = b->GetResultBool()); });
    return yes;
}

bool FightBuff::IsCrit() {
    return AskNewestFirst(FightBuffType::TimeCriticalHit);
}

bool FightBuff::IsDodge() {
    return AskNewestFirst(FightBuffType::TimeDodge);
}

bool FightBuff::IsImmunity() {
    // The effect is shown only after a real yes, which has also spent one use of the buff that
    // gave it.
    if (!AskNewestFirst(FightBuffType::TimeImmunity)) return false;
    if (m_Entity)
        if (auto* anim = AnimationSystem::Instance()) anim->CreateimmunityEff(m_Entity->transform());
    return true;
}

bool FightBuff::HaveBuff(FightBuffType kind) {
    bool any = false;
    Pass([kind](const BaseBuff& b) { return b.buffType == kind; }, false,
         [&](BaseBuff* b) {
             // The question stands before the || so that every buff of the kind is asked, and pays
             // its use, even after one has said yes. With the operands swapped the later ones
             // would be skipped.
             any = b->GetResultBool() || any;
             return true;
         });
    return any;
}

// Shields don't add up: 20 and 35 give 35, and no shield gives 0.
float FightBuff::GetShieldBuffValue() const {
    float best = 0.f;
    for (const auto& b : m_AllBuffLst)
        if (b->buffType == FightBuffType::TimeShield) best = std::max(best, b->GetResultFloat());
    return best;
}

// Attack buffs add up with their sign: a raise of 20 and a cut of 5 give 15.
float FightBuff::GetATKBuffValue() const {
    float sum = 0.f;
    for (const auto& b : m_AllBuffLst)
        if (b->buffType == FightBuffType::TimeATK)
            sum += b->IsRaising() ? b->GetResultFloat() : -b->GetResultFloat();
    return sum;
}

float FightBuff::GetDefBuffValue() const {
    float sum = 0.f;
    for (const auto& b : m_AllBuffLst)
        if (b->buffType == FightBuffType::TimeDEF)
            sum += b->IsRaising() ? b->GetResultFloat() : -b->GetResultFloat();
    // Cuts to defence stop at -80 in total: -50 and -40 give -80, not -90. Raises have no upper
    // limit here.
    return std::max(sum, -80.f);
}

int FightBuff::GetMoreTimesAttack() const {
    float best = 0.f;
    for (const auto& b : m_AllBuffLst)
        if (b->buffType == FightBuffType::TimeMoreTimesAttack) best = std::max(best, b->GetResultFloat());
    // The strongest buff counts, and its fraction is cut off: 2.9 gives 2.
    return int(best);
}

// The pointers still belong to the holder. A buff removed later is freed by the next Update, so
// the list shouldn't be kept across frames.
std::vector<BaseBuff*> FightBuff::GetBuffsByType(FightBuffType kind) const {
    std::vector<BaseBuff*> out;
    for (const auto& b : m_AllBuffLst)
        if (b->buffType == kind) out.push_back(b.get());
    return out;
}

bool FightBuff::EffectShown(FightBuffType kind) const {
    auto it = m_AllBuffEffectsDic.find(kind);
    if (it == m_AllBuffEffectsDic.end()) return false;
    auto* entities = framework::Svc<framework::EntityService>();
    // The map alone isn't enough: a timed effect can be gone while its id is still noted, and the
    // kind must then be free to show again.
    return entities && entities->HasEntity(it->second);
}

void FightBuff::AddBuffEffect(FightBuffType kind, float keepTime, const glm::vec3& localPos) {
    if (EffectShown(kind)) return;
    const FixedEffect* fixed = FixedEffectOf(kind);
    auto* entities = framework::Svc<framework::EntityService>();
    if (!fixed || !entities || !m_Entity) return;
    int serialId = EntityExtension::GenerateSerialId();
    auto data = engine::MakeKeptShared<EffectData>(serialId, fixed->entityId, keepTime);
    std::weak_ptr<bool> alive = m_Alive;
    float scale = fixed->scale;
    EntityExtension::ShowEffect(
        *entities,
        [this, alive, kind, serialId, localPos, scale](framework::Entity* shown) {
            // The weak pointer is tested first, since m_Entity can't be read once the holder is
            // gone.
            if (alive.expired() || !shown || !m_Entity || !m_Entity->Available()) return;
            m_AllBuffEffectsDic[kind] = serialId;
            auto* service = framework::Svc<framework::EntityService>();
            // Attached before the pose is set, so the local position and scale apply under the
            // unit's transform.
            if (service) service->Attach(serialId, m_Entity->Id(), m_Entity->transform());
            engine::Transform* t = shown->transform();
            t->SetLocalPosition(localPos);
            t->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            t->SetLocalScale(glm::vec3(scale));
        },
        data);
}

void FightBuff::AddBuffEffect(FightBuffType kind, int effectId, const std::string& placement) {
    // The new buff is already in the list, so a count of 1 means it is the first of its kind. More
    // than 1 means an earlier buff has already asked for the effect.
    if (std::count_if(m_AllBuffLst.begin(), m_AllBuffLst.end(),
                      [kind](const auto& b) { return b->buffType == kind; }) > 1)
        return;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !m_Entity) return;
    const size_t triples = ForEachPiece(placement, '|', [](std::string_view) { return true; });
    // The placement cell holds position, scale and rotation: "0#1#0|2#2#2|0#90#0" raises the
    // effect by 1, doubles it and turns it 90 degrees about y. Parts left out default to no
    // offset, scale 1 and no rotation.
    glm::vec3 pos = triples > 0 ? Triple(CellPiece(placement, '|', 0)) : glm::vec3(0.f);
    glm::vec3 scale = triples > 1 ? Triple(CellPiece(placement, '|', 1)) : glm::vec3(1.f);
    glm::vec3 euler = triples > 2 ? Triple(CellPiece(placement, '|', 2)) : glm::vec3(0.f);
    int serialId = EntityExtension::GenerateSerialId();
    // The keep time is so long that the effect in practice lasts until RemoveBuffEffect or one of
    // the clearing methods hides it.
    auto data = engine::MakeKeptShared<EffectData>(serialId, effectId, 1000000.f);
    std::weak_ptr<bool> alive = m_Alive;
    EntityExtension::ShowEffect(
        *entities,
        [this, alive, kind, serialId, pos, scale, euler](framework::Entity* shown) {
            if (alive.expired() || !shown || !m_Entity || !m_Entity->Available()) return;
            m_AllBuffEffectsDic[kind] = serialId;
            auto* service = framework::Svc<framework::EntityService>();
            if (service) service->Attach(serialId, m_Entity->Id(), m_Entity->transform());
            engine::Transform* t = shown->transform();
            t->SetLocalPosition(pos);
            t->SetLocalEuler(euler);
            if (kind == FightBuffType::TimeShield) {
                // A shield grows from nothing to its table scale in half a second, overshooting
                // slightly before it settles.
                t->SetLocalScale(glm::vec3(0.f));
                platform::Tweens::Scale(t, scale, 0.5f).Ease(platform::Ease::OutBack);
            } else {
                t->SetLocalScale(scale);
            }
        },
        data);
}

void FightBuff::RemoveBuffEffect(FightBuffType kind) {
    // One effect serves all buffs of a kind, so it stays up until the last of them has gone.
    if (HasKind(kind)) return;
    auto it = m_AllBuffEffectsDic.find(kind);
    if (it == m_AllBuffEffectsDic.end()) return;
    EntityExtension::HideShown(it->second);
}

// Hides the effects and forgets their ids but leaves the buffs themselves running, unlike
// RemoveAllBuff.
void FightBuff::RemoveAllBuffEffect() {
    for (auto& [kind, id] : m_AllBuffEffectsDic)
        EntityExtension::HideShown(id);
    m_AllBuffEffectsDic.clear();
}

} // namespace Moru
