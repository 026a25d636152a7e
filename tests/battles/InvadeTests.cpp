// The invasion on the real content: the banner, the drive-off button and the failure tips
// as the player meets them, the invaders' plunder task, and the three endings of an
// invasion through the frame loop: beaten by the defenders, driven off, plundering.
#include <cmath>

#include "battles/OccupyFormTestSupport.h"
#include "battles/invade/InvadeFightSystem.h"
#include "battles/invade/UIDefense.h"
#include "battles/invade/UIInvadeForms.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "events/EventSubscription.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "framework/EntityService.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWorldData.h"
#include "shell/GameMgr.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/scenes/PointMgr.h"

namespace herotest {
namespace {

using Moru::InvadeFightSystem;

struct DriveRecords : Moru::IGameRecord {
    std::vector<std::string> names;
    void NormalRecord(const std::string& eventName) override { names.push_back(eventName); }
};

class Invasion : public OccupyForms {
protected:
    std::shared_ptr<DriveRecords> records = std::make_shared<DriveRecords>();

    static InvadeFightSystem* Invade() { return InvadeFightSystem::instance(); }
    static Moru::SoldierSystem* Soldiers() { return Moru::SoldierSystem::Existing(); }
    static Moru::SaveBagMgr& Bag() { return Moru::SaveBagMgr::Instance(); }
    // The colony with `count` melee soldiers of a group, built again from that save.
    void StartWith(int count, Moru::InsectGroupType group) {
        Start();
        auto& army = Moru::SavePlayerMgr::Instance().GetSholdierData();
        for (int k = 0; k < count; ++k)
            army.CreateShortAntData(0.f, 0.f, 0.f)->groupType = group;
        Moru::SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock = false;
        Restart();
        ASSERT_NE(Invade(), nullptr) << "the colony places the invasion";
        auto list = [&] {
            return group == Moru::InsectGroupType::DefAnt ? Soldiers()->DefLst() : Soldiers()->FollowLst();
        };
        ASSERT_TRUE(RunUntil([&] { return Soldiers() && int(list()->size()) == count; }, 1200))
            << "the soldiers never took their places";
        Moru::Port<Moru::IGameRecord>::Install(records);
    }
    // A point the colony camera sees, where the drive-off button can be tapped.
    static glm::vec3 InView() {
        engine::Camera* cam = engine::Cameras::Main();
        return cam ? cam->transform()->position() + cam->transform()->forward() * 20.f : glm::vec3(0.f);
    }
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& n : records->names)
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }
    static bool Shown(const engine::Ref<engine::Transform>& unit) {
        auto* e = Moru::InsectBaseEntity::Of(unit.Get());
        auto* entities = framework::Svc<framework::EntityService>();
        return e && e->Available() && entities && entities->HasEntity(e->Id());
    }
    // Invaders sent and arrived in their battle.
    platform::TransformList Arrive() {
        EXPECT_TRUE(Invade()->StartInvade());
        EXPECT_TRUE(RunUntil([] { return Invade()->fightState() == Moru::FightState::fighting; }, 600))
            << "the invaders never arrived";
        Frames(5);
        EXPECT_EQ(int(Invade()->GetEnemys()->size()), InvadeFightSystem::InvaderCount);
        return *Invade()->GetEnemys();
    }
};

// Five accepted taps, half a second apart, send them off: the taps count down in the
// analytics, the bar fills, taps in the cool-down change nothing, and the fifth withdraws
// the invaders and closes the form.
TEST_F(Invasion, FiveTapsHalfASecondApartDriveTheInvadersOff) {
    StartWith(0, Moru::InsectGroupType::AttackAnt);
    int withdrawn = 0;
    Moru::EventSubscription heard;
    heard.Subscribe<Moru::InvadeWithdrawEventArgs>([&](Moru::InvadeWithdrawEventArgs&) { ++withdrawn; });
    auto* form = OpenForm<Moru::UIInvadeDrive>(UIFormId::UIInvadeDrive, InView());
    ASSERT_NE(form, nullptr);
    // The button stands over its target's screen point.
    engine::Camera* cam = engine::Cameras::Main();
    ASSERT_NE(cam, nullptr);
    const glm::vec3 target = cam->WorldToScreen(form->targetPos);
    const glm::vec2 at = UiDriver::ScreenPoint(UiDriver::Find(form, "Button"));
    EXPECT_NEAR(at.x, target.x, 2.f);
    EXPECT_NEAR(float(engine::Screen::Height()) - at.y, target.y, 2.f);
    auto* bar = UiDriver::Find(form, "Button/Bar")->Get<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fill(), 0.f);
    EXPECT_EQ(TextAt(form, "Button/Text (TMP)"), "5");
    for (int tap = 1; tap <= 5; ++tap) {
        SCOPED_TRACE(tap);
        driver->Click(form, "Button");
        // At once again: inside the cool-down.
        if (tap < 5) driver->Click(form, "Button");
        EXPECT_EQ(int(form->count), 5 - tap);
        GameSeconds(0.55f);
        if (tap == 3) {
            EXPECT_NEAR(bar->fill(), 0.6f, 1e-4f);
            EXPECT_EQ(TextAt(form, "Button/Text (TMP)"), "2");
        }
    }
    EXPECT_EQ(Named("DriveOut_"),
              (std::vector<std::string>{"DriveOut_Click_5", "DriveOut_Click_4", "DriveOut_Click_3",
                                        "DriveOut_Click_2", "DriveOut_Click_1", "DriveOut_Insect"}));
    EXPECT_EQ(withdrawn, 1);
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UIInvadeDrive), nullptr) << "the withdrawal closes it";
}

