/*
 * Runs two purchases through the store service in one colony, the first set to succeed and the
 * second to fail. Each answer is held back for 30 updates, so the cover can be looked at before
 * the answer, inside the answer callback and a few frames after it.
 */
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "platform/StoreService.h"
#include "save/platform/PlatformHelper.h"

namespace uitest {
namespace {

using Moru::IapResultType;
using Moru::UIFormId;

class PurchaseCoverTest : public ColonyUiTest {};

// The colony on its real content: the cover is up, saying what happens, exactly while
// the store works, for a success and for a failure.
TEST_F(PurchaseCoverTest, TheCoverIsOpenExactlyWhileAPurchaseRuns) {
    Prepare(false);
    StartColony();
    auto& store = platform::StoreService::Instance();
    for (auto outcome :
         {platform::StoreService::Outcome::Success, platform::StoreService::Outcome::Failure}) {
        SCOPED_TRACE(int(outcome));
        store.outcome = outcome;
        store.answerDelayUpdates = 30;
        std::vector<IapResultType> results;
        bool coverWhenAnswered = true;
        Moru::PlatformHelper::Instance()->DoIapPurchase(
            "antzuanshi1", 0.99f, [&](IapResultType r, const Moru::PurchaseInfo&) {
                results.push_back(r);
                // Read inside the callback, because the cover may be gone by the time RunUntil
                // returns. The flag starts as true, so it means something only once results holds
                // an entry.
                coverWhenAnswered = Form(UIFormId::UIPurchaseBlack) != nullptr;
            });
        Frames(10);
        ASSERT_TRUE(results.empty());
        framework::UIFormLogic* cover = Form(UIFormId::UIPurchaseBlack);
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(cover, "Mask/Text")), "Processing purchase...");
        ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 60));
        EXPECT_TRUE(coverWhenAnswered);
        Frames(5);
        EXPECT_EQ(Form(UIFormId::UIPurchaseBlack), nullptr) << "closed with the answer";
        EXPECT_EQ(results.size(), 1u);
    }
}

} // namespace
} // namespace uitest
