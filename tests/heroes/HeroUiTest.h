/*
 * Gives tests of the hero screens a running colony in which chosen forms are swapped for probes,
 * plus a recorder for red-point calls. A test starts the colony with its probes, then opens a form
 * by id, or the hatch through the bottom bar, and gets a typed pointer once the form is shown.
 * Hero and egg state is set directly in the save singletons. The waits are bounded, so a form that
 * does not come ends as a null pointer or a failed expectation, not a hang. Layout tests instead
 * turn declared widget paths into a scene document and hang a clone of it under the lower main
 * form.
 */
#pragma once
#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "colony/ui/ColonyUiTest.h"
#include "engine/SceneDocument.h"
#include "shell/forms/FormWidgets.h"
#include "core/GameDataUtils.h"
#include "framework/EventPool.h"
#include "save/HeroRecordFixture.h"
#include "framework/SoundService.h"
#include "framework/UIForm.h"
#include "heroes/hatch/UISpecialAntHatch.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "shell/SystemMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "framework/DataTable.h"
#include "tables/rows/ShellRows.h"

namespace herotest {

using savetest::Heard;

using harness::ProbeForm;

// The red points as the tasks issue's system will answer them: records the badges bound
// ("key/sub") and the checks asked for, and answers node states a test sets.
struct RedPoints : Moru::IRedPoints {
    // Counters rather than flags, so a test can tell one check from two; starUpChecks keeps the
    // requested kinds in call order, repeats included.
    int checkWar = 0, hatchChecks = 0, arrangeChecks = 0;
    std::vector<int> starUpChecks;
    std::vector<std::string> bound;
    std::map<std::string, engine::GameObject*> badges;
    std::map<std::string, engine::Text*> countTexts;
    std::map<std::string, Moru::RedPointState> states;
    void CheckWar() override { ++checkWar; }
    void CheckSpecialHatch() override { ++hatchChecks; }
    void CheckSpecialAntBtn(int kind) override { starUpChecks.push_back(kind); }
    void CheckSpecialAntArrange() override { ++arrangeChecks; }
    void Init(const std::string& key, const std::string& sub, engine::GameObject* badge, engine::Button*,
              engine::Text* countText) override {
        // A repeated Init for the same key and sub adds another entry here, while the two maps
        // keep just the latest pointers. Those pointers are borrowed from the scene and must not
        // be used once their objects are destroyed.
        bound.push_back(key + "/" + sub);
        badges[key + "/" + sub] = badge;
        countTexts[key + "/" + sub] = countText;
    }
    Moru::RedPointState GetState(const std::string& key, const std::string& sub) override {
        auto it = states.find(key + "/" + sub);
        // A node the test has not set answers None, so tests need to fill in just the states they
        // care about.
        return it == states.end() ? Moru::RedPointState::None : it->second;
    }
};

// The colony on the real content with the forms of other issues as probes.
class HeroUiTest : public uitest::ColonyUiTest {
protected:
    // After Prepare (and any content edits).
    void StartWithProbes(std::vector<std::string> more = {}) {
        // The probes go into the content before StartColony, so the colony starts with them in
        // place; forms named in `more` are added to the four fixed ones.
        ProbeForm::Register();
        std::vector<std::string> probes = {"UIBuyNetGift", "UIBuyTips", "UIStore", "UICEChange"};
        probes.insert(probes.end(), more.begin(), more.end());
        for (const std::string& asset : probes)
            ProbeForm::Use(*content, asset);
        StartColony();
    }
    // Opens a form through the form manager and runs until it is shown.
    template <class T> T* Open(Moru::UIFormId id, framework::UserData data = {}) {
        Moru::GameUIMgr::Instance()->OpenUI(id, std::move(data));
        // Stays null if the wait runs out or the form under this id is not a T. The result of
        // RunUntil is not checked here, so callers must test the pointer before using it.
        T* form = nullptr;
        RunUntil([&] { return (form = dynamic_cast<T*>(Form(id))) != nullptr; }, 200);
        Frames(2);
        return form;
    }
    static std::vector<std::string> Opened() { return ProbeForm::Opened(); }
    // Sounds of a sound row playing now, in the group "Sound" or "UISound".
    int Playing(int soundId, const std::string& groupName = "Sound") {
        auto* sound = framework::Svc<framework::SoundService>();
        auto* tables = framework::Svc<framework::DataTableService>();
        std::string asset;
        // Sound ids are looked up per group: "UISound" reads the UI sound rows, and any other name
        // reads the general sound rows, so the same number can mean different assets.
        if (groupName == "UISound") {
            auto* table = tables ? tables->GetDataTable<Moru::Rows::DRUISound>() : nullptr;
            if (const auto* row = table ? table->GetDataRow(soundId) : nullptr) asset = row->AssetName();
        } else {
            auto* table = tables ? tables->GetDataTable<Moru::Rows::DRSound>() : nullptr;
            if (const auto* row = table ? table->GetDataRow(soundId) : nullptr) asset = row->AssetName();
        }
        // An unknown id or a missing table leaves the asset empty. The group is then skipped,
        // because an empty string is found in every name and each playing agent would be counted.
        auto* group = sound && !asset.empty() ? sound->Group(groupName) : nullptr;
        int n = 0;
        // The group is tested in the loop condition, so a missing service or group gives 0. Names
        // match by substring, so a playing asset whose name merely contains the row's name counts
        // too.
        for (int i = 0; group && i < group->AgentCount(); ++i)
            if (group->Agent(i)->IsPlaying() &&
                group->Agent(i)->SoundAssetName().find(asset) != std::string::npos)
                ++n;
        return n;
    }
    // A widget tree built from declared paths: every path an object with the component
    // of its kind (each prefix a plain rect), below a root with rootTypes.
    static nlohmann::json TreeOf(const std::string& name, const std::vector<std::string>& rootTypes,
                                 const std::vector<Moru::WidgetPath>& paths) {
        // Kinds not named here fall to the default and get no component of their own, which leaves
        // such an object with the RectTransform that build adds to each node.
        auto kindTypes = [](Moru::WidgetKind k) -> std::vector<std::string> {
            switch (k) {
            case Moru::WidgetKind::Image:
                return {"Image"};
            case Moru::WidgetKind::RawImage:
                return {"RawImage"};
            case Moru::WidgetKind::Text:
                return {"Text"};
            case Moru::WidgetKind::RichText:
                return {"RichText"};
            case Moru::WidgetKind::Button:
                return {"Image", "Button"};
            case Moru::WidgetKind::Toggle:
                return {"Image", "Toggle"};
            default:
                return {};
            }
        };
        // Every prefix is an object; each gets a cell of its own on a screen grid, so each
        // can be tapped at its centre.
        std::vector<std::string> order;
        // Holds the components of declared paths. A prefix that is never declared itself gets an
        // empty list when build looks it up, and for a path declared twice the last kind wins.
        std::map<std::string, std::vector<std::string>> types;
        for (const auto& p : paths) {
            const std::string path = p.path;
            // Cuts the path at each slash, shortest prefix first: "A/B/C" gives "A", "A/B", then
            // the whole path when find returns npos. Parents therefore come before their children
            // in `order`, and the search keeps shared prefixes from being added twice.
            for (size_t at = 0; at != std::string::npos;) {
                at = path.find('/', at + 1);
                const std::string prefix = path.substr(0, at);
                if (std::find(order.begin(), order.end(), prefix) == order.end()) order.push_back(prefix);
            }
            types[path] = kindTypes(p.kind);
        }
        // Twelve cells to a line, 80 apart across and 36 down, which leaves gaps between the 60 by
        // 30 rects. Entry 13, for example, sits in column 1 of the second line at (-400, 864). The
        // empty path is the root at zero.
        std::map<std::string, glm::vec2> cell{{"", glm::vec2(0.f)}};
        for (size_t k = 0; k < order.size(); ++k)
            cell[order[k]] = {-480.f + float(k % 12) * 80.f, 900.f - float(k / 12) * 36.f};
        // A named std::function, because the lambda calls itself for the children and so needs a
        // name it can capture by reference.
        std::function<nlohmann::json(const std::string&, const std::string&, const std::vector<std::string>&)>
            build =
                [&](const std::string& path, const std::string& leaf, const std::vector<std::string>& comps) {
                    const size_t cut = path.rfind('/');
                    const std::string parent = cut == std::string::npos ? "" : path.substr(0, cut);
                    // Positions in the document are relative to the parent, so the parent's cell
                    // is subtracted. A child at (-400, 900) under a parent at (-480, 900) gets
                    // (80, 0).
                    const glm::vec2 local = path.empty() ? glm::vec2(0.f) : cell[path] - cell[parent];
                    nlohmann::json c = nlohmann::json::array({{{"type", "RectTransform"},
                                                               {"sizeOffset", {60, 30}},
                                                               {"anchorPos", {local.x, local.y}}}});
                    for (const auto& t : comps)
                        c.push_back({{"type", t}});
                    nlohmann::json kids = nlohmann::json::array();
                    for (const auto& o : order) {
                        // An object is a direct child when the part before its last slash equals
                        // this path; siblings keep the order in which they first appeared.
                        const size_t slash = o.rfind('/');
                        const std::string up = slash == std::string::npos ? "" : o.substr(0, slash);
                        if (up == path)
                            kids.push_back(
                                build(o, o.substr(slash == std::string::npos ? 0 : slash + 1), types[o]));
                    }
                    return nlohmann::json{{"name", leaf}, {"components", c}, {"children", kids}};
                };
        return build("", name, rootTypes);
    }
    // That tree shown on the lower main form's canvas.
    static engine::GameObject* Place(const nlohmann::json& doc) {
        // The lower main form must already exist, since its object becomes the parent. What the
        // caller gets is the clone, not the template.
        auto tmpl = engine::SceneDocument::BuildTemplate(doc);
        auto* low = Moru::GameUIMgr::Instance()->uiMainLow.Get();
        return engine::Clone(*tmpl, low->gameObject(), false);
    }
    static std::shared_ptr<Moru::SaveSpecialAntInfo> Owned(int id, int star = 1, int lv = 1) {
        // The level is not an argument of the creation call, so it is written to the record
        // afterwards.
        auto hero = Moru::SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(id, star, false);
        hero->lv = lv;
        return hero;
    }
    static framework::EventPool* events() { return framework::Svc<framework::EventPool>(); }
    // With the special hatch unlocked and `eggs` normal eggs in stock, the bottom bar's
    // hatch button opens the hatch form, which fills its ten nests from the stock.
    Moru::UISpecialAntHatch* OpenHatchWithEggs(int eggs) {
        Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::SpecialHatch, false);
        auto& hatch = *Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
        // The stock is set and the nests are emptied before the form opens. Nests left over from
        // earlier could satisfy the wait for ten at the end without the form having filled any.
        hatch.nums[0] = eggs;
        hatch.extractCount = 0;
        hatch.nestList[Moru::EggSpecialType::normal].clear();
        Frames(5);
        auto* main = Form(Moru::UIFormId::UIMain);
        // EXPECT rather than ASSERT, because the fatal gtest macros return without a value and
        // cannot be used in a function that returns a pointer.
        EXPECT_NE(main, nullptr);
        driver->Click(main, "BottomPanel/LeftGrid/Hatch/Button");
        Moru::UISpecialAntHatch* form = nullptr;
        EXPECT_TRUE(RunUntil(
            [&] {
                return (form = dynamic_cast<Moru::UISpecialAntHatch*>(
                            Form(Moru::UIFormId::UISpecialAntHatch))) != nullptr;
            },
            200));
        // Being shown and being filled are waited for separately, so a failure tells which of the
        // two did not happen. Callers still have to check the returned form for null.
        EXPECT_TRUE(RunUntil([&] { return hatch.nestList[Moru::EggSpecialType::normal].size() == 10; }, 200));
        return form;
    }
    static Moru::SaveSpecialAntData& HeroData() { return *Moru::SaveSpecialAntMgr::Instance().SaveData(); }
};

} // namespace herotest