// The drive-off button opened with no position, as the guide opens it, hovers over the
// gathering anchor; an invader's own withdrawal closes it too.
TEST_F(Invasion, TheDriveOffButtonWithoutAPositionAimsAtTheGatheringAnchor) {
    StartWith(0, Moru::InsectGroupType::AttackAnt);
    auto* form = OpenForm<Moru::UIInvadeDrive>(UIFormId::UIInvadeDrive);
    ASSERT_NE(form, nullptr);
    auto* points = Moru::PointMgr::Existing();
    ASSERT_TRUE(points && points->invadePoint01);
    EXPECT_EQ(form->targetPos, points->invadePoint01->position());
    Moru::FireEventNow<Moru::InvadeWithdrawEventArgs>(this);
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UIInvadeDrive), nullptr);
}

// The plants go by a third and the meat row hides when no meat is lost; the button counts
// the seconds down and the form closes itself at ten.
TEST_F(Invasion, TheFailureTipsTakeAThirdOnceAndCloseAfterTenSeconds) {
    struct Case {
        float time;
        int shown;
    };
    for (const Case& c : {Case{10.f, 10}, Case{9.01f, 10}, Case{9.f, 10}, Case{8.99f, 9}, Case{8.5f, 9},
                          Case{8.f, 8}, Case{0.4f, 1}, Case{0.f, 0}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(Moru::UIDefenseFailureTips::ShownSeconds(c.time), c.shown);
    }
    StartWith(0, Moru::InsectGroupType::AttackAnt);
    Bag().UsePlant(Bag().GetPlant(), false);
    Bag().UseMeat(Bag().GetMeat(), false);
    Bag().AddPlant(Moru::IdleNum(900.f, 0), false);
    auto* form = OpenForm<Moru::UIDefenseFailureTips>(UIFormId::UIDefenseFailureTips);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Bag().GetPlant().ToString(), Moru::IdleNum(600.f, 0).ToString());
    EXPECT_EQ(TextAt(form, "BG/Grid/Food/Text (TMP)"), Moru::IdleNum(300.f, 0).ToString());
    EXPECT_TRUE(ShownAt(form, "BG/Grid/Food"));
    EXPECT_FALSE(ShownAt(form, "BG/Grid/Meat")) << "no meat lost";
    EXPECT_EQ(TextAt(form, "BG/Button/Text (TMP)"), "OK (10)");
    GameSeconds(1.5f);
    EXPECT_EQ(TextAt(form, "BG/Button/Text (TMP)"), "OK (9)");
    EXPECT_EQ(Bag().GetPlant().ToString(), Moru::IdleNum(600.f, 0).ToString()) << "taken once";
    GameSeconds(8.7f);
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UIDefenseFailureTips), nullptr);

    // With meat, its row shows what went.
    Bag().AddMeat(Moru::IdleNum(30.f, 0), false);
    form = OpenForm<Moru::UIDefenseFailureTips>(UIFormId::UIDefenseFailureTips);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ShownAt(form, "BG/Grid/Meat"));
    EXPECT_EQ(TextAt(form, "BG/Grid/Meat/Text (TMP)"), Moru::IdleNum(10.f, 0).ToString());
    EXPECT_EQ(Bag().GetMeat().ToString(), Moru::IdleNum(20.f, 0).ToString());
    driver->Click(form, "BG/Button");
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UIDefenseFailureTips), nullptr) << "a tap closes it";
}

