#pragma once

namespace Moru {

// The guide engine, its forms and every step action; called by RegisterGameTypes.
void RegisterGuideTypes();

} // namespace Moru
