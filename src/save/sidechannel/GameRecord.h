#pragma once
#include <string>

#include "core/Format.h"
#include "core/Port.h"
#include "save/records/RecordServices.h"

namespace Moru {

// The frame rate the colony's manager measures, for the analytics snapshot.
class IFrameRate {
public:
    virtual ~IFrameRate() = default;
    virtual float FPS() const { return 0.f; }
};

// Analytics: every event goes to the branch server with a snapshot of the player, once
// the side channel has logged in; before that, or without a connection, it is dropped.
class GameRecord {
public:
    static void NormalRecord(const std::string& eventMsg);
    template <class... A> static void NormalRecord(const std::string& pattern, const A&... args) {
        NormalRecord(Format(pattern, args...));
    }
    // The snapshot's JSON text as it would go out now; empty when the current world or
    // its main or growth task record is missing.
    static std::string EventSubJson();
};

// The analytics port the game's call sites use.
class GameRecordSender : public IGameRecord {
public:
    void NormalRecord(const std::string& eventName) override { GameRecord::NormalRecord(eventName); }
};

} // namespace Moru
