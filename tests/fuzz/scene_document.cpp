// Scene and template documents: JSON trees of named objects with components by type name.
// A scene document ({"objects": [...]}) is checked, built into a scene and run for a
// frame, as a scene load does; any other object is a template, built and placed once.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "platform/PlatformTypes.h"

namespace {

constexpr float kStep = 1.f / 60.f;

void LoadScene(engine::Runtime& runtime, const nlohmann::json& doc) {
    // The scene service checks every object before it makes the scene.
    try {
        for (const auto& object : doc.at("objects"))
            (void)engine::SceneDocument::BuildTemplate(object);
    } catch (const std::exception&) {
        return;
    }
    engine::Scene* scene = engine::Scenes::Create("Fuzz", "Assets/GameMain/Scenes/Fuzz.scene");
    try {
        engine::SceneDocument::BuildScene(doc, scene);
    } catch (const std::exception&) {
        engine::Scenes::Unload(scene);
        return;
    }
    engine::Scenes::MarkLoaded(scene);
    runtime.Step(kStep);
    engine::Scenes::Unload(scene);
    runtime.Step(kStep);
}

void PlaceTemplate(engine::Runtime& runtime, const nlohmann::json& doc) {
    std::unique_ptr<engine::GameObject> tree;
    try {
        tree = engine::SceneDocument::BuildTemplate(doc);
    } catch (const std::exception&) {
        return;
    }
    engine::GameObject* placed = engine::Clone(*tree);
    runtime.Step(kStep);
    engine::Destroy(placed);
    runtime.Step(kStep);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterEngineTypes();
    platform::RegisterPlatformTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // As the resource loader reads a document asset.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    // A runtime per input, so nothing one document made outlives it.
    engine::Runtime runtime;
    if (doc.contains("objects"))
        LoadScene(runtime, doc);
    else
        PlaceTemplate(runtime, doc);
    return 0;
}
