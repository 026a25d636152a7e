// The entry: its accessors before the first procedure and after the framework is gone,
// and the build information.
#include <set>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/Procedure.h"
#include "shell/BuildInfo.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/input/InputComponent.h"
#include "shell/procedures/ProcedureBase.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using Moru::GameEntry;

// Builds a GameEntry by hand with a single probe procedure, then follows its static accessors as
// they fill on the first frame and empty when the framework and the entry's object go. A second
// test uses the same bare entry to check that hidden effects are reused, and the last two read
// build and version documents without any entry. The probe reports through this global; -1 means
// that it was never entered, which a count of 0 could not tell.
int g_FilledAtEntrance = -1;

class EntranceProbe : public Moru::ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(Moru::ProcedureOwner& fsm) override {
        Moru::ProcedureBase::OnEnter(fsm);
        // Counted inside OnEnter, because a count read after the frame could not show that the
        // accessors were filled before the entrance procedure ran.
        g_FilledAtEntrance = GameEntry::FilledCount();
    }
};

class GameEntryTest : public GameTest {};

TEST_F(GameEntryTest, EveryAccessorIsFilledBeforeTheEntranceAndEmptyOnceTheFrameworkIsGone) {
    content->WriteSmallGame();
    Moru::ProcedureTypes::Register<EntranceProbe>("Test.EntranceProbe");
    auto* root = engine::GameObject::Create("Entry", nullptr, engine::Scenes::Launcher());
    // The object stays inactive until the procedure names are set, so the entry does not start
    // with empty fields.
    root->SetActive(false);
    auto* entry = root->AddComponent<GameEntry>();
    entry->m_Procedures = {"Test.EntranceProbe"};
    entry->m_EntranceProcedure = "Test.EntranceProbe";
    root->SetActive(true);
    EXPECT_EQ(GameEntry::FilledCount(), 0); // filled on the entry's first frame
    Frames(1);
    // The number of accessors in GameEntry; adding one changes it. Of the 26, 6 survive the reset
    // below, so the other 20 come from the framework.
    EXPECT_EQ(g_FilledAtEntrance, 26);
    EXPECT_EQ(Moru::ProcedureTypes::NameOf(GameEntry::Procedure()->CurrentProcedure()), "Test.EntranceProbe");
    EXPECT_EQ(GameEntry::LoadUI(), root->Get<Moru::LoadUICompoment>());
    EXPECT_EQ(GameEntry::Input(), root->Get<Moru::InputComponent>());

    // Removes the framework while the entry's object lives on, which separates framework services
    // from the components on root. The second half then destroys root to empty the remaining 6.
    framework::Framework::ResetForTests();
    EXPECT_EQ(GameEntry::Event(), nullptr);
    EXPECT_EQ(GameEntry::FilledCount(), 6); // the own services are components and still here
    engine::Destroy(root);
    Frames(1);
    EXPECT_EQ(GameEntry::FilledCount(), 0);
}

// Empty logic: the test only looks at which game objects carry the entities.
class PuffLogic : public engine::ComponentT<PuffLogic, framework::EntityLogic> {};

// Effects come and go by the hundred: the entry's Effect group keeps a whole burst of
// hidden ones, and showing as many again copies no template (each instance comes back).
TEST_F(GameEntryTest, TheEffectGroupKeepsABurstOfHiddenEffectsForTheirNextShowing) {
    content->WriteSmallGame();
    content->Write("Assets/GameMain/Prefabs/Entities/Puff.prefab", R"({"name": "Puff"})");
    Moru::ProcedureTypes::Register<EntranceProbe>("Test.EntranceProbe");
    auto* root = engine::GameObject::Create("Entry", nullptr, engine::Scenes::Launcher());
    root->SetActive(false);
    auto* entry = root->AddComponent<GameEntry>();
    entry->m_Procedures = {"Test.EntranceProbe"};
    entry->m_EntranceProcedure = "Test.EntranceProbe";
    root->SetActive(true);
    Frames(1);
    auto* entities = framework::Svc<framework::EntityService>();
    ASSERT_NE(entities, nullptr);
    framework::EntityGroup* effects = entities->GetEntityGroup("Effect");
    ASSERT_NE(effects, nullptr);
    constexpr int kBurst = 200;
    // Uses the ids -1 to -200 in both bursts, which works because the first burst is hidden before
    // the second is shown. The two frames let the shows finish before the entities are counted.
    auto showBurst = [&] {
        for (int i = 1; i <= kBurst; ++i)
            entities->ShowEntity<PuffLogic>(-i, "Assets/GameMain/Prefabs/Entities/Puff.prefab", "Effect");
        Frames(2);
    };
    showBurst();
    ASSERT_EQ(effects->EntityCount(), kBurst);
    // Sets of object addresses, since instances may come back in another order. A fresh copy in
    // the second burst would bring an address that is not in the first set.
    std::set<engine::GameObject*> first;
    for (framework::Entity* e : effects->Entities())
        first.insert(e->gameObject());
    entities->HideAllLoadedEntities();
    // Read without a frame in between: hidden instances are back in the group at once, all 200 of
    // them.
    EXPECT_EQ(effects->FreeInstanceCount(), kBurst);
    showBurst();
    ASSERT_EQ(effects->EntityCount(), kBurst);
    std::set<engine::GameObject*> again;
    for (framework::Entity* e : effects->Entities())
        again.insert(e->gameObject());
    EXPECT_EQ(again, first);
    // The second burst took every free instance, so none was left over beside a new copy.
    EXPECT_EQ(effects->FreeInstanceCount(), 0);
}

