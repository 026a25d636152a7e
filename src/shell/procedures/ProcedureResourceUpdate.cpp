/*
 * Brings the installed resources up to date before the tables load, as a chain of states that each
 * start a job in the resource or web service and wait for its answer. Event handlers and callbacks
 * only store results in members; OnUpdate reads them and changes state, since it has the fsm at
 * hand. Figures the next state needs travel as fsm data, written just before the change and
 * removed by the reader. Missing services and failed jobs lead on to ProcedureLoadConfig, directly
 * or through the remaining checks.
 */
#include "shell/procedures/ProcedureResourceUpdate.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/Format.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/CoreEvents.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/ResourceService.h"
#include "framework/UIService.h"
#include "framework/WebRequest.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/forms/DialogForm.h"
#include "shell/forms/UIExtension.h"
#include "shell/procedures/ProcedureLoadConfig.h"

namespace Moru {

namespace {

// Keys of the fsm data passed between states. Writer and reader must agree on the type as well as
// the key: the version list figures and the resource count are int, the total compressed length is
// int64_t.
constexpr const char* VersionListLength = "VersionListLength";
constexpr const char* VersionListHashCode = "VersionListHashCode";
constexpr const char* VersionListCompressedLength = "VersionListCompressedLength";
constexpr const char* VersionListCompressedHashCode = "VersionListCompressedHashCode";
constexpr const char* UpdateResourceCount = "UpdateResourceCount";
constexpr const char* UpdateResourceTotalCompressedLength = "UpdateResourceTotalCompressedLength";

// Without a localisation service the key itself is shown, so a text is never blank for that
// reason.
std::string Localized(const std::string& key) {
    auto* loc = framework::Svc<framework::Localization>();
    return loc ? loc->GetString(key) : key;
}

// A two-button dialog of localised texts.
void OpenTwoButtonDialog(const std::string& prefix, DialogCallback confirm, DialogCallback cancel) {
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui) return;
    auto params = std::make_shared<DialogParams>();
    params->Mode = 2;
    // The text keys are built from the prefix: "ForceUpdate" looks up "ForceUpdate.Title",
    // "ForceUpdate.Message" and so on, so a new dialog needs all four entries in the dictionary.
    params->Title = Localized(prefix + ".Title");
    params->Message = Localized(prefix + ".Message");
    params->ConfirmText = Localized(prefix + ".UpdateButton");
    params->OnClickConfirm = std::move(confirm);
    params->CancelText = Localized(prefix + ".QuitButton");
    params->OnClickCancel = std::move(cancel);
    UIExtension::OpenDialog(*ui, params);
}

// Subscribes fn to the event E and records the id with the returned handler, the pair Unwatch
// needs to undo it. Without an event pool nothing is recorded.
template <class E, class F> void Watch(std::vector<std::pair<int, framework::EventHandler>>& into, F fn) {
    if (auto* pool = framework::Svc<framework::EventPool>())
        into.emplace_back(E::EventId(), pool->Subscribe<E>(std::move(fn)));
}

// Emptying the list makes a second call harmless and lets the next OnEnter start with no stale
// handlers.
void Unwatch(std::vector<std::pair<int, framework::EventHandler>>& from) {
    if (auto* pool = framework::Svc<framework::EventPool>())
        for (auto& [id, handler] : from)
            pool->Unsubscribe(id, handler);
    from.clear();
}

} // namespace

// Lengths below 1024, negative ones included, are printed as they are. Larger ones are divided by
// 1024 until the value drops below 1024 or the last unit is reached: 1536 gives "1.50 KB" and
// 1048576 gives "1.00 MB". The unit is chosen before rounding, so 1048575 prints as "1024.00 KB".
std::string GetByteLengthString(int64_t length) {
    if (length < 1024) return Format("{0} Bytes", length);
    static const char* const Units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = double(length);
    // The index starts one before "KB". The early return guarantees at least one division, so it
    // is 0 or more when Units is read.
    int unit = -1;
    while (unit < 5 && value >= 1024.0) {
        value /= 1024.0;
        ++unit;
    }
    return Format("{0:F2} ", value) + Units[unit];
}

