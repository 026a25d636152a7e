/*
 * Represents one corpse from its showing until its last piece is gone, driven by deadState in its
 * save record. It either waits for carriers, is dragged by ants to a target position, or lies open
 * as fragments to be bitten. OnShow rebuilds the piece lists and applies the saved state, and
 * OnUpdate watches over the drag and the waiting time. CarryUnionfinish turns a whole corpse into
 * fragments and reports to MeatCollectSystem, which then asks for pieces through GetFoodFragment
 * and confirms them with SetAreadyCollect. Taken pieces are saved by name, which is how a
 * half-eaten corpse resumes.
 */
#include "colony/meat/MonsterDeadEntity.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "colony/ants/AntWorkEntity.h"
#include "colony/meat/MeatCollectSystem.h"
#include "shell/forms/FormWidgets.h"
#include "shell/scenes/PointMgr.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "events/SaveEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

namespace {
std::string NameOf(IFragment* piece) {
    engine::Transform* t = piece ? piece->GetTransform() : nullptr;
    return t ? t->gameObject()->name() : std::string();
}

bool HoldsPiece(const std::vector<engine::Ref<IFragment>>& list, const IFragment* piece) {
    return std::any_of(list.begin(), list.end(), [piece](const auto& r) { return r.Get() == piece; });
}
} // namespace

MonsterDeadData::MonsterDeadData(int serialId, int entityId, std::shared_ptr<SaveMonsterDeadData> record)
    : EntityData(serialId, entityId), m_SaveMonsterDeadData(std::move(record)) {
    // Without a record the position and rotation keep their defaults, and the entity's own methods
    // check for the missing record too.
    if (!m_SaveMonsterDeadData) return;
    SetPosition(m_SaveMonsterDeadData->pos);
    SetRotation(m_SaveMonsterDeadData->rotation);
}

MeatCollectSystem* MonsterDeadEntity::Control() const {
    return MeatCollectSystem::Existing();
}

void MonsterDeadEntity::OnInit(const framework::UserData& userData) {
    EntityOther::OnInit(userData);
    m_Agent = gameObject()->Get<engine::NavAgent>();
    if (auto data = std::dynamic_pointer_cast<MonsterDeadData>(EntityData::Of(userData))) {
        m_Data = data;
        m_SaveData = data->m_SaveMonsterDeadData;
    }
    engine::Transform* self = transform();
    antPosTr = self->FindChild("antPos");
    body = self->FindChild("body");
    fracturedObject = self->FindChild("Fractured Object");
}

void MonsterDeadEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    // Lists and counters start afresh on each showing, so nothing from an earlier one is counted.
    // Clearing m_IsMove lets StartCarry run again, and the empty m_AreadyBlockLst lets
    // SetDeadState drop the pieces the record names as taken.
    m_AllBlockLst.clear();
    m_AreadyBlockLst.clear();
    m_RandomBlockLst.clear();
    m_CarryAntLst.clear();
    m_IsMove = false;
    areadyNum = 0;
    if (auto data = std::dynamic_pointer_cast<MonsterDeadData>(EntityData::Of(userData))) {
        m_Data = data;
        m_SaveData = data->m_SaveMonsterDeadData;
    }
    // Has to come before SetDeadState below, which hides and removes the taken pieces from this
    // list.
    for (IFragment* piece : gameObject()->FindAllInChildren<IFragment>(true))
        m_AllBlockLst.emplace_back(piece);
    if (!m_SaveData) return;
    if (m_SaveData->deadState == MonsterDeadState::WillUnionCarry ||
        m_SaveData->deadState == MonsterDeadState::UnionCarrying) {
        // A drag cut short by a restart waits for its carriers again.
        m_SaveData->deadState = MonsterDeadState::WillUnionCarry;
        m_SaveData->unionCarryPosState.fill(0);
    }
    if (m_Data) {
        transform()->SetLocalPosition(m_Data->Position());
        transform()->SetLocalRotation(m_Data->Rotation());
        transform()->SetLocalScale(m_Data->Scale());
    }
    SetDeadState(m_SaveData->deadState);
    m_OnSave.Subscribe<SaveEventArgs>([this](const void* sender, SaveEventArgs& e) { Save(sender, e); });
}

void MonsterDeadEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_OnSave.Unsubscribe();
    EntityOther::OnHide(isShutdown, userData);
}

void MonsterDeadEntity::Save(const void*, SaveEventArgs&) {
    if (!m_SaveData || !transform()) return;
    // A dragged corpse moves away from where it was created. Writing its place on each save event
    // lets MonsterDeadData put it back there at the next load.
    m_SaveData->pos = transform()->position();
    m_SaveData->rotation = transform()->rotation();
}

