// The online services on the real content: a return after three hours logs in to a
// loopback game server, the offline form's advert pays three times the food, the next
// save goes up, and a new install on the same device brings that food back down.
#include <algorithm>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>

#include "ColonyUiTest.h"
#include "formulas/EquationUtility.h"
#include "platform/AdNetwork.h"
#include "save/FakeGameServer.h"
#include "save/records/SaveRoomData.h"
#include "shell/SystemMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::IdleNum;
using Moru::UIFormId;

class OnlineEndToEnd : public ColonyUiTest {
protected:
    void SetUp() override {
        ColonyUiTest::SetUp();
        engine::Device::uniqueId = "device-9";
        platform::AdNetwork::Instance().ResetForTests();
    }
    void TearDown() override {
        engine::Device::uniqueId = "n/a";
        platform::AdNetwork::Instance().ResetForTests();
        ColonyUiTest::TearDown();
    }
    // The game's own configuration, its game-server rows pointing at the loopback one.
    void PointAtServer() {
        const std::string path = "Assets/GameMain/Configs/DefaultConfig.txt";
        std::istringstream in(content->Read(path));
        std::string out, line;
        while (std::getline(in, line)) {
            if (line.starts_with("\tGameServerHost\t")) line = "\tGameServerHost\taddress\t127.0.0.1";
            if (line.starts_with("\tGameServerPort\t"))
                line = "\tGameServerPort\tport\t" + std::to_string(server.server.port);
            if (line.starts_with("\tGameServerKey\t")) line = "\tGameServerKey\tkey\ttestkey";
            out += line + "\n";
        }
        content->Write(path, out);
    }
    bool BootServed() {
        Boot();
        return RunServed(
            [] {
                auto* timer = Moru::UIMapRoomLevelUp::Existing();
                return timer && timer->saveData != nullptr;
            },
            4000);
    }
    void CloseStartUpPopups() {
        for (UIFormId popup : {UIFormId::UIMainBoostPopup, UIFormId::UIBuyNetGift}) {
            ASSERT_TRUE(RunUntil([popup] { return Form(popup) != nullptr; }, 600))
                << int(popup) << " never opened";
            Moru::GameUIMgr::Instance()->CloseUI(Form(popup));
        }
    }

    static Moru::SaveBagMgr& Bag() { return Moru::SaveBagMgr::Instance(); }
    static Moru::SavePlayerData& Player() { return *Moru::SavePlayerMgr::Instance().SaveData(); }

    savetest::FakeGameServer server;
};

TEST_F(OnlineEndToEnd, AReturnLogsInPaysTheAdvertsTripleFoodAndANewInstallDownloadsIt) {
    Prepare(false);
    PointAtServer();
    ASSERT_TRUE(BootServed());
    EXPECT_TRUE(log->Contains(">>>>>>>>>登录完成：True"));
    // A colony that earns while away: its first plant at level 10 with forty ants on it.
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Shop, false);
    auto& plants = World().savePlantCollectionData;
    auto first = std::make_shared<Moru::SavePlantInfo>();
    first->id = 1;
    first->lv = 10;
    plants.plantList.push_back(first);
    plants.collectId = 1;
    plants.SetAntAssignNum(40);
    World().roomQueen.workAntLimit = 50;
    Player().saveGuideData.isStart = true; // an old player: the local save is the one kept

    ASSERT_TRUE(Moru::ArchiveMgr::Existing()->Save());
    Shutdown();
    engine::WallClock::Advance(3 * 3600.0);
    runtime.Restart();
    log->Clear();
    ASSERT_TRUE(BootServed());
    EXPECT_TRUE(log->Contains(">>>>>>>>>登录完成：True"));
    EXPECT_TRUE(log->Contains(">>>>>老玩家上传存档数据"));

    CloseStartUpPopups();
    ASSERT_TRUE(RunUntil([] { return Form(UIFormId::UIOffline) != nullptr; }, 600)) << "no offline form";
    const IdleNum rate = Moru::EquationUtility::GetOfflineFoodNum();
    ASSERT_GT(rate, IdleNum());
    const IdleNum before = Bag().GetPlant();
    platform::AdNetwork::Instance().ClearCalls();
    driver->Click(Form(UIFormId::UIOffline), "BG/adButton");
    ASSERT_TRUE(RunUntil([] { return Form(UIFormId::UIOffline) == nullptr; }, 120))
        << "the advert never paid";
    const auto calls = platform::AdNetwork::Instance().Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "show:Rewarded_Android"), calls.end());
    const IdleNum paid = Bag().GetPlant();
    EXPECT_EQ(paid, before + rate * 10800 * 3);

    // The next start uploads the saved tree, that food with it.
    ASSERT_TRUE(Moru::ArchiveMgr::Existing()->Save());
    Shutdown();
    {
        std::lock_guard lock(server.mutex);
        server.store.clear();
    }
    runtime.Restart();
    ASSERT_TRUE(BootServed());
    ASSERT_TRUE(RunServed([&] { return server.Stored("u-device-9") > 10; }, 300)) << "no upload";
    const IdleNum kept = Bag().GetPlant(); // as the save's text keeps it
    EXPECT_EQ(kept.ToStringTwoPoint(), paid.ToStringTwoPoint());

    // The same device on a new install downloads the tree at its login.
    Shutdown();
    folders.UseFreshData();
    runtime.Restart();
    log->Clear();
    ASSERT_TRUE(BootServed());
    EXPECT_TRUE(log->Contains(">>>>>数据同步完成:True"));
    EXPECT_EQ(Bag().GetPlant(), kept);
}

} // namespace
} // namespace uitest
