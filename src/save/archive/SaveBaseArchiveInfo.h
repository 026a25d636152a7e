#pragma once
#include "engine/Component.h"

namespace Moru {

// An empty scene component beside the save records; its hooks do nothing.
class SaveBaseArchiveInfo : public engine::ComponentT<SaveBaseArchiveInfo> {};

} // namespace Moru
