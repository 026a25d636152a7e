#pragma once
#include <functional>
#include <map>

#include "core/Singleton.h"
#include "engine/Routine.h"
#include "engine/SpareNodes.h"

namespace Moru {

// How the scene manager drives a game system of the world scene: every system builds
// its scene (and calls back once its assets are loaded), then every system is
// initialised, then, once the main forms exist, every system gets its late start.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void DelayStart() = 0;
    virtual void BuildScene(std::function<void(int)> callback) = 0;
    virtual void Init() = 0;
};

// The base of most colony systems: the system's scene singleton paired with its save
// record, and the wait that reports when the system's scene assets have loaded.
template <class TSystem, class TSave> class BaseSystem : public SingletonOfMono<TSystem>, public ISystem {
public:
    // Numbers the system's own loads.
    int createSceneCallbackIndex = 0;
    // One flag per load the system started: false until that load's completion.
    std::map<int, bool> m_FinishLoadAssets;
    TSave* m_SaveData = nullptr;

    void DelayStart() override {}
    void Init() override {}

protected:
    // Marks the load of `id` unfinished. The finished flag of `replaced` (the load this one
    // follows: a finished flag never holds up the wait) and the flags the scene's wait
    // cleared lend their nodes, so a system that shows again in play takes no memory.
    void TrackLoad(int id, int replaced) {
        if (auto it = m_FinishLoadAssets.find(replaced);
            replaced != id && it != m_FinishLoadAssets.end() && it->second)
            m_SpareFlags.Keep(m_FinishLoadAssets.extract(it));
        m_SpareFlags.Insert(m_FinishLoadAssets, id) = false;
    }
    // Checks at the end of every frame, first at the end of this one, until every
    // flag is set (an empty map counts as loaded); then clears the map and calls back.
    engine::Routine WaitLoad(std::function<void(int)> callback) {
        while (true) {
            co_await engine::EndOfFrame();
            bool all = true;
            for (const auto& [key, loaded] : m_FinishLoadAssets)
                all = all && loaded;
            if (all) break;
        }
        while (!m_FinishLoadAssets.empty())
            m_SpareFlags.Keep(m_FinishLoadAssets.extract(m_FinishLoadAssets.begin()));
        if (callback) callback(1);
    }
    // Starts WaitLoad on this component.
    void StartWaitLoad(std::function<void(int)> callback) {
        engine::StartRoutine(this, WaitLoad(std::move(callback)));
    }

private:
    engine::SpareNodes<std::map<int, bool>> m_SpareFlags{8};
};

} // namespace Moru
