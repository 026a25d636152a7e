#pragma once
#include "engine/Ref.h"

namespace engine {
class GameObject;
class RawImage;
} // namespace engine

namespace Moru {

// The guard post's slot on a form: the empty-slot image, or the guarding hero's model
// drawn into the slot's raw image by a preview camera. The slot keeps the serial id of
// the model it shows and hides that model before it takes a new one, so opening a form
// again and again never runs the preview cameras out.
class GuardPreview {
public:
    engine::Ref<engine::GameObject> emptyImage;
    engine::Ref<engine::RawImage> rawImage;
    // The shown model's serial id; 0 while none is shown.
    int heroSerialId = 0;

    // A hero's id shows its model; 0 shows the empty slot.
    void SetGuardName(int heroId);
    // Hides the shown model, if any.
    void Release();
};

} // namespace Moru
