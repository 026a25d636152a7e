#pragma once
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

// A clutter prop that covers a locked place in a room, or a spider web. Always shown
// through EntityExtension::ShowSundries.
class SundriesEntity : public engine::ComponentT<SundriesEntity, EntityOther> {};

class SundriesData : public EntityData {
public:
    using EntityData::EntityData;
};

} // namespace Moru
