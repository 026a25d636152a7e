/*
 * Drives purchases from the request to the store's confirmation, including stops of the game in
 * between. A purchase is requested through the helper, the in-process store answers during later
 * frames, and the buyer's callback grants the money. The save is written before the store is told
 * that the purchase is complete. A success left unconfirmed is settled at the next start by a
 * registered grant, so grants must be registered again after a restart. Saved money and the
 * store's unconfirmed list together show whether a purchase was granted twice, once or not at all.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "events/EventSubscription.h"
#include "events/MetaEvents.h"
#include "save/platform/PlatformHelper.h"

namespace savetest {
namespace {

using Moru::IapID;
using Moru::IapResultType;
using Moru::PlatformHelper;
using Moru::PurchaseInfo;
using Outcome = platform::StoreService::Outcome;

// The thread id is taken inside the callback, so a test can compare it with its own thread.
struct Answer {
    IapResultType result;
    PurchaseInfo info;
    std::thread::id thread;
};

// A buyer of the fixture: each pack it sells gives 100 money, in its success callback
// and, for a success that found no callback, through the grant it registers.
class PurchaseTest : public PlatformGame {
protected:
    void SetUp() override {
        PlatformGame::SetUp();
        StartStore();
    }
    // Runs at set-up and is called again by tests after a restart. Grants are registered before
    // InitIap so that a success left over from the last run finds its grant. Passing false leaves
    // the grant out, which keeps such a success waiting.
    void StartStore(bool registerGrants = true) {
        helper = PlatformHelper::Instance();
        if (registerGrants)
            helper->RegisterGrant("antzuanshi1", 0.99f, [this](const PurchaseInfo&) { Grant(); });
        helper->InitIap();
        // Subscribing before the frames run lets the recharge event of a leftover purchase be
        // heard, since that event waits for an update.
        recharge.Subscribe<Moru::RechargeEventArgs>(
            [this](Moru::RechargeEventArgs& e) { heard.push_back(e.payId); });
        Frames(2);
    }
    // Both the live callback and the registered grant end here, so a purchase granted by both
    // paths would show as 200 money instead of 100. The counters record whether the store still
    // had something unconfirmed at that moment.
    void Grant() {
        Root().money += 100;
        store().Unconfirmed().empty() ? ++grantsAfterComplete : ++grantsBeforeComplete;
    }
    // The grant runs before the answer is stored, so once a test sees an answer the money has
    // already been added.
    void Buy(const std::string& product) {
        helper->DoIapPurchase(product, 0.99f, [this](IapResultType r, const PurchaseInfo& info) {
            if (r == IapResultType::success) Grant();
            answers.push_back({r, info, std::this_thread::get_id()});
        });
    }
    void Buy(IapID product) {
        helper->DoIapPurchase(product, 0.99f, [this](IapResultType r, const PurchaseInfo& info) {
            if (r == IapResultType::success) Grant();
            answers.push_back({r, info, std::this_thread::get_id()});
        });
    }
    // Leaves the store unstarted, so a test can read what the save holds before leftover purchases
    // are settled. The two grant counters are not reset.
    void Restart() {
        RestartGame();
        answers.clear();
        heard.clear();
    }
    static platform::StoreService& store() { return platform::StoreService::Instance(); }
    // The money the save file holds now.
    int SavedMoney() {
        auto text = SavedText();
        // The searched key is 8 characters long, quotes and colon included, so for "money":100 the
        // number starts at offset 8 and stoi stops at the first character that is no digit. A
        // missing key gives -1.
        auto at = text.find("\"money\":");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 8));
    }

    PlatformHelper* helper = nullptr;
    std::vector<Answer> answers;
    std::vector<std::string> heard;
    Moru::EventSubscription recharge;
    int grantsBeforeComplete = 0, grantsAfterComplete = 0;
};

TEST_F(PurchaseTest, ASuccessGrantsOnceSavesBeforeTheStoreHearsCompleteAndIsAnnouncedOnTheNextUpdate) {
    int savedAtComplete = -1;
    // The hook reads the save file at the moment the store confirms, so a save written afterwards
    // would leave savedAtComplete below 100.
    store().onConfirmed = [&](const std::string&) { savedAtComplete = SavedMoney(); };
    Buy("antzuanshi1");
    EXPECT_EQ(views->open.size(), 1u) << "the cover is up while the store works";
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(runtime->RunUntil([&] { return !answers.empty(); }, 10));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, IapResultType::success);
    EXPECT_EQ(answers[0].info.IapIdStr, "antzuanshi1");
    EXPECT_EQ(grantsBeforeComplete, 1);
    EXPECT_EQ(savedAtComplete, 100) << "the grant is on disk before the store is told";
    EXPECT_EQ(store().Confirmed().size(), 1u);
    EXPECT_TRUE(views->open.empty());
    EXPECT_TRUE(heard.empty()) << "the recharge event waits for the next update";
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"antzuanshi1"});
    EXPECT_EQ(Root().IAPCount, 1);
    EXPECT_EQ(Root().IAPSuccessCount, 1);
    EXPECT_EQ(records->Count("Cash_click_antzuanshi1"), 1);
    EXPECT_EQ(records->Count("Cash_success_antzuanshi1"), 1);

    Restart();
    EXPECT_EQ(Root().money, 100);
    // Starting the store again would settle anything unconfirmed and raise the money to 200 if
    // this purchase were still open.
    StartStore();
    EXPECT_EQ(Root().money, 100) << "a confirmed purchase is not offered again";
}

// No grant is registered for this product; the live callback is enough for a success. The click is
// recorded under a different prefix than in a purchase by text, while the recharge event still
// carries the product's name.
TEST_F(PurchaseTest, ByNumberSendsItsNameAndNoSuccessEvent) {
    Buy(IapID::antlibao8);
    ASSERT_TRUE(runtime->RunUntil([&] { return !answers.empty(); }, 10));
    EXPECT_EQ(answers[0].result, IapResultType::success);
    EXPECT_EQ(answers[0].info.IapId, IapID::antlibao8);
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"antlibao8"});
    EXPECT_EQ(records->Count("Purchase_click_antlibao8"), 1);
    EXPECT_EQ(records->Count("Cash_success_antlibao8"), 0);
}

TEST_F(PurchaseTest, FailuresShowTheTipGrantNothingAndCountOnlyAsResults) {
    struct Case {
        const char* name;
        Outcome outcome;
        std::string product;
    };
    const Case cases[] = {{"declined", Outcome::Failure, "antzuanshi1"},
                          {"duplicate of a consumable", Outcome::Duplicate, "antzuanshi1"},
                          {"product the store does not list", Outcome::Success, "nosuchpack"}};
    // The save is not reset between cases, so IAPCount climbs 1, 2, 3 while the success count and
    // the money stay at 0.
    int results = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().outcome = c.outcome;
        answers.clear();
        views->tips.clear();
        Buy(c.product);
        ASSERT_TRUE(runtime->RunUntil([&] { return !answers.empty(); }, 10));
        Frames(1);
        EXPECT_EQ(answers[0].result, IapResultType::failed);
        EXPECT_EQ(views->tips, std::vector<std::string>{"25135"});
        EXPECT_TRUE(views->open.empty());
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(Root().money, 0);
        EXPECT_EQ(Root().IAPCount, ++results);
        EXPECT_EQ(Root().IAPSuccessCount, 0);
    }
}

// The store is not started after the restart, so the figures come from the save alone: three
// results, one success, one grant of 100.
TEST_F(PurchaseTest, OneSuccessAndTwoFailuresStandAsOneGrantedPurchaseAfterARestart) {
    for (Outcome o : {Outcome::Success, Outcome::Failure, Outcome::Failure}) {
        store().outcome = o;
        answers.clear();
        Buy("antzuanshi1");
        ASSERT_TRUE(runtime->RunUntil([&] { return !answers.empty(); }, 10));
    }
    Restart();
    EXPECT_EQ(Root().IAPCount, 3);
    EXPECT_EQ(Root().IAPSuccessCount, 1);
    EXPECT_EQ(Root().money, 100);
}

TEST_F(PurchaseTest, ASecondRequestWhileOneIsPendingFailsAtOnceAndTheFirstStillAnswersItsCaller) {
    std::vector<std::string> second;
    Buy("antzuanshi1");
    // The refusal arrives inside this call, before it returns, which is why the next line can
    // check it without running a frame.
    helper->DoIapPurchase("antzuanshi2", 1.99f, [&](IapResultType r, const PurchaseInfo& info) {
        second.push_back(std::string(platform::EnumName(r)) + ":" + info.IapIdStr);
    });
    EXPECT_EQ(second, std::vector<std::string>{"failed:antzuanshi2"});
    EXPECT_EQ(views->open.size(), 1u) << "the second cover closed with its failure";
    ASSERT_TRUE(runtime->RunUntil([&] { return !answers.empty(); }, 10));
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, IapResultType::success);
    // Still one entry: the first purchase's success must not reach the second caller as well.
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(Root().money, 100);
    EXPECT_TRUE(views->open.empty());
}

// Grant changes the save without a lock of its own, so it relies on callbacks being run from the
// main thread's update.
TEST_F(PurchaseTest, AnswersFromTheStoresThreadReachTheCallerOnTheMainThread) {
    store().threadMode = true;
    Buy("antzuanshi1");
    store().WaitForThreadsForTests();
    EXPECT_TRUE(answers.empty()) << "handed over, not answered on the store's thread";
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, IapResultType::success);
    EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
    EXPECT_EQ(Root().money, 100);
}

// The paying caller's callback is gone after the restart, so the registered grant has to give the
// money instead.
TEST_F(PurchaseTest, ASuccessLeftPendingByAStopIsGrantedOnceAtTheNextStartBeforeTheStoreHearsComplete) {
    store().outcome = Outcome::Pending; // paid; the game stops before its answer
    Buy("antzuanshi1");
    Frames(3);
    EXPECT_TRUE(answers.empty());
    store().outcome = Outcome::Success;

    Restart();
    int savedAtComplete = -1;
    // Has to be set before StartStore, because the leftover purchase is granted and confirmed
    // within that call.
    store().onConfirmed = [&](const std::string&) { savedAtComplete = SavedMoney(); };
    StartStore();
    EXPECT_EQ(Root().money, 100);
    EXPECT_EQ(savedAtComplete, 100);
    EXPECT_TRUE(store().Unconfirmed().empty());
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"antzuanshi1"});
    EXPECT_EQ(Root().IAPSuccessCount, 1);

    Restart();
    StartStore();
    EXPECT_EQ(Root().money, 100) << "a further start grants nothing";
}

TEST_F(PurchaseTest, APendingSuccessWhoseProductHasNoGrantStaysPendingUntilOneIsRegistered) {
    store().outcome = Outcome::Pending;
    Buy("antzuanshi1");
    Frames(2);
    store().outcome = Outcome::Success;
    Restart();
    StartStore(false);
    EXPECT_EQ(Root().money, 0);
    EXPECT_EQ(store().Unconfirmed().size(), 1u) << "never confirmed without its grant";
    // Registering the grant settles the waiting purchase at once; no frame runs between this call
    // and the checks.
    helper->RegisterGrant("antzuanshi1", 0.99f, [this](const PurchaseInfo&) { Grant(); });
    EXPECT_EQ(Root().money, 100);
    EXPECT_TRUE(store().Unconfirmed().empty());
}

// Here the grant is registered at the second start, so the money stays at 100 because the
// transaction is known as granted, not because a grant is lacking.
TEST_F(PurchaseTest, AReplayedSuccessOfAGrantedTransactionIsConfirmedAndGrantsNothing) {
    store().loseConfirmations = true; // saved and granted, stopped before the store heard
    Buy("antzuanshi1");
    ASSERT_TRUE(runtime->RunUntil([&] { return !answers.empty(); }, 10));
    EXPECT_EQ(store().Unconfirmed().size(), 1u);
    store().loseConfirmations = false;

    Restart();
    StartStore();
    EXPECT_EQ(Root().money, 100);
    EXPECT_EQ(Root().IAPSuccessCount, 1);
    EXPECT_TRUE(store().Unconfirmed().empty());
}

TEST_F(PurchaseTest, OnlyAReceiptTheStoreIssuedVerifies) {
    Buy("antzuanshi1");
    ASSERT_TRUE(runtime->RunUntil([&] { return !answers.empty(); }, 10));
    PurchaseInfo real = answers[0].info;
    EXPECT_TRUE(PlatformHelper::verifyPurchase(real));
    PurchaseInfo forged = real;
    // One extra space makes the receipt differ. The next case keeps the real receipt under another
    // transaction id, so both parts have to match.
    forged.receipt += " ";
    PurchaseInfo unknown = real;
    unknown.transactionID = "T999";
    PurchaseInfo empty;
    for (const PurchaseInfo& bad : {forged, unknown, empty})
        EXPECT_FALSE(PlatformHelper::verifyPurchase(bad)) << bad.transactionID;
}

} // namespace
} // namespace savetest
