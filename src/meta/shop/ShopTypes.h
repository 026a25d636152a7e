#pragma once
#include "engine/Component.h"

namespace Moru {

// The shop's forms and cells; called by RegisterGameTypes.
void RegisterShopTypes();

// A colony scene component: at colony start it registers, for every product the shop
// sells for real money, the grant its buyer's success callback runs, so a purchase paid
// before a stop is granted at the next start.
class ShopGrants : public engine::ComponentT<ShopGrants> {
public:
    static void RegisterAll();
    void OnStart() override { RegisterAll(); }
};

} // namespace Moru
