/*
 * Wraps framework operations that report by event or callback into tasks. Each wrapper makes a
 * completion source, starts the operation and returns the source's task, while the handlers keep
 * copies of the source to complete it later. Asset loads finish through callbacks passed to the
 * resource service; the others register with PendingEvents, which offers each event to the waiting
 * operations until one recognises its own id or asset name. A missing service throws from the call
 * itself, before anything is started. A later failure arrives as a FrameworkError in the task,
 * except for web requests, which report it in their result.
 */
#include "platform/FrameworkTasks.h"

#include <functional>
#include <map>
#include <vector>

#include "framework/AssetEvents.h"
#include "framework/CoreEvents.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "framework/UIService.h"
#include "framework/WebRequest.h"

namespace platform {
namespace {

// The operations waiting for their completion events. One subscription per event kind;
// it lives with the framework and drops what still waits when the framework shuts down
// (those tasks never complete, as their events never come).
class PendingEvents : public framework::Service {
public:
    // Both handlers belong to one operation (true: the event was this one's): the first
    // that answers ends it.
    template <class S, class F>
    void Wait(std::function<bool(S&)> onSuccess, std::function<bool(F&)> onFailure) {
        // Shared by the two entries, so that the event which ends the operation also retires the
        // entry for the opposite outcome, whose event will not come.
        auto done = std::make_shared<bool>(false);
        Add<S>(done, std::move(onSuccess));
        Add<F>(done, std::move(onFailure));
    }

