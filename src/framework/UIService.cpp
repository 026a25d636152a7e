/*
 * Opens, updates and closes UI forms, reusing closed instances from one pool per asset. OpenUIForm
 * files a request in m_Loading under a new serial id; when the template is there, Arrive takes a
 * pooled instance or clones one, puts it on top of its group and runs the opening hooks.
 * CloseUIForm takes it out again and returns it to its pool. The serial id ties the steps
 * together: a callback whose id has left m_Loading does nothing. Results go out as queued events,
 * while the hooks run directly.
 */
#include "framework/UIService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/AssetEvents.h"
#include "framework/InstanceRoot.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"

namespace framework {

UIService::UIService() = default;

engine::GameObject* UIService::InstanceRoot() {
    return EnsureInstanceRoot(m_Root, m_Staging, "UI Form Instances", "RootUI", "UI Form Staging");
}

UIGroup* UIService::Group(const std::string& name) const {
    for (auto& g : m_Groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

std::vector<UIGroup*> UIService::AllGroups() const {
    std::vector<UIGroup*> out;
    for (auto& g : m_Groups)
        out.push_back(g.get());
    return out;
}

bool UIService::AddGroup(const std::string& name, int depth) {
    // Names stay unique, so a lookup by name has one answer.
    if (name.empty() || Group(name)) return false;
    auto* object = engine::GameObject::Create("UI Group - " + name, InstanceRoot());
    // The group is registered before its helper is made; a wrong helper type is logged, and the
    // group still works without one.
    m_Groups.push_back(std::make_unique<UIGroup>(name, depth, object));
    if (!m_HelperType.empty()) {
        if (auto* helper = dynamic_cast<UIGroupHelper*>(object->AddComponent(m_HelperType)))
            helper->SetDepth(depth);
        else
            engine::Log::Error("UI group helper type '" + m_HelperType + "' is no UIGroupHelper.");
    }
    return true;
}

int UIService::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                          bool pauseCoveredUIForm, UserData userData) {
    if (assetName.empty()) throw std::logic_error("OpenUIForm: the form asset name is empty.");
    if (!Group(groupName)) throw std::logic_error("OpenUIForm: UI group '" + groupName + "' does not exist.");
    auto* fw = Framework::Instance();
    if (!fw) throw std::logic_error("OpenUIForm: no framework is running.");
    // Taken after the checks, so a call that throws uses up no id and leaves no record.
    const int serialId = ++m_Serial;
    // A record of an earlier open where there is one, with the storage of its names.
    Loading& l = m_SpareLoading.Insert(m_Loading, serialId);
    // A reused record keeps its old values, so each one is written again. Without the reset of
    // cancelled, a record whose last request was closed while loading would cancel this one too.
    l.assetName = assetName;
    l.groupName = groupName;
    l.pauseCovered = pauseCoveredUIForm;
    l.userData = std::move(userData);
    l.requested = engine::Time::realSinceStart;
    l.cancelled = false;

    // Even a pooled instance waits for the template load, so the form is "loading"
    // until a later frame like any other.
    auto& resources = fw->Add<ResourceService>();
    if (auto cached = resources.CachedAsset(assetName, AssetType::Template)) {
        // A template loaded before (a closed instance of it most likely waits in the
        // pool): no load, but the form still arrives on the frame and in the order a load
        // of it would.
        l.asset = std::move(cached);
        fw->Async().Schedule(
            [this, serialId] {
                auto it = m_Loading.find(serialId);
                if (it == m_Loading.end()) return;
                // The local holds the template through Arrive, which gets it by reference; the
                // record's own pointer is reset when the record is recycled.
                const std::shared_ptr<Asset> asset = std::move(it->second.asset);
                Arrive(serialId, asset);
            },
            resources.LoadDelay(assetName, AssetType::Template));
        return serialId;
    }
    // The callbacks carry the serial id and look the record up on arrival, so a request dropped by
    // Shutdown in the meantime is ignored.
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, serialId](const std::string&, const std::shared_ptr<Asset>& asset, float,
                                         const UserData&) { Arrive(serialId, asset); };
    callbacks.failure = [this, serialId](const std::string& name, LoadResourceStatus status,
                                         const std::string& message, const UserData&) {
        LoadFailed(serialId, "Form asset '" + name + "' failed (" + StatusText(status) + "): " + message);
    };
    resources.Load(assetName, AssetType::Template, priority, std::move(callbacks));
    return serialId;
}

void UIService::Recycle(LoadingMap::node_type node) {
    // Kept for the next open; what the request held goes now.
    Loading& l = node.mapped();
    l.userData.reset();
    l.asset.reset();
    m_SpareLoading.Keep(std::move(node));
}

// Ends a request that yields no form. A cancelled one gets the close-while-loading event whether
// its load succeeded or failed, with no error logged; the others get the failure event. Both
// events are filled before Recycle, which resets the user data and hands the record on for reuse.
void UIService::LoadFailed(int serialId, const std::string& message) {
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return;
    LoadingMap::node_type node = m_Loading.extract(it);
    Loading& request = node.mapped();
    if (request.cancelled) {
        auto* e = CloseUIFormWhileLoadingEventArgs::Acquire();
        e->serialId = serialId;
        e->assetName = request.assetName;
        Recycle(std::move(node));
        PublishQueued(this, e);
        return;
    }
    engine::Log::Error("Open form '" + request.assetName + "' (serial " + std::to_string(serialId) +
                       ") failed: " + message);
    auto* e = OpenUIFormFailureEventArgs::Acquire();
    e->serialId = serialId;
    e->assetName = request.assetName;
    e->groupName = request.groupName;
    e->pauseCoveredUIForm = request.pauseCovered;
    e->errorMessage = message;
    e->userData = std::move(request.userData);
    Recycle(std::move(node));
    PublishQueued(this, e);
}

// Makes the pool on first use with the current capacity; SetInstanceCapacity updates those that
// exist already.
UIService::FormPool& UIService::PoolOf(const std::string& assetName) {
    auto& pool = m_Pools[assetName];
    if (!pool) pool = std::make_unique<FormPool>(assetName, m_Capacity);
    return *pool;
}

UIForm* UIService::TakeFree(const std::string& assetName) {
    // Looked up with find, so asking for a form that was never made creates no empty pool.
    auto it = m_Pools.find(assetName);
    if (it == m_Pools.end()) return nullptr;
    auto* instance = it->second->Take();
    return instance ? instance->Record() : nullptr;
}

// Both template checks come before the clone, so a failure returns null with error set and leaves
// no object behind.
UIForm* UIService::CreateInstance(const std::string& assetName, const Asset& asset, UIGroup& group,
                                  std::string& error) {
    auto* tpl = dynamic_cast<const TemplateAsset*>(&asset);
    if (!tpl) {
        error = "the asset is no object template.";
        return nullptr;
    }
    if (!tpl->Root().Get<UIFormLogic>()) {
        error = "the template has no form logic component on its root.";
        return nullptr;
    }
    // Called for m_Staging, the parent of the clone on the next line.
    InstanceRoot();
    engine::GameObject* object = engine::Clone(tpl->Root(), m_Staging.Get(), false);
    object->SetName(SceneService::SceneNameOf(assetName) + "(Clone)");
    // Inactive from here until the form opens, whatever the template says.
    object->SetActive(false);
    object->transform()->SetParent(group.Root()->transform(), false);
    // The template has no UIForm of the service, so the record is added to the instance, and
    // record and logic are linked both ways.
    auto* form = object->AddComponent<UIForm>();
    form->m_AssetName = assetName;
    form->m_Logic = object->Get<UIFormLogic>();
    form->m_Logic->m_Form = form;
    // ReturnToPool and Shutdown find this pool again through m_AssetName, so the name must stay as
    // it is for the life of the instance.
    PoolOf(assetName).Register(std::make_unique<PooledInstance<UIForm>>(form, assetName), true);
    PrepareCloses(assetName, group.Name());
    return form;
}

// Stocks the reference pool with one close event for each instance made so far, with room for the
// names, so that closing them all at once can draw on ready events. The third instance, for
// example, acquires three events and releases three.
void UIService::PrepareCloses(const std::string& assetName, const std::string& groupName) {
    ++m_FormsMade;
    std::vector<CloseUIFormCompleteEventArgs*> ready;
    ready.reserve(size_t(m_FormsMade));
    // All are held until the last is acquired; releasing each one at once could hand the same
    // event back every time.
    for (int i = 0; i < m_FormsMade; ++i) {
        auto* e = CloseUIFormCompleteEventArgs::Acquire();
        // Room only: a released event is cleared and keeps it.
        if (e->assetName.capacity() < assetName.size()) e->assetName.reserve(assetName.size());
        if (e->groupName.capacity() < groupName.size()) e->groupName.reserve(groupName.size());
        ready.push_back(e);
    }
    for (auto* e : ready)
        ReferencePool::Release(e);
}

// Turns a finished load into an open form. The form joins m_Open and its group before OnOpen, so a
// hook that looks for it finds it, and the group is refreshed after OnOpen, which covers or pauses
// the forms below.
void UIService::Arrive(int serialId, const std::shared_ptr<Asset>& asset) {
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return;
    if (it->second.cancelled) {
        // LoadFailed sees the cancelled flag and does not use the message.
        LoadFailed(serialId, {});
        return;
    }
    // Out of the map before any hook runs, so the id no longer counts as loading, and hooks that
    // open or cancel forms cannot touch this record.
    LoadingMap::node_type node = m_Loading.extract(it);
    Loading& request = node.mapped();
    UIGroup* group = Group(request.groupName);

    UIForm* form = TakeFree(request.assetName);
    const bool fresh = form == nullptr;
    if (fresh) {
        std::string error;
        form = CreateInstance(request.assetName, *asset, *group, error);
        if (!form) {
            // LoadFailed looks the request up by id, so the record has to go back into the map
            // first.
            m_Loading.insert(std::move(node));
            LoadFailed(serialId, "Form asset '" + asset->Name() + "': " + error);
            return;
        }
    } else if (form->gameObject()->parent() != group->Root()) {
        // A pooled instance may have served another group last time.
        form->gameObject()->transform()->SetParent(group->Root()->transform(), false);
    }
    form->m_SerialId = serialId;
    form->m_Group = group;
    form->m_PauseCovered = request.pauseCovered;
    form->m_Open = true;
    form->m_Paused = false;
    form->m_Covered = false;
    // Real depths start at 1, so 0 makes the coming Refresh report the depth on every opening,
    // even if it equals that of the last one.
    form->m_DepthInUIGroup = 0;
    UIFormLogic* logic = form->m_Logic;
    // OnInit runs once for an instance, OnOpen on every opening, including those from the pool.
    if (fresh) logic->OnInit(request.userData);
    logic->InternalSetVisible(true);
    m_Open.push_back(form);
    group->AddOnTop(form);
    logic->m_Available = true;
    logic->OnOpen(request.userData);
    group->Refresh();

    auto* e = OpenUIFormSuccessEventArgs::Acquire();
    e->serialId = serialId;
    e->assetName = request.assetName;
    e->groupName = request.groupName;
    e->pauseCoveredUIForm = request.pauseCovered;
    // Real seconds since OpenUIForm, including the wait of a cached template.
    e->duration = float(engine::Time::realSinceStart - request.requested);
    e->form = form;
    e->userData = std::move(request.userData);
    Recycle(std::move(node));
    PublishQueued(this, e);
}

// A cancelled request stays in m_Loading until its load ends, but no longer counts as loading.
bool UIService::IsLoadingUIForm(int serialId) const {
    auto it = m_Loading.find(serialId);
    return it != m_Loading.end() && !it->second.cancelled;
}

bool UIService::IsLoadingUIForm(const std::string& assetName) const {
    for (auto& [id, l] : m_Loading)
        if (!l.cancelled && l.assetName == assetName) return true;
    return false;
}

UIForm* UIService::GetUIForm(int serialId) const {
    for (auto& f : m_Open)
        if (f && f->SerialId() == serialId) return f.Get();
    return nullptr;
}

// m_Open is in opening order and Refocus does not change it, so among several forms of this asset
// the one opened first is returned.
UIForm* UIService::GetUIForm(const std::string& assetName) const {
    for (auto& f : m_Open)
        if (f && f->UIFormAssetName() == assetName) return f.Get();
    return nullptr;
}

std::vector<UIForm*> UIService::FormsOf(const std::string& assetName) const {
    std::vector<UIForm*> out;
    for (auto& f : m_Open)
        if (f && f->UIFormAssetName() == assetName) out.push_back(f.Get());
    return out;
}

std::vector<UIForm*> UIService::AllLoadedUIForms() const {
    std::vector<UIForm*> out;
    for (auto& f : m_Open)
        if (f) out.push_back(f.Get());
    return out;
}

std::vector<int> UIService::LoadingSerialIds() const {
    std::vector<int> out;
    for (auto& [id, l] : m_Loading)
        if (!l.cancelled) out.push_back(id);
    return out;
}

void UIService::CloseUIForm(int serialId, UserData userData) {
    if (auto it = m_Loading.find(serialId); it != m_Loading.end()) {
        // The load itself goes on; Arrive or LoadFailed reads the flag when it ends and publishes
        // the event then.
        it->second.cancelled = true;
        return;
    }
    if (UIForm* form = GetUIForm(serialId)) {
        CloseUIForm(form, std::move(userData));
        return;
    }
    engine::Log::Warn("CloseUIForm: no open or loading form has serial id " + std::to_string(serialId) + ".");
}

void UIService::CloseUIForm(UIForm* form, UserData userData) {
    if (!form || !form->IsAlive() || !form->m_Open) {
        engine::Log::Warn("CloseUIForm: the form is not open.");
        return;
    }
    UIGroup* group = form->m_Group;
    UIFormLogic* logic = form->m_Logic;
    // Out of the open set first, so a hook that asks sees it closing.
    form->m_Open = false;
    std::erase_if(m_Open, [form](const engine::Ref<UIForm>& f) { return f.Raw() == form; });
    logic->m_Available = false;
    // The form is still visible and in its group during OnClose; it is hidden and removed
    // afterwards.
    logic->OnClose(false, userData);
    logic->InternalSetVisible(false);
    group->Remove(form);
    // Cleared directly, so a closing form gets no OnResume or OnReveal. The Refresh below gives
    // those to the forms it had paused or covered.
    form->m_Paused = false;
    form->m_Covered = false;
    group->Refresh();

    // Filled from the form before the pool takes it back; the form is not touched after that.
    auto* e = CloseUIFormCompleteEventArgs::Acquire();
    e->serialId = form->m_SerialId;
    e->assetName = form->m_AssetName;
    e->groupName = group->Name();
    e->userData = std::move(userData);
    ReturnToPool(form);
    PublishQueued(this, e);
}

void UIService::ReturnToPool(UIForm* form) {
    PoolOf(form->m_AssetName).Return(form);
}

void UIService::SetInstanceCapacity(int capacity) {
    m_Capacity = capacity;
    for (auto& [asset, pool] : m_Pools)
        pool->SetCapacity(capacity);
}

int UIService::FreeInstanceCount(const std::string& assetName) const {
    // Asking creates no pool; an asset without one has no free instances.
    auto it = m_Pools.find(assetName);
    return it == m_Pools.end() ? 0 : it->second->FreeCount();
}

void UIService::CloseAllLoadedUIForms(UserData userData) {
    // Works on a copy, since each close erases from m_Open. The m_Open check skips a form that an
    // earlier form's OnClose already closed.
    for (UIForm* form : AllLoadedUIForms())
        if (form->m_Open) CloseUIForm(form, userData);
}

void UIService::CloseAllLoadingUIForms() {
    for (auto& [id, l] : m_Loading)
        l.cancelled = true;
}

void UIService::Refocus(UIForm* form, UserData userData) {
    if (!form || !form->IsAlive() || !form->m_Open) {
        engine::Log::Warn("Refocus: the form is not open.");
        return;
    }
    // Moved and refreshed first, so the form has had any OnResume and OnReveal by the time
    // OnRefocus runs. A form already on top still gets OnRefocus.
    form->m_Group->MoveToTop(form);
    form->m_Group->Refresh();
    form->m_Logic->OnRefocus(userData);
}

// Paused and covered forms are updated too. A form opened during this loop is not in the copy and
// gets its first update next frame.
void UIService::Update(float elapseSeconds, float realElapseSeconds) {
    // The open ones as the frame began, in storage kept between frames.
    m_Updating.clear();
    for (auto& f : m_Open)
        if (f) m_Updating.push_back(f.Get());
    for (UIForm* form : m_Updating) {
        // A form closed by an earlier form's update is skipped.
        engine::Ref<UIForm> alive(form);
        if (alive && form->m_Open)
            engine::RunGuarded([&] { form->m_Logic->OnUpdate(elapseSeconds, realElapseSeconds); },
                               [&] { return "Form " + form->UIFormAssetName() + " OnUpdate"; });
    }
}

void UIService::Shutdown() {
    // Every instance goes: open ones close with isShutdown first, then each is recycled.
    std::vector<UIForm*> all = AllLoadedUIForms();
    // Closes without refreshing groups or publishing close events, so the remaining forms get no
    // reveal or resume while everything goes down.
    for (UIForm* form : all) {
        form->m_Open = false;
        form->m_Logic->m_Available = false;
        form->m_Logic->OnClose(true, {});
    }
    // The open ones in open order, then each asset's free ones; the group objects go
    // below with every instance in them.
    for (UIForm* form : all)
        PoolOf(form->m_AssetName).Discard(form, true);
    // Moved to a local, so a hook that reaches the service while the pools shut down cannot change
    // the map being walked.
    auto pools = std::move(m_Pools);
    m_Pools.clear();
    for (auto& [asset, pool] : pools)
        pool->Shutdown();
    m_Open.clear();
    // Load callbacks that come later find no record and return; these requests get no event.
    m_Loading.clear();
    m_SpareLoading.Clear();
    // Comes after the pools are done, since the instances sit under the group objects.
    for (auto& g : m_Groups)
        if (g->Root()) engine::Destroy(g->Root());
    m_Groups.clear();
    if (m_Staging) engine::Destroy(m_Staging.Get());
}

} // namespace framework
