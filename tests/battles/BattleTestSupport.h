/*
 * Prepares a scene with a TestFightMode and supplies units for it. FighterData builds the data of
 * a unit, and Join shows it through the mode, waits and returns its logic. A fixture that
 * overrides SetUp has to call this one first, since mode does not exist before.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battles/FightTestMode.h"
#include "combat/CombatTestSupport.h"
#include "engine/GameObject.h"
#include "heroes/SpecialAntBaseData.h"

namespace battletest {

// The combat fixture with a battle mode in the scene and hero and tombstone rows.
class BattleTest : public combattest::CombatTest {
protected:
    static constexpr int ShortHeroRow = 510;
    static constexpr int RemoteHeroRow = 511;
    static constexpr int GarrisonHeroRow = 512;
    static constexpr int TombstoneRow = 70000;

    void SetUp() override {
        combattest::CombatTest::SetUp();
        // The three names have to match the logic names in the rows of ExtraEntityRows, which is
        // how a row leads to its class.
        Moru::EntityExtension::RegisterLogic<TestShortHero>("TestShortHero");
        Moru::EntityExtension::RegisterLogic<TestRemoteHero>("TestRemoteHero");
        Moru::EntityExtension::RegisterLogic<TestGarrisonHero>("TestGarrisonHero");
        mode = engine::GameObject::Create("Fight")->AddComponent<TestFightMode>();
    }
    std::vector<std::string> ExtraEntityRows() const override {
        return {
            combattest::Row(ShortHeroRow, {"Fighter", "Ant", "Monster", "TestShortHero", "230", "1"}),
            combattest::Row(RemoteHeroRow, {"Fighter", "Ant", "Monster", "TestRemoteHero", "230", "1"}),
            combattest::Row(GarrisonHeroRow, {"Fighter", "Ant", "Monster", "TestGarrisonHero", "230", "1"}),
            combattest::Row(TombstoneRow, {"Spark", "Prop", "Effect", "Effect", "80", "1"}),
        };
    }

    // Entity data of a fighter or hero of that row at pos.
    static std::shared_ptr<Moru::InsectBaseData> FighterData(const glm::vec3& pos, int row = FighterRow) {
        std::shared_ptr<Moru::InsectBaseData> data;
        if (row == FighterRow) {
            data = std::make_shared<Moru::InsectBaseData>(Moru::EntityExtension::GenerateSerialId(), row,
                                                          Moru::FightType::Level);
        } else {
            // Taken for any row other than FighterRow, so callers should pass a hero row here. A
            // hero's data is built from a save record.
            auto info = std::make_shared<Moru::SaveSpecialAntInfo>();
            info->HP = Moru::IdleNum(100.f, 0);
            info->ATK = Moru::IdleNum(10.f, 0);
            data = std::make_shared<Moru::SpecialAntBaseData>(Moru::EntityExtension::GenerateSerialId(), row,
                                                              Moru::FightType::Level, info);
        }
        // The same 100 HP and 10 ATK for fighters and heroes, whatever the row, so tests can rely
        // on them.
        data->SetMaxHP(Moru::IdleNum(100.f, 0));
        data->SetHP(Moru::IdleNum(100.f, 0));
        data->SetATK(Moru::IdleNum(10.f, 0));
        data->SetPosition(pos);
        return data;
    }
    // Shows a unit onto a side through the mode and waits for it.
    Moru::InsectBaseEntity* Join(const glm::vec3& pos, Moru::CampType camp, int row = FighterRow) {
        auto data = FighterData(pos, row);
        mode->Show(data, camp);
        // Two frames let the entity appear. The lookup uses the serial id because several units
        // can share a row; the result is null if the unit did not show up or is no insect, which
        // callers check.
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? dynamic_cast<Moru::InsectBaseEntity*>(e->Logic()) : nullptr;
    }

    TestFightMode* mode = nullptr;
};

} // namespace battletest
