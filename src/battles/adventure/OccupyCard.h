#pragma once

namespace Moru {

// A buff card held in the adventure run. The card kinds derive from it.
class OccupyCard {
public:
    virtual ~OccupyCard() = default;
};

} // namespace Moru
