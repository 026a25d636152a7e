/*
 * Loads the configuration, every data table and the dictionary at start-up, and goes on to the
 * login when all are in. OnEnter subscribes to the result events, then requests each asset and
 * enters it in m_LoadedFlag as not loaded. Success events turn an entry true and move the loading
 * bar; OnUpdate checks the entries and changes state once none is false. A failure leaves its
 * entry false, so the procedure stays current with the error on the loading view.
 */
#include "shell/procedures/ProcedureLoadConfig.h"

#include <algorithm>

#include "engine/Log.h"
#include "framework/AssetEvents.h"
#include "framework/Config.h"
#include "framework/CoreEvents.h"
#include "framework/DataTable.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/procedures/ProcedureLogin.h"
#include "shell/procedures/ProcedurePreload.h"
#include "shell/scenes/SceneExtension.h"
#include "tables/DataTableExtension.h"
#include "tables/rows/ShellRows.h"

namespace Moru {

namespace {
using framework::LoadConfigFailureEventArgs;
using framework::LoadConfigSuccessEventArgs;
using framework::LoadDataTableFailureEventArgs;
using framework::LoadDataTableSuccessEventArgs;
using framework::LoadDictionaryFailureEventArgs;
using framework::LoadDictionarySuccessEventArgs;

// The same name rule as the table creation, so a name it would drop without a word is
// reported here instead of leaving the start-up waiting for a load that never starts.
bool TableNameLoads(const std::string& name) {
    // The part before the first underscore names the row class: "Scene" and "Scene_Extra" both
    // need DRScene. A second underscore, as in "Scene_A_B", is refused, and so is an empty name.
    if (name.empty()) return false;
    const size_t split = name.find('_');
    if (split != std::string::npos && name.find('_', split + 1) != std::string::npos) return false;
    return framework::DataRowTypes::Has("DR" + name.substr(0, split));
}

// The saved world's scene, the largest document a start-up reads, is read ahead as soon
// as the scene table is in: the change of scene asks for it a few frames after the tables.
// Nothing is made or logged when there is no save yet or no row for its world.
void ReadAheadWorldScene() {
    auto* scenes = framework::Svc<framework::SceneService>();
    auto* archive = ArchiveMgr::Existing();
    // An archive object can exist before it has any save data, so both are tested before
    // curWorldId is read.
    if (!scenes || !archive || !archive->SaveData()) return;
    if (const Rows::DRScene* row = SceneExtension::SceneRow(archive->SaveData()->curWorldId))
        scenes->ReadAhead(AssetUtility::GetSceneAsset(row->AssetName()));
}
} // namespace

const std::vector<std::string>& ProcedureLoadConfig::DataTableNames() {
    return DataTableExtension::DataTableNames();
}

void ProcedureLoadConfig::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    // Subscribed before the first request below, so even a load that finishes at once is heard.
    // The flag keeps a second entry from doubling the handlers.
    if (auto* events = framework::Svc<framework::EventPool>(); events && !m_Subscribed) {
        events->Subscribe<LoadConfigSuccessEventArgs>(this, &ProcedureLoadConfig::OnLoadConfigSuccess);
        events->Subscribe<LoadConfigFailureEventArgs>(this, &ProcedureLoadConfig::OnLoadConfigFailure);
        events->Subscribe<LoadDataTableSuccessEventArgs>(this, &ProcedureLoadConfig::OnLoadDataTableSuccess);
        events->Subscribe<LoadDataTableFailureEventArgs>(this, &ProcedureLoadConfig::OnLoadDataTableFailure);
        events->Subscribe<LoadDictionarySuccessEventArgs>(this,
                                                          &ProcedureLoadConfig::OnLoadDictionarySuccess);
        events->Subscribe<LoadDictionaryFailureEventArgs>(this,
                                                          &ProcedureLoadConfig::OnLoadDictionaryFailure);
        m_Subscribed = true;
    }
    // Entries from an earlier entry must go: an old false would block OnUpdate, and an old true
    // would distort the bar's total.
    m_LoadedFlag.clear();
    m_Failed.clear();
    m_CurLoadCount = 0;
    havaChangeScene = false;

    // Dropped first, so that progress and errors are not sent to an earlier view when no new one
    // opens.
    m_UILoadingView.Reset();
    if (auto* loadUI = GameEntry::LoadUI())
        if (auto* view = loadUI->OpenLoadingView()) {
            view->Init("Loading resources {0}");
            m_UILoadingView = view;
        }

