// The welfare system's boss quota and the dig entries of the war form.
#include "BlindBoxTestSupport.h"

#include "core/Format.h"
#include "engine/WallClock.h"
#include "save/records/SaveWelfareData.h"

namespace blindboxtest {
namespace {

// Paths inside the war form. The closing slash is needed, since child names are appended directly.
constexpr const char* kDigMine = "Activity/DigMineActivity/";
constexpr const char* kDigWave = "Activity/DigWaveActivity/";

class WelfareTest : public BlindBoxTest {
protected:
    // Builds the expected tip from the game's own text, so the tests fix the number in it and not
    // the wording.
    static std::string LockedTip(int n) { return Moru::Format(Moru::FormTips::Text("20300"), n); }
    // Compares whole texts, so a tip with another number does not count.
    static bool ShowsTip(const std::string& text) {
        for (const auto& t : Tips())
            if (t == text) return true;
        return false;
    }
};

TEST_F(WelfareTest, ANewRecordGetsTheQuotaOfANewWindowAndTheEventOpens) {
    Start();
    const auto& boss = Player().saveBossBattleData;
    // A record that has never been used gets 2 free challenges and 1 to buy, with none bought yet.
    EXPECT_EQ(boss.freeChallengeNum, 2);
    EXPECT_EQ(boss.buyNum, 1);
    EXPECT_EQ(boss.buyChallengeNum, 0);
    EXPECT_TRUE(boss.bossBattleInfos.empty());
    EXPECT_EQ(boss.totalDamage, Moru::IdleNum::zero());
    EXPECT_TRUE(boss.isOpen);
}

TEST_F(WelfareTest, TheDigMineEntryIsLockedThenResetsTheRunOnceADayAndOpensTheBlindBox) {
    Start();
    auto* war = Open(UIFormId::UIWar);
    ASSERT_NE(war, nullptr);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(war, std::string(kDigMine) + "LockImage")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(war, std::string(kDigMine) + "GoButton")));
    Tap(war, std::string(kDigMine) + "LockImage/Button");
    EXPECT_TRUE(ShowsTip(LockedTip(3)));
    EXPECT_EQ(Form(UIFormId::UIBlindBox), nullptr);

    Unlock(Moru::SystemType::DigMine);
    // Layer 4 and 6 points stand for a run left over from before. They differ from the 1 and 0 of
    // a fresh run, so the reset can be seen.
    Box().curDigLayer = 4;
    SetPoints(6);
    war = Open(UIFormId::UIWar);
    EXPECT_EQ(Box().curDigLayer, 1) << "the first showing of the day resets the run";
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(Box().blindBoxInfos.size(), 25u);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(war, std::string(kDigMine) + "LockImage")));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(war, std::string(kDigMine) + "GoButton")));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(war, std::string(kDigMine) + "GoButton/BarText")), "(1/1)");

    // The same kind of leftover again, now after the day's reset has been used up. This time it
    // has to survive the reopening.
    Box().curDigLayer = 2;
    SetPoints(6);
    war = Open(UIFormId::UIWar);
    EXPECT_EQ(Box().curDigLayer, 2) << "the second showing the same day keeps it";
    EXPECT_EQ(Points(), 6);

    Tap(war, std::string(kDigMine) + "GoButton");
    // Gives the form a few frames to open after the tap.
    Frames(10);
    EXPECT_NE(Form(UIFormId::UIBlindBox), nullptr);
}

TEST_F(WelfareTest, TheDigWaveEntryAlwaysLooksLockedAndTellsItsWorldUntilItOpens) {
    Start();
    auto* war = Open(UIFormId::UIWar);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(war, std::string(kDigWave) + "LockImage")));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(war, std::string(kDigWave) + "GoButtonDis")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(war, std::string(kDigWave) + "GoButton")));
    Tap(war, std::string(kDigWave) + "LockImage/Button");
    EXPECT_TRUE(ShowsTip(LockedTip(30)));

    // Start-up tracks no unlock of this feature; a record may still carry one.
    Player().systemUnlockStateDic.insert_or_assign(Moru::SystemType::DigWaveActivity, true);
    // Without the wait the first tip could still be on screen, and the check that no such tip
    // shows would fail for the wrong reason.
    Seconds(4.f); // the earlier tip is gone
    war = Open(UIFormId::UIWar);
    // The entry looks locked even with the unlock in the record. What changes is the tap: it no
    // longer shows the tip with 30, and it opens no blind box form either.
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(war, std::string(kDigWave) + "LockImage")));
    Tap(war, std::string(kDigWave) + "LockImage/Button");
    EXPECT_FALSE(ShowsTip(LockedTip(30)));
    EXPECT_EQ(Form(UIFormId::UIBlindBox), nullptr);
}

} // namespace
} // namespace blindboxtest
