// The fight core's content: templates of monsters, corpses, soldiers and feedback with the
// children the code finds by name, the nest rows, the marks the dictionary names, and the
// scene anchors and systems of the nests and soldiers.
#include "content/ContentSupport.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/MeshAnimator.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "framework/EntityService.h"
#include "platform/FracturedObject.h"

namespace {

// The template a row shows, built as the entity service builds it.
std::unique_ptr<engine::GameObject> FighterTemplate(const Content::Row& row) {
    // An empty ChildrenPath puts the prefab straight under Prefabs/Entities. Otherwise the folder
    // goes in front, so a ChildrenPath of "Ant" and an AssetName of "Guard" give "Ant/Guard". A
    // row without one of these columns throws out_of_range from Row's operator[].
    const std::string path =
        row["ChildrenPath"].empty() ? row["AssetName"] : row["ChildrenPath"] + "/" + row["AssetName"];
    auto doc = engine::ParsedDocument::FromFile(Content::Path("Prefabs/Entities/" + path + ".prefab"));
    return engine::SceneDocument::BuildTemplate(*doc);
}

// The insects of the nests and the raids: every species and invader class.
std::vector<const Content::Row*> MonsterRows() {
    // These pointers lead into the row list that Content keeps for the table, so they hold until
    // Content::Release. Rows hands out a reference to that kept list, not a copy; a copy would
    // leave them dangling.
    std::vector<const Content::Row*> out;
    // The upper bound is exclusive: 301999 would be taken and 302000 would not. Row 302000 is the
    // entity of nest row 1000 in the cross-reference tests, and it stays out of the count of 36
    // whatever its group is.
    for (const auto& row : Content::Get().Rows("Entity"))
        if (row["Group"] == "Monster" && row.id >= 300000 && row.id < 302000) out.push_back(&row);
    return out;
}

// Picks rows by the text of ClassType, in file order. A class that no row carries gives an empty
// list and no error, so a caller that relies on at least one row has to check for that itself.
std::vector<const Content::Row*> RowsOf(const std::string& cls) {
    std::vector<const Content::Row*> out;
    for (const auto& row : Content::Get().Rows("Entity"))
        if (row["ClassType"] == cls) out.push_back(&row);
    return out;
}

TEST(CombatContent, EveryFighterFeedbackAndShotRowHasATemplateWithItsNamedChildren) {
    (void)Content::Get();
    Violations v;
    // Maps a ClassType to the paths that FindChild must resolve, with '/' stepping down one level.
    // A class with an empty list is still checked: it needs at least one row, and each of its
    // templates must build.
    const std::map<std::string, std::vector<std::string>> children = {
        {"Mantis02Entity", {"eatPoint"}},
        {"MonsterDeadEntity", {"body", "Fractured Object", "antPos/pos1", "antPos/pos6"}},
        {"AntShortSoldierEntity", {"entity_anim", "UI/Hp/Bar", "UI/Text (TMP)", "stone"}},
        {"AntRemoteSoldierEntity", {"entity_anim", "UI/Hp/Bar", "UI/Text (TMP)"}},
        {"HPFlyEffectCustomGravity", {"HpTxt"}},
        {"Arrow", {}},
        {"CrownEntity", {}},
    };
    for (const auto& [cls, paths] : children) {
        auto rows = RowsOf(cls);
        // Without this check a misspelled or renamed class would run the inner loop zero times and
        // pass unnoticed.
        if (rows.empty()) v.Add("no entity row of class " + cls);
        for (const auto* row : rows) {
            std::unique_ptr<engine::GameObject> t;
            // A template that cannot be built is noted and skipped, so the remaining rows are
            // still examined. The continue matters, because t is still null after the exception
            // and the child lookups below go through it.
            try {
                t = FighterTemplate(*row);
            } catch (const std::exception& e) {
                v.Add("Entity " + std::to_string(row->id) + ": " + e.what());
                continue;
            }
            for (const auto& p : paths)
                if (!t->FindChild(p))
                    v.Add("Entity " + std::to_string(row->id) + " (" + cls + ") has no " + p);
        }
    }
    // Unlike the classes above, monsters are picked by group and id range, so one list of paths
    // serves all of them whatever their ClassType is.
    const std::vector<std::string> monster = {"entity_anim",
                                              "UI/Hp/Bar",
                                              "UI/Info/Text (TMP)",
                                              "UI/Hp/PropertypesInfo/Item5",
                                              "UI/Hp/PropertypesInfo/ATKItem",
                                              "Collider"};
    auto monsters = MonsterRows();
    // The sum keeps the two groups readable, 27 + 9 = 36. A new species or invader needs this
    // number raised and an id inside the range that MonsterRows accepts.
    if (monsters.size() != 27 + 9) v.Add("expected a row for each of the 27 species and the 9 invaders");
    for (const auto* row : monsters) {
        auto t = FighterTemplate(*row);
        for (const auto& p : monster)
            if (!t->FindChild(p)) v.Add("Entity " + std::to_string(row->id) + " has no " + p);
    }
    // These rows are looked up by id, not by class. The null test stands first so that a missing
    // row is reported and not dereferenced.
    for (int id : {60000, 60004, 60005}) {
        const auto* row = Content::Get().Find("Entity", id);
        if (!row || !FighterTemplate(*row)->FindChild("Text (TMP)"))
            v.Add("text row " + std::to_string(id) + " has no text");
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(CombatContent, MonstersStandOnTheMonsterLayerAndCorpsePiecesHaveUniqueNames) {
    Violations v;
    for (const auto* row : MonsterRows()) {
        auto t = FighterTemplate(*row);
        engine::GameObject* hit = t->FindChild("Collider");
        // The layer is read from the "Collider" child and not from the template's root, so the
        // right layer on the root alone does not satisfy this.
        if (!hit || hit->layer() != engine::Layers::ByName("Monster"))
            v.Add("monster " + std::to_string(row->id) + " has no collider on the Monster layer");
    }
    for (const auto* row : RowsOf("MonsterDeadEntity")) {
        auto t = FighterTemplate(*row);
        auto* fractured = t->FindChild("Fractured Object");
        // The list stays empty when the child is missing and also when the child lacks the
        // FracturedObject component. Both cases end in the same "has no pieces" report below.
        std::vector<platform::FracturedChunk*> pieces;
        if (fractured)
            if (auto* f = fractured->Get<platform::FracturedObject>()) pieces = f->chunks();
        // A set drops repeats, so comparing its size with the number of pieces finds shared names:
        // ten pieces of which two have the same name leave nine names, and 9 != 10.
        std::set<std::string> names;
        for (auto* p : pieces)
            names.insert(p->gameObject()->name());
        if (pieces.empty()) v.Add("corpse " + std::to_string(row->id) + " has no pieces");
        if (names.size() != pieces.size())
            v.Add("corpse " + std::to_string(row->id) + " repeats a piece name");
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(CombatContent, SoldiersHaveTheTenClipsAndAnAttackLongEnoughForTheStrike) {
    Violations v;
    for (int id : {1020, 1021}) {
        const auto* row = Content::Get().Find("Entity", id);
        // The assertion leaves the whole test, not just this round of the loop. A missing row 1020
        // therefore means that 1021 is not examined in that run.
        ASSERT_TRUE(row) << id;
        auto t = FighterTemplate(*row);
        auto* mesh = t->FindChild("entity_anim")->Get<engine::MeshAnimator>();
        ASSERT_TRUE(mesh) << id;
        for (const char* clip :
             {"Idle", "Run", "Walk", "Attack", "Jump", "Hit", "HitAttack", "Guard", "Die", "InjuredWalk"}) {
            auto it = std::find_if(mesh->clips().begin(), mesh->clips().end(),
                                   [&](const auto& c) { return c.name == clip; });
            // The missing clip is handled first because the length test reads through the
            // iterator, which must not be the end. Attack alone has a minimum length: 0.47 passes
            // and 0.46 is reported.
            if (it == mesh->clips().end())
                v.Add("soldier " + std::to_string(id) + " has no clip " + clip);
            else if (std::string(clip) == "Attack" && it->length < 0.47f)
                v.Add("soldier attack shorter than 0.47 s");
        }
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(CombatContent, NestsHoldGroupsOfOneTwoAndThreeAndTheMarksAreRows) {
    auto& content = Content::Get();
    std::set<int> counts;
    std::set<std::string> kinds;
    for (const auto& row : content.Rows("InsectNest")) {
        // stoi throws on a cell that does not start with a number, which fails the test too. The
        // set only records which group sizes occur, not how often.
        counts.insert(std::stoi(row["Count"]));
        kinds.insert(row["InsectType"]);
        EXPECT_TRUE(content.Has("Entity", std::stoi(row["EntityID"]))) << row.id;
        EXPECT_TRUE(content.Has("Entity", std::stoi(row["DeadEntityID"]))) << row.id;
    }
    // Only the presence of 1, 2 and 3 is required, so nests with larger groups may be added
    // without touching this test.
    for (int n : {1, 2, 3})
        EXPECT_TRUE(counts.count(n)) << "a nest group of " << n;
    EXPECT_GE(kinds.size(), 3u);
    // This map comes from reading the dictionary file again for English, not from the dictionary
    // service that was filled during loading.
    const auto& texts = content.Texts(framework::Language::English);
    // The text behind each of these keys is itself an entity id written as digits. The key has to
    // be asserted first, since at() throws when it is absent.
    for (const char* key : {"70001", "70002"}) {
        ASSERT_TRUE(texts.count(key)) << key;
        EXPECT_TRUE(content.Has("Entity", std::stoi(texts.at(key)))) << "mark " << key;
    }
    for (int id : {60001, 60002, 70001, 45104, 47012, 45005})
        EXPECT_TRUE(content.Has("Entity", id)) << id;
    for (int id : {1001, 1002, 1003})
        EXPECT_TRUE(content.Has("SpecialAntSkill", id)) << id;
    const auto* numbers = content.Find("Entity", 60001);
    ASSERT_TRUE(numbers);
    EXPECT_EQ((*numbers)["ClassType"], "HPFlyEffectCustomGravity");
}

TEST(CombatContent, TheWorldHasThePatrolNestAndSoldierAnchorsAndTheNestSystem) {
    engine::Scene* world = Content::Get().LoadScene("Level01_World1");
    ASSERT_TRUE(world);
    engine::GameObject* point = nullptr;
    engine::GameObject* system = nullptr;
    // The roots may come in either order, and "Point" is looked up below "Map". If a root or the
    // child is missing, its pointer stays null and the single assertion after the loop stops the
    // test.
    for (auto* root : world->Roots()) {
        if (root->name() == "Map") point = root->FindChild("Point");
        if (root->name() == "System") system = root;
    }
    ASSERT_TRUE(point && system);
    auto* patrol = point->FindChild("SoldierDefPoint/PatrolPoint");
    ASSERT_TRUE(patrol);
    // Coordinates go in as tuples because a set needs an ordering and glm::vec3 has none. Floats
    // are compared exactly, so the points (1,0,0), (1,0,0) and (2,0,0) count as two.
    std::set<std::tuple<float, float, float>> distinct;
    for (size_t i = 0; i < patrol->ChildCount(); ++i) {
        glm::vec3 p = patrol->Child(i)->transform()->position();
        distinct.insert({p.x, p.y, p.z});
    }
    EXPECT_GE(distinct.size(), 2u) << "a patrol path of two or more distinct points";
    for (const char* path : {"InsectNestPoint/point01", "InsectNestPoint/point02", "InsectNestPoint/point03",
                             "ShortSoldierPoint", "RemoteSoldierPoint",
                             "SoldierDefPoint/ShortSoldierDefPoint", "SoldierDefPoint/RemoteSoldierDefPoint",
                             "DeadCarryPoint/pos0", "DeadCarryPoint/pos1", "HolePoint", "MedicalCarePoint"})
        EXPECT_TRUE(point->FindChild(path)) << path;
    // The component names are kept in the order in which the object lists them, and the checks
    // below compare positions in that list.
    std::vector<std::string> order;
    for (const auto& c : system->Components())
        order.push_back(c->TypeName());
    // Gives the index of the first component with this name, or order.size() when there is none.
    // The next assertion uses that to prove that the monster system is present.
    auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    ASSERT_LT(size_t(at("Moru.MonsterSystem")), order.size());
    // An absent room system would sit at order.size(), which is not below the index of a present
    // monster system. These two comparisons therefore check presence as well as order.
    EXPECT_LT(at("Moru.RoomMedicalSystem"), at("Moru.MonsterSystem"));
    EXPECT_LT(at("Moru.RoomSoldierSystem"), at("Moru.MonsterSystem"));
    EXPECT_EQ(at("Moru.SoldierSystem"), at("Moru.MonsterSystem") + 1) << "the soldiers right after the nests";
}

} // namespace

namespace {

// Works like FighterTemplate, but takes the asset name directly and looks in Prefabs/UI, so no
// table row is involved.
std::unique_ptr<engine::GameObject> FormTemplate(const std::string& asset) {
    auto doc = engine::ParsedDocument::FromFile(Content::Path("Prefabs/UI/" + asset + ".prefab"));
    return engine::SceneDocument::BuildTemplate(*doc);
}

// The wish rule counts on eight slots per reel holding the four reel names twice, four
// slots apart, standing on the slot grid; the line-up groups hold their line, their
// skill button and slots; every skill button holds its widgets.
TEST(CombatContent, TheTrainCampReelsGroupsAndSkillButtonsHaveTheirLayout) {
    (void)Content::Get();
    auto train = FormTemplate("UITrainStrengthen");
    ASSERT_NE(train, nullptr);
    for (const char* reelPath : {"Extract/RewardPanel/attribute01", "Extract/RewardPanel/attribute02"}) {
        engine::GameObject* reel = train->FindChild(reelPath);
        ASSERT_NE(reel, nullptr) << reelPath;
        // Exactly eight has to hold before the loop, which reads the children 0 to 7 by index.
        ASSERT_EQ(reel->ChildCount(), 8u) << reelPath;
        std::set<std::string> names;
        for (size_t k = 0; k < 8; ++k) {
            engine::GameObject* slot = reel->Child(k);
            names.insert(slot->name());
            // The modulo wraps around the reel: slot 1 is compared with slot 5, and slot 5 with 9
            // % 8 = 1. Each pair is seen from both ends, so a mismatch shows up twice in the
            // output.
            EXPECT_EQ(slot->name(), reel->Child((k + 4) % 8)->name()) << reelPath << " slot " << k;
            // The grid steps down by 210 from 350: slot 0 stands at 350, slot 1 at 140 and slot 7
            // at -1120. Exact comparison works because a float holds these whole numbers without
            // rounding.
            EXPECT_EQ(slot->transform()->localPosition().y, 560.f - 210.f * float(k + 1))
                << reelPath << " slot " << k;
            ASSERT_GT(slot->ChildCount(), 0u);
            EXPECT_NE(slot->Child(0)->Get<engine::Image>(), nullptr);
        }
        // Four different names, together with the pairing checked above, mean that each name fills
        // exactly two of the eight slots.
        EXPECT_EQ(names, (std::set<std::string>{"life", "CriticalHit", "Shield", "Dodge"})) << reelPath;
    }
    for (const char* areaPath :
         {"StrengthenPanel/BG/mask01/ShortRange", "StrengthenPanel/BG/mask02/LongRange"}) {
        engine::GameObject* area = train->FindChild(areaPath);
        ASSERT_NE(area, nullptr);
        EXPECT_GE(area->ChildCount(), 1u);
        EXPECT_LE(area->ChildCount(), 5u);
        for (size_t g = 0; g < area->ChildCount(); ++g) {
            engine::GameObject* group = area->Child(g);
            // Children are told apart by index: the line at 0, the skill button at 1 and the slots
            // from 2 on. At least three children make Child(1) valid and leave one slot or more.
            ASSERT_GE(group->ChildCount(), 3u) << areaPath;
            EXPECT_NE(group->Child(1)->Get<engine::Button>(), nullptr);
            EXPECT_GE(group->Child(1)->ChildCount(), 2u);
            for (size_t k = 2; k < group->ChildCount(); ++k) {
                engine::GameObject* slot = group->Child(k);
                // This component is matched by its type name, so renaming the type means changing
                // this text too. The compiler will not point it out, as it would for the Get calls
                // beside it.
                EXPECT_TRUE(std::any_of(slot->Components().begin(), slot->Components().end(),
                                        [](const auto& c) { return c->TypeName() == "Moru.UITrainAnt"; }));
                EXPECT_NE(slot->Get<engine::Button>(), nullptr);
                EXPECT_NE(slot->FindChild("Unlock/Stars/2"), nullptr);
            }
        }
    }
    auto panel = FormTemplate("UISkillPanel");
    ASSERT_NE(panel, nullptr);
    for (const char* gridPath : {"Grid01", "Grid02"}) {
        engine::GameObject* grid = panel->FindChild(gridPath);
        ASSERT_NE(grid, nullptr);
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            for (const char* part :
                 {"Icon/TipsTxt", "Bar/Text (TMP)", "Duration/Bar", "SkillTips/DurationText"})
                EXPECT_NE(grid->Child(i)->FindChild(part), nullptr) << gridPath << " " << part;
    }
}

} // namespace
