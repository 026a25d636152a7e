#pragma once

namespace Moru {

// The welfare system, the activity entries and the blind box form with its parts;
// called by RegisterMetaTypes.
void RegisterWelfareTypes();

} // namespace Moru
