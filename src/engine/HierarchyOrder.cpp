#include "engine/HierarchyOrder.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

std::vector<int> HierarchyKey(const GameObject* object) {
    std::vector<int> key;
    const GameObject* root = object;
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o->parent()) key.push_back(o->transform()->SiblingIndex());
        root = o;
    }
    Scene* scene = root->scene();
    int rootIndex = -1, sceneIndex = -1;
    if (scene) {
        auto roots = scene->Roots();
        auto it = std::find(roots.begin(), roots.end(), root);
        rootIndex = it == roots.end() ? -1 : int(it - roots.begin());
        auto all = Scenes::All();
        auto sit = std::find(all.begin(), all.end(), scene);
        sceneIndex = sit == all.end() ? int(all.size()) : int(sit - all.begin());
    }
    key.push_back(rootIndex);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

} // namespace engine
