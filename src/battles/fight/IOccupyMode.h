#pragma once
#include <memory>

#include "core/Port.h"

namespace Moru {

class IFight;
struct LevelCardReward;
struct LevelData;

// What the occupy forms (in-battle countdown and pause, victory, defeat) ask of the
// occupy battle running now, whichever of the occupy modes it is.
class IOccupyMode {
public:
    virtual ~IOccupyMode() = default;

    // Loses the battle unless it has already reached its finish.
    virtual void Defeat() = 0;
    // The victory form's next step: the level the save names now.
    virtual void NextLevel() = 0;
    // The defeat form's replay.
    virtual void FightingAgain(bool isRestart) = 0;
    virtual std::shared_ptr<LevelData> GetCurLevelData() const = 0;
    // The battle as the pause form takes it.
    virtual IFight* Fight() = 0;
    // The battle just won completed its stage.
    virtual bool StageFinished() const = 0;
    // A pick of the card choice form; a mode that offers no cards ignores it.
    virtual void GetCard(const LevelCardReward& card) { (void)card; }

    // The occupy battle running now, or null (the test reset drops it too).
    static IOccupyMode* Running() { return Port<IOccupyMode>::Installed(); }

protected:
    // A mode installs itself when it starts and leaves when it goes.
    void SetRunning() { Port<IOccupyMode>::Install(*this); }
    void ClearRunning() { Port<IOccupyMode>::Remove(this); }
};

} // namespace Moru
