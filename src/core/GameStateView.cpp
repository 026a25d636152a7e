/*
 * Keeps one program-wide pointer to the state that callers read, and answers with a new colony's
 * fixed state while that pointer is null. The fixed state looks its answers up in short lists,
 * front to back, and each lookup supplies its own default for a key that is not listed.
 */
#include "core/GameStateView.h"

#include <tuple>

namespace Moru {
namespace {
// Returns the pointer by reference, so Install can assign through the same call that Current
// reads.
const GameStateView*& Installed() {
    static const GameStateView* view = nullptr;
    return view;
}
// The first match wins. The result points into the list, so it is good only until the list
// changes.
template <class K, class V> const V* FindValue(const std::vector<std::pair<K, V>>& list, K key) {
    for (const auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}
// Overwrites the first entry in place, so keys added only through here stay unique.
template <class K, class V> void PutValue(std::vector<std::pair<K, V>>& list, K key, V value) {
    for (auto& [k, v] : list)
        if (k == key) {
            v = value;
            return;
        }
    list.emplace_back(key, value);
}
} // namespace

const GameStateView& GameStateView::Current() {
    static const FixedGameState newColony;
    // The choice is made on each call; a reference obtained earlier stays with the view it came
    // from.
    return Installed() ? *Installed() : newColony;
}

void GameStateView::Install(const GameStateView* view) {
    Installed() = view;
}

int FixedGameState::RoomLevel(RoomType roomType) const {
    const int* v = FindValue(roomLevels, roomType);
    return v ? *v : 1;
}

int FixedGameState::RoomAntAssignNum(RoomType roomType) const {
    const int* v = FindValue(roomAnts, roomType);
    return v ? *v : 0;
}

std::optional<GameStateView::MineRecord> FixedGameState::Mine(RoomType roomType) const {
    const MineRecord* m = FindValue(mines, roomType);
    return m ? std::optional<MineRecord>(*m) : std::nullopt;
}

// Adds up every matching entry: 0.5 and 0.25 listed for one type give 0.75.
float FixedGameState::BuffAddition(BuffType buffType) const {
    float sum = 0.f;
    for (const auto& [t, v] : buffs)
        if (t == buffType) sum += v;
    return sum;
}

float FixedGameState::GuardBuffAddition(GuardPosType guardPosType) const {
    // The none position gets zero even if the list holds an entry for it.
    if (guardPosType == GuardPosType::none) return 0.f;
    const float* v = FindValue(guardBuffs, guardPosType);
    return v ? *v : 0.f;
}

// Needs both post and plant to match, and does not add the post-wide value from guardBuffs.
float FixedGameState::GuardBuffAddition(GuardPosType guardPosType, int plantId) const {
    for (const auto& [post, plant, value] : plantGuardBuffs)
        if (post == guardPosType && plant == plantId) return value;
    return 0.f;
}

bool FixedGameState::HasGuardHero(GuardPosType guardPosType) const {
    for (GuardPosType p : guardedPosts)
        if (p == guardPosType) return true;
    return false;
}

void FixedGameState::SetRoomLevel(RoomType roomType, int level) {
    PutValue(roomLevels, roomType, level);
}
void FixedGameState::SetRoomAnts(RoomType roomType, int ants) {
    PutValue(roomAnts, roomType, ants);
}
void FixedGameState::SetBuff(BuffType buffType, float addition) {
    PutValue(buffs, buffType, addition);
}

} // namespace Moru
