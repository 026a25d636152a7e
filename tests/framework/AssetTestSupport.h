/*
 * Gives tests of asset-loading services a shared fixture: content folders first, then a running
 * engine loop, then the framework with an event pool and a resource service added to it. Tests
 * step frames through it and subscribe recorders whose lines, prefixed with the frame number,
 * gather in one log, so a single comparison checks which events arrived, in what order and on
 * which frame.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "support/Harness.h"

// A runtime with the framework installed and the test content folder as content.
class AssetServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders.UseFixture("framework");
        runtime.Start(harness::EngineOnly);
        engine::RegisterEngineTypes();
        fw = &framework::Framework::Install(*runtime);
        events = &fw->Add<framework::EventPool>();
        resources = &fw->Add<framework::ResourceService>();
    }
    void TearDown() override { runtime.Stop(); }

    void Frame(int n = 1) { runtime.Frames(n); }
    static int64_t Now() { return engine::Time::frame; }

    // Appends "<frame>:<text>" to `log` for every event E, text made by `describe`.
    template <class E> void Record(std::function<std::string(E&)> describe) {
        events->Subscribe<E>(
            [this, describe](E& e) { log.push_back(std::to_string(Now()) + ":" + describe(e)); });
    }
    void Note(const std::string& text) { log.push_back(std::to_string(Now()) + ":" + text); }

    harness::Folders folders;
    harness::Loop runtime;
    // Set in SetUp and never deleted here. A test that resets the framework must assign them
    // again.
    framework::Framework* fw = nullptr;
    framework::EventPool* events = nullptr;
    framework::ResourceService* resources = nullptr;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;
