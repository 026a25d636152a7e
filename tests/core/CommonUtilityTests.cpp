/*
 * Checks the lookups that turn one game id or enum value into another, the choice of card pictures
 * and coloured names, and the small helpers for star rows, child components and button actions.
 * The plain lookups are tested without tables, while the fixture tests first fill the store with
 * the rows that their lookups read. The widget test works on objects built in an engine-only loop
 * and reads the result back from them as lists of picture names. It uses the same star row for
 * several calls in turn, so each call also has to undo what the one before left.
 */
#include "tables/TableTestSupport.h"

#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "formulas/UIUtility.h"
#include "tables/rows/AllRows.h"

using namespace Moru;
using namespace Moru::Rows;

namespace {

// Walks through the lookups one by one, with known values and with values that have no entry, to
// pin the fallback of each.
TEST(IdMappings, RoomsGoodsPostsBuffsAndFactors) {
    using U = CommonUtility;
    struct Food {
        HallFoodType food;
        int item;
        std::string icon;
    };
    // The item ids do not follow the order of the mines: the fourth mine has 2005 and the fifth
    // 2004. The last entry is a cast number outside the seven goods listed and must give item 0
    // and an empty picture name.
    for (const Food& f :
         std::vector<Food>{{HallFoodType::plant, 410, "icon_zhiwu02"},
                           {HallFoodType::meat, 411, "icon_rou"},
                           {HallFoodType::mine1_Fire, 2001, "icon_shuijing_fire_Small"},
                           {HallFoodType::mine2_Ice, 2002, "icon_shuijing_Ice_Small"},
                           {HallFoodType::mine3_Poison, 2003, "icon_shuijing_Poison_Small"},
                           {HallFoodType::mine4_Electric, 2005, "icon_shuijing_Electricity_Small"},
                           {HallFoodType::mine5_Physical, 2004, "icon_shuijing_Physical_Small"},
                           {static_cast<HallFoodType>(7), 0, ""}}) {
        EXPECT_EQ(U::GetItemIdByHallFoodType(f.food), f.item) << int(f.food);
        EXPECT_EQ(U::GetIconByHallFoodType(f.food), f.icon) << int(f.food);
    }
    // The way back has to cross over in the same manner: 2004 leads to the fifth mine and 2005 to
    // the fourth.
    EXPECT_EQ(U::GetRoomtypeByMineItemId(2004), RoomType::Mine5_Physical);
    EXPECT_EQ(U::GetRoomtypeByMineItemId(2005), RoomType::Mine4_Electric);
    // 410 is the plant good and belongs to no mine, so the result is the zero value of the room
    // type.
    EXPECT_EQ(U::GetRoomtypeByMineItemId(410), static_cast<RoomType>(0));

    EXPECT_EQ(U::GetGuardPosTypeByNestId(0), GuardPosType::nest0);
    EXPECT_EQ(U::GetGuardPosTypeByNestId(1), GuardPosType::nest1);
    // Ids 0 and 1 have a post of their own; 7 has none and falls to nest2.
    EXPECT_EQ(U::GetGuardPosTypeByNestId(7), GuardPosType::nest2);
    // The numbers in the names are one apart: the post mine0_Fire grants Mine1_Fire, and
    // mine3_Electric grants Mine4_Electric. The nest posts listed both give the meat buff.
    const std::vector<std::pair<GuardPosType, BuffType>> buffs = {
        {GuardPosType::nest0, BuffType::Meat},
        {GuardPosType::nest2, BuffType::Meat},
        {GuardPosType::plant, BuffType::Plant},
        {GuardPosType::mine0_Fire, BuffType::Mine1_Fire},
        {GuardPosType::mine1_Ice, BuffType::Mine2_Ice},
        {GuardPosType::mine3_Electric, BuffType::Mine4_Electric},
        {GuardPosType::mine4_Physical, BuffType::Mine5_Physical},
        {GuardPosType::none, BuffType::None}};
    for (auto [post, buff] : buffs)
        EXPECT_EQ(U::GetBuffTypeByGuardPos(post), buff) << int(post);

    // The fallbacks differ from lookup to lookup: for the hall the guard post is none, but the
    // hall good is meat. A meat result alone therefore does not tell that a room has a good of its
    // own.
    EXPECT_EQ(U::GetGuardPosTypeByRoomtype(RoomType::Hall), GuardPosType::none);
    EXPECT_EQ(U::GetHallFoodTypeByRoomtype(RoomType::Hall), HallFoodType::meat);
    EXPECT_EQ(U::GetRebornAdditionTypeByRoomtype(RoomType::Queen), RebornAdditionType::None);
    EXPECT_EQ(U::GetRebornAdditionTypeByRoomtype(RoomType::Mine4_Electric), RebornAdditionType::MineElectric);
    // The element of a hero and the mine of that element lead to the same addition: the Electric
    // property and the room Mine4_Electric both give MineElectric.
    EXPECT_EQ(U::GetRebornAdditionTypeByPropertyType(AttachedpropertyType::Physical),
              RebornAdditionType::MinePhysical);
    EXPECT_EQ(U::GetRebornAdditionTypeByPropertyType(AttachedpropertyType::Electric),
              RebornAdditionType::MineElectric);
    EXPECT_EQ(U::GetRebornAdditionTypeByPropertyType(AttachedpropertyType::None), RebornAdditionType::None);
}

// The fixture supplies the table store, and each test fills in the tables it needs before it calls
// a lookup.
class CrystalPairing : public TableStoreTest {};

TEST_F(CrystalPairing, EveryMineBanksTheCrystalOfItsOwnElement) {
    // A mine's pile is banked under the item of its hall good; that item must lead back to
    // the same mine, carry the same crystal kind in the item table and be the constant of
    // that mine, and the mine's guard post must grant that mine's buff.
    FillFixture<DRItem>("Item");
    auto* items = store->GetDataTable<DRItem>();
    for (RoomType mine : {RoomType::Mine1_Fire, RoomType::Mine2_Ice, RoomType::Mine3_Poison,
                          RoomType::Mine4_Electric, RoomType::Mine5_Physical}) {
        SCOPED_TRACE(std::string(EnumName(mine)));
        // Two steps in one: Mine4_Electric gives the good mine4_Electric, which gives item 2005.
        // The next line takes 2005 back and must arrive at Mine4_Electric, so a swap in only one
        // of the tables breaks the circle.
        int item = CommonUtility::GetItemIdByHallFoodType(CommonUtility::GetHallFoodTypeByRoomtype(mine));
        EXPECT_EQ(CommonUtility::GetRoomtypeByMineItemId(item), mine);
        // Stops the test if the item row is missing, because the next line reads the row's type.
        ASSERT_NE(items->GetDataRow(item), nullptr);
        // Item type, buff and room are different enum types, so they are compared by the names of
        // their values. Renaming a value in one of them without the others fails here.
        EXPECT_EQ(EnumName(items->GetDataRow(item)->ItemType()), EnumName(mine));
        EXPECT_EQ(
            EnumName(CommonUtility::GetBuffTypeByGuardPos(CommonUtility::GetGuardPosTypeByRoomtype(mine))),
            EnumName(mine));
    }
    // Only the two mines whose ids cross over are compared with the constants by hand. Swapping
    // both lookups together would pass the circle above, but not these two lines.
    EXPECT_EQ(CommonUtility::GetItemIdByHallFoodType(HallFoodType::mine4_Electric),
              Constant::ItemId::Mine4_Electric);
    EXPECT_EQ(CommonUtility::GetItemIdByHallFoodType(HallFoodType::mine5_Physical),
              Constant::ItemId::Mine5_Physical);
}

// Every card kind finds its picture in its own way, so the hero, skill and nest tables are all
// filled before the first call.
TEST_F(CrystalPairing, CardPicturesByCardKind) {
    // Cells are matched to columns by position, so the empty ones must stay to keep the later ones
    // in place. Adding a column to the row class means adding a cell here.
    Fill<DRSpecialAnt>(Line({"",  "10101", "",  "1", "Rare", "None",      "ShortTank", "Hall", "1",
                             "1", "1",     "1", "1", "1",    "1",         "1",         "1",    "",
                             "0", "0",     "",  "",  "head", "card10101", "",          "",     ""}) +
                       "\n");
    Fill<DRSpecialAntSkill>(
        Line({"",     "2001", "", "1", "", "", "", "",          "", "",     "None", "None", "",
              "None", "",     "", "",  "", "", "", "skill2001", "", "None", "Rare", "card", "skillBuff"}) +
        "\n");
    FillFixture<DRInsectNest>("InsectNest");
    // The hero, boss and skill cards take the picture from the row with the given id, each from
    // its own table. The ant type is the same in all three calls and does not decide the picture.
    EXPECT_EQ(UIUtility::GetCardIconName(LevelCardAwardType::specialAnt, 10101, AntType::WorkAnt),
              "card10101");
    EXPECT_EQ(UIUtility::GetCardIconName(LevelCardAwardType::bossInsect, 1, AntType::WorkAnt), "i1");
    EXPECT_EQ(UIUtility::GetCardIconName(LevelCardAwardType::skillBuff, 2001, AntType::WorkAnt), "skill2001");
    // For soldiers the id is 0 both times and only the ant type differs, so it is the ant type
    // that picks the picture.
    EXPECT_EQ(UIUtility::GetCardIconName(LevelCardAwardType::soldiers, 0, AntType::Short),
              "Occupy/Card/icon_bingyi_jincheng");
    EXPECT_EQ(UIUtility::GetCardIconName(LevelCardAwardType::soldiers, 0, AntType::Remote),
              "Occupy/Card/icon_bingyi_yuancheng");
    EXPECT_EQ(UIUtility::GetCardIconName(LevelCardAwardType::Other, 0, AntType::Remote), "");

    // Epic wraps the name in a colour tag. Myth gives an empty text, without even the bare name.
    EXPECT_EQ(UIUtility::GetColorNameSpecialAnt(QualityType::Epic, "Ann"), "<color=#C056FD>Ann</color>");
    EXPECT_EQ(UIUtility::GetColorNameSpecialAnt(QualityType::Myth, "Ann"), "");
}

// A row of five star pictures under one parent.
engine::Transform* StarRow() {
    engine::GameObject* grid = engine::GameObject::Create("Stars");
    // The order of creation is the order of the children, and Shown reads them in that order.
    for (int i = 0; i < 5; ++i)
        engine::GameObject::Create("star" + std::to_string(i), grid)->AddComponent<engine::Image>();
    return grid->transform();
}

// The picture of each child, "-" for a hidden one.
std::vector<std::string> Shown(const engine::Transform* row) {
    std::vector<std::string> out;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
        engine::GameObject* child = row->Child(i)->gameObject();
        // The picture of a hidden child is not looked at, so one left over from an earlier call
        // does not matter. A visible child must have an image, as its picture is read without a
        // check.
        out.push_back(child->IsActiveSelf() ? child->Get<engine::Image>()->spriteName() : "-");
    }
    return out;
}

