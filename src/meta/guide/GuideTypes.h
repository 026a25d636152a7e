#pragma once

namespace Moru {

// The guide engine, its forms and every step action; called by RegisterMetaTypes.
void RegisterGuideTypes();

} // namespace Moru
