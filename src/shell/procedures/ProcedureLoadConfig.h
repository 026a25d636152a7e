#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "framework/AssetEvents.h"
#include "framework/CoreEvents.h"
#include "framework/EventPool.h"
#include "shell/procedures/ProcedureBase.h"

namespace Moru {

class UILoadingView;

// Loads, once per start, everything the game reads from data: the configuration, every
// data table and the dictionary. All loads go out at once; the loading bar moves with
// every success and the chain moves on only when every load has succeeded. A load that
// fails stops the start-up with its error on the loading view.
class ProcedureLoadConfig : public ProcedureBase {
public:
    // The tables in loading order (the tables' own list).
    static const std::vector<std::string>& DataTableNames();
    static constexpr const char* ConfigName = "DefaultConfig";
    static constexpr const char* DictionaryName = "ExcelLanguage";

    std::map<std::string, bool> m_LoadedFlag;
    int m_CurLoadCount = 0;
    engine::Ref<UILoadingView> m_UILoadingView;
    bool havaChangeScene = false;

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override;

    // The loads that failed, "asset: cause", in the order the failures arrived.
    const std::vector<std::string>& FailedLoads() const { return m_Failed; }

private:
    void LoadConfig(const std::string& configName);
    void LoadDataTable(const std::string& dataTableName);
    void LoadDictionary(const std::string& dictionaryName);
    void UpdateLoadBar();
    bool IsMine(const std::any& userData) const;
    void MarkLoaded(const std::string& assetName);
    void Fail(const std::string& assetName, const std::string& what);

    void OnLoadConfigSuccess(const void* sender, framework::LoadConfigSuccessEventArgs& e);
    void OnLoadConfigFailure(const void* sender, framework::LoadConfigFailureEventArgs& e);
    void OnLoadDataTableSuccess(const void* sender, framework::LoadDataTableSuccessEventArgs& e);
    void OnLoadDataTableFailure(const void* sender, framework::LoadDataTableFailureEventArgs& e);
    void OnLoadDictionarySuccess(const void* sender, framework::LoadDictionarySuccessEventArgs& e);
    void OnLoadDictionaryFailure(const void* sender, framework::LoadDictionaryFailureEventArgs& e);

    std::vector<std::string> m_Failed;
    bool m_Subscribed = false;
};

} // namespace Moru
