/*
 * Keeps trees of badge nodes and tells each node's bound callback when its state or count is set.
 * The manager picks a tree by its root key, and the root then finds the node by sub key. A change
 * is written to that node, carried up through its parents, and finished by a new total on the
 * root. Parents own their children, while the link back to the parent is a plain pointer.
 */
#include "meta/redpoints/RedPoint.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/Controls.h"

namespace Moru {

namespace {

void RootInvalid(const std::string& key) {
    engine::Log::Error("The red point root [" + key + "] is invalid,please add it first");
}

} // namespace

RedPoint::RedPoint(std::string key, std::string subKey, bool isRoot, RedPointType type)
    : m_Key(std::move(key)), m_SubKey(std::move(subKey)), m_IsRoot(isRoot), m_Type(type) {}

RedPoint::~RedPoint() {
    // The click handler captures this node, so it has to leave the button before the node is gone.
    if (engine::Button* btn = m_Btn.Get(); btn && m_ClickId) btn->OnClick().Remove(m_ClickId);
}

void RedPoint::Init(ShowEvent showEvent, engine::Button* btn) {
    m_ShowEvent = std::move(showEvent);
    if (btn) {
        // Binding again takes the earlier handler off first, so one click does not run OnClick
        // twice. With a null button the earlier click binding stays and only the callback is
        // replaced.
        if (engine::Button* old = m_Btn.Get(); old && m_ClickId) old->OnClick().Remove(m_ClickId);
        m_Btn = btn;
        m_ClickId = btn->OnClick().Add([this] { OnClick(); });
    }
    Notify();
}

// Ownership moves only when a parent matches. The node is passed by reference so that a null
// pointer after a recursive call means it was placed and the search can stop; otherwise it stays
// with the caller.
void RedPoint::AddChild(std::unique_ptr<RedPoint>& node, const std::string& parentKey) {
    if (!node) return;
    if (m_SubKey == parentKey) {
        node->SetParent(this);
        m_Children.push_back(std::move(node));
        return;
    }
    for (auto& child : m_Children) {
        child->AddChild(node, parentKey);
        if (!node) return;
    }
}

RedPoint* RedPoint::GetChild(const std::string& subKey) {
    if (m_SubKey == subKey) return this;
    for (auto& child : m_Children)
        if (RedPoint* found = child->GetChild(subKey)) return found;
    return nullptr;
}

bool RedPoint::RemoveChild(const std::string& subKey) {
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it) {
        if ((*it)->m_SubKey == subKey) {
            (*it)->Dispose();
            m_Children.erase(it);
            return true;
        }
        if ((*it)->RemoveChild(subKey)) return true;
    }
    return false;
}

void RedPoint::Dispose() {
    for (auto& child : m_Children)
        child->Dispose();
    m_Children.clear();
    // Clearing the button and the id after this keeps the destructor, which runs later, from
    // removing the handler a second time.
    if (engine::Button* btn = m_Btn.Get(); btn && m_ClickId) btn->OnClick().Remove(m_ClickId);
    m_Btn = nullptr;
    m_ClickId = 0;
    m_Parent = nullptr;
    m_Key.clear();
    m_SubKey.clear();
    m_ShowEvent = nullptr;
    m_Type = RedPointType::None;
    m_State = RedPointState::None;
}

void RedPoint::SetState(const std::string& subKey, RedPointState state, int data) {
    RedPoint* node = GetChild(subKey);
    if (!node) return;
    // This walk already reaches the root, but counts shown children only. With a shown child of 2
    // and a hidden one of 3 it leaves the root at 2, and the sum below makes it 5.
    node->SetTreeState(subKey, state, data);
    // The root carries the sum of all its children, shown or not.
    m_Data = 0;
    for (auto& child : m_Children)
        m_Data += child->m_Data;
    Notify();
}