    // The subscribed handlers capture this, so they must leave the pool before the service goes.
    // If the pool is already gone, only the local lists are cleared.
    void Shutdown() override {
        if (auto* pool = framework::Svc<framework::EventPool>())
            for (auto& [id, h] : m_Subscribed)
                pool->Unsubscribe(id, h);
        m_Subscribed.clear();
        m_Waiting.clear();
    }

private:
    struct Entry {
        std::shared_ptr<bool> done;
        framework::EventHandler handler; // takes the events of its own id only
    };
    template <class E> void Add(std::shared_ptr<bool> done, std::function<bool(E&)> answers) {
        const int id = E::EventId();
        // Subscribes when an event kind is first waited for; later operations of that kind only
        // add an entry to the list.
        if (!m_Subscribed.count(id)) {
            auto* pool = framework::Svc<framework::EventPool>();
            m_Subscribed[id] = pool->Subscribe<E>([this, id](const void* s, E& e) { Deliver(id, s, e); });
        }
        // The handler sees every event of its kind, and answers returns false for those of other
        // operations, which leaves the entry waiting.
        auto handler = framework::EventHandler::Token<E>([done, answers = std::move(answers)](E& e) {
            if (answers(e)) *done = true;
        });
        m_Waiting[id].push_back({std::move(done), std::move(handler)});
    }
    void Deliver(int id, const void* sender, framework::GameEventArgs& e) {
        // Works on a copy, because a handler that starts an operation appends to this same list
        // and could move its entries during the loop. An operation added that way first sees the
        // next event.
        auto list = m_Waiting[id]; // handlers may start new operations
        // The flag is read again for each entry, since an earlier handler may have caused a nested
        // delivery that finished it.
        for (auto& entry : list)
            if (!*entry.done) entry.handler(sender, e);
        // Sweeps the lists of all event kinds, because the partner of a finished entry waits under
        // the other event's id.
        for (auto& [key, entries] : m_Waiting)
            std::erase_if(entries, [](const Entry& x) { return *x.done; });
    }
    std::map<int, framework::EventHandler> m_Subscribed;
    std::map<int, std::vector<Entry>> m_Waiting;
};

template <class T> T* Need(const char* what) {
    T* s = framework::Svc<T>();
    if (!s) throw std::logic_error(std::string("no ") + what + " is running");
    return s;
}

PendingEvents& Pending() {
    auto* f = framework::Framework::Instance();
    if (!f) throw std::logic_error("the framework is not running");
    // Add subscribes through the pool without testing for it, so its absence has to be caught
    // here.
    Need<framework::EventPool>("event service");
    return f->Add<PendingEvents>();
}

WebResult Ok(const framework::WebRequestSuccessEventArgs& e) {
    return {e.responseBytes, false, {}};
}
// A failed request is an ordinary result with its flag set, so the awaiting code reads the flag
// instead of catching an exception.
WebResult Failed(const framework::WebRequestFailureEventArgs& e) {
    return {{}, true, e.errorMessage};
}

// Every operation below completes on a later frame, never inside the call that starts
// it, so the waits are registered right after the start (a start that throws, a caller
// error, leaves nothing behind).
Task<WebResult> Web(std::function<int(framework::WebRequest&)> start) {
    auto* web = Need<framework::WebRequest>("web request service");
    // Fetched before the start, so that a missing event pool throws while no request is under way
    // yet.
    auto& pending = Pending();
    CompletionSource<WebResult> source;
    // The id exists only once the request has started, which is why the waits follow it.
    int id = start(*web);
    pending.Wait<framework::WebRequestSuccessEventArgs, framework::WebRequestFailureEventArgs>(
        [source, id](framework::WebRequestSuccessEventArgs& e) mutable {
            // The id is compared first, so the events of other requests never touch this source.
            return e.serialId == id && source.TrySetResult(Ok(e));
        },
        [source, id](framework::WebRequestFailureEventArgs& e) mutable {
            return e.serialId == id && source.TrySetResult(Failed(e));
        });
    return source.Task();
}
} // namespace

namespace Tasks {

// Needs no PendingEvents, because the callbacks belong to this one load and there is no id to
// match. The failure text joins the asset name, the status and the service's message.
Task<std::shared_ptr<framework::Asset>> LoadAsset(const std::string& assetName, framework::AssetType type,
                                                  int priority) {
    auto* resources = Need<framework::ResourceService>("resource service");
    CompletionSource<std::shared_ptr<framework::Asset>> source;
    framework::LoadAssetCallbacks callbacks;
    callbacks.success = [source](const std::string&, const std::shared_ptr<framework::Asset>& asset, float,
                                 const framework::UserData&) mutable { source.TrySetResult(asset); };
    callbacks.failure = [source](const std::string& name, framework::LoadResourceStatus status,
                                 const std::string& message, const framework::UserData&) mutable {
        source.TrySetException(std::make_exception_ptr(FrameworkError(
            "Load asset '" + name + "' failed (" + framework::StatusText(status) + "): " + message)));
    };
    resources->Load(assetName, type, priority, std::move(callbacks));
    return source.Task();
}

// The events are matched by asset name, as no serial id is taken from the start. Two waits for the
// same scene are therefore both ended by the first event that carries its name.
Task<engine::Scene*> LoadScene(const std::string& assetName, int priority) {
    auto* scenes = Need<framework::SceneService>("scene service");
    auto& pending = Pending();
    CompletionSource<engine::Scene*> source;
    scenes->LoadScene(assetName, priority);
    pending.Wait<framework::LoadSceneSuccessEventArgs, framework::LoadSceneFailureEventArgs>(
        [source, assetName](framework::LoadSceneSuccessEventArgs& e) mutable {
            if (e.assetName != assetName) return false;
            // Looked up again, because the event comes on a later frame; if the service has gone
            // by then, the task completes with null.
            auto* s = framework::Svc<framework::SceneService>();
            return source.TrySetResult(s ? s->GetScene(assetName) : nullptr);
        },
        [source, assetName](framework::LoadSceneFailureEventArgs& e) mutable {
            return e.assetName == assetName &&
                   source.TrySetException(std::make_exception_ptr(FrameworkError(e.errorMessage)));
        });
    return source.Task();
}

// The serial id returned by the service tells this opening from others, so the same form asset can
// be opened several times at once without mixing up the tasks.
Task<framework::UIForm*> OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                                    bool pauseCoveredUIForm, framework::UserData userData) {
    auto* ui = Need<framework::UIService>("form service");
    auto& pending = Pending();
    CompletionSource<framework::UIForm*> source;
    int id = ui->OpenUIForm(assetName, groupName, priority, pauseCoveredUIForm, std::move(userData));
    pending.Wait<framework::OpenUIFormSuccessEventArgs, framework::OpenUIFormFailureEventArgs>(
        [source, id](framework::OpenUIFormSuccessEventArgs& e) mutable {
            return e.serialId == id && source.TrySetResult(e.form);
        },
        [source, id](framework::OpenUIFormFailureEventArgs& e) mutable {
            return e.serialId == id &&
                   source.TrySetException(std::make_exception_ptr(FrameworkError(e.errorMessage)));
        });
    return source.Task();
}

// Matched by the entity id the caller chose. While one show is pending, a second with the same id
// would be answered by the same event, so ids should differ among pending calls.
Task<framework::Entity*> ShowEntity(int entityId, const std::string& logicTypeName,
                                    const std::string& assetName, const std::string& groupName, int priority,
                                    framework::UserData userData) {
    auto* entities = Need<framework::EntityService>("entity service");
    auto& pending = Pending();
    CompletionSource<framework::Entity*> source;
    entities->ShowEntity(entityId, logicTypeName, assetName, groupName, priority, std::move(userData));
    pending.Wait<framework::ShowEntitySuccessEventArgs, framework::ShowEntityFailureEventArgs>(
        [source, entityId](framework::ShowEntitySuccessEventArgs& e) mutable {
            return e.entityId == entityId && source.TrySetResult(e.entity);
        },
        [source, entityId](framework::ShowEntityFailureEventArgs& e) mutable {
            return e.entityId == entityId &&
                   source.TrySetException(std::make_exception_ptr(FrameworkError(e.errorMessage)));
        });
    return source.Task();
}

// The four overloads differ only in the start call they hand to Web, which runs it at once and
// then does the waiting. This one passes the address alone.
Task<WebResult> WebRequest(const std::string& address) {
    return Web([address](framework::WebRequest& w) { return w.Request(address); });
}
Task<WebResult> WebRequest(const std::string& address, const std::string& postBytes) {
    return Web([address, postBytes](framework::WebRequest& w) { return w.Request(address, postBytes); });
}
// The time limit is handed to the service; no timer runs here.
Task<WebResult> WebRequest(const std::string& address, const std::string& postBytes, float timeoutSeconds) {
    return Web([address, postBytes, timeoutSeconds](framework::WebRequest& w) {
        return w.RequestWithTimeout(address, postBytes, timeoutSeconds);
    });
}
Task<WebResult> WebRequest(const std::string& address, const framework::WebForm& form) {
    return Web([address, form](framework::WebRequest& w) { return w.Request(address, form); });
}

} // namespace Tasks
} // namespace platform
