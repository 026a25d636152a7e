/*
 * Base for the widget tests: it keeps an engine loop running and offers helpers that build
 * canvases, rects and images under one another. A test creates its widgets, queues input for frame
 * Next() or later, and calls Frame to let the event system handle it. HitNames asks for hits
 * directly and needs no input.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"

// A runtime with an event system and a scripted finger. Widgets are placed by their
// offset from their parent's centre; the root overlay canvas covers the 1080 x 1920 screen,
// so a root widget at offset o sits at screen point kCentre + o.
class WidgetTest : public ::testing::Test {
protected:
    static constexpr glm::vec2 kCentre{540.f, 960.f};

    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // Pass hitTester = false for a canvas that should take no presses.
    static engine::GameObject* MakeCanvas(const std::string& name, int sortOrder = 0,
                                          engine::Scene* scene = nullptr, bool hitTester = true) {
        engine::GameObject* o = engine::GameObject::Create(name, nullptr, scene);
        o->UseTransform<engine::RectTransform>();
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortOrder = sortOrder;
        if (hitTester) o->AddComponent<engine::HitTester>();
        return o;
    }

    static engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name, glm::vec2 offset,
                                        glm::vec2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto* rt = o->UseTransform<engine::RectTransform>();
        rt->SetSizeOffset(size);
        rt->SetAnchorPos(offset);
        return o;
    }

    static engine::Image* MakeImage(engine::GameObject* parent, const std::string& name,
                                    glm::vec2 offset = {}, glm::vec2 size = {200.f, 100.f}) {
        return MakeRect(parent, name, offset, size)->AddComponent<engine::Image>();
    }

    // Names are in hit order, topmost first, so element 0 is what a press would meet first.
    static std::vector<std::string> HitNames(glm::vec2 screen) {
        std::vector<std::string> out;
        for (auto& h : engine::EventSystem::HitTestAll(screen))
            out.push_back(h.object->name());
        return out;
    }

    // The first frame that has not run yet, and so the earliest one to queue input for.
    int64_t Next() const { return engine::Time::frame + 1; }
    void Frame(int n = 1) { rt.Frames(n); }

    // Declared before in, and members initialise in this order, so the loop exists by the time the
    // input script is fetched.
    harness::Loop rt{harness::EngineOnly};
    engine::ScriptedInput& in = engine::Input::Script();
};
