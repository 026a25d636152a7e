#pragma once
#include <functional>
#include <string>
#include <vector>

#include "colony/ui/ColonyUiTest.h"
#include "engine/DebugGui.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "events/EventSubscription.h"
#include "shell/forms/GameUIMgr.h"

namespace devtoolstest {

using harness::UiDriver;
using Moru::UIFormId;

// The colony on its real content, with the developer build's tools reached as a developer
// does: the overlay menu and the test panel, played through the driver.
class DevToolsTest : public uitest::ColonyUiTest {
protected:
    void TearDown() override {
        engine::DebugGui::SetEnabled(false);
        ColonyUiTest::TearDown();
    }
    framework::UIFormLogic* OpenPanel() {
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UITestPanel);
        Frames(10);
        return Form(UIFormId::UITestPanel);
    }
    // A press and release on the overlay at a point given from the top left.
    void TapOverlay(float x, float yFromTop) {
        engine::Input::Script().Tap(engine::Time::frame + 1, {x, float(engine::Screen::Height()) - yFromTop});
        Frames(3);
    }
    static std::vector<std::string> OverlayLabels() {
        std::vector<std::string> out;
        for (const auto& w : engine::DebugGui::Widgets())
            out.push_back(w.label);
        return out;
    }
};

// The events of one class raised while it lives: sender, frame and what describe says of
// each (the event objects themselves go back to their pool).
template <class E> class Seen {
public:
    struct Entry {
        const void* sender;
        int64_t frame;
        std::string what;
    };
    explicit Seen(std::function<std::string(E&)> describe = {}) {
        m_Sub.Subscribe<E>([this, describe](const void* sender, E& e) {
            all.push_back({sender, engine::Time::frame, describe ? describe(e) : std::string()});
        });
    }
    std::vector<Entry> From(const void* sender) const {
        std::vector<Entry> out;
        for (const auto& e : all)
            if (e.sender == sender) out.push_back(e);
        return out;
    }
    std::vector<Entry> all;

private:
    Moru::EventSubscription m_Sub;
};

} // namespace devtoolstest