// Matches by object name, so the names must differ within a corpse: two pieces sharing one would
// both count as taken after a single bite.
bool MonsterDeadEntity::Taken(const std::string& name) const {
    const auto& names = m_SaveData->areadyCarryBlocks;
    return std::find(names.begin(), names.end(), name) != names.end();
}

void MonsterDeadEntity::SetDeadState(MonsterDeadState state) {
    if (!m_SaveData) return;
    m_SaveData->deadState = state;
    if (state == MonsterDeadState::FragmentWaitCollect || state == MonsterDeadState::FragmentCollecting) {
        FormWidgets::SetShown(body.Get(), false);
        FormWidgets::SetShown(fracturedObject.Get(), true);
        FormWidgets::SetShown(antPosTr.Get(), false);
        // Goes from the last index down so that an erase does not shift pieces still to be
        // checked.
        for (size_t i = m_AllBlockLst.size(); i-- > 0;) {
            IFragment* piece = m_AllBlockLst[i].Get();
            // Only pieces taken before this showing: one bitten since is in an ant's jaws.
            if (!piece || !Taken(NameOf(piece)) || HoldsPiece(m_AreadyBlockLst, piece)) continue;
            FormWidgets::SetShown(piece->GetTransform(), false);
            m_AllBlockLst.erase(m_AllBlockLst.begin() + long(i));
        }
        return;
    }
    FormWidgets::SetShown(body.Get(), true);
    FormWidgets::SetShown(fracturedObject.Get(), false);
    // The carriers' points show only during the drag itself, not while the corpse waits for its
    // ants.
    FormWidgets::SetShown(antPosTr.Get(), state == MonsterDeadState::UnionCarrying);
}

MonsterDeadState MonsterDeadEntity::GetState() const {
    return m_SaveData ? m_SaveData->deadState : MonsterDeadState::WaitUnionCarry;
}

bool MonsterDeadEntity::IsUnionCarrying() const {
    MonsterDeadState s = GetState();
    return s == MonsterDeadState::WillUnionCarry || s == MonsterDeadState::UnionCarrying;
}

bool MonsterDeadEntity::IsCarringAndCollect() const {
    // Tests the numeric values of the enum, as IsCanCarryState does with its less-than. Reordering
    // MonsterDeadState or adding a value in between changes both answers.
    int s = int(GetState());
    return s >= 1 && s <= 4;
}

bool MonsterDeadEntity::IsCanCarryState() const {
    return IsNeedCarryAnt() && int(GetState()) < int(MonsterDeadState::FragmentWaitCollect);
}

engine::Transform* MonsterDeadEntity::CarryPoint(int slot) const {
    engine::Transform* points = antPosTr.Get();
    // Slots count from 0 and the child names from 1, so slot 0 is "pos1".
    return points ? points->FindChild("pos" + std::to_string(slot + 1)) : nullptr;
}

void MonsterDeadEntity::AddToCarry(AntWorkEntity* ant) {
    if (!ant || !m_SaveData) return;
    auto& flags = m_SaveData->unionCarryPosState;
    // Takes the first free slot and marks it when the ant sets out, not when it arrives, so two
    // ants are not sent to the same point. With no slot free, the ant goes to rest.
    for (int i = 0; i < CarrySlots; ++i) {
        if (flags[size_t(i)] != 0) continue;
        m_CarryAntLst.emplace_back(ant);
        ant->ToUnionCarry(CarryPoint(i), this, i);
        flags[size_t(i)] = 1;
        return;
    }
    if (MeatCollectSystem* control = Control()) control->BackRest(ant);
}

void MonsterDeadEntity::Carry(AntWorkEntity* ant, int slot) {
    if (!ant || !m_SaveData) return;
    auto& flags = m_SaveData->unionCarryPosState;
    // Slot -1 asks for the first free one. If there is none it stays -1, and the ant is not
    // attached.
    if (slot == -1) {
        for (int i = 0; i < CarrySlots && slot == -1; ++i)
            if (flags[size_t(i)] == 0) slot = i;
    }
    if (slot >= 0 && slot < CarrySlots) {
        // An ant that came through AddToCarry is already listed; adding it again would make
        // CarryUnionfinish release it twice.
        if (std::none_of(m_CarryAntLst.begin(), m_CarryAntLst.end(),
                         [ant](const auto& r) { return r.Get() == ant; }))
            m_CarryAntLst.emplace_back(ant);
        if (auto* entities = framework::Svc<framework::EntityService>())
            entities->Attach(ant->Id(), Id(), CarryPoint(slot));
        ant->UnionCarry(this);
        flags[size_t(slot)] = 1;
    }
    // The first ant to arrive starts the drag, and later arrivals join it on the move, since
    // StartCarry returns once m_IsMove is set.
    StartCarry();
}

