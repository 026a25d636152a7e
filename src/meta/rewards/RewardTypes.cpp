/*
 * Ties type names to the classes that carry them, so that a scene or form naming one can be given
 * its component. Each string has to match the name used there exactly.
 */
#include "meta/rewards/RewardTypes.h"

#include "meta/passes/SmallPopups.h"
#include "meta/rewards/AdvertOfferForms.h"
#include "meta/rewards/ItemEggEventArgs.h"
#include "meta/rewards/RoomBonusForms.h"
#include "meta/rewards/UIReward.h"
#include "meta/rewards/UITreasureReward.h"
#include "meta/shop/ItemPickers.h"
#include "meta/shop/SideTips.h"
#include "meta/shop/UIBag.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

void RegisterRewardTypes() {
    RegisterForm<UIReward>("Moru.UIReward");
    // Parts that are not forms themselves, such as this one, the super level cell and the side
    // tip, register directly as components, while the forms go through RegisterForm.
    engine::ComponentTypes::Register<UITreasureReward>("Moru.UITreasureReward");
    RegisterForm<UIDoubleAdsView>("Moru.UIDoubleAdsView");
    RegisterForm<UIPGYAward>("Moru.UIPGYAward");
    RegisterForm<UISuperReward>("Moru.UISuperReward");
    RegisterForm<UIDoubleAward>("Moru.UIDoubleAward");
    engine::ComponentTypes::Register<UISuper>("Moru.UISuper");
    RegisterForm<UIUseTips>("Moru.UIUseTips");
    RegisterForm<UIBuyTips>("Moru.UIBuyTips");
    RegisterForm<UIBag>("Moru.UIBag");
    RegisterForm<UICEChange>("Moru.UICEChange");
    RegisterForm<UICollectTips>("Moru.UICollectTips");
    engine::ComponentTypes::Register<ItemEggEventArgs>("Moru.ItemEggEventArgs");
    engine::ComponentTypes::Register<UISideTip>("Moru.UISideTip");
    RegisterForm<UIGameTips>("Moru.UIGameTips");
}

} // namespace Moru
