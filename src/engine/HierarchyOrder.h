#pragma once

namespace engine {

class GameObject;

// Search order of objects in the loaded world: scene load order, then root order, then
// sibling order down the tree; an object comes before its descendants. Objects in no
// scene (templates) come first. Compares in place, without building keys.
bool HierarchyLess(const GameObject* a, const GameObject* b);

} // namespace engine
