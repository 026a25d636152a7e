#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace Moru {

class Effect;
class SaveRoomBaseData;
class SaveWorldData;
class UIRoom;

// The records the overlay reads: the current world's room by type and the hall's flag
// that the first three rooms are still closed.
namespace MapRoomRecords {
SaveRoomBaseData* Room(RoomType type);
bool FirstRoomLock();
} // namespace MapRoomRecords

// The markers of the nest map: passes the map's dragging state to them and opens the
// three rooms that exist from the start when their clean button is tapped.
class UIMapRoom : public SingletonOfMono<UIMapRoom, SceneInstance::PlacedOnly> {
public:
    static constexpr int CleanEffectId = 45001;
    static constexpr int CleanSoundId = 10012;
    static constexpr float CleanKeepTime = 3.f;
    static inline const glm::vec3 CleanPoints[3] = {{2.f, 16.5f, 7.f}, {12.f, 19.f, 7.f}, {-8.3f, 19.f, 7.f}};

    bool isClickButton = false;
    const std::vector<UIRoom*>& roomLst() const { return _uiRoomLst; }
    // The first marker of a room type, or none (logged).
    UIRoom* FirstMarker(RoomType type) const;

    void OnCleanRoom();
    void CleanEffect();
    std::string GetRoomTextStr(RoomType type) const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override { ReleaseInstance(); }

private:
    engine::Routine CleanAfter(float seconds);
    std::vector<UIRoom*> _uiRoomLst;
    std::vector<engine::Ref<UIRoom>> m_Refs;
};

// The room-upgrade timer of the whole colony, on the wall clock.
class UIMapRoomLevelUp : public SingletonOfMono<UIMapRoomLevelUp, SceneInstance::PlacedOnly> {
public:
    static constexpr int SunEffectId = 45001;
    static constexpr int BreakEffectId = 45019;
    static constexpr int BreakSoundId = 10009;
    // After the colony systems are built, before the timer takes over.
    static constexpr float StartDelay = 0.5f;

    std::map<RoomType, engine::Ref<Effect>> effectDic;
    double timeNow = 0;
    double remainTime = 0;
    std::shared_ptr<SaveWorldData> saveData;
    std::map<RoomType, int> upTimeDic;

    void Init();
    void SetRoomLevelUp(RoomType room, int upTime);
    void RoomLvUpFinish(RoomType room);
    void PlayCleanSunEffect(RoomType room, engine::GameObject* at, float upTime);
    void ChangeSunEffectTime(RoomType room, float cd);
    // The fraction a marker's bar aims at: 1 once nothing is left or no duration is known.
    static float BarTarget(double remain, int upTime);

    void OnCreate() override { ClaimInstance(); }
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override { ReleaseInstance(); }

private:
    engine::Routine WaitInit();
    void LevelStep(RoomType room, SaveRoomBaseData& record);
    void ReplaySunEffect(RoomType room, const std::string& unlockCount, engine::GameObject* at);
    std::map<RoomType, int> m_PendingEffects; // serial ids of effects not yet shown
};

// The markers by room type, for the mines' cooldown texts.
class WorldUIMgr : public SingletonOfMono<WorldUIMgr, SceneInstance::PlacedOnly> {
public:
    std::map<RoomType, engine::Ref<UIRoom>> uiRoomDic;
    float hitDistance = 20.f;
    engine::Ref<engine::GameObject> shovelTr;

    // The markers are indexed once the whole scene exists.
    void OnCreate() override { ClaimInstance(); }
    void OnStart() override;
    void OnDestroyed() override { ReleaseInstance(); }
};

} // namespace Moru
