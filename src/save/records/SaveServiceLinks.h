#pragma once

namespace Moru {

// Hands the hero roster's calls to the managers here: a hero gained enters the
// collection book, and the buffs of a garrison are withdrawn through the buff manager.
// Run once at start-up, before the first hero is made.
void InstallSaveServiceLinks();

} // namespace Moru