// Covers the star rows first, then the hero kind picture, the gathering of child components and
// the button actions.
TEST(StarWidgets, StarsOfATierAndHeroKindPictures) {
    harness::Loop rt{harness::EngineOnly};
    engine::Transform* grid = StarRow();
    using V = std::vector<std::string>;
    const std::string tier2 = "SpecialAnt/icon_xingxing02", tier5 = "SpecialAnt/icon_xingxing07";
    struct Case {
        int stars;
        V shown;
    };
    // Stars come in tiers of five, with (n - 1) / 5 as the tier and (n - 1) % 5 + 1 as the number
    // shown. 7 gives the second tier with 2 stars, 25 the fifth with all 5, and 33 the seventh
    // with 3. The numbers in the picture names do not follow the tiers: the fifth uses 07 and the
    // eighth 05.
    for (const Case& c : std::vector<Case>{
             {7, {tier2, tier2, "-", "-", "-"}},
             {25, {tier5, tier5, tier5, tier5, tier5}},
             {1, {"SpecialAnt/icon_xingxing", "-", "-", "-", "-"}},
             {33,
              {"SpecialAnt/icon_xingxing08", "SpecialAnt/icon_xingxing08", "SpecialAnt/icon_xingxing08", "-",
               "-"}},
             {40, V(5, "SpecialAnt/icon_xingxing05")},
             {0, V(5, "-")},
         }) {
        // The same row is used for every case: going from 25 stars to 1 must hide four children
        // again, and 0 must hide them all.
        CommonUtility::SetGridStarImage(grid, c.stars);
        EXPECT_EQ(Shown(grid), c.shown) << c.stars;
    }

    // Hero stars: 1 to 5 of a kind, diamonds from 6, super diamonds above 10; past 80
    // stars every child shows.
    engine::Transform* stars = StarRow();
    // The picture changes with the range and the count starts anew: 8 - 5 leaves 3 diamonds, and
    // 12 - 10 leaves 2 super diamonds below.
    UIUtility::SetSpecialAntStar(stars, 8);
    EXPECT_EQ(Shown(stars),
              (V{"SpecialAnt/icon_zuanshi", "SpecialAnt/icon_zuanshi", "SpecialAnt/icon_zuanshi", "-", "-"}));
    UIUtility::SetSpecialAntStar(stars, 12);
    EXPECT_EQ(Shown(stars),
              (V{"SpecialAnt/icon_chaojizuanshi", "SpecialAnt/icon_chaojizuanshi", "-", "-", "-"}));
    UIUtility::SetSpecialAntStar(stars, 81);
    EXPECT_EQ(Shown(stars), V(5, "SpecialAnt/icon_chaojizuanshi"));
    // Follows the call that showed all five, so it proves that 0 hides stars that were visible.
    UIUtility::SetSpecialAntStar(stars, 0);
    EXPECT_EQ(Shown(stars), V(5, "-"));

    auto* icon = engine::GameObject::Create("Kind")->AddComponent<engine::Image>();
    UIUtility::SetSpecialAntType(icon, SpecialAntType::Garrison);
    EXPECT_EQ(icon->spriteName(), "SpecialAnt/icon_zhushouxing_3");
    // None leaves the image as it is, so the picture of the call before is still there.
    UIUtility::SetSpecialAntType(icon, SpecialAntType::None);
    EXPECT_EQ(icon->spriteName(), "SpecialAnt/icon_zhushouxing_3");
    UIUtility::SetSpecialAntType(icon, SpecialAntType::RemoteTank);
    EXPECT_EQ(icon->spriteName(), "SpecialAnt/icon_yuanchengxing_2");

    // Children's components depth first, the parent's own left out.
    engine::GameObject* top = engine::GameObject::Create("Top");
    // The parent gets an image as well, so that a search which wrongly includes it would return
    // four entries and not three.
    top->AddComponent<engine::Image>();
    engine::GameObject* a = engine::GameObject::Create("A", top);
    auto* a1 = engine::GameObject::Create("A1", a)->AddComponent<engine::Image>();
    engine::GameObject::Create("A2", a); // no image
    auto* b = engine::GameObject::Create("B", top)->AddComponent<engine::Image>();
    // A's image is added last but expected first, which shows that the order follows the object
    // tree and not the time of creation.
    auto* a0 = a->AddComponent<engine::Image>();
    EXPECT_EQ(CommonUtility::GetAllChildren<engine::Image>(top->transform()),
              (std::vector<engine::Image*>{a0, a1, b}));

    int clicks = 0;
    auto* button = engine::GameObject::Create("Ok")->AddComponent<engine::Button>();
    CommonUtility::SetAction(button, [&] { ++clicks; });
    // A second action joins the first and does not replace it: one click runs both, 1 + 10 = 11,
    // where a replacement would give 10.
    CommonUtility::SetAction(button, [&] { clicks += 10; });
    button->OnClick().Invoke();
    EXPECT_EQ(clicks, 11);
}

} // namespace
