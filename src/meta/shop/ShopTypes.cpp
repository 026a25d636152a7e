/*
 * Connects the shop to the engine and to the payment layer. RegisterShopTypes makes the cells and
 * forms known under their type names, and ShopGrants::RegisterAll gives the platform helper one
 * callback for each real-money product, so a purchase can be granted without its form. The
 * callbacks lead to the same grant functions the shop's own code uses.
 */
#include "meta/shop/ShopTypes.h"

#include "engine/SceneDocument.h"
#include "meta/shop/EndlessTreasure.h"
#include "meta/shop/GiftPopups.h"
#include "meta/shop/ShopRules.h"
#include "meta/shop/StoreCells.h"
#include "meta/shop/UIMainBoostPopup.h"
#include "meta/shop/UIShopClassic.h"
#include "meta/shop/UIStore.h"
#include "meta/shop/UIStorePopup.h"
#include "save/platform/PlatformHelper.h"
#include "shell/forms/FormTypes.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

void RegisterShopTypes() {
    using engine::ComponentTypes;
    // The string is the name a type is looked up by, so it has to stay the same when a C++ class
    // is renamed. Plain cells register directly, while the forms below go through RegisterForm.
    ComponentTypes::Register<ShopGrants>("Moru.ShopGrants");
    ComponentTypes::Register<ItemStore>("Moru.ItemStore");
    ComponentTypes::Register<ItemDiamond>("Moru.ItemDiamond");
    ComponentTypes::Register<ItemGift>("Moru.ItemGift");
    ComponentTypes::Register<MonthlyCard>("Moru.MonthlyCard");
    ComponentTypes::Register<ItemEgg>("Moru.ItemEgg");
    ComponentTypes::Register<ItemTreasure>("Moru.ItemTreasure");
    ComponentTypes::Register<UIShopProp>("Moru.UIShopProp");
    RegisterForm<UIStore>("Moru.UIStore");
    RegisterForm<UIStorePopup>("Moru.UIStorePopup");
    RegisterForm<UIMainBoostPopup>("Moru.UIMainBoostPopup");
    RegisterForm<UIBuyNetGift>("Moru.UIBuyNetGift");
    RegisterForm<UINewPackPopup>("Moru.UINewPackPopup");
    RegisterForm<UIEggPopup>("Moru.UIEggPopup");
    RegisterForm<UIShop>("Moru.UIShop");
    RegisterForm<UIShopTips>("Moru.UIShopTips");
}

void ShopGrants::RegisterAll() {
    PlatformHelper* helper = PlatformHelper::Instance();
    // Without a platform helper there is nowhere to register, and no product gets a callback.
    if (!helper) return;
    for (const Rows::DRGift* row : DTGiftMgr::Instance().GetDataAll()) {
        // The same condition as Shop::Sellable for gift rows, but silent, since diamond or
        // productless rows are ordinary here. The item lists are not checked at this point;
        // GrantGift parses them when it runs.
        if (row->PayType() != PayType::Dollar || row->LapId().empty()) continue;
        // The callbacks capture the id rather than the row pointer and look the row up when a
        // purchase arrives, so they do not depend on this row object still existing.
        const int id = row->Id();
        PlatformHelper::Grant grant;
        switch (row->ProductsType()) {
        case ProductsType::FirstPurchasePack:
        case ProductsType::EggsDiscountPack:
        case ProductsType::StrongestPartners:
            // Turns the row id into the pack number: row 25 is pack 1 and row 27 is pack 3.
            grant = [id](const PurchaseInfo&) { UIBuyNetGift::GrantPack(id - UIBuyNetGift::PackRowOffset); };
            break;
        case ProductsType::NewbieOffer:
            grant = [id](const PurchaseInfo&) {
                if (const Rows::DRGift* r = DTGiftMgr::Instance().GetDataById(id))
                    UINewPackPopup::GrantPack(*r);
            };
            break;
        default:
            grant = [id](const PurchaseInfo&) {
                if (const Rows::DRGift* r = DTGiftMgr::Instance().GetDataById(id)) Shop::GrantGift(*r);
            };
        }
        helper->RegisterGrant(row->LapId(), row->Price(), std::move(grant));
    }
    // The treasure step and the diamond packs below are not taken from the gift table, so their
    // prices come from constants in their own classes.
    helper->RegisterGrant(std::string(platform::EnumName(IapID::wujinbaozang1)), ItemTreasure::PriceStep,
                          [](const PurchaseInfo&) { PanelEndlessTreasure::GrantPaidStep(); });
    for (const UIShop::DiamondPack& pack : UIShop::Packs())
        helper->RegisterGrant(std::string(platform::EnumName(pack.product)), pack.price,
                              [diamonds = pack.diamonds, product = pack.product](const PurchaseInfo&) {
                                  // Product and amount are copied into the callback, which
                                  // therefore does not rely on the loop's reference after the loop
                                  // has ended.
                                  UIShop::GrantDiamonds(product, diamonds);
                              });
}

} // namespace Moru
