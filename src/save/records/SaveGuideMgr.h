/*
 * Gives access to the one guide record through a pointer that shares ownership with the player's
 * whole save, and offers its upload.
 */
#pragma once
#include <memory>

#include "core/Singleton.h"
#include "save/archive/SavePlayerData.h"

namespace Moru {

// The guide record's cloud copy.
class SaveGuideMgr : public Singleton<SaveGuideMgr> {
public:
    const std::shared_ptr<SaveGuideData>& SaveData() const { return m_SaveData; }
    void SendSaveToServer();

private:
    friend class Singleton<SaveGuideMgr>;
    SaveGuideMgr();

    std::shared_ptr<SaveGuideData> m_SaveData;
};

} // namespace Moru