void MonsterDeadEntity::StartCarry() {
    if (m_IsMove || !m_SaveData) return;
    m_IsMove = true;
    SetDeadState(MonsterDeadState::UnionCarrying);
    // -1 means no target has been assigned. A saved index is kept, so a drag resumed after a
    // restart heads for the same place.
    if (m_SaveData->unionCarryTargetPos == -1)
        m_SaveData->unionCarryTargetPos = SaveMeatCollectMgr::Instance().GetFreeUnionCarryTargetPos();
    if (auto* points = PointMgr::Existing())
        targetPos = points->GetDeadCarryPos(m_SaveData->unionCarryTargetPos);
    if (engine::NavAgent* agent = m_Agent.Get()) {
        agent->SetEnabled(true);
        agent->SetDestination(targetPos);
    }
}

void MonsterDeadEntity::CarryUnionfinish(bool collectInPlace, bool assignWork) {
    if (!m_SaveData) return;
    // The agent is stopped first, so the corpse stays put while its pieces are being bitten.
    if (engine::NavAgent* agent = m_Agent.Get()) agent->SetEnabled(false);
    m_SaveData->isCollectInNestPos = collectInPlace;
    SetDeadState(MonsterDeadState::FragmentWaitCollect);
    // Frees the carrying slots in the record, so the save does not keep them occupied after the
    // drag.
    m_SaveData->unionCarryPosState.fill(0);
    auto* entities = framework::Svc<framework::EntityService>();
    // Iterates over a copy, so a change to m_CarryAntLst made during these calls cannot upset the
    // loop.
    auto carriers = m_CarryAntLst;
    for (auto& ref : carriers) {
        AntWorkEntity* ant = ref.Get();
        if (!ant) continue;
        ant->UnionCarryFinish();
        if (entities && entities->HasEntity(ant->Id())) entities->Detach(ant->Id());
    }
    if (MeatCollectSystem* control = Control()) {
        // Runs after the state change above, because only a corpse in FragmentWaitCollect can be
        // promoted, and before AssiginWork, so the ants find it ready.
        control->SetNextCollectingMeat();
        if (assignWork) control->AssiginWork();
    }
}

void MonsterDeadEntity::Destroy() {
    // The record and the list entry go first, whatever the entity's own state. Only the hiding
    // depends on Available, so a corpse that is not available still leaves the save and the job.
    if (m_SaveData) SaveMeatCollectMgr::Instance().RemoveDeadUserData(m_SaveData);
    if (MeatCollectSystem* control = Control()) control->RemoveDeadEntity(this);
    if (!Available()) return;
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, this);
}

void MonsterDeadEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_SaveData) return;
    switch (m_SaveData->deadState) {
    case MonsterDeadState::UnionCarrying: {
        engine::NavAgent* agent = m_Agent.Get();
        if (!agent || agent->pathPending()) return;
        glm::vec3 d = agent->destination() - targetPos;
        // This is a squared distance, so the limit is about 0.71 units: a destination 0.7 away
        // gives 0.49 and passes, 0.8 gives 0.64 and restarts the drag.
        if (glm::dot(d, d) > 0.5f) {
            // Stuck: start again from the soldier ground, toward the nearest reachable point.
            if (auto* points = PointMgr::Existing()) agent->Warp(points->GetShortSoldierRandomPoint());
            agent->SetDestination(targetPos);
            if (!agent->hasPath()) {
                glm::vec3 nearest;
                // With no reachable point nearby, the corpse's own position becomes the target.
                // The distance below is then 0, and the drag ends where the corpse lies.
                targetPos = engine::Navigation::NearestPoint(targetPos, 0.5f, nearest)
                                ? nearest
                                : transform()->position();
                agent->SetDestination(targetPos);
            }
        }
        if (glm::distance(transform()->position(), targetPos) <= 0.5f) CarryUnionfinish(false, true);
        return;
    }
    case MonsterDeadState::WaitUnionCarry:
        // With createTime 1000 and waitCD 300, the corpse goes at second 1300.
        if (GameDataUtils::GetCurDayTotalSeconds() - m_SaveData->createTime >= m_SaveData->waitCD) Destroy();
        return;
    default:
        return;
    }
}

// ---- food source ----

