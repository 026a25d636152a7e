#pragma once

namespace engine {
class GameObject;
}

namespace Moru {

// Helpers of the badges.
class RedPointHelper {
public:
    // The badge wobble: an endless punch of its rotation about the view axis, restarted
    // from rest (20 degrees over 1.3 s unless a badge asks for its own).
    static void PlayRedAni(engine::GameObject* badge, float duration = 1.3f, int vibrato = 10,
                           float elasticity = 1.f);
};

} // namespace Moru