// ---- version check ----

std::string ProcedureCheckVersion::PlatformFolder() {
    using engine::RuntimePlatform;
    switch (engine::App::platform) {
    case RuntimePlatform::OSXEditor:
        return "MacOS";
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
        return "Windows";
    case RuntimePlatform::IPhone:
        return "IOS";
    case RuntimePlatform::Android:
        return "Android";
    default:
        // OnEnter calls this inside its try block, so there an unsupported platform is logged and
        // start-up continues.
        throw std::runtime_error(Format("Platform '{0}' is not supported.", int(engine::App::platform)));
    }
}

void ProcedureCheckVersion::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    // The flags are cleared first because the state may be entered again, and OnUpdate would act
    // on an old result.
    m_CheckVersionComplete = false;
    m_NeedUpdateVersion = false;
    m_Failed = false;
    m_VersionInfo.reset();
    // Both handlers are in place before the request goes out, so its answer cannot be missed.
    Watch<framework::WebRequestSuccessEventArgs>(m_Subscribed,
                                                 [this](framework::WebRequestSuccessEventArgs& e) {
                                                     // The pool reports every web request of the game;
                                                     // the serial id picks out the one sent here.
                                                     if (e.serialId == m_SerialId) OnAnswer(e.responseBytes);
                                                 });
    Watch<framework::WebRequestFailureEventArgs>(
        m_Subscribed, [this](framework::WebRequestFailureEventArgs& e) {
            if (e.serialId == m_SerialId) GoOn("the version request failed: " + e.errorMessage);
        });
    auto* web = framework::Svc<framework::WebRequest>();
    const BuildInfo* build = GameEntry::BuiltinData() ? GameEntry::BuiltinData()->BuildInfo() : nullptr;
    if (!web || !build || build->CheckVersionUrl.empty()) {
        GoOn("no version address is set");
        return;
    }
    try {
        // The address is a format pattern: the platform folder replaces {0}, for instance "IOS" on
        // an iPhone. A throw from PlatformFolder or from the request ends in GoOn like any other
        // failure.
        m_SerialId = web->Request(Format(build->CheckVersionUrl, PlatformFolder()), 0, std::any(this));
    } catch (const std::exception& e) {
        GoOn(e.what());
    }
}

// Gives up the check without changing state: it runs inside event handlers, which have no fsm.
// OnUpdate sees m_Failed and moves to the table loading.
void ProcedureCheckVersion::GoOn(const std::string& why) {
    engine::Log::Warn("Version check: " + why + "; starting with the installed resources.");
    m_Failed = true;
}

// Turns the server's answer into one of three outcomes: GoOn when it cannot be used, a dialog that
// holds the start-up when a new application is required, or a completed check that also says
// whether the version list must be fetched.
void ProcedureCheckVersion::OnAnswer(const std::string& bytes) {
    m_VersionInfo = VersionInfo::FromJson(bytes);
    if (!m_VersionInfo) {
        GoOn("the answer does not parse");
        return;
    }
    // Returns with neither m_Failed nor m_CheckVersionComplete set, so OnUpdate keeps waiting and
    // the game cannot get past the dialog.
    if (m_VersionInfo->ForceUpdateGame) {
        engine::Log::Info("A newer version of the game is required.");
        OpenTwoButtonDialog(
            "ForceUpdate",
            [](const std::string&) {
                // The build info is looked up at the click, so the callback keeps no pointer to
                // this procedure or its data.
                const BuildInfo* build =
                    GameEntry::BuiltinData() ? GameEntry::BuiltinData()->BuildInfo() : nullptr;
                if (build && !build->AndroidAppUrl.empty()) engine::App::OpenUrl(build->AndroidAppUrl);
            },
            [](const std::string&) { engine::App::Quit(); });
        return;
    }
    auto* resources = framework::Svc<framework::ResourceService>();
    if (!resources) {
        GoOn("no resource service");
        return;
    }
    // The download address is handed over before the check completes, because the following states
    // fetch from the resource service without setting it themselves.
    resources->SetUpdatePrefixUri(m_VersionInfo->UpdatePrefixUri);
    m_CheckVersionComplete = true;
    m_NeedUpdateVersion = resources->CheckVersionList(m_VersionInfo->InternalResourceVersion);
}

