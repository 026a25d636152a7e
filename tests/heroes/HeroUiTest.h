#pragma once
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colony_ui/ColonyUiTest.h"
#include "core/GameDataUtils.h"
#include "framework/EventPool.h"
#include "save/HeroRecordFixture.h"
#include "framework/SoundService.h"
#include "framework/UIForm.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "framework/DataTable.h"
#include "tables/rows/ShellRows.h"

namespace herotest {

using savetest::Heard;

// Stands in for the forms other issues build: records each opening with its argument.
class ProbeForm : public engine::ComponentT<ProbeForm, framework::UIFormLogic> {
public:
    struct Opening {
        std::string asset;
        framework::UserData data;
    };
    static std::vector<Opening>& Openings() {
        static std::vector<Opening> list;
        return list;
    }
    void OnOpen(const framework::UserData& u) override {
        framework::UIFormLogic::OnOpen(u);
        std::string name = gameObject()->name();
        Openings().push_back({name.substr(0, name.find("(Clone)")), u});
    }
};

// The colony on the real content with the forms of other issues as probes.
class HeroUiTest : public uitest::ColonyUiTest {
protected:
    // After Prepare (and any content edits).
    void StartWithProbes() {
        ProbeForm::Openings().clear();
        framework::RegisterUIFormLogic<ProbeForm>("Test.ProbeForm");
        for (const char* asset : {"UIBuyNetGift", "UIBuyTips", "UIStore", "UICEChange", "UISpecialAntFeed",
                                  "UISpecialAntDevelop"})
            content->WriteJson(std::string("Assets/GameMain/Prefabs/UI/") + asset + ".prefab",
                               {{"name", asset},
                                {"components", {{{"type", "RectTransform"}}, {{"type", "Test.ProbeForm"}}}}});
        StartColony();
    }
    // Opens a form through the form manager and runs until it is shown.
    template <class T> T* Open(Moru::UIFormId id, framework::UserData data = {}) {
        Moru::GameUIMgr::Instance()->OpenUI(id, std::move(data));
        T* form = nullptr;
        RunUntil([&] { return (form = dynamic_cast<T*>(Form(id))) != nullptr; }, 200);
        Frames(2);
        return form;
    }
    static std::vector<std::string> Opened() {
        std::vector<std::string> out;
        for (const auto& o : ProbeForm::Openings()) out.push_back(o.asset);
        return out;
    }
    // Sounds of a sound row playing now.
    int Playing(int soundId) {
        auto* sound = framework::Svc<framework::SoundService>();
        auto* tables = framework::Svc<framework::DataTableService>();
        auto* table = tables ? tables->GetDataTable<Moru::Rows::DRSound>() : nullptr;
        const auto* row = table ? table->GetDataRow(soundId) : nullptr;
        auto* group = sound && row ? sound->Group("Sound") : nullptr;
        int n = 0;
        for (int i = 0; group && i < group->AgentCount(); ++i)
            if (group->Agent(i)->IsPlaying() && group->Agent(i)->SoundAssetName().find(row->AssetName()) !=
                                                    std::string::npos)
                ++n;
        return n;
    }
    static framework::EventPool* events() { return framework::Svc<framework::EventPool>(); }
    static Moru::SaveSpecialAntData& HeroData() { return *Moru::SaveSpecialAntMgr::Instance().SaveData(); }
};

} // namespace herotest