IFragment* MonsterDeadEntity::GetFoodFragment(int type) {
    (void)type;
    // Compares the bites since this showing with the pieces listed at it. If 4 of 10 were taken
    // before a restart, 6 are listed and the count starts at 0.
    if (areadyNum >= int(m_AllBlockLst.size())) return nullptr;
    return NextFragment();
}

IFragment* MonsterDeadEntity::NextFragment() {
    remainNum = UntakenCount();
    // Tops up the pool of candidates by at most randomNum pieces a call, in list order, and never
    // beyond the number untaken. With 7 untaken and 2 in the pool, at most 5 are added.
    if (int(m_RandomBlockLst.size()) < remainNum) {
        int added = 0;
        for (auto& ref : m_AllBlockLst) {
            if (added >= randomNum || int(m_RandomBlockLst.size()) >= remainNum) break;
            IFragment* piece = ref.Get();
            if (!piece || HoldsPiece(m_AreadyBlockLst, piece) || HoldsPiece(m_RandomBlockLst, piece))
                continue;
            m_RandomBlockLst.push_back(ref);
            ++added;
        }
    }
    // The candidate nearest the ant hole is chosen, or the one nearest the world origin when the
    // hole's point is not available.
    glm::vec3 hole(0.f);
    if (auto* points = PointMgr::Existing())
        if (engine::Transform* t = points->antHolePointTr.Get()) hole = t->position();
    float best = 1e9f;
    int chosen = -1;
    for (size_t i = 0; i < m_RandomBlockLst.size(); ++i) {
        IFragment* piece = m_RandomBlockLst[i].Get();
        engine::Transform* t = piece ? piece->GetTransform() : nullptr;
        if (!t) continue;
        glm::vec3 d = t->position() - hole;
        float sqr = glm::dot(d, d);
        if (sqr < best) {
            best = sqr;
            chosen = int(i);
        }
    }
    if (chosen < 0) return nullptr;
    IFragment* piece = m_RandomBlockLst[size_t(chosen)].Get();
    // Leaving the pool does not make the piece taken. Until SetAreadyCollect is called it still
    // counts as untaken, so a piece that is never bitten can enter the pool again.
    m_RandomBlockLst.erase(m_RandomBlockLst.begin() + chosen);
    return piece;
}

void MonsterDeadEntity::SetAreadyCollect(IFragment* fc) {
    if (!fc) return;
    m_RandomBlockLst.erase(std::remove_if(m_RandomBlockLst.begin(), m_RandomBlockLst.end(),
                                          [fc](const auto& r) { return r.Get() == fc; }),
                           m_RandomBlockLst.end());
    if (!HoldsPiece(m_AreadyBlockLst, fc)) {
        ++areadyNum;
        m_AreadyBlockLst.emplace_back(fc);
    }
    // This saved name is what lowers UntakenCount and so brings IsCollectFinish about; areadyNum
    // only limits GetFoodFragment.
    if (m_SaveData) m_SaveData->areadyCarryBlocks.push_back(NameOf(fc));
}

// The pieces a restart dropped from the list are counted neither as listed nor as taken,
// so a corpse saved half eaten is finished when the rest of its pieces are.
int MonsterDeadEntity::UntakenCount() const {
    int n = 0;
    for (const auto& ref : m_AllBlockLst)
        if (IFragment* piece = ref.Get(); piece && !(m_SaveData && Taken(NameOf(piece)))) ++n;
    return n;
}

bool MonsterDeadEntity::IsCollectFinish() {
    // A corpse with no listed pieces counts as finished at once, while one without a record never
    // does.
    return m_SaveData && UntakenCount() == 0;
}

void MonsterDeadEntity::CollectFinish() {
    if (!m_SaveData) return;
    m_SaveData->unionCarryTargetPos = -1;
    // Sets the state directly instead of through SetDeadState, whose last part would show the
    // whole body again for this state.
    m_SaveData->deadState = MonsterDeadState::FragmentCollectFinish;
}

bool MonsterDeadEntity::IsExist(IFragment* foodFragment) {
    return HoldsPiece(m_AllBlockLst, foodFragment);
}

void MonsterDeadEntity::RemapReferences(const engine::CloneMap& map) {
    EntityOther::RemapReferences(map);
    // A cloned corpse starts with references into the original's children, and each is swapped for
    // its counterpart in the copy. The piece lists need no such step, since OnShow clears and
    // refills them.
    auto remap = [&map](engine::Ref<engine::Transform>& r) {
        if (auto* t = r.Get()) r = map.Find(t);
    };
    remap(antPosTr);
    remap(fracturedObject);
    remap(body);
    if (auto* a = m_Agent.Get()) m_Agent = map.Find(a);
}

} // namespace Moru
