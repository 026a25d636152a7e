// The step actions as a registry: every class the tables may name is there, and none
// completes inside its own start, whatever its parameter.
#include "meta/GuideTestSupport.h"

#include "content/TableClassNames.h"
#include "meta/guide/GuideBaseAction.h"

namespace guidetest {
namespace {

class GuideActions : public GuideGame {};

TEST_F(GuideActions, EveryNamedClassIsRegisteredAndNoneCompletesInsideItsStart) {
    Prepare(false);
    StartColony();
    Frames(3);
    std::map<std::string, int> done;
    std::vector<std::shared_ptr<Moru::GuideBaseAction>> waiting;
    for (std::string_view name : Moru::TableClassNames::GuideActions) {
        const std::string n(name);
        auto action = Moru::GuideBaseAction::Create(n);
        ASSERT_NE(action, nullptr) << n << " is not registered";
        for (const char* param :
             {"{}", "not json", R"({"duration":0,"UIFormId":"NoSuchForm","pos":"1|x|3"})"}) {
            auto one = Moru::GuideBaseAction::Create(n);
            Moru::GuideParam p;
            p.text = param;
            p.where = "test " + n;
            one->ActionStart([&done, n](const std::string&) { ++done[n]; }, p);
            EXPECT_EQ(done[n], 0) << n << " completed inside its start with " << param;
            waiting.push_back(std::move(one));
        }
    }
    EXPECT_EQ(Moru::GuideBaseAction::Create("NoSuchAction"), nullptr);
    // The ones with nothing to wait for complete after a few frames, and once each.
    Frames(15);
    for (const char* n : {"WaitAction", "RewardItemAction", "UnlockSystemAction", "CloseUIAction",
                          "CameraLookAction", "PauseEntityBehaviorAction", "WaitOccupyLoadAction"})
        EXPECT_EQ(done[n], 3) << n;
    // Those still waiting for their event let go once cancelled, as the closing form does.
    for (auto& action : waiting)
        action->Cancel();
}

} // namespace
} // namespace guidetest
