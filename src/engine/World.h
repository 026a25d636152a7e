#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// Engine-internal bookkeeping: the live components in creation order (update loops
// walk a snapshot of it) and the destroy queue carried out at the end of the frame.
class World {
public:
    static World& Get();

    void Add(Component* c);
    void Remove(Component* c);
    // Snapshot of live components in creation order.
    std::vector<Ref<Component>> Snapshot() const;
    size_t LiveCount() const;

    void QueueDestroy(GameObject* o, float delay);
    void QueueDestroy(Component* c, float delay);
    void TickDelays(float dt);
    void FlushDestroys(); // end of frame

    // Activation walks, engine order: parent before children, components in order.
    static void Activate(GameObject& o);   // object entered the active hierarchy
    static void Deactivate(GameObject& o); // object left it
    static void CreateAndEnable(Component& c);
    // Immediate destruction of a tree (scene unload, runtime teardown).
    static void DestroyNow(GameObject& o);

    void Reset();
    static void MarkStarted(Component* c);

private:
    struct Pending {
        Ref<GameObject> object;
        Ref<Component> component;
        float delay;
    };
    static void DisableTree(GameObject& o);
    static void DestroyedTree(GameObject& o);
    static void KillTree(GameObject& o);

    std::vector<Component*> m_Components; // null entries are removed lazily
    size_t m_Dead = 0;
    uint64_t m_Seq = 0;
    std::vector<Pending> m_Pending;
};

// Component updates, late updates, fixed steps and destroys: the core's own hooks.
class Runtime;
void InstallCoreSystems(Runtime& runtime);

} // namespace engine
