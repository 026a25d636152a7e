#pragma once
// The adventure run on the battle fixture: the adventure scene built in code (the run's
// points, slots and entry places, its camera and the card keeper), hero rows of three
// qualities, card rows, the form rows the run asks for and the badge recorder. The
// forms the run opens have no templates here: their requests are what the tests see.
#include <memory>
#include <string>
#include <vector>

#include "battles/OccupyModeTestSupport.h"
#include "battles/adventure/AdventurePick.h"
#include "battles/adventure/AdventureFightSystem.h"
#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/AntEmbattle.h"
#include "battles/fight/BattleCameras.h"
#include "engine/Camera.h"
#include "heroes/HeroUiTest.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/AwaitableExtensions.h"
#include "tables/managers/HeroTableMgrs.h"

namespace adventuretest {

using battletest::Has;
using Moru::AdventureFightSystem;
using Moru::CampType;
using Moru::FightState;
using Moru::HealthState;
using Moru::IdleNum;
using Moru::InsectBaseEntity;
using Moru::InsectGroupType;
using Moru::OccupyCardSystem;

// A hero row of a quality.
inline std::string QualityHeroRow(int id, const std::string& quality, const std::string& kind,
                                  int entityRow) {
    return combattest::Row(id,
                           {"1",   quality, "None", kind,  "None", "800",  "120", "30",
                            "640", "96",    "24",   "1.1", "1.1",  "1.08", "",    std::to_string(entityRow),
                            "0",   "n",     "m",    "a",   "b",    "c",    "d",   ""});
}

// A card row: its class, trigger kind, quality and per-level lists.
inline std::string CardRow(int id, const std::string& cls, const std::string& kind,
                           const std::string& quality, const std::string& value,
                           const std::string& buffValue = "10", const std::string& group = "card",
                           const std::string& awardType = "skillBuff") {
    return combattest::Row(id, {"1|2|3", value,  buffValue, "10", "",      "",    "",       "None",
                                "None",  "0|0",  "None",    "",   "",      "",    "",       "card",
                                "m",     "icon", cls,       kind, quality, group, awardType});
}

class AdventureTest : public battletest::OccupyModeTest {
protected:
    static constexpr int Points = 22;
    static constexpr float Step = -10.f;
    static constexpr int NestRow = 1;
    // The fixture's Rare heroes are 10101 (ranged), 10201 (melee) and 10301 (garrison).
    static constexpr int RareRemote = 10101, RareShort = 10201, RareGarrison = 10301;
    static constexpr int EpicRemote = 11001, EpicShort = 12001, EpicGarrison = 13001, LegendShort = 22001;

    std::vector<std::string> ExtraEntityRows() const override {
        auto rows = OccupyModeTest::ExtraEntityRows();
        for (int id : {47013, 47016, 47009, 45111, 45112, 60011})
            rows.push_back(combattest::Row(id, {"Spark", "Effect", "Effect", "Effect", "80", "1"}));
        return rows;
    }
    void SetUp() override {
        OccupyModeTest::SetUp();
        Moru::GameEntry::SetEvent(events);
        Moru::GameEntry::SetEntity(entities);
        Moru::AwaitableExtensions::SubscribeEvent();
        framework::RegisterUIFormLogic<herotest::ProbeForm>("Test.ProbeForm");
        Fill<Moru::Rows::DRScene>(
            {combattest::Row(160, {"Level04-Adventure", "2", "AdventureFight", "5", ""})});
        Fill<Moru::Rows::DRUIForm>({
            combattest::Row(407, {"UIForestDefeat", "Popup", "False", "False", "True", "None", "", "None"}),
            // A probe stands in for the offer form unless a test asks for the real one.
            combattest::Row(411, {OfferFormAsset(), "Popup", "False", "False", "True", "None", "", "None"}),
            combattest::Row(427, {"UIReward", "Popup", "False", "False", "True", "None", "", "None"}),
            combattest::Row(501,
                            {"UIAdventureFight", "Battle", "False", "False", "False", "None", "", "None"}),
        });
        Fill<Moru::Rows::DRSpecialAnt>({QualityHeroRow(EpicRemote, "Epic", "RemoteTank", RemoteHeroRow),
                                        QualityHeroRow(EpicShort, "Epic", "ShortTank", ShortHeroRow),
                                        QualityHeroRow(EpicGarrison, "Epic", "Garrison", GarrisonHeroRow),
                                        QualityHeroRow(LegendShort, "Legend", "ShortTank", ShortHeroRow)});
        FillFromGame<Moru::Rows::DRStarUpGrade>("StarUpGrade");
        redPoints = std::make_shared<herotest::RedPoints>();
        Moru::Port<Moru::IRedPoints>::Install(redPoints);
        adventure = &Moru::SavePlayerMgr::Instance().SaveData()->adventureData;
    }
    virtual std::string OfferFormAsset() const { return "ProbeForm"; }
    // Card rows a test reads; filled before the run starts.
    void Cards(const std::vector<std::string>& rows) { Fill<Moru::Rows::DRSpecialAntSkill>(rows); }

