#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/IFood.h"
#include "engine/Navigation.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "save/records/SaveMeatCollectData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

class AntWorkEntity;
class MeatCollectSystem;
class SaveEventArgs;

// The entity data of a corpse: its record, with the record's position and rotation.
class MonsterDeadData : public EntityData {
public:
    MonsterDeadData(int serialId, int entityId, std::shared_ptr<SaveMonsterDeadData> record);
    std::shared_ptr<SaveMonsterDeadData> m_SaveMonsterDeadData;
};

// A slain nest monster's corpse: up to six ants drag it to a drop point, or its meat
// pieces are bitten where it lies; its state and the pieces taken are saved.
class MonsterDeadEntity : public engine::ComponentT<MonsterDeadEntity, EntityOther>, public IFood {
public:
    using EntityOther::OnUpdate;
    static constexpr int CarrySlots = 6;

    std::shared_ptr<SaveMonsterDeadData> m_SaveData;
    std::shared_ptr<MonsterDeadData> m_Data;
    engine::Ref<engine::Transform> antPosTr;
    engine::Ref<engine::Transform> fracturedObject;
    engine::Ref<engine::Transform> body;
    bool m_IsMove = false;
    int areadyNum = 0;
    int randomNum = 5;
    int remainNum = 0;
    std::vector<engine::Ref<IFragment>> m_AllBlockLst;
    std::vector<engine::Ref<IFragment>> m_AreadyBlockLst;
    std::vector<engine::Ref<IFragment>> m_RandomBlockLst;
    std::vector<engine::Ref<AntWorkEntity>> m_CarryAntLst;
    engine::Ref<engine::NavAgent> m_Agent;
    glm::vec3 targetPos{0.f};

    const std::shared_ptr<SaveMonsterDeadData>& SaveDeathData() const { return m_SaveData; }

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Keeps where the corpse lies in its record before each save.
    void Save(const void* sender, SaveEventArgs& e);

    void SetDeadState(MonsterDeadState state);
    MonsterDeadState GetState() const;
    int GetCarryAntNum() const { return int(m_CarryAntLst.size()); }
    bool IsUnionCarrying() const;
    bool IsCarringAndCollect() const;
    bool IsNeedCarryAnt() const { return GetCarryAntNum() < CarrySlots; }
    bool IsCanCarryState() const;
    bool IsCanCarry() const { return IsCanCarryState() && IsNeedCarryAnt(); }
    void AddToCarry(AntWorkEntity* ant);
    void Carry(AntWorkEntity* ant, int slot);
    void StartCarry();
    void CarryUnionfinish(bool collectInPlace, bool assignWork);
    // Leaves the save, the meat collection's list and the screen.
    void Destroy();

    IFragment* GetFoodFragment(int type) override;
    bool IsCollectFinish() override;
    void SetAreadyCollect(IFragment* fc) override;
    float GetCarryScale() override { return 1.f; }
    void CollectFinish() override;
    float GetLv() override { return m_SaveData ? float(m_SaveData->Lv) : 0.f; }
    bool IsExist(IFragment* foodFragment) override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    IFragment* NextFragment();
    bool Taken(const std::string& name) const;
    int UntakenCount() const;
    engine::Transform* CarryPoint(int slot) const;
    MeatCollectSystem* Control() const;
    EventSubscription m_OnSave;
};

} // namespace Moru
