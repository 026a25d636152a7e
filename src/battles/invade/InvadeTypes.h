#pragma once

namespace Moru {

// The invasion's system, forms and tree actions under their names.
void RegisterInvadeTypes();

} // namespace Moru