    // All requests are made within this one call, so m_LoadedFlag names every expected asset by
    // the time OnUpdate tests it. Requests spread over several frames could let OnUpdate leave
    // with only the first ones loaded.
    LoadConfig(ConfigName);
    for (const auto& name : DataTableNames()) {
        LoadDataTable(name);
        // Comes due with the scene table's completion, just after it (request order).
        auto* fw = framework::Framework::Instance();
        if (auto* resources = framework::Svc<framework::ResourceService>(); name == "Scene" && resources)
            fw->Async().Schedule(ReadAheadWorldScene,
                                 resources->LoadDelay(AssetUtility::GetDataTableAsset(name, false),
                                                      framework::AssetType::Text));
    }
    LoadDictionary(DictionaryName);
    // Drops anything counted while the requests were being made, so the bar counts the completions
    // that arrive from here on.
    m_CurLoadCount = 0;
}

void ProcedureLoadConfig::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // One false entry holds the start-up, whether its load is still running or has failed. The map
    // is not empty here, because OnEnter always enters the configuration and the dictionary.
    for (auto& [asset, loaded] : m_LoadedFlag)
        if (!loaded) return;
    if (havaChangeScene) return;
    // Set before ChangeState, so another update of this entry cannot close the loading view and
    // ask for the login a second time.
    havaChangeScene = true;
    if (auto* loadUI = GameEntry::LoadUI()) loadUI->CloseUILoad();
    ChangeState<ProcedureLogin>(fsm);
}

void ProcedureLoadConfig::OnLeave(ProcedureOwner& fsm, bool isShutdown) {
    if (auto* events = framework::Svc<framework::EventPool>(); events && m_Subscribed) {
        events->Unsubscribe<LoadConfigSuccessEventArgs>(this, &ProcedureLoadConfig::OnLoadConfigSuccess);
        events->Unsubscribe<LoadConfigFailureEventArgs>(this, &ProcedureLoadConfig::OnLoadConfigFailure);
        events->Unsubscribe<LoadDataTableSuccessEventArgs>(this,
                                                           &ProcedureLoadConfig::OnLoadDataTableSuccess);
        events->Unsubscribe<LoadDataTableFailureEventArgs>(this,
                                                           &ProcedureLoadConfig::OnLoadDataTableFailure);
        events->Unsubscribe<LoadDictionarySuccessEventArgs>(this,
                                                            &ProcedureLoadConfig::OnLoadDictionarySuccess);
        events->Unsubscribe<LoadDictionaryFailureEventArgs>(this,
                                                            &ProcedureLoadConfig::OnLoadDictionaryFailure);
    }
    // Cleared even when the event pool is gone, so the next OnEnter subscribes again.
    m_Subscribed = false;
    ProcedureBase::OnLeave(fsm, isShutdown);
}

void ProcedureLoadConfig::LoadConfig(const std::string& configName) {
    const std::string asset = AssetUtility::GetConfigAsset(configName, false);
    // Entered before the load is asked for. Written afterwards, it would turn a load that had
    // already finished back to false. With no service the entry also stays, and its false holds
    // the start-up.
    m_LoadedFlag[asset] = false;
    if (auto* config = framework::Svc<framework::Config>())
        config->Load(asset, 0, this);
    else
        Fail(asset, "no configuration service is running");
}

// Ends in one of two ways: a request whose result comes back as an event, or a direct Fail when
// there is no service or no row class. Either way the entry is already in m_LoadedFlag, so a table
// that was not requested still stops the start-up.
void ProcedureLoadConfig::LoadDataTable(const std::string& dataTableName) {
    const std::string asset = AssetUtility::GetDataTableAsset(dataTableName, false);
    m_LoadedFlag[asset] = false;
    auto* tables = framework::Svc<framework::DataTableService>();
    if (!tables) {
        Fail(asset, "no data-table service is running");
        return;
    }
    if (!TableNameLoads(dataTableName)) {
        Fail(asset, "the data table '" + dataTableName + "' has no row class DR" + dataTableName);
        return;
    }
    // Passing this as user data is what lets IsMine recognise the result event.
    DataTableExtension::LoadDataTable(*tables, dataTableName, asset, this);
}

