#pragma once

namespace Moru::EntitySerialIds {

// The serial ids of the entities the game shows: -1, -2, -3, ... for the whole run.
// EntityExtension hands them out to the shell; records that show an entity take theirs
// here, below the shell.
int Next();
// Starts the count over (framework restart in tests).
void ResetForTests();

} // namespace Moru::EntitySerialIds
