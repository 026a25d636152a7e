#pragma once
#include <memory>

#include "save/archive/EventSubscription.h"
#include "save/archive/SaveSingleton.h"
#include "save/records/SaveAntWorkData.h"

namespace Moru {

// The managers of the current world's work-force records. Each takes its record at
// creation and again when the next world's records are handed out.
class SaveWorkAntDataMgr : public SaveSingleton<SaveWorkAntDataMgr> {
public:
    const std::shared_ptr<SaveAntWorkData>& SaveData() const { return saveData; }
    void Init();
    void SendSaveToServer();

private:
    friend class SaveSingleton<SaveWorkAntDataMgr>;
    SaveWorkAntDataMgr();
    std::shared_ptr<SaveAntWorkData> saveData;
    EventSubscription m_OnReborn;
};

class SaveFreeDataMgr : public SaveSingleton<SaveFreeDataMgr> {
public:
    const std::shared_ptr<SaveFreeAntData>& SaveData() const { return saveData; }
    void Init();
    void SendSaveToServer();

private:
    friend class SaveSingleton<SaveFreeDataMgr>;
    SaveFreeDataMgr();
    std::shared_ptr<SaveFreeAntData> saveData;
    EventSubscription m_OnReborn;
};

class SaveDigDataMgr : public SaveSingleton<SaveDigDataMgr> {
public:
    const std::shared_ptr<SaveDigData>& SaveData() const { return saveData; }
    void Init();
    void SendSaveToServer();

private:
    friend class SaveSingleton<SaveDigDataMgr>;
    SaveDigDataMgr();
    std::shared_ptr<SaveDigData> saveData;
    EventSubscription m_OnReborn;
};

} // namespace Moru