// The banner takes its first tap a second after opening, then one per five seconds; it
// hides while a fight runs and shows again when the fight scene is left.
TEST_F(Invasion, TheBannerTakesATapPerFiveSecondsAndHidesDuringAFight) {
    StartWith(0, Moru::InsectGroupType::AttackAnt);
    auto* form = OpenForm<Moru::UIBannerTips>(UIFormId::UIBannerTips);
    ASSERT_NE(form, nullptr);
    driver->Click(form, "Button");
    EXPECT_TRUE(Named("DriveOut_Skip").empty()) << "too soon after opening";
    GameSeconds(1.f);
    driver->Click(form, "Button");
    EXPECT_EQ(Named("DriveOut_Skip").size(), 1u);
    GameSeconds(3.f);
    driver->Click(form, "Button");
    EXPECT_EQ(Named("DriveOut_Skip").size(), 1u) << "inside the five seconds";
    GameSeconds(2.5f);
    driver->Click(form, "Button");
    EXPECT_EQ(Named("DriveOut_Skip").size(), 2u);

    Moru::FireEventNow<Moru::EnterFightEventArgs>(this, Moru::SceneType::None);
    Frames(2);
    EXPECT_FALSE(ShownAt(form, "Button"));
    EXPECT_FALSE(ShownAt(form, "Effect"));
    Moru::FireEventNow<Moru::ExitFightSceneEventArgs>(this, Moru::CampType::Player);
    Frames(2);
    EXPECT_TRUE(ShownAt(form, "Button"));
    form->Close(true);
    Frames(5);

    // Opened while a fight runs: hidden from the start.
    Moru::GameMgr::Existing()->isFighting = true;
    form = OpenForm<Moru::UIBannerTips>(UIFormId::UIBannerTips);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ShownAt(form, "Button"));
    Moru::GameMgr::Existing()->isFighting = false;
}

// Undisturbed, the invaders plunder facing the ant hole; a fleeing ant that meets them
// turns one on it, but not again inside its two-second scare.
TEST_F(Invasion, APlunderingInvaderTurnsOnAFleeingAntOncePerScare) {
    StartWith(0, Moru::InsectGroupType::AttackAnt);
    const platform::TransformList invaders = Arrive();
    engine::Transform* invader = invaders.front().Get();
    ASSERT_NE(invader, nullptr);
    const glm::vec3 hole = Moru::PointMgr::AntHolePos();
    auto facing = [&](glm::vec3 at) {
        glm::vec3 to = at - invader->position();
        glm::vec3 fwd = invader->forward();
        to.y = fwd.y = 0.f;
        return glm::dot(glm::normalize(to), glm::normalize(fwd));
    };
    const glm::vec3 gather = Invade()->GatherPos();
    auto near = [&] {
        glm::vec3 d = invader->position() - gather;
        d.y = 0.f;
        return glm::length(d) < 2.5f;
    };
    ASSERT_TRUE(RunUntil([&] { return near() && facing(hole) > 0.99f; }, 60 * 12))
        << "never stood plundering";
    auto ant = [&](glm::vec3 at) {
        auto* o = engine::GameObject::Create("FleeingAnt");
        o->transform()->SetPosition(at);
        return o->transform();
    };
    engine::Transform* left = ant(invader->position() + glm::vec3(-5.f, 0.f, 0.f));
    engine::Transform* right = ant(invader->position() + glm::vec3(5.f, 0.f, 0.f));
    Moru::FireEvent<Moru::MeetInvadeMonsterEventArgs>(this, left);
    GameSeconds(0.5f);
    EXPECT_GT(facing(left->position()), 0.99f) << "turned on the ant";
    Moru::FireEvent<Moru::MeetInvadeMonsterEventArgs>(this, right);
    GameSeconds(0.5f);
    EXPECT_GT(facing(left->position()), 0.99f) << "inside the scare: no reaction";
    GameSeconds(1.2f);
    Moru::FireEvent<Moru::MeetInvadeMonsterEventArgs>(this, right);
    GameSeconds(0.5f);
    EXPECT_GT(facing(right->position()), 0.99f) << "after the scare it reacts again";
}

