#pragma once
#include <memory>

#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/records/SaveAntWorkData.h"

namespace Moru {

// The managers of the current world's work-force records. Each takes its record at
// creation and again when the next world's records are handed out.
class SaveWorkAntDataMgr : public Singleton<SaveWorkAntDataMgr> {
public:
    const std::shared_ptr<SaveAntWorkData>& SaveData() const { return saveData; }
    void Init();
    void SendSaveToServer();

private:
    friend class Singleton<SaveWorkAntDataMgr>;
    SaveWorkAntDataMgr();
    std::shared_ptr<SaveAntWorkData> saveData;
    EventSubscription m_OnReborn;
};

class SaveFreeDataMgr : public Singleton<SaveFreeDataMgr> {
public:
    const std::shared_ptr<SaveFreeAntData>& SaveData() const { return saveData; }
    void Init();
    void SendSaveToServer();

private:
    friend class Singleton<SaveFreeDataMgr>;
    SaveFreeDataMgr();
    std::shared_ptr<SaveFreeAntData> saveData;
    EventSubscription m_OnReborn;
};

class SaveDigDataMgr : public Singleton<SaveDigDataMgr> {
public:
    const std::shared_ptr<SaveDigData>& SaveData() const { return saveData; }
    void Init();
    void SendSaveToServer();

private:
    friend class Singleton<SaveDigDataMgr>;
    SaveDigDataMgr();
    std::shared_ptr<SaveDigData> saveData;
    EventSubscription m_OnReborn;
};

} // namespace Moru
