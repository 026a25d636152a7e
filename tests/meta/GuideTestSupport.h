#pragma once
// The tutorial on the real content, played through the driver: the running guide, its form
// and mask, and the presses a player makes.
#include "colony/ui/ColonyUiTest.h"
#include "core/CommonUtils.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "events/GameEvents.h"
#include "meta/guide/GuideCompoment.h"
#include "meta/guide/UIGuideView.h"
#include "meta/tasks/UITalkDialog.h"
#include "save/records/SaveGuideMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include <filesystem>
#include "shell/input/InputComponent.h"
#include "tables/rows/GuideRows.h"

namespace guidetest {

using harness::ProbeForm;

class GuideGame : public uitest::ColonyUiTest {
protected:
    void SetUp() override {
        uitest::ColonyUiTest::SetUp();
        content->keepTutorial = true;
    }
    static Moru::GuideCompoment* Guide() { return Moru::GuideCompoment::Get(); }
    static Moru::SaveGuideData& Save() { return *Moru::SaveGuideMgr::Instance().SaveData(); }
    static Moru::UIGuideView* View() {
        return dynamic_cast<Moru::UIGuideView*>(Form(Moru::UIFormId::UIGuideView));
    }
    static int StepId() {
        Moru::UIGuideView* v = View();
        return v && v->curGuideConfig ? v->curGuideConfig->Id() : 0;
    }
    static bool DialogShown() {
        Moru::UIGuideView* v = View();
        return v && v->talkDialog && v->talkDialog->gameObject()->IsActiveInTree();
    }
    static std::string DialogText() {
        Moru::UIGuideView* v = View();
        return v && v->talkDialog && v->talkDialog->txt_Msg ? v->talkDialog->txt_Msg->text() : std::string();
    }
    // Runs until the guide form shows the step.
    bool RunToStep(int step, int maxFrames = 900) {
        return RunUntil([&] { return StepId() == step; }, maxFrames);
    }
    // A press and release on an empty spot of the screen, the way a player taps the dialog
    // on: each finishes the page being typed and shows the next.
    void TapScreen() {
        driver->ClickAt({float(engine::Screen::Width()) / 2.f, float(engine::Screen::Height()) * 0.3f});
    }
    // Taps the dialog through all its pages.
    void ReadDialog(int maxTaps = 12) {
        for (int i = 0; i < maxTaps && DialogShown(); ++i)
            TapScreen();
        EXPECT_FALSE(DialogShown()) << "the dialog of step " << StepId() << " never ended";
    }
    static engine::GameObject* Target(const std::string& tag, const std::string& path) {
        engine::Transform* t = Moru::CommonUtils::GetTarget(tag, path);
        return t ? t->gameObject() : nullptr;
    }
};

const char* const kConfigColumns[] = {
    "GuideGroupId",       "ActionClass",  "ActionParam",       "DialogTxtParam", "DialogPosParam",
    "MaskType",           "MaskAlpha",    "HighlightRootTag",  "HighlightPath",  "HighlightRangeReplace",
    "HighlightOffset",    "ClickRootTag", "ClickPath",         "ClickCheckDrag", "ArrowParam",
    "NeedSaveClickCount", "ArrowOffset",  "InputParam",        "RewardParam",    "Skip",
    "NextGroundId",       "SavePoint",    "TriggerNextGroudId"};
const char* const kTriggerColumns[] = {"GuideGrundID",     "GuideScene",       "GuideTriggerType",
                                       "TriggerTypeParam", "ConditionIds",     "ConditionParams",
                                       "SkipParams",       "TriggerWaitParam", "OtherParams"};

using Cells = std::map<std::string, std::string>;

template <size_t N>
inline std::string TableText(const char* const (&columns)[N], const std::vector<std::pair<int, Cells>>& rows,
                             const std::string& typesOf3) {
    std::string out = "#\tId\tComment";
    for (const char* c : columns)
        out += std::string("\t") + c;
    out += "\n#\tint\t";
    for (size_t i = 0; i < N; ++i)
        out += "\t" + std::string(i == 2 ? typesOf3 : "string");
    out += "\n";
    for (const auto& [id, cells] : rows) {
        out += "\t" + std::to_string(id) + "\t";
        for (const char* c : columns) {
            auto it = cells.find(c);
            out += "\t" + (it == cells.end() ? std::string() : it->second);
        }
        out += "\n";
    }
    return out;
}

// A step that waits for nothing but a short wait.
inline Cells Step(const std::string& group, Cells extra = {}) {
    Cells c{{"GuideGroupId", group}, {"ActionClass", "WaitAction"}, {"ActionParam", R"({"duration":0.1})"}};
    for (auto& [k, v] : extra)
        c[k] = v;
    return c;
}

inline Cells Trigger(const std::string& group, const std::string& kind, const std::string& param,
                     Cells extra = {}) {
    Cells c{{"GuideGrundID", group},
            {"GuideScene", "MainScene"},
            {"GuideTriggerType", kind},
            {"TriggerTypeParam", param}};
    for (auto& [k, v] : extra)
        c[k] = v;
    return c;
}

// The game with guide tables of the test's own.
class GuideTables : public GuideGame {
protected:
    void Tables(const std::vector<std::pair<int, Cells>>& steps,
                const std::vector<std::pair<int, Cells>>& triggers) {
        content->Write("Assets/GameMain/DataTables/GuideConfig.txt",
                       TableText(kConfigColumns, steps, "string"));
        content->Write("Assets/GameMain/DataTables/GuideTrigger.txt",
                       TableText(kTriggerColumns, triggers, "GuideTriggerEventType"));
    }
    // The game with these tables and a stand-in for the guide form, which opens and does
    // nothing; the test hands groups back itself.
    // realForm: the game's own guide form instead of the stand-in.
    void Start(const std::vector<std::pair<int, Cells>>& steps,
               const std::vector<std::pair<int, Cells>>& triggers, bool realForm = false) {
        Prepare(false);
        Tables(steps, triggers);
        ProbeForm::Register();
        if (!realForm) ProbeForm::Use(*content, "UIGuideView");
        ProbeForm::Use(*content, "UIBuyNetGift");
        StartColony();
        Frames(5);
    }
    static std::string Running() {
        auto* g = Guide();
        return g && g->isGuide && g->curGuideGroupData ? g->curGuideGroupData->guideGroupId : std::string();
    }
    // The guide form hands the running group back, as after its last step.
    void HandBack() {
        auto* g = Guide();
        ASSERT_TRUE(g && g->curGuideGroupData);
        auto group = g->curGuideGroupData;
        if (auto* form = Form(Moru::UIFormId::UIGuideView))
            if (Moru::GameUIMgr* ui = Moru::GameUIMgr::Instance()) ui->CloseUI(form);
        g->GuideFinish(group);
    }
    static std::vector<std::string> Ids(const std::vector<std::optional<std::string>>& list) {
        std::vector<std::string> out;
        for (const auto& s : list)
            out.push_back(s.value_or(""));
        return out;
    }
};

} // namespace guidetest
