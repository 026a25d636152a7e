/*
 * Declares the start-up states that check, fetch and verify resources. They share one pattern:
 * OnEnter clears the flags and sets a job going, its callback or event handler fills the members,
 * and OnUpdate polls them and picks the next state. The order of the states is fixed in the
 * OnUpdate methods, not here.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "framework/EventPool.h"
#include "shell/BuildInfo.h"
#include "shell/procedures/ProcedureBase.h"

namespace Moru {

class UpdateResourceForm;

// "1023 Bytes", "1.00 KB", ... "EB".
std::string GetByteLengthString(int64_t length);

// The updatable resource mode's chain: the version check, the version list, the local
// check, the downloads, then the table loading. A step that fails or gets no usable
// answer is logged and start-up goes on with the installed resources; only a forced
// application update stops it.
class ProcedureCheckVersion : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override;

    bool m_CheckVersionComplete = false;
    // Meaningful only once m_CheckVersionComplete is set.
    bool m_NeedUpdateVersion = false;
    bool m_Failed = false;
    // Empty until an answer has been parsed; the version list figures for the next state come from
    // it.
    std::optional<VersionInfo> m_VersionInfo;

    // "Android", "IOS", "Windows", "MacOS"; any other platform throws.
    static std::string PlatformFolder();

private:
    void OnAnswer(const std::string& bytes);
    void GoOn(const std::string& why);
    // Event ids with their handlers, released in OnLeave.
    std::vector<std::pair<int, framework::EventHandler>> m_Subscribed;
    // Matches web events to this state's own request.
    int m_SerialId = 0;
};

// Needs the four version list figures as fsm data on entry, and removes them.
class ProcedureUpdateVersion : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    bool m_UpdateVersionComplete = false;
    bool m_Failed = false;
};

class ProcedureVerifyResources : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    // Means finished, not passed: it is set whatever the result.
    bool m_VerifyResourcesComplete = false;
};

class ProcedureCheckResources : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    bool m_CheckResourcesComplete = false;
    bool m_NeedUpdateResources = false;
    // This and the total length are passed on only when the count is above zero.
    int m_UpdateResourceCount = 0;
    int64_t m_UpdateResourceTotalCompressedLength = 0;
};

// Needs the resource count and total compressed length as fsm data, which ProcedureCheckResources
// stores.
class ProcedureUpdateResources : public ProcedureBase {
public:
    struct UpdateLengthData {
        explicit UpdateLengthData(std::string name) : m_Name(std::move(name)) {}
        const std::string& Name() const { return m_Name; }
        // Compressed bytes received so far; the name is fixed at construction because it is the
        // lookup key.
        int Length = 0;

    private:
        std::string m_Name;
    };

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override;

    bool m_UpdateResourcesComplete = false;
    bool m_Failed = false;
    int m_UpdateCount = 0;
    int64_t m_UpdateTotalCompressedLength = 0;
    int m_UpdateSuccessCount = 0;
    std::vector<UpdateLengthData> m_UpdateLengthData;
    // Owned by this state: cloned when the downloads start and destroyed in OnLeave.
    engine::Ref<UpdateResourceForm> m_UpdateResourceForm;

private:
    void StartUpdateResources();
    void RefreshProgress();
    UpdateLengthData* Find(const std::string& name);
    std::vector<std::pair<int, framework::EventHandler>> m_Subscribed;
};

} // namespace Moru
