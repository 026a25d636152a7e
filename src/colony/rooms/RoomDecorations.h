#pragma once
#include <functional>
#include <string>

#include "engine/Transform.h"

namespace Moru {

// The decorations of a room model: children named by the DecorateName cells ("a|b") of
// the room's level table. One set of rules for the hall, the work-ant room and the
// special hatch room.
class RoomDecorations {
public:
    // The DecorateName of a level row, or none when the table has no such row.
    using RowNames = std::function<const std::string*(int rowId)>;

    static constexpr int EffectEntityId = 45019;
    static constexpr int SoundId = 10009;

    // Hides every child but the first, then shows the children named by rows 0 ..
    // lastRow (rows the table lacks are skipped, rows above maxRow never count).
    static void Restore(engine::Transform* model, const RowNames& rows, int lastRow, int maxRow = -1);
    // Shows every child named in the "|"-separated list, each growing from half its
    // scale to its own in 0.8 s, with the appearance effect one unit below it and its
    // sound there once the effect is shown.
    static void Grow(engine::Transform* model, const std::string& decorateName);
    static void Split(const std::string& decorateName, const std::function<void(const std::string&)>& each);
};

} // namespace Moru