void ProcedureCheckVersion::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (m_Failed) {
        ChangeState<ProcedureLoadConfig>(fsm);
        return;
    }
    if (!m_CheckVersionComplete) return;
    if (m_NeedUpdateVersion) {
        // m_VersionInfo holds a value here: m_CheckVersionComplete is set only after the answer
        // was parsed.
        fsm.SetData<int>(VersionListLength, m_VersionInfo->VersionListLength);
        fsm.SetData<int>(VersionListHashCode, m_VersionInfo->VersionListHashCode);
        fsm.SetData<int>(VersionListCompressedLength, m_VersionInfo->VersionListCompressedLength);
        fsm.SetData<int>(VersionListCompressedHashCode, m_VersionInfo->VersionListCompressedHashCode);
        ChangeState<ProcedureUpdateVersion>(fsm);
    } else {
        ChangeState<ProcedureVerifyResources>(fsm);
    }
}

void ProcedureCheckVersion::OnLeave(ProcedureOwner& fsm, bool isShutdown) {
    // The handlers capture this procedure and must not outlive its turn as the current state.
    Unwatch(m_Subscribed);
    ProcedureBase::OnLeave(fsm, isShutdown);
}

// ---- version list ----

void ProcedureUpdateVersion::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    m_UpdateVersionComplete = false;
    m_Failed = false;
    framework::ResourceService::VersionListInfo info;
    info.length = fsm.GetData<int>(VersionListLength);
    info.hashCode = fsm.GetData<int>(VersionListHashCode);
    info.compressedLength = fsm.GetData<int>(VersionListCompressedLength);
    info.compressedHashCode = fsm.GetData<int>(VersionListCompressedHashCode);
    // The figures are already copied into info; removing them keeps a later run from reading old
    // ones.
    for (const char* name :
         {VersionListLength, VersionListHashCode, VersionListCompressedLength, VersionListCompressedHashCode})
        fsm.RemoveData(name);
    auto* resources = framework::Svc<framework::ResourceService>();
    if (!resources) {
        m_Failed = true;
        return;
    }
    // The callback only sets a flag. OnUpdate then goes on to verification, or on failure skips
    // verification and check and loads the tables directly.
    resources->UpdateVersionList(info, [this](bool success, const std::string& error) {
        if (success) {
            m_UpdateVersionComplete = true;
        } else {
            engine::Log::Warn("Version list update failed (" + error +
                              "); starting with the installed resources.");
            m_Failed = true;
        }
    });
}

void ProcedureUpdateVersion::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (m_Failed)
        ChangeState<ProcedureLoadConfig>(fsm);
    else if (m_UpdateVersionComplete)
        ChangeState<ProcedureVerifyResources>(fsm);
}

// ---- verify and check ----

void ProcedureVerifyResources::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    m_VerifyResourcesComplete = false;
    // The result is ignored on purpose of the flow: verification that reports failure still leads
    // to the resource check, and so does a missing service.
    if (auto* resources = framework::Svc<framework::ResourceService>())
        resources->VerifyResources([this](bool) { m_VerifyResourcesComplete = true; });
    else
        m_VerifyResourcesComplete = true;
}

void ProcedureVerifyResources::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (m_VerifyResourcesComplete) ChangeState<ProcedureCheckResources>(fsm);
}