    // The scene of the run: points along -x at z 0, the slots and entry places, the
    // camera, the card keeper, then the run's object.
    void BuildScene() {
        auto* point = engine::GameObject::Create("PointFight");
        auto* slots = engine::GameObject::Create("BornSlotPos", point);
        for (int i = 0; i < 3; ++i)
            engine::GameObject::Create("Pos" + std::to_string(i + 1), slots)
                ->transform()
                ->SetPosition({2.f, 0.f, -2.f + 2.f * float(i)});
        auto* entries = engine::GameObject::Create("BornSlotPos2", point);
        entries->transform()->SetPosition({50.f, 0.f, 0.f});
        for (int i = 0; i < 5; ++i)
            engine::GameObject::Create("solt" + std::to_string(i + 1), entries)
                ->transform()
                ->SetLocalPosition({0.f, 0.f, -4.f + 2.f * float(i)});
        auto* centres = engine::GameObject::Create("CenterPos", point);
        for (int i = 0; i < Points; ++i)
            engine::GameObject::Create("P" + std::to_string(i), centres)
                ->transform()
                ->SetPosition({Step * float(i), 0.f, 0.f});
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>()->isMain = true;
        camera = cam->AddComponent<Moru::CameraLevel04>();
        cards = engine::GameObject::Create("OccupyCardSystem")->AddComponent<OccupyCardSystem>();
        auto* host = engine::GameObject::Create("AdventureFight");
        embattle = host->AddComponent<Moru::AntEmbattle>();
        embattle->rect = {-220.f, -10.f, 240.f, 20.f};
        run = host->AddComponent<AdventureFightSystem>();
    }
    // Builds the scene and runs until the run has opened: the saved cards are back and,
    // past level 1, the battle has started.
    void StartRun() {
        BuildScene();
        ASSERT_TRUE(runtime->RunUntil([this] { return cards->IsInit(); }, 300, kStep))
            << "the run never opened";
        Frames(2);
    }

    // A roster hero of table id id with its own instance id.
    std::shared_ptr<Moru::SaveSpecialAntInfo> Roster(int id, int instanceId, int lv = 10, int star = 1) {
        auto info = std::make_shared<Moru::SaveSpecialAntInfo>();
        info->Id = id;
        info->InstanceId = instanceId;
        info->serialId = instanceId;
        info->lv = lv;
        info->starNum = star;
        if (const auto* row = Moru::DTSpecialAntMgr::Instance().GetDataById(id)) {
            info->antType = row->SpecialAntType();
            info->qualityType = row->QualityType();
        }
        info->HP = IdleNum(1000.f, 0);
        info->ATK = IdleNum(100.f, 0);
        info->DEF = IdleNum(10.f, 0);
        Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList.push_back(info);
        return info;
    }
    // A run record of a line-up hero or a won unit.
    static std::shared_ptr<Moru::SaveOccupyAntInfo> RunRecord(int id, int instanceId, InsectGroupType group,
                                                              HealthState state = HealthState::Health,
                                                              float ratio = 1.f) {
        auto r = std::make_shared<Moru::SaveOccupyAntInfo>();
        r->id = id;
        r->InstanceId = instanceId;
        r->groupType = group;
        r->healthState = state;
        r->ratio = ratio;
        r->HP = IdleNum(500.f, 0);
        r->ATK = IdleNum(50.f, 0);
        r->DEF = IdleNum(5.f, 0);
        r->lv = 5;
        return r;
    }
    // An offer as the offer form hands it over.
    static Moru::LevelCardReward Offer(Moru::LevelCardAwardType kind, int id, int soldiers = 1) {
        Moru::LevelCardReward offer;
        offer.awardType = kind;
        offer.Id = id;
        offer.lv = 3;
        offer.atk = "40_0";
        offer.def = "4_0";
        offer.hp = "400_0";
        offer.soldierAntCount = soldiers;
        return offer;
    }
    // What the offer form's pick does once the level is won.
    void Pick(const Moru::LevelCardReward& offer) { PickOffer(*run, offer); }
    // The level won through the falls of every enemy, and the result's 0.5 s.
    void WinLevel() {
        battletest::OccupyModeTest::RemoveAll(*run, run->EnemyLst);
        Seconds(0.6f);
    }
    // Shows the run's group for the level and waits for it.
    bool EnemiesShown(size_t n) {
        return runtime->RunUntil([&] { return run->EnemyLst->size() == n; }, 300, kStep);
    }
    std::vector<Moru::SpecialAntBaseEntity*> Heroes() const {
        std::vector<Moru::SpecialAntBaseEntity*> out;
        for (auto* unit : Side(run->AntLst))
            if (auto* hero = dynamic_cast<Moru::SpecialAntBaseEntity*>(unit)) out.push_back(hero);
        return out;
    }
    static float Health(const InsectBaseEntity* unit) { return unit->m_InsectBaseData->HPRatio(); }
    bool Requested(const std::string& form) const { return Has(FormNames(), form); }

    std::shared_ptr<herotest::RedPoints> redPoints;
    Moru::SaveAdventureData* adventure = nullptr;
    Moru::CameraLevel04* camera = nullptr;
    Moru::AntEmbattle* embattle = nullptr;
    OccupyCardSystem* cards = nullptr;
    AdventureFightSystem* run = nullptr;
};

} // namespace adventuretest
