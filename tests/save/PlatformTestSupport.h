#pragma once
#include <memory>
#include <string>
#include <vector>

#include "SaveGameFixture.h"
#include "core/Port.h"
#include "platform/AdNetwork.h"
#include "platform/DeviceHost.h"
#include "platform/StoreService.h"
#include "save/platform/PlatformPorts.h"
#include "save/records/RecordServices.h"

namespace savetest {

// What the adverts and purchases put on screen and record, as the test sees it.
struct SeenViews : Moru::IPlatformViews {
    int nextSerial = 1;
    std::vector<int> open; // serial ids of the purchase covers open now
    int opened = 0;
    std::vector<std::string> tips;
    std::optional<int> OpenPurchaseBlack() override {
        ++opened;
        open.push_back(nextSerial);
        return nextSerial++;
    }
    void ClosePurchaseBlack(int serialId) override { std::erase(open, serialId); }
    void TipAtTouch(const std::string& key, float, float) override { tips.push_back(key); }
    void TipAtTouchPixels(const std::string& key, float, float) override { tips.push_back(key); }
};

struct SeenRecords : Moru::IGameRecord {
    std::vector<std::string> names;
    void NormalRecord(const std::string& name) override { names.push_back(name); }
    int Count(const std::string& name) const { return int(std::count(names.begin(), names.end(), name)); }
};

// The save's game with the in-process store, advert network and host, fresh per test
// (they outlive a restart of the game, as the phone's do).
class PlatformGame : public SaveGame {
protected:
    void SetUp() override {
        platform::StoreService::Instance().ResetForTests();
        platform::AdNetwork::Instance().ResetForTests();
        platform::DeviceHost::Instance().ResetForTests();
        SaveGame::SetUp();
        Load();
        InstallViews();
    }
    void TearDown() override {
        SaveGame::TearDown();
        platform::StoreService::Instance().ResetForTests();
        platform::AdNetwork::Instance().ResetForTests();
    }
    void InstallViews() {
        Moru::Port<Moru::IPlatformViews>::Install(views);
        Moru::Port<Moru::IGameRecord>::Install(records);
    }
    void RestartGame() {
        ASSERT_TRUE(Archive().Save());
        Restart();
        views = std::make_shared<SeenViews>();
        records = std::make_shared<SeenRecords>();
        InstallViews();
    }
    void Frames(int n) { runtime->RunFrames(n); }

    std::shared_ptr<SeenViews> views = std::make_shared<SeenViews>();
    std::shared_ptr<SeenRecords> records = std::make_shared<SeenRecords>();
};

} // namespace savetest
