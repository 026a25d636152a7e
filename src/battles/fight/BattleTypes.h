#pragma once

namespace Moru {

// The battle components and entity logics that scenes and tables name.
void RegisterBattleTypes();

} // namespace Moru
