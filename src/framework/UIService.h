#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpareNodes.h"
#include "framework/Framework.h"
#include "framework/InstanceRoot.h"
#include "framework/UIForm.h"

namespace framework {

// Forms and form groups. Opening is always asynchronous: OpenUIForm hands back a serial
// id (from 1, never reused) and the form stays "loading" until the framework phase of a
// later frame, even when a pooled instance is waiting. Closing is immediate; its
// completion event is queued. Instances are pooled per asset and live under
// "UI Form Instances/UI Group - {group}" as "{asset}(Clone)".
class UIService : public Service {
public:
    UIService();
    UpdateSlot Slot() const override { return UpdateSlot::Forms; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    // Groups. A group that exists is kept (false).
    bool AddGroup(const std::string& name, int depth = 0);
    bool HasUIGroup(const std::string& name) const { return Group(name) != nullptr; }
    UIGroup* GetUIGroup(const std::string& name) const { return Group(name); }
    std::vector<UIGroup*> AllGroups() const;
    // Component type added to each new group's object; it hears the group's depth.
    void SetGroupHelperType(const std::string& componentTypeName) { m_HelperType = componentTypeName; }
    // Where group objects go; by default a root "UI Form Instances" tagged "RootUI" that
    // survives scene loads.
    void SetInstanceRoot(engine::GameObject* root) { m_Root = root; }
    engine::GameObject* InstanceRoot();

    // An unknown group or an empty asset name is a caller error (std::logic_error).
    int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority = 0,
                   bool pauseCoveredUIForm = false, UserData userData = {});
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(const std::string& assetName) const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& assetName) const; // the first opened one
    std::vector<UIForm*> FormsOf(const std::string& assetName) const;
    std::vector<UIForm*> AllLoadedUIForms() const; // in open order
    std::vector<int> LoadingSerialIds() const;

    // Closing a loading form cancels it: it is not opened when its asset arrives, and
    // the "closed while loading" event comes then.
    void CloseUIForm(int serialId, UserData userData = {});
    void CloseUIForm(UIForm* form, UserData userData = {});
    void CloseAllLoadedUIForms(UserData userData = {});
    void CloseAllLoadingUIForms();
    void Refocus(UIForm* form, UserData userData = {});

    // Free instances kept per asset; past it the oldest free one is recycled and
    // destroyed.
    void SetInstanceCapacity(int capacity);
    int InstanceCapacity() const { return m_Capacity; }
    int FreeInstanceCount(const std::string& assetName) const;

private:
    struct Loading {
        std::string assetName;
        std::string groupName;
        bool pauseCovered = false;
        UserData userData;
        double requested = 0.0;
        bool cancelled = false;
        // The template, when the open needs no load (it was loaded before).
        std::shared_ptr<Asset> asset;
    };
    using LoadingMap = std::map<int, Loading>;
    UIGroup* Group(const std::string& name) const;
    void Arrive(int serialId, const std::shared_ptr<Asset>& asset);
    void LoadFailed(int serialId, const std::string& message);
    void Recycle(LoadingMap::node_type node);
    UIForm* TakeFree(const std::string& assetName);
    UIForm* CreateInstance(const std::string& assetName, const Asset& asset, UIGroup& group,
                           std::string& error);
    void ReturnToPool(UIForm* form);
    using FormPool = ObjectPoolOf<PooledInstance<UIForm>>;
    FormPool& PoolOf(const std::string& assetName);

    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    LoadingMap m_Loading;
    // Records of finished requests reused by later opens (their map nodes and names).
    static constexpr size_t kSpareLoading = 64;
    engine::SpareNodes<LoadingMap> m_SpareLoading{kSpareLoading};
    std::vector<engine::Ref<UIForm>> m_Open; // open order
    std::vector<UIForm*> m_Updating;         // Update's pass, kept so a frame allocates nothing
    std::map<std::string, std::unique_ptr<FormPool>> m_Pools; // by asset
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<engine::GameObject> m_Staging;
    std::string m_HelperType;
    int m_Serial = 0;
    int m_FormsMade = 0;
    // Close events for every form made, their names' room made with a form's names: all
    // forms may close on one frame, and a first close in play then takes no memory.
    void PrepareCloses(const std::string& assetName, const std::string& groupName);
    int m_Capacity = 8;
};

} // namespace framework