void ProcedureCheckResources::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    m_CheckResourcesComplete = false;
    m_NeedUpdateResources = false;
    m_UpdateResourceCount = 0;
    m_UpdateResourceTotalCompressedLength = 0;
    auto* resources = framework::Svc<framework::ResourceService>();
    // Complete with nothing to update, so OnUpdate goes straight to the table loading.
    if (!resources) {
        m_CheckResourcesComplete = true;
        return;
    }
    // The count alone decides whether a download state follows; the success flag is not looked at.
    resources->CheckResources([this](bool, int updateCount, int64_t totalCompressedLength) {
        m_CheckResourcesComplete = true;
        m_NeedUpdateResources = updateCount > 0;
        m_UpdateResourceCount = updateCount;
        m_UpdateResourceTotalCompressedLength = totalCompressedLength;
    });
}

void ProcedureCheckResources::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (!m_CheckResourcesComplete) return;
    if (m_NeedUpdateResources) {
        // Both figures are stored before ChangeState because ProcedureUpdateResources reads them
        // in its OnEnter.
        fsm.SetData<int>(UpdateResourceCount, m_UpdateResourceCount);
        fsm.SetData<int64_t>(UpdateResourceTotalCompressedLength, m_UpdateResourceTotalCompressedLength);
        ChangeState<ProcedureUpdateResources>(fsm);
    } else {
        ChangeState<ProcedureLoadConfig>(fsm);
    }
}

// ---- downloads ----

void ProcedureUpdateResources::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    m_UpdateResourcesComplete = false;
    m_Failed = false;
    m_UpdateCount = fsm.GetData<int>(UpdateResourceCount);
    fsm.RemoveData(UpdateResourceCount);
    m_UpdateTotalCompressedLength = fsm.GetData<int64_t>(UpdateResourceTotalCompressedLength);
    fsm.RemoveData(UpdateResourceTotalCompressedLength);
    m_UpdateSuccessCount = 0;
    m_UpdateLengthData.clear();
    m_UpdateResourceForm = {};
    // The four handlers keep one entry per resource in m_UpdateLengthData, and RefreshProgress
    // sums them. They are subscribed before the update starts, so the first start event is already
    // counted.
    Watch<framework::ResourceUpdateStartEventArgs>(m_Subscribed,
                                                   [this](framework::ResourceUpdateStartEventArgs& e) {
                                                       if (UpdateLengthData* d = Find(e.name)) {
                                                           // A known resource starting again begins from zero
                                                           // bytes; a new one is added with length 0, which
                                                           // leaves the sum unchanged and needs no refresh.
                                                           d->Length = 0;
                                                           RefreshProgress();
                                                       } else {
                                                           m_UpdateLengthData.emplace_back(e.name);
                                                       }
                                                   });
    Watch<framework::ResourceUpdateChangedEventArgs>(m_Subscribed,
                                                     [this](framework::ResourceUpdateChangedEventArgs& e) {
                                                         if (UpdateLengthData* d = Find(e.name))
                                                             d->Length = int(e.currentLength);
                                                         RefreshProgress();
                                                     });
    Watch<framework::ResourceUpdateSuccessEventArgs>(m_Subscribed,
                                                     [this](framework::ResourceUpdateSuccessEventArgs& e) {
                                                         // The entry is set to the full compressed length,
                                                         // whatever the last change event reported, so
                                                         // finished resources add up to the total.
                                                         if (UpdateLengthData* d = Find(e.name))
                                                             d->Length = int(e.compressedLength);
                                                         ++m_UpdateSuccessCount;
                                                         RefreshProgress();
                                                     });
    Watch<framework::ResourceUpdateFailureEventArgs>(
        m_Subscribed, [this](framework::ResourceUpdateFailureEventArgs& e) {
            // While retries remain, the entry is dropped so its partial bytes leave the sum; the
            // next start event for that name adds it afresh. The last failure leaves the entry in
            // place.
            if (e.retryCount >= e.totalRetryCount) return;
            std::erase_if(m_UpdateLengthData, [&](const UpdateLengthData& d) { return d.Name() == e.name; });
            RefreshProgress();
        });
    // On a carrier network the player is asked first: confirming starts the downloads, cancelling
    // quits. Until then both result flags stay false and OnUpdate waits.
    if (engine::App::reachability == engine::NetworkReachability::ViaCarrierDataNetwork) {
        OpenTwoButtonDialog(
            "UpdateResourceViaCarrierDataNetwork", [this](const std::string&) { StartUpdateResources(); },
            [](const std::string&) { engine::App::Quit(); });
        return;
    }
    StartUpdateResources();
}

