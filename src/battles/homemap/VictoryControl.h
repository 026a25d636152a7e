#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Singleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "save/records/SaveFightData.h"
#include "tables/TableEnums.h"

namespace Moru {

class IFight;
class TreasureEntity;

// The loot chests: the ones a won nest-boss fight drops, and the invasion chests kept in
// the save, restored one per kind with their count. A tap on a chest opens its tips form.
class VictoryControl : public SingletonOfMono<VictoryControl, SceneInstance::PlacedOnly> {
public:
    static constexpr float BossGroundY = 27.7f;
    static constexpr float HomeGroundY = 27.5f;
    static constexpr int InvadeEntityId = 70003;
    static constexpr float TapDistance = 50.f;
    static constexpr int TapSound = 10003;
    static constexpr float NoLootExitDelay = 2.f;

    InsectType insectType = InsectType(0);
    std::vector<engine::Ref<TreasureEntity>> treasuresList;
    std::vector<engine::Ref<TreasureEntity>> invadeTSList;
    IFight* OwnerCtr = nullptr;

    // The loot of a won boss fight, dropped around the ground point pos.
    void FallingTreasure(InsectType type, const glm::vec3& pos, bool isFirstKill);
    // Rolls one fight chest and throws it; false when it held nothing.
    bool ShowTreasure(const glm::vec3& position, TreasureType type, int entityId);
    // Rolls one invasion chest and throws it at targetPos, or stacks it on its kind.
    bool ShowInvadeTreasure(const glm::vec3& position, TreasureType type, const glm::vec3& targetPos);
    static int GetEntityId(TreasureType type);
    // A kind drops when its draw r (0 to 100) is not above its chance in percent.
    static bool Drops(float chance, int r) { return !(chance * 100.f < float(r)); }
    std::shared_ptr<SaveTreasureData> GetTreasureData(TreasureType type, bool isBoss) const;
    // Called once a chest's record is paid out.
    void RemoveTreasure(TreasureEntity* ent);

    // The live chests of the fight, in the order they appeared.
    std::vector<TreasureEntity*> LiveFightChests() const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // Draws r in 0..100 against the chance, then a count from the "min|max" cell, and
    // throws that many chests; the number that appeared.
    int Fall(TreasureType type, float chance, const std::string& countCell, int entityId,
             const glm::vec3& pos);
    void Restore();
    // Puts a chest at its drop point and grows it to scale over as many seconds.
    void Throw(TreasureEntity& chest, const glm::vec3& from, float scale);
    engine::Routine CurveMove(engine::Ref<TreasureEntity> chest, glm::vec3 dir, float speedH, float decH,
                              float speedV, float gravity, float groundY, bool invade);
    void TapTest();
};

} // namespace Moru
