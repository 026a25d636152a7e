#pragma once

namespace Moru {

// The developer build's test scripts and boss-stat panel; nothing in a normal build.
void RegisterDevToolTypes();

} // namespace Moru
