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
#include "shell/input/InputComponent.h"
#include "tables/rows/GuideRows.h"

namespace guidetest {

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

} // namespace guidetest
