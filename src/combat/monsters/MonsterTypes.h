#pragma once

namespace Moru {

// The monster species and the invaders, under the class names the entity rows give.
void RegisterMonsterTypes();

} // namespace Moru
