#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Singleton.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "events/EventSubscription.h"
#include "framework/Entity.h"
#include "framework/EventPool.h"
#include "platform/SplinePath.h"
#include "shell/ISystem.h"

namespace Moru {

class IAnt;
class IRoom;
class IFight;
class SaveForestAntInfo;

// The root manager of a world scene. It does not make the game systems: they are the
// components of the scene's object "System", which it drives through build, init and
// delayed start. Beside that it ticks the saved buffs every second, saves every 60
// seconds of game time, counts play time and logins, measures the frame rate and flies
// the bonus pickup.
class GameMgr : public SingletonOfMono<GameMgr> {
public:
    std::vector<ISystem*> m_ISystems;
    std::vector<IAnt*> m_IAntControls;
    std::vector<IRoom*> m_IRooms;
    engine::Ref<engine::Transform> mapTR;
    std::map<std::string, engine::Ref<platform::SplinePath>> m_PathDic;

    float FPS = 0.f;
    int m_FrameUpdate = 0;
    float m_LastUpdateShowTime = 0.f;
    float m_UpdateShowDeltaTime = 1.f;

    float waitTime = 60.f;
    float remainTime = 0.f;

    bool isFighting = false;
    bool isCanEnterFight = true;
    int willFightNestPosId = 0;
    std::shared_ptr<SaveForestAntInfo> willFightForestAntInfo;
    IFight* curIFight = nullptr;

    engine::Ref<framework::Entity> pgyEntity;
    glm::vec3 startPos{20.f, 27.f, -2.3f};
    glm::vec3 endPos{-20.f, 27.f, -2.3f};
    int moveSpeed = 2;
    int rotateSpeed = 120;
    bool isMovingToEnd = true;
    bool isPGYGet = false;

    // The systems of that type, in array order.
    template <class T> std::vector<T*> GetSystem() const {
        std::vector<T*> out;
        for (ISystem* s : m_ISystems)
            if (auto* t = dynamic_cast<T*>(s)) out.push_back(t);
        return out;
    }
    // The first other controller that wants more ants, or null.
    IAnt* GetNeedAssignCtrl(IAnt* ctrl) const;
    // Shows the flying bonus pickup unless it is shown.
    void InitPGY();
    // Stops (true) or resumes the animation of the work ants of every job controller
    // while a battle scene is loaded beside the colony.
    void StopAntAni(bool isStop);

    // Where the start has got to.
    bool IsSceneBuilt() const { return m_Built; }
    bool IsStarted() const { return m_Started; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void FindSceneObjects(bool lastTry);
    void BuildScene();
    void InitPath();
    engine::Routine BuildWait();
    engine::Routine DelayStart();
    engine::Routine PGYCycle();
    bool PGYUnlocked() const;

    std::vector<std::pair<ISystem*, bool>> m_BuildFlags;
    bool m_SystemFound = false;
    bool m_Built = false;
    bool m_Started = false;
    bool m_PGYLoading = false;
    EventSubscription m_OnExitFight;
};

} // namespace Moru