void ProcedureLoadConfig::LoadDictionary(const std::string& dictionaryName) {
    const std::string asset = AssetUtility::GetDictionaryAsset(dictionaryName, false);
    m_LoadedFlag[asset] = false;
    if (auto* loc = framework::Svc<framework::Localization>())
        // The largest text of the start-up, asked for last: read ahead of the tables (which
        // load at priority 100) so it is not the one a loader thread is still reading at the end.
        loc->LoadDictionary(asset, 200, this);
    else
        Fail(asset, "no localisation service is running");
}

// The bar shows completions over expected assets: with 4 assets, the second completion gives 2 / 4
// = 0.5. The count rises even when no view is open. The empty test prevents a division by zero,
// and the clamp holds the value at 1 if more completions than assets are counted.
void ProcedureLoadConfig::UpdateLoadBar() {
    ++m_CurLoadCount;
    if (auto* view = m_UILoadingView.Get(); view && !m_LoadedFlag.empty())
        view->UpdateBar(std::clamp(float(m_CurLoadCount) / float(m_LoadedFlag.size()), 0.f, 1.f));
}

// Result events reach every subscriber, including those for loads that other code requested. The
// any must hold exactly a ProcedureLoadConfig pointer; any other content gives null and counts as
// not ours.
bool ProcedureLoadConfig::IsMine(const std::any& userData) const {
    auto* p = std::any_cast<ProcedureLoadConfig*>(&userData);
    return p && *p == this;
}

// The name in the event must equal the asset name used for the request. A different spelling would
// add a second entry and leave the first one false, and OnUpdate would go on waiting.
void ProcedureLoadConfig::MarkLoaded(const std::string& assetName) {
    UpdateLoadBar();
    m_LoadedFlag[assetName] = true;
}

// Records the failure without touching m_LoadedFlag or the bar: the entry's false is what keeps
// OnUpdate from moving on. Loads already requested carry on, so several failures can be collected
// in m_Failed and logged, each one calling ShowError in turn.
void ProcedureLoadConfig::Fail(const std::string& assetName, const std::string& what) {
    m_Failed.push_back(assetName + ": " + what);
    engine::Log::Error("Start-up stopped: '" + assetName + "' did not load: " + what);
    if (auto* view = m_UILoadingView.Get())
        view->ShowError("Start-up failed: " + assetName + " did not load. " + what);
}

void ProcedureLoadConfig::OnLoadConfigSuccess(const void*, framework::LoadConfigSuccessEventArgs& args) {
    // Without this test, another requester's configuration would be entered in m_LoadedFlag and
    // counted on the bar.
    if (!IsMine(args.userData)) return;
    MarkLoaded(args.configAssetName);
    engine::Log::Debug("Load config '" + args.configAssetName + "' OK.");
}

void ProcedureLoadConfig::OnLoadConfigFailure(const void*, framework::LoadConfigFailureEventArgs& args) {
    if (!IsMine(args.userData)) return;
    Fail(args.configAssetName, args.errorMessage);
}

void ProcedureLoadConfig::OnLoadDataTableSuccess(const void*,
                                                 framework::LoadDataTableSuccessEventArgs& args) {
    if (!IsMine(args.userData)) return;
    MarkLoaded(args.assetName);
    engine::Log::Debug("Load data table '" + args.assetName + "' OK.");
}

void ProcedureLoadConfig::OnLoadDataTableFailure(const void*,
                                                 framework::LoadDataTableFailureEventArgs& args) {
    if (!IsMine(args.userData)) return;
    // The message from the loader takes the same path as the checks in LoadDataTable, so both
    // kinds of failure reach the log, m_Failed and the view in the same form.
    Fail(args.assetName, args.errorMessage);
}

void ProcedureLoadConfig::OnLoadDictionarySuccess(const void*,
                                                  framework::LoadDictionarySuccessEventArgs& args) {
    if (!IsMine(args.userData)) return;
    MarkLoaded(args.dictionaryAssetName);
    engine::Log::Debug("Load dictionary '" + args.dictionaryAssetName + "' OK.");
}

void ProcedureLoadConfig::OnLoadDictionaryFailure(const void*,
                                                  framework::LoadDictionaryFailureEventArgs& args) {
    if (!IsMine(args.userData)) return;
    // Nothing asks for the dictionary again, so after this the start-up stays in this procedure.
    Fail(args.dictionaryAssetName, args.errorMessage);
}

} // namespace Moru
