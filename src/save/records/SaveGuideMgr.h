#pragma once
#include <memory>

#include "save/archive/SavePlayerData.h"
#include "save/archive/SaveSingleton.h"

namespace Moru {

// The guide record's cloud copy.
class SaveGuideMgr : public SaveSingleton<SaveGuideMgr> {
public:
    const std::shared_ptr<SaveGuideData>& SaveData() const { return m_SaveData; }
    void SendSaveToServer();

private:
    friend class SaveSingleton<SaveGuideMgr>;
    SaveGuideMgr();

    std::shared_ptr<SaveGuideData> m_SaveData;
};

} // namespace Moru
