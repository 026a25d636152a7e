#pragma once
#include <vector>

namespace engine {

class GameObject;

// Position of an object in the loaded world: scene load order, then root order, then
// sibling indices down the tree. Comparing keys gives search order.
std::vector<int> HierarchyKey(const GameObject* object);

} // namespace engine
