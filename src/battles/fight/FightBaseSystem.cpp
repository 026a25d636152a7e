#include "battles/fight/FightBaseSystem.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "combat/buffs/FightPropertyHelper.h"
#include "combat/steering/CheckRangeUtils.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "core/TimerTool.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/WidgetHelpers.h"

namespace Moru {

namespace {
constexpr int TombstoneEntityId = 70000;
constexpr float TombstoneLift = 0.42f;

platform::TransformListPtr NewList() {
    return std::make_shared<platform::TransformList>();
}
} // namespace

FightBaseCore::FightBaseCore()
    : AntLst(NewList()), EnemyLst(NewList()), deathLst(NewList()), tempLst(NewList()) {}

// A copy is a mode of its own: it starts with empty sides and nothing pending.
FightBaseCore::FightBaseCore(const FightBaseCore& other)
    : engine::Component(other), IFight(other), fightingDelay(other.fightingDelay), AntLst(NewList()),
      EnemyLst(NewList()), deathLst(NewList()), tempLst(NewList()) {}

engine::Transform* FightBaseCore::LiveUnit(const engine::Ref<engine::Transform>& entry) {
    engine::Transform* t = entry.Get();
    if (!t) return nullptr;
    // A hidden entity waits in its pool: it is no longer on the battlefield.
    if (InsectBaseEntity* unit = InsectBaseEntity::Of(t); unit && !unit->Available()) return nullptr;
    return t;
}

bool FightBaseCore::Take(platform::TransformList& list, engine::Transform* unit) {
    auto it = std::find_if(list.begin(), list.end(), [unit](const auto& r) { return r.Get() == unit; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool FightBaseCore::Holds(const platform::TransformList& list, engine::Transform* unit) {
    return std::any_of(list.begin(), list.end(), [unit](const auto& r) { return r.Get() == unit; });
}

engine::Transform* FightBaseCore::Nearest(const platform::TransformListPtr& list, engine::Transform* tr) {
    if (!tr || !list) return nullptr;
    engine::Transform* best = nullptr;
    float bestSq = std::numeric_limits<float>::max();
    const glm::vec3 from = tr->position();
    for (const auto& entry : *list) {
        engine::Transform* t = LiveUnit(entry);
        if (!t || t == tr) continue;
        const glm::vec3 d = t->position() - from;
        const float sq = glm::dot(d, d);
        if (sq < bestSq) {
            bestSq = sq;
            best = t;
        }
    }
    return best;
}

void FightBaseCore::RangeOf(const platform::TransformListPtr& list, const glm::vec3& targetPos,
                            float radiuSqr, platform::TransformList& lst) {
    if (!list) return;
    // Callers pass a radius under this name.
    const float r2 = radiuSqr * radiuSqr;
    for (const auto& entry : *list) {
        engine::Transform* t = LiveUnit(entry);
        if (!t) continue;
        const glm::vec3 d = t->position() - targetPos;
        if (glm::dot(d, d) < r2) lst.push_back(t);
    }
}

void FightBaseCore::RectangleOf(const platform::TransformListPtr& list, engine::Transform* attacker,
                                float distance, float width, platform::TransformList& lst) {
    if (!list || !attacker) return;
    for (const auto& entry : *list) {
        engine::Transform* t = LiveUnit(entry);
        if (t && CheckRangeUtils::CheckRectangleRange(attacker, t, distance, width)) lst.push_back(t);
    }
}

void FightBaseCore::WaitLoad(std::function<void(int)> callBack) {
    engine::StartRoutine(this, WaitLoadRoutine(std::move(callBack)));
}

engine::Routine FightBaseCore::WaitLoadRoutine(std::function<void(int)> callBack) {
    for (;;) {
        co_await engine::EndOfFrame();
        const bool all = std::all_of(m_WaitLoadAssets.begin(), m_WaitLoadAssets.end(),
                                     [](const auto& kv) { return kv.second; });
        if (!all) continue;
        m_WaitLoadAssets.clear();
        if (callBack) callBack(1);
        co_return;
    }
}

void FightBaseCore::OpenPropertypeAtk() {
    // The lists are shared, so a timer that outlives the mode still finds them.
    TimerTool::OpenOnce(fightingDelay, [ants = AntLst, enemys = EnemyLst] {
        for (const auto& side : {ants, enemys})
            for (const auto& entry : *side)
                if (InsectBaseEntity* unit = InsectBaseEntity::Of(LiveUnit(entry)))
                    unit->canPropertypeAtk = true;
    });
}

void FightBaseCore::PreFinishFight() {
    _fightState = FightState::willFinish;
    for (const auto& side : {AntLst, EnemyLst})
        for (const auto& entry : *side)
            if (InsectBaseEntity* unit = InsectBaseEntity::Of(LiveUnit(entry))) unit->isFighting = false;
    FightPropertyHelper::ClearProperty(AntLst, EnemyLst);
}

void FightBaseCore::CreateTombStone(const glm::vec3& pos) {
    if (isFinishFight) return;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    auto data = std::make_shared<CommonData>(EntityExtension::GenerateSerialId(), TombstoneEntityId);
    data->SetPosition(pos + glm::vec3(0.f, TombstoneLift, 0.f));
    engine::Ref<engine::Component> self(this);
    const int serialId = data->SerialId();
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self, this, serialId](framework::Entity*) {
            if (self.Get()) m_TombstoneLst.push_back(serialId);
        },
        data);
}

void FightBaseCore::ClearTombStone() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    for (int serialId : m_TombstoneLst)
        if (entities->HasEntity(serialId)) entities->HideEntity(serialId);
}

} // namespace Moru