TEST(BuiltinData, BuildInformationIsReadFromANonEmptyJsonAsset) {
    engine::LogCapture log;
    struct Case {
        const char* name;
        const char* text; // null: no asset
        bool read;
    };
    for (const Case& c :
         {Case{"missing", nullptr, false}, Case{"empty", "", false}, Case{"not JSON", "version 1", false},
          Case{"JSON", R"({"GameVersion": "1.2", "InternalGameVersion": 7, "Unknown": 1})", true}}) {
        SCOPED_TRACE(c.name);
        // A new component for each case, so build information read in one cannot be seen in the
        // next.
        Moru::BuiltinDataComponent builtin;
        // Null leaves the asset pointer unset, which is a different case from an asset whose text
        // is empty.
        if (c.text)
            builtin.m_BuildInfoTextAsset = std::make_shared<framework::TextAsset>("BuildInfo", c.text);
        builtin.InitBuildInfo();
        ASSERT_EQ(builtin.BuildInfo() != nullptr, c.read);
        if (c.read) {
            EXPECT_EQ(builtin.BuildInfo()->GameVersion, "1.2");
            EXPECT_EQ(builtin.BuildInfo()->InternalGameVersion, 7);
            // The key is not in the document, so the field keeps its empty default; the extra key
            // Unknown does not stop the read either.
            EXPECT_TRUE(builtin.BuildInfo()->CheckVersionUrl.empty());
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "not a JSON object"));
}

TEST(BuiltinData, BuildAndVersionDocumentsShareOneReader) {
    // Holds a negative hash code, which must keep its sign, and an unknown key with an array,
    // which must be passed over.
    const auto version = Moru::VersionInfo::FromJson(
        R"({"ForceUpdateGame": true, "LatestGameVersion": "1.3", "InternalGameVersion": 8,
            "InternalResourceVersion": 21, "UpdatePrefixUri": "http://127.0.0.1/res",
            "VersionListLength": 10, "VersionListHashCode": -5, "VersionListCompressedLength": 4,
            "VersionListCompressedHashCode": 9, "Other": [1]})");
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->ForceUpdateGame);
    EXPECT_EQ(version->LatestGameVersion, "1.3");
    EXPECT_EQ(version->InternalResourceVersion, 21);
    EXPECT_EQ(version->UpdatePrefixUri, "http://127.0.0.1/res");
    EXPECT_EQ(version->VersionListHashCode, -5);
    EXPECT_EQ(version->VersionListCompressedHashCode, 9);
    // Null keeps the default, a wrong type refuses the text, in both documents.
    struct Case {
        const char* text;
        bool read;
    };
    // InternalGameVersion is used because both documents have it. Null leaves it at 0, the string
    // "seven" refuses the whole text, and "[1, 2]" is valid JSON but no object, so it is refused
    // as well.
    for (const Case& c : {Case{R"({"InternalGameVersion": null})", true},
                          Case{R"({"InternalGameVersion": "seven"})", false}, Case{"[1, 2]", false}}) {
        SCOPED_TRACE(c.text);
        const auto build = Moru::BuildInfo::FromJson(c.text);
        const auto other = Moru::VersionInfo::FromJson(c.text);
        ASSERT_EQ(bool(build), c.read);
        ASSERT_EQ(bool(other), c.read);
        if (c.read) {
            EXPECT_EQ(build->InternalGameVersion, 0);
            EXPECT_EQ(other->InternalGameVersion, 0);
        }
    }
}

} // namespace
} // namespace shelltest
