#pragma once
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/SceneDocument.h"

namespace Moru {

// A dig marker in the soil: digging ants are sent to the first one not yet reached.
class SearchBase : public engine::ComponentT<SearchBase> {
public:
    bool isSearch = false;
    // The node of the path network that leads to the marker (scene data).
    int nodeId = 0;

    void ReadFields(const engine::FieldReader& f) override { nodeId = f.Int("nodeId", nodeId); }
};

// A trigger box marker: reached as soon as a collider on layer 10 (the ants) enters it.
class SearchCube : public engine::ComponentT<SearchCube, SearchBase> {
public:
    static constexpr int kAntLayer = 10;
    void OnVolumeEnter(engine::Collider& other) override;
};

} // namespace Moru
