#pragma once
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "colony/ui/ColonyUiTest.h"
#include "events/EventSubscription.h"
#include "platform/StoreService.h"
#include "save/platform/PlatformHelper.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/PlainTableMgrs.h"

namespace shoptest {

using harness::UiDriver;
using Moru::UIFormId;

// The colony on its real content, with the shop's forms opened through the form manager
// and played through the driver; purchases go to the store stand-in.
class ShopTest : public uitest::ColonyUiTest {
protected:
    void SetUp() override {
        ColonyUiTest::SetUp();
        platform::StoreService::Instance().ResetForTests();
    }
    void TearDown() override {
        platform::StoreService::Instance().ResetForTests();
        ColonyUiTest::TearDown();
    }
    // The real content with the shell's stand-in main forms, so nothing opens by itself.
    void Start() {
        Copy();
        StartColony();
    }
    void Copy() {
        if (m_Copied) return;
        Prepare(true);
        m_Copied = true;
    }
    static Moru::SavePlayerData& Player() { return *Moru::SavePlayerMgr::Instance().SaveData(); }
    static Moru::SaveBagMgr& Bag() { return Moru::SaveBagMgr::Instance(); }
    static int Held(int item) { return Bag().GetItem(item, false)->Num; }
    static const Moru::Rows::DRGift* Gift(int id) { return Moru::DTGiftMgr::Instance().GetDataById(id); }
    static const Moru::Rows::DRStore* Store(int id) { return Moru::DTStoreMgr::Instance().GetDataById(id); }
    framework::UIFormLogic* Open(UIFormId id, framework::UserData data = {}) {
        if (auto* open = Form(id)) Moru::GameUIMgr::Instance()->CloseUI(open);
        Frames(2);
        Moru::GameUIMgr::Instance()->OpenUI(id, std::move(data));
        Frames(10);
        return Form(id);
    }
    void CloseForm(UIFormId id) {
        if (auto* open = Form(id)) Moru::GameUIMgr::Instance()->CloseUI(open);
        Frames(3);
    }
    void Tap(framework::UIFormLogic* form, const std::string& path) { driver->Click(form, path); }
    // Runs until the store stand-in has answered the purchase in flight.
    void AwaitStore() {
        RunUntil([] { return !Moru::PlatformHelper::Instance()->iap()->PurchaseInProgress(); }, 300);
        Frames(3);
    }
    // Sets the gift rows' cells of this content before the game boots.
    void EditGift(int id, const std::map<std::string, std::string>& cells) { EditCells("Gift", id, cells); }
    void EditCells(const std::string& table, int id, const std::map<std::string, std::string>& cells) {
        Copy();
        const std::string path = "Assets/GameMain/DataTables/" + table + ".txt";
        std::stringstream in(content->Read(path));
        std::string line;
        std::getline(in, line);
        std::map<size_t, std::string> byIndex;
        size_t i = 0;
        std::stringstream names(line);
        for (std::string name; std::getline(names, name, '\t'); ++i)
            if (cells.count(name)) byIndex[i] = cells.at(name);
        ASSERT_EQ(byIndex.size(), cells.size()) << "a column is not in " << table;
        EditRow(table, id, byIndex);
    }
    static void Unlock(Moru::SystemType type) { Moru::SaveSystemMgr::Instance().UnlockSystem(type); }

private:
    bool m_Copied = false;
};

// Counts the events of one class raised while it lives.
template <class E> class EventCount {
public:
    EventCount() {
        m_Sub.Subscribe<E>([this](E& e) {
            seen.push_back(&e);
            ++count;
        });
    }
    int count = 0;
    std::vector<E*> seen;

private:
    Moru::EventSubscription m_Sub;
};

} // namespace shoptest
