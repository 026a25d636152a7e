#pragma once
#include <memory>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "save/records/SavePassData.h"
#include "save/records/SaveSpecialAntData.h"

namespace Moru {

// The collection book: one entry per hero kind obtained, whose state only rises (a
// claimed reward stays claimed).
class SaveIllustratedMgr : public Singleton<SaveIllustratedMgr> {
public:
    std::shared_ptr<SaveIllustratedData> saveData;
    std::shared_ptr<SaveSpecialAntData> antData;

    void SetAntCollectStates(int AntId, TaskState state);
    TaskState GetAntCollectStates(int AntId) const;
    // A hero was obtained: it enters the book and the collection pass is refreshed.
    void GetSpecialAnt(int antId);

private:
    friend class Singleton<SaveIllustratedMgr>;
    SaveIllustratedMgr();
};

} // namespace Moru
