#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace framework {

// Where a service keeps its pooled instances (forms, entities): a root object that
// survives scene loads, tagged for the game's lookups, with an inactive staging child
// where new instances are cloned, so their OnInit runs before any of their components is
// enabled. Makes whichever of the two is missing; returns the root.
engine::GameObject* EnsureInstanceRoot(engine::Ref<engine::GameObject>& root,
                                       engine::Ref<engine::GameObject>& staging, const std::string& rootName,
                                       const std::string& tag, const std::string& stagingName);

} // namespace framework
