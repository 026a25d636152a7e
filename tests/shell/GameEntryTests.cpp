// The entry: its accessors before the first procedure and after the framework is gone,
// and the build information.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/Framework.h"
#include "framework/Procedure.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameTestSupport.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/procedures/ProcedureBase.h"

namespace shelltest {
namespace {

using Moru::GameEntry;

int g_FilledAtEntrance = -1;

class EntranceProbe : public Moru::ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(Moru::ProcedureOwner& fsm) override {
        Moru::ProcedureBase::OnEnter(fsm);
        g_FilledAtEntrance = GameEntry::FilledCount();
    }
};

class GameEntryTest : public GameTest {};

TEST_F(GameEntryTest, EveryAccessorIsFilledBeforeTheEntranceAndEmptyOnceTheFrameworkIsGone) {
    content->WriteSmallGame();
    Moru::ProcedureTypes::Register<EntranceProbe>("Test.EntranceProbe");
    auto* root = engine::GameObject::Create("Entry", nullptr, engine::Scenes::Launcher());
    root->SetActive(false);
    auto* entry = root->AddComponent<GameEntry>();
    entry->m_Procedures = {"Test.EntranceProbe"};
    entry->m_EntranceProcedure = "Test.EntranceProbe";
    root->SetActive(true);
    EXPECT_EQ(GameEntry::FilledCount(), 0); // filled on the entry's first frame
    Frames(1);
    EXPECT_EQ(g_FilledAtEntrance, 27);
    EXPECT_EQ(Moru::ProcedureTypes::NameOf(GameEntry::Procedure()->CurrentProcedure()), "Test.EntranceProbe");
    EXPECT_EQ(GameEntry::LoadUI(), root->Get<Moru::LoadUICompoment>());

    framework::Framework::ResetForTests();
    EXPECT_EQ(GameEntry::Event(), nullptr);
    EXPECT_EQ(GameEntry::FilledCount(), 7); // the own services are components and still here
    engine::Destroy(root);
    Frames(1);
    EXPECT_EQ(GameEntry::FilledCount(), 0);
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
        Moru::BuiltinDataComponent builtin;
        if (c.text)
            builtin.m_BuildInfoTextAsset = std::make_shared<framework::TextAsset>("BuildInfo", c.text);
        builtin.InitBuildInfo();
        ASSERT_EQ(builtin.BuildInfo() != nullptr, c.read);
        if (c.read) {
            EXPECT_EQ(builtin.BuildInfo()->GameVersion, "1.2");
            EXPECT_EQ(builtin.BuildInfo()->InternalGameVersion, 7);
            EXPECT_TRUE(builtin.BuildInfo()->CheckVersionUrl.empty());
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "not a JSON object"));
}

} // namespace
} // namespace shelltest