// Runs from OnEnter or from the dialog's confirm button. The form is created only if none exists,
// and the downloads go ahead without one when no template is available.
void ProcedureUpdateResources::StartUpdateResources() {
    if (!m_UpdateResourceForm) {
        BuiltinDataComponent* builtin = GameEntry::BuiltinData();
        const framework::TemplateAsset* tpl = builtin ? builtin->UpdateResourceFormTemplate() : nullptr;
        if (tpl)
            if (engine::GameObject* form = engine::Clone(tpl->Root(), nullptr, false))
                m_UpdateResourceForm = form->Get<UpdateResourceForm>();
    }
    auto* resources = framework::Svc<framework::ResourceService>();
    if (!resources) {
        m_Failed = true;
        return;
    }
    // Success and failure both lead to ProcedureLoadConfig; a partial failure only adds the
    // warning.
    resources->UpdateResources([this](bool success) {
        if (success) {
            m_UpdateResourcesComplete = true;
        } else {
            engine::Log::Warn("Some resources were not updated; starting with the installed ones for them.");
            m_Failed = true;
        }
    });
}

// The pointer is good only until the list next grows or loses an entry, so callers use it at once
// and do not keep it.
ProcedureUpdateResources::UpdateLengthData* ProcedureUpdateResources::Find(const std::string& name) {
    for (UpdateLengthData& d : m_UpdateLengthData)
        if (d.Name() == name) return &d;
    return nullptr;
}

// Recomputes the whole display from the entries instead of adding increments, so resets and
// removed entries need no correction. With 512 and 1024 bytes loaded of 2048, the sum is 1536, the
// progress 0.75 and the loaded text "1.50 KB".
void ProcedureUpdateResources::RefreshProgress() {
    int64_t current = 0;
    for (const UpdateLengthData& d : m_UpdateLengthData)
        current += d.Length;
    // A total of zero gives progress 0 instead of a division by zero.
    const float progress = m_UpdateTotalCompressedLength > 0
                               ? float(double(current) / double(m_UpdateTotalCompressedLength))
                               : 0.f;
    auto* downloads = framework::Svc<framework::DownloadManager>();
    const int64_t speed = downloads ? int64_t(downloads->BytesPerSecond()) : 0;
    auto* loc = framework::Svc<framework::Localization>();
    const std::string description =
        loc ? loc->GetString("UpdateResource.Tips", std::to_string(m_UpdateSuccessCount),
                             std::to_string(m_UpdateCount), GetByteLengthString(current),
                             GetByteLengthString(m_UpdateTotalCompressedLength), Format("{0:P0}", progress),
                             GetByteLengthString(speed))
            : std::string();
    // The form can be missing, since it depends on the template; the counts are kept all the same.
    if (m_UpdateResourceForm) m_UpdateResourceForm->SetProgress(progress, description);
}

void ProcedureUpdateResources::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // Either flag ends the state, as the tables load from whatever is installed by then.
    if (m_UpdateResourcesComplete || m_Failed) ChangeState<ProcedureLoadConfig>(fsm);
}

void ProcedureUpdateResources::OnLeave(ProcedureOwner& fsm, bool isShutdown) {
    // The form's object is destroyed while the reference still leads to it; only then is the
    // reference cleared.
    if (m_UpdateResourceForm) engine::Destroy(m_UpdateResourceForm->gameObject());
    m_UpdateResourceForm = {};
    Unwatch(m_Subscribed);
    ProcedureBase::OnLeave(fsm, isShutdown);
}

} // namespace Moru
