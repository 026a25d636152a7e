/*
 * Creates the root and its staging child only where the refs passed in are empty, so calling again
 * with both set changes nothing.
 */
#include "framework/InstanceRoot.h"

#include "engine/Scene.h"

namespace framework {

engine::GameObject* EnsureInstanceRoot(engine::Ref<engine::GameObject>& root,
                                       engine::Ref<engine::GameObject>& staging, const std::string& rootName,
                                       const std::string& tag, const std::string& stagingName) {
    if (!root) {
        auto* r = engine::GameObject::Create(rootName, nullptr, engine::Scenes::Persistent());
        r->SetTag(tag);
        root = r;
    }
    if (!staging) {
        // The staging object becomes the root's child, so the root has to exist by this point.
        auto* s = engine::GameObject::Create(stagingName, root.Get());
        s->SetActive(false);
        staging = s;
    }
    return root.Get();
}

} // namespace framework
