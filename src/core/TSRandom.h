#pragma once
#include "engine/Component.h"

namespace Moru {

// Placed in a scene: sets the frame-rate target and writes ten sample draws of the
// seeded generator to the console.
class TSRandom : public engine::ComponentT<TSRandom> {
public:
    int frameRate = 30;

    void OnStart() override;
    void ReadFields(const engine::FieldReader& f) override;
};

} // namespace Moru