// The defenders kept home fight the invaders on their trees and beat them: the forms go,
// the goods stay, and the defenders are back at their posts for the next time.
TEST_F(Invasion, TheDefendersBeatTheInvaders) {
    StartWith(3, Moru::InsectGroupType::DefAnt);
    const std::string plants = Bag().GetPlant().ToString();
    const platform::TransformList invaders = Arrive();
    EXPECT_EQ(Invade()->GetAnts()->size(), 3u) << "the defenders take them on";
    EXPECT_NE(Form(UIFormId::UIBannerTips), nullptr);
    EXPECT_NE(Form(UIFormId::UIInvadeDrive), nullptr);
    // Weak invaders, so the defenders win on their own.
    for (const auto& u : invaders)
        if (auto* m = Moru::InsectBaseEntity::Of(u.Get())) {
            m->m_InsectBaseData->SetMaxHP(Moru::IdleNum(1.f, 0));
            m->m_InsectBaseData->SetHP(Moru::IdleNum(1.f, 0));
        }
    ASSERT_TRUE(RunUntil([] { return !Invade()->isInvading; }, 60 * 90)) << "the defence never ended";
    EXPECT_TRUE(Invade()->lastDefended);
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UIBannerTips), nullptr);
    EXPECT_EQ(Form(UIFormId::UIInvadeDrive), nullptr);
    for (const auto& u : invaders)
        EXPECT_FALSE(Shown(u)) << "the fallen invaders are taken away";
    EXPECT_EQ(Bag().GetPlant().ToString(), plants);
    EXPECT_EQ(Soldiers()->DefLst()->size(), 3u);
    for (const auto& s : *Soldiers()->DefLst())
        EXPECT_EQ(Moru::InsectBaseEntity::Of(s.Get())->m_OwnerCtr, nullptr);
}

// With nobody home, the player drives them off with the button over them: they withdraw
// from their battle and vanish, and nothing is taken.
TEST_F(Invasion, ThePlayerDrivesTheInvadersOff) {
    StartWith(0, Moru::InsectGroupType::AttackAnt);
    Bag().AddPlant(Moru::IdleNum(900.f, 0), false);
    const std::string plants = Bag().GetPlant().ToString();
    const platform::TransformList invaders = Arrive();
    auto* form = dynamic_cast<Moru::UIInvadeDrive*>(Form(UIFormId::UIInvadeDrive));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->targetPos, Invade()->GatherPos());
    auto* banner = Form(UIFormId::UIBannerTips);
    ASSERT_NE(banner, nullptr);
    GameSeconds(1.1f);
    driver->Click(banner, "Button");
    EXPECT_EQ(Named("DriveOut_Skip").size(), 1u);
    GameSeconds(1.f);
    // The camera a restarted test colony keeps does not follow the rig's flight, so the
    // button is brought before it; where it stands over its target is the first test's.
    for (int tap = 0; tap < 5; ++tap) {
        form->targetPos = InView();
        Frames(1);
        driver->Click(form, "Button");
        GameSeconds(0.55f);
    }
    EXPECT_EQ(Named("DriveOut_Insect").size(), 1u);
    ASSERT_TRUE(RunUntil([] { return !Invade()->isInvading; }, 60 * 10)) << "they never left";
    EXPECT_TRUE(Invade()->lastDefended);
    EXPECT_TRUE(Invade()->m_DeadLst->empty());
    for (const auto& u : invaders)
        EXPECT_FALSE(Shown(u)) << "withdrawn and hidden";
    EXPECT_EQ(Bag().GetPlant().ToString(), plants);
    EXPECT_EQ(Form(UIFormId::UIDefenseFailureTips), nullptr);
}

// Once the hunts are open the invaders come on their own; with nobody home they plunder:
// the plunder event (the first of the session), the failure tips taking a third, and the
// invaders leaving.
TEST_F(Invasion, UndefendedTheyComeByThemselvesAndPlunder) {
    StartWith(0, Moru::InsectGroupType::AttackAnt);
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Hunt, false);
    Bag().UsePlant(Bag().GetPlant(), false);
    Bag().AddPlant(Moru::IdleNum(900.f, 0), false);
    std::vector<bool> plunders;
    Moru::EventSubscription heard;
    heard.Subscribe<Moru::InvadePlunderEventArgs>(
        [&](Moru::InvadePlunderEventArgs& e) { plunders.push_back(e.isFirstPlunder); });
    Moru::SavePlayerMgr::Instance().GetCurWorldData()->saveInvadeData.nextWaitTime = 1.f;
    GameSeconds(1.5f);
    ASSERT_TRUE(Invade()->isInvading) << "the wait ran out";
    ASSERT_TRUE(RunUntil([] { return Invade()->fightState() == Moru::FightState::fighting; }, 600));
    const platform::TransformList invaders = *Invade()->GetEnemys();
    ASSERT_TRUE(RunUntil([] { return !Invade()->isInvading; }, 60 * 20)) << "they never plundered";
    EXPECT_FALSE(Invade()->lastDefended);
    EXPECT_EQ(plunders, std::vector<bool>{true});
    EXPECT_NE(Form(UIFormId::UIDefenseFailureTips), nullptr);
    EXPECT_EQ(Bag().GetPlant().ToString(), Moru::IdleNum(600.f, 0).ToString());
    for (const auto& u : invaders)
        EXPECT_FALSE(Shown(u)) << "they left with the loot";
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().GetCurWorldData()->saveInvadeData.nextWaitTime,
              InvadeFightSystem::NextWait);
}

} // namespace
} // namespace herotest
