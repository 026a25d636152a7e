#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/Framework.h"

namespace framework {

// One node of the data tree: a name, an optional value, ordered children.
class DataNodeEntry {
public:
    explicit DataNodeEntry(std::string name, DataNodeEntry* parent = nullptr)
        : m_Name(std::move(name)), m_Parent(parent) {}
    const std::string& Name() const { return m_Name; }
    // Dotted path from the root ("" for the root itself).
    std::string FullName() const;
    DataNodeEntry* Parent() const { return m_Parent; }
    const std::any& Data() const { return m_Data; }
    void SetData(std::any value) { m_Data = std::move(value); }
    bool HasData() const { return m_Data.has_value(); }
    int ChildCount() const { return int(m_Children.size()); }
    DataNodeEntry* Child(const std::string& name) const;
    DataNodeEntry& GetOrAddChild(const std::string& name);
    bool RemoveChild(const std::string& name);
    std::vector<DataNodeEntry*> Children() const;
    void Clear();

private:
    std::string m_Name;
    DataNodeEntry* m_Parent;
    std::any m_Data;
    std::vector<std::unique_ptr<DataNodeEntry>> m_Children;
};

// A tree of named values addressed by paths such as "Player.Name" (also '/' separated).
// A holder: nothing in the game reads it.
class DataNode : public Service {
public:
    DataNodeEntry& Root() { return m_Root; }
    DataNodeEntry* GetNode(const std::string& path);
    DataNodeEntry& GetOrAddNode(const std::string& path);
    bool RemoveNode(const std::string& path);
    void SetData(const std::string& path, std::any value) { GetOrAddNode(path).SetData(std::move(value)); }
    // The value at path when it holds a T, else null.
    template <class T> const T* GetData(const std::string& path) {
        auto* n = GetNode(path);
        return n ? std::any_cast<T>(&n->Data()) : nullptr;
    }
    void Clear() { m_Root.Clear(); }
    void Shutdown() override { Clear(); }

private:
    static std::vector<std::string> Split(const std::string& path);
    DataNodeEntry m_Root{""};
};

} // namespace framework
