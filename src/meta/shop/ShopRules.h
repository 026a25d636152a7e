#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tables/TableEnums.h"

namespace Moru {

class UGuiForm;

namespace Rows {
class DRGift;
class DRStore;
} // namespace Rows

// The shop's rules as small functions: what a row sells, whether it may be sold, what a
// paid row grants, and the art a number picks. The forms and the grants registered for
// purchases that reach no form all call these.
namespace Shop {

constexpr int DiamondItem = 412;
constexpr int MonthlyCardRow = 7, UltraCardRow = 8;
constexpr float ContentGrowPerItem = 185.f;

// A gift row's items as (item id, count) pairs; none, logged, when its two lists differ
// in length or hold a piece that is not a whole number.
std::optional<std::vector<std::pair<int, int>>> GiftItems(const Rows::DRGift& row);
// A store row sells for diamonds, a gift row for real money; anything else is refused,
// logged, and gets no buy button.
bool Sellable(const Rows::DRStore& row);
bool Sellable(const Rows::DRGift& row);
bool IsMonthlyCard(ProductsType type);
// The card's gift row and its preference key ("MonthlyCard" or "UltraMonthlyCard").
int CardGiftRow(ProductsType type);

// Grants a paid store row: its item into the bag and the tip.
void GrantStore(const Rows::DRStore& row);
// Grants a paid gift row: the items (a card's come with its first day's award), the
// offer counters, the special panel's refresh, a card's ownership and day keys, the tip.
void GrantGift(const Rows::DRGift& row);

// The value badge of a Scale01 figure and the discount badge of a Scale02 figure.
std::string ValueBadgeSprite(float value);
std::string DiscountBadgeSprite(int value);
// The newbie popup's badge for its Scale02 figure.
std::string NewbieBadgeSprite(int value);

// The hero star a net-gift pack gives in a world: pack 3 by the world's band, pack 1 4
// in the first two worlds and 6 after, any other 1.
int GiftAntStar(int pack, int world);

// Closes a shop form through the form manager, which undoes what the form's row asked
// for; by itself where there is none.
void CloseForm(UGuiForm& form);

// Text of a price as its shortest decimal form (0.99, 30).
std::string PriceText(float price);

} // namespace Shop
} // namespace Moru
