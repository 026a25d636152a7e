#pragma once

namespace engine {
class GameObject;
}

namespace Moru {

class SaveSpecialAntInfo;

// Helpers of the badges.
class RedPointHelper {
public:
    // The badge wobble: an endless punch of its rotation about the view axis, back and
    // forth, restarted from rest (20 degrees over 1.3 s unless a badge asks for its own).
    static void PlayRedAni(engine::GameObject* badge, float duration = 1.3f, int vibrato = 3,
                           float elasticity = 1.f);
    // Stops the wobble and puts the badge back at rest.
    static void StopRedAni(engine::GameObject* badge);

    // The hero badges, pure rules over the save and the tables. A hero whose rows are
    // missing never shows a badge.
    // Ten levels can be fed: at least ten remain below the star's level cap and the meat
    // owned pays the levels lv + 1 to lv + 10.
    static bool CheckFeed(const SaveSpecialAntInfo& info);
    // Below the quality's card star cap, and the cards at hand reach the star row's count:
    // the hero's own duplicates, or those of every hero of the row's material star.
    static bool CheckStarUp(const SaveSpecialAntInfo& info);
    // The hero has an element, a property level left to buy, and the crystals for the next
    // level at the table price.
    static bool CheckPropertype(const SaveSpecialAntInfo& info);
};

} // namespace Moru
