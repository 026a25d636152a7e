/*
 * Joins the engine's subsystems to the program in two separate steps. One hands the same runtime
 * to each subsystem's installer in turn; the other needs no runtime and ties component classes to
 * the text names they are registered under. Neither calls the other, so running one does not do
 * the other's work.
 */
#include "engine/EngineSystems.h"

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/MeshAnimator.h"
#include "engine/Navigation.h"
#include "engine/Physics.h"
#include "engine/Physics2D.h"
#include "engine/RigidBody.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/World.h"
#include "engine/ui/UiSystems.h"

namespace engine {

// Every engine subsystem hooks into the frame here, once per runtime.
void InstallEngineSystems(Runtime& runtime) {
    // The installers run in the order written, core first and UI last; keep this in mind when
    // adding one, as they all work on the same runtime.
    InstallCoreSystems(runtime);
    detail::InstallRoutines(runtime);
    detail::InstallPhysics(runtime);
    detail::InstallPhysics2D(runtime);
    detail::InstallNavigation(runtime);
    detail::InstallAnimation(runtime);
    detail::InstallMeshAnimators(runtime);
    detail::InstallLegacyAnimation(runtime);
    detail::InstallAudio(runtime);
    InstallUiSystems(runtime);
}

void RegisterEngineSystemTypes() {
    // The base Collider is not listed: it leaves PlaceShape pure, so no object of it can be made.
    ComponentTypes::Register<BoxCollider>("BoxCollider");
    ComponentTypes::Register<SphereCollider>("SphereCollider");
    ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
    ComponentTypes::Register<PlaneCollider>("PlaneCollider");
    ComponentTypes::Register<RigidBody>("RigidBody");
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentTypes::Register<Body2D>("Body2D");
    ComponentTypes::Register<NavArea>("NavArea");
    ComponentTypes::Register<NavAgent>("NavAgent");
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<Animation>("Animation");
    ComponentTypes::Register<MeshAnimator>("MeshAnimator");
    ComponentTypes::Register<SoundSource>("SoundSource");
    ComponentTypes::Register<Listener>("Listener");
}

} // namespace engine
