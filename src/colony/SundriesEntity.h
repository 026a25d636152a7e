#pragma once
#include "shell/EntityData.h"
#include "shell/EntityOther.h"

namespace Moru {

// A clutter prop that covers a locked place in a room, or a spider web. Always shown
// through EntityExtension::ShowSundries.
class SundriesEntity : public engine::ComponentT<SundriesEntity, EntityOther> {};

class SundriesData : public EntityData {
public:
    using EntityData::EntityData;
};

} // namespace Moru
