/*
 * Checks how a hero card draws the record it is given and how it answers clicks. A test builds a
 * card from a small object tree, passes a hero record to one of the card's fill calls, and reads
 * sprites, texts and active flags back from the children. The record is shared by pointer, so a
 * test can change it and fill the card again to see the difference. Animations and model previews
 * need frames to run, which is why some checks come after a wait.
 */
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "heroes/growth/UISpecial.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"

namespace herotest {
namespace {

using Moru::UISpecial;
using uitest::UiDriver;

class Card : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes();
    }
    // With the default argument the card gets the class's own list of child paths; a shorter list
    // leaves parts out, which is how the bare card below is made.
    UISpecial* Make(const std::vector<Moru::WidgetPath>& paths = UISpecial::WidgetPaths()) {
        engine::GameObject* card = Place(TreeOf("Card", {"Image", "Moru.UISpecial"}, paths));
        return card->Get<UISpecial>();
    }
    static int StarsShown(engine::GameObject* row) {
        int n = 0;
        for (size_t i = 0; i < row->transform()->ChildCount(); ++i)
            n += row->transform()->Child(i)->gameObject()->IsActiveSelf() ? 1 : 0;
        return n;
    }
    // An empty path stands for the card object itself, whose own sprite is the background.
    static std::string Sprite(UISpecial* card, const std::string& path) {
        return UiDriver::SpriteOf(path.empty() ? card->gameObject() : card->gameObject()->FindChild(path));
    }
};

TEST_F(Card, FillsStarsFrameBadgeNameAndCount) {
    UISpecial* card = Make();
    auto hero = Owned(10201, 3, 7); // an Epic ranged hero
    card->InitUI(hero, 0);
    EXPECT_EQ(StarsShown(card->starGrid.Get()), 3); // 0 draws the hero's own stars
    card->SetStarNum(2);
    EXPECT_EQ(StarsShown(card->starGrid.Get()), 2);
    card->SetInfo(hero, 0);
    EXPECT_EQ(StarsShown(card->starGrid.Get()), 3);
    EXPECT_EQ(UiDriver::TextOf(card->gameObject()->FindChild("LvTxt")), "Lv.7");
    EXPECT_EQ(Sprite(card, ""), "SpecialAnt/di_kapai_zise_1");
    EXPECT_EQ(Sprite(card, "Frame"), "SpecialAnt/di_kapai_zise_2");
    EXPECT_EQ(Sprite(card, "Frame/AntType"), "SpecialAnt/icon_yuanchengxing_2");
    EXPECT_EQ(Sprite(card, "Icon"), "SpecialAnt/head_10201");
    EXPECT_FALSE(UiDriver::TextOf(card->gameObject()->FindChild("NameTxt")).empty());
    EXPECT_EQ(card->antType, Moru::SpecialAntType::RemoteTank);

    // The badge shows from 2 up. The text read after the loop belongs to the last case, so 2 has
    // to stay last.
    struct Count {
        int n;
        bool shown;
    } counts[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : counts) {
        card->AntNumber(c.n);
        EXPECT_EQ(card->NumberTF->IsActiveSelf(), c.shown) << c.n;
    }
    EXPECT_EQ(UiDriver::TextOf(card->gameObject()->FindChild("Number/NumTxt")), "2");

    // Myth and None keep the frame the card had.
    for (Moru::QualityType q : {Moru::QualityType::Myth, Moru::QualityType::None}) {
        // A copy, so the changed quality stays out of the hero whose Epic sprites are expected to
        // remain.
        auto other = std::make_shared<Moru::SaveSpecialAntInfo>(*hero);
        other->qualityType = q;
        card->InitUI(other, 0);
        EXPECT_EQ(Sprite(card, ""), "SpecialAnt/di_kapai_zise_1");
        EXPECT_EQ(Sprite(card, "Frame"), "SpecialAnt/di_kapai_zise_2");
    }
}

