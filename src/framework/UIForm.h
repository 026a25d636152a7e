#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SceneDocument.h"
#include "framework/Asset.h"

namespace framework {

class UIForm;
class UIGroup;
class UIService;

// Base of every form's logic: a component on the form template's root, named in the
// template by its registered type name (RegisterUIFormLogic). The form service calls
// these hooks; derived forms call the base first.
class UIFormLogic : public engine::Component {
public:
    using engine::Component::OnUpdate;

    UIForm* Form() const { return m_Form; }
    // Open (between OnOpen and OnClose).
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Visible; }

    virtual void OnInit(const UserData& userData) { (void)userData; }
    virtual void OnRecycle() {}
    virtual void OnOpen(const UserData& userData) { (void)userData; }
    virtual void OnClose(bool isShutdown, const UserData& userData) {
        (void)isShutdown;
        (void)userData;
    }
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const UserData& userData) { (void)userData; }
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
        (void)uiGroupDepth;
        (void)depthInUIGroup;
    }
    // Shows or hides the form: activates or deactivates its object.
    virtual void InternalSetVisible(bool visible);

    void RemapReferences(const engine::CloneMap& map) override { m_Form = map.Find(m_Form); }

private:
    friend class UIService;
    UIForm* m_Form = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
};

// Form logics are created from templates by type name through the component registry;
// a logic class derives from engine::ComponentT<Derived, UIFormLogic> so instances clone.
template <class T> void RegisterUIFormLogic(const std::string& typeName);

// The service's record of one form instance, on the instance's root object. It stays
// alive while the instance waits in the pool, so "the same opening" is its serial id.
class UIForm : public engine::ComponentT<UIForm> {
public:
    UIForm() = default;
    // A copy of a form object is not a form of the service.
    UIForm(const UIForm& other) : engine::ComponentT<UIForm>(other), m_Logic(other.m_Logic) {}

    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_AssetName; }
    UIGroup* Group() const { return m_Group; }
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCovered; }
    bool IsOpen() const { return m_Open; }
    bool IsPaused() const { return m_Paused; }
    bool IsCovered() const { return m_Covered; }
    UIFormLogic* Logic() const { return m_Logic; }
    template <class T> T* LogicAs() const { return dynamic_cast<T*>(m_Logic); }

    void RemapReferences(const engine::CloneMap& map) override { m_Logic = map.Find(m_Logic); }

private:
    friend class UIService;
    friend class UIGroup;
    int m_SerialId = 0;
    std::string m_AssetName;
    UIGroup* m_Group = nullptr;
    UIFormLogic* m_Logic = nullptr;
    int m_DepthInUIGroup = 0;
    int m_LastGroupDepth = 0;
    bool m_PauseCovered = false;
    bool m_Open = false;
    bool m_Paused = false;
    bool m_Covered = false;
};

// Optional component on a group's object ("UI Group - {name}"), told the group's depth
// when the group is made and whenever the depth changes (the game sorts canvases by it).
class UIGroupHelper : public engine::Component {
public:
    virtual void SetDepth(int depth) { (void)depth; }
};

// A form group: forms ordered top first, a depth, and a pause flag for the whole group.
class UIGroup {
public:
    UIGroup(std::string name, int depth, engine::GameObject* root)
        : m_Name(std::move(name)), m_Depth(depth), m_Root(root) {}
    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    void SetDepth(int depth);
    bool Pause() const { return m_Pause; }
    void SetPause(bool pause);
    UIForm* Top() const;
    // Top first, a new array on every call.
    std::vector<UIForm*> Forms() const;
    int FormCount() const { return int(Forms().size()); }
    bool HasUIForm(int serialId) const;
    bool HasUIForm(const std::string& assetName) const;
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& assetName) const;
    engine::GameObject* Root() const { return m_Root.Get(); }
    UIGroupHelper* Helper() const;

    // Depth numbers, pause and cover of every form, after an open, close or refocus.
    void Refresh();

private:
    friend class UIService;
    void AddOnTop(UIForm* form);
    void Remove(UIForm* form);
    void MoveToTop(UIForm* form);

    std::string m_Name;
    int m_Depth;
    bool m_Pause = false;
    engine::Ref<engine::GameObject> m_Root;
    std::vector<engine::Ref<UIForm>> m_Forms; // top first
    bool m_Refreshing = false;
    bool m_RefreshAgain = false;
};

template <class T> void RegisterUIFormLogic(const std::string& typeName) {
    static_assert(std::is_base_of_v<UIFormLogic, T>, "form logics derive from UIFormLogic");
    engine::ComponentTypes::Register<T>(typeName);
}

} // namespace framework
