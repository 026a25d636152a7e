#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Ref.h"
#include "save/records/RecordServices.h"

namespace engine {
class Button;
}

namespace Moru {

// What a click on a node's bound button does: nothing (Enternal) or hide the node and
// everything below it (Once).
enum class RedPointType { None = 0, Enternal = 1, Once = 2 };

// One badge node of a tree. A node's state and count follow from its children when one
// below it changes; the root also sums every child's count.
class RedPoint {
public:
    using ShowEvent = std::function<void(RedPointState, int)>;

    RedPoint(std::string key, std::string subKey, bool isRoot, RedPointType type);
    ~RedPoint();
    RedPoint(const RedPoint&) = delete;
    RedPoint& operator=(const RedPoint&) = delete;

    const std::string& Key() const { return m_Key; }
    const std::string& SubKey() const { return m_SubKey; }
    bool IsRoot() const { return m_IsRoot; }
    RedPointType Type() const { return m_Type; }
    RedPointState State() const { return m_State; }
    int Data() const { return m_Data; }
    RedPoint* Parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<RedPoint>>& Children() const { return m_Children; }

    // Binds the widget's refresh (and a button whose click the node hears) and shows the
    // present state at once.
    void Init(ShowEvent showEvent, engine::Button* btn);
    void AddChild(std::unique_ptr<RedPoint>& node, const std::string& parentKey);
    RedPoint* GetChild(const std::string& subKey);
    bool RemoveChild(const std::string& subKey);
    void Dispose();
    void SetParent(RedPoint* parent) { m_Parent = parent; }
    // On a root: sets the node subKey and every node above it, then the root's total.
    void SetState(const std::string& subKey, RedPointState state, int data);
    void SetTreeState(const std::string& subKey, RedPointState state, int data);
    RedPointState GetState(const std::string& subKey);
    void OnClick();
    void HideChildren();

private:
    void Notify() {
        if (m_ShowEvent) m_ShowEvent(m_State, m_Data);
    }
    std::string m_Key;
    std::string m_SubKey;
    bool m_IsRoot = false;
    int m_Data = 0;
    RedPointType m_Type = RedPointType::None;
    RedPointState m_State = RedPointState::Hide;
    ShowEvent m_ShowEvent;
    engine::Ref<engine::Button> m_Btn;
    int m_ClickId = 0;
    RedPoint* m_Parent = nullptr;
    std::vector<std::unique_ptr<RedPoint>> m_Children;
};

// Every badge tree, by root key.
class RedPointMgr : public Singleton<RedPointMgr> {
public:
    ~RedPointMgr() override;
    void Init() {}
    void Add(const std::string& key, const std::string& subKey, const std::string& parentKey,
             RedPointType type);
    RedPoint* GetRootInTreeList(const std::string& key) const;
    void Remove(const std::string& key, const std::string& subKey);
    void Init(const std::string& key, const std::string& subKey, RedPoint::ShowEvent showEvent,
              engine::Button* btn);
    void SetState(const std::string& key, const std::string& subKey, RedPointState state, int data);
    RedPointState GetState(const std::string& key, const std::string& subKey) const;
    void Dispose() override;

    std::vector<std::unique_ptr<RedPoint>> m_ListRedPointTrees;

private:
    friend class Singleton<RedPointMgr>;
    RedPointMgr() = default;
};

} // namespace Moru