TEST_F(Card, ACardWithoutOptionalPartsFillsAndLockingMasksIt) {
    // Four parts exist here: no badge, red points, selection mark or star-up row. The calls below
    // must pass over the absent ones without failing.
    UISpecial* bare = Make({UISpecial::kIcon, UISpecial::kLvTxt, UISpecial::kFrame, UISpecial::kAntType});
    auto hero = Owned(10101);
    bare->InitUI(hero, 0);
    bare->AntNumber(3);
    bare->IsRedPoint(true);
    bare->IsUpRedPoint(true);
    bare->SetSelect(true);
    bare->ShowStarUpAni();
    Frames(5);
    EXPECT_FALSE(bare->IsRedPoint());
    EXPECT_EQ(UiDriver::TextOf(bare->gameObject()->FindChild("LvTxt")), "Lv.1");

    UISpecial* card = Make();
    auto preview = std::make_shared<Moru::SaveSpecialAntInfo>(*hero);
    preview->unLockState = false;
    card->InitUI(preview, 0);
    EXPECT_TRUE(card->lockMash->IsActiveSelf());
    preview->unLockState = true;
    card->InitUI(preview, 0);
    EXPECT_FALSE(card->lockMash->IsActiveSelf());

    // Badges go off when the card is deactivated.
    card->IsRedPoint(true);
    card->IsUpRedPoint(true);
    EXPECT_TRUE(card->IsRedPoint());
    // Switching the object off and on again leaves the same card, so a badge that was on would
    // still be seen if deactivation did not clear it.
    card->gameObject()->SetActive(false);
    card->gameObject()->SetActive(true);
    EXPECT_FALSE(card->IsRedPoint());
    EXPECT_FALSE(card->IsUpRedPoint());
}

TEST_F(Card, LineUpSlotsShowAPreviewOrAnEmptyImageWhenEverySlotIsBusy) {
    UISpecial* card = Make();
    auto hero = Owned(10101);
    card->SetArrangeHeroInfo(hero);
    EXPECT_NE(card->rawImage->texture.Get(), nullptr);
    EXPECT_TRUE(card->rawImage->gameObject()->IsActiveSelf());
    EXPECT_FALSE(card->starGrid->IsActiveSelf());
    EXPECT_FALSE(card->icon->gameObject()->IsActiveSelf());
    auto* preview = Moru::UICameraControl::Instance();
    ASSERT_NE(preview, nullptr);
    // Four more models use up the preview's places, so the second card finds none free and must
    // show its image without a texture.
    for (int i = 0; i < 4; ++i)
        preview->ShowUIModel(Moru::EntityExtension::GenerateSerialId(), 1500, 0, 0);
    UISpecial* second = Make();
    second->SetArrangeEnemyInfo(1509, Moru::IdleNum(5.f, 0));
    EXPECT_EQ(second->rawImage->texture.Get(), nullptr);
    EXPECT_TRUE(second->rawImage->gameObject()->IsActiveSelf());
}

TEST_F(Card, ClicksRunTheOwnersCallbackOrTheLineUpsOwn) {
    UISpecial* card = Make();
    card->InitUI(Owned(10101), 0);
    int clicked = 0, lineUp = 0;
    driver->Click(card->gameObject(), "Button"); // nothing set yet
    card->OnClickEvent([&] { ++clicked; });
    driver->Click(card->gameObject(), "Button");
    EXPECT_EQ(clicked, 1);
    // Assigning the action replaces the callback set before: 1 + 10 gives 11, where running both
    // would give 12.
    card->clickBackAction = [&] { clicked += 10; };
    driver->Click(card->gameObject(), "Button");
    EXPECT_EQ(clicked, 11);
    // The fight line-up's own click replaces every listener of the button.
    card->Init([&] { ++lineUp; });
    driver->Click(card->gameObject(), "Button");
    EXPECT_EQ(lineUp, 1);
    EXPECT_EQ(clicked, 11);
}

TEST_F(Card, RisingToSixStarsPopsOneStarWithOneSound) {
    UISpecial* card = Make();
    auto hero = Owned(10201, 6);
    card->InitUI(hero, 0);
    Frames(2);
    card->ShowStarUpAni();
    auto* now = card->gameObject()->FindChild("StarUpAni/StarGridAni");
    EXPECT_TRUE(card->StarUpAni->IsActiveSelf());
    EXPECT_FALSE(card->starGrid->IsActiveSelf());
    EXPECT_EQ(StarsShown(now), 0);
    int sounds = 0;
    for (int f = 0; f < 60; ++f) { // 1 s: widths, arrow, one star, the pause
        Frames(1);
        // Keeps the highest number of sounds playing at once in the second, so two overlapping
        // pops would give 2.
        sounds = std::max(sounds, Playing(10117));
    }
    EXPECT_EQ(StarsShown(now), 1);
    EXPECT_EQ(sounds, 1);
    Seconds(0.5f);
    EXPECT_TRUE(card->starGrid->IsActiveSelf());
    EXPECT_FALSE(card->StarUpAni->IsActiveSelf());
    // Six stars are drawn as the first star of the next band of five, so one star is lit.
    EXPECT_EQ(StarsShown(card->starGrid.Get()), 1);
}

} // namespace
} // namespace herotest