void RedPoint::SetTreeState(const std::string& subKey, RedPointState state, int data) {
    m_State = state;
    if (m_SubKey == subKey) {
        m_Data = data;
    } else {
        // A parent drops its old count and takes on the state passed up, but one shown child is
        // enough to keep it shown. Hiding one of two shown children therefore leaves the parent
        // visible.
        m_Data = 0;
        for (auto& child : m_Children)
            if (child->m_State == RedPointState::Show) {
                m_State = RedPointState::Show;
                m_Data += child->m_Data;
            }
    }
    if (m_Parent) m_Parent->SetTreeState(subKey, state, data);
    Notify();
}

RedPointState RedPoint::GetState(const std::string& subKey) {
    RedPoint* node = GetChild(subKey);
    return node ? node->m_State : RedPointState::None;
}

void RedPoint::OnClick() {
    if (m_Type != RedPointType::Once) return;
    HideChildren();
    RedPoint* root = this;
    while (root->m_Parent)
        root = root->m_Parent;
    // The update starts from the root so that its total is redone too; passing m_Data keeps this
    // node's count while it is hidden.
    root->SetState(m_SubKey, RedPointState::Hide, m_Data);
}

void RedPoint::HideChildren() {
    m_State = RedPointState::Hide;
    for (auto& child : m_Children)
        child->HideChildren();
    Notify();
}

// ---- the manager ------------------------------------------------------------------------

RedPointMgr::~RedPointMgr() {
    Dispose();
}

void RedPointMgr::Add(const std::string& key, const std::string& subKey, const std::string& parentKey,
                      RedPointType type) {
    if (subKey.empty() || subKey == key) {
        if (GetRootInTreeList(key)) {
            engine::Log::Error("The red point root [" + key + "] is already exist!");
            return;
        }
        m_ListRedPointTrees.push_back(std::make_unique<RedPoint>(key, key, true, type));
        return;
    }
    RedPoint* root = GetRootInTreeList(key);
    if (!root) {
        RootInvalid(key);
        return;
    }
    auto node = std::make_unique<RedPoint>(key, subKey, false, type);
    root->AddChild(node, parentKey);
}

RedPoint* RedPointMgr::GetRootInTreeList(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& root : m_ListRedPointTrees)
        if (root->Key() == key) return root.get();
    return nullptr;
}

void RedPointMgr::Remove(const std::string& key, const std::string& subKey) {
    if (subKey.empty() || subKey == key) {
        for (auto it = m_ListRedPointTrees.rbegin(); it != m_ListRedPointTrees.rend(); ++it)
            if ((*it)->Key() == key) {
                (*it)->Dispose();
                // A reverse iterator's base lies one element further on, so next(it).base() is the
                // matched element itself: for a match at index 1, it.base() is index 2 and
                // next(it).base() is index 1.
                m_ListRedPointTrees.erase(std::next(it).base());
                return;
            }
        return;
    }
    if (RedPoint* root = GetRootInTreeList(key)) root->RemoveChild(subKey);
}

void RedPointMgr::Init(const std::string& key, const std::string& subKey, RedPoint::ShowEvent showEvent,
                       engine::Button* btn) {
    RedPoint* root = GetRootInTreeList(key);
    if (!root) {
        RootInvalid(key);
        return;
    }
    const std::string& name = subKey.empty() ? key : subKey;
    RedPoint* node = root->GetChild(name);
    if (!node) {
        engine::Log::Error("The red point node [" + name + "] is invalid,please add it first");
        return;
    }
    node->Init(std::move(showEvent), btn);
}

void RedPointMgr::SetState(const std::string& key, const std::string& subKey, RedPointState state, int data) {
    RedPoint* root = GetRootInTreeList(key);
    if (!root) {
        RootInvalid(key);
        return;
    }
    root->SetState(subKey.empty() ? key : subKey, state, data);
}

RedPointState RedPointMgr::GetState(const std::string& key, const std::string& subKey) const {
    RedPoint* root = GetRootInTreeList(key);
    if (!root) {
        RootInvalid(key);
        return RedPointState::None;
    }
    return root->GetState(subKey.empty() ? key : subKey);
}

void RedPointMgr::Dispose() {
    for (auto it = m_ListRedPointTrees.rbegin(); it != m_ListRedPointTrees.rend(); ++it)
        (*it)->Dispose();
    m_ListRedPointTrees.clear();
}

} // namespace Moru
