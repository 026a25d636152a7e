#pragma once

namespace engine {
class GameObject;
}

namespace Moru {

// Helpers of the badges.
class RedPointHelper {
public:
    // The badge wobble: an endless punch of its rotation, restarted from rest.
    static void PlayRedAni(engine::GameObject* badge);
};

} // namespace Moru
