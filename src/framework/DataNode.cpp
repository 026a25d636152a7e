/*
 * Implements a tree of named values in which each node owns its children and points back to its
 * parent. DataNode splits a path into names and walks down from the root one name at a time; the
 * lookups stop at a missing node, while GetOrAddNode creates it.
 */
#include "framework/DataNode.h"

#include <algorithm>

namespace framework {

std::string DataNodeEntry::FullName() const {
    // The root adds nothing to the path: "Name" under "Player" gives "Player.Name", not
    // ".Player.Name".
    if (!m_Parent) return {};
    std::string up = m_Parent->FullName();
    return up.empty() ? m_Name : up + "." + m_Name;
}

DataNodeEntry* DataNodeEntry::Child(const std::string& name) const {
    for (auto& c : m_Children)
        if (c->m_Name == name) return c.get();
    return nullptr;
}

DataNodeEntry& DataNodeEntry::GetOrAddChild(const std::string& name) {
    if (auto* c = Child(name)) return *c;
    // Children are held by pointer, so growing the vector leaves references to existing nodes
    // valid.
    m_Children.push_back(std::make_unique<DataNodeEntry>(name, this));
    return *m_Children.back();
}

bool DataNodeEntry::RemoveChild(const std::string& name) {
    auto it = std::find_if(m_Children.begin(), m_Children.end(), [&](auto& c) { return c->m_Name == name; });
    if (it == m_Children.end()) return false;
    // Destroys the whole subtree, so pointers to nodes in it dangle afterwards.
    m_Children.erase(it);
    return true;
}

std::vector<DataNodeEntry*> DataNodeEntry::Children() const {
    std::vector<DataNodeEntry*> out;
    for (auto& c : m_Children)
        out.push_back(c.get());
    return out;
}

void DataNodeEntry::Clear() {
    m_Data.reset();
    m_Children.clear();
}

std::vector<std::string> DataNode::Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '.' || c == '/' || c == '\\') {
            // Empty parts are dropped: "/Player//Name" gives "Player" and "Name". The clear below
            // is needed because a moved-from string has unspecified content.
            if (!cur.empty()) parts.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

DataNodeEntry* DataNode::GetNode(const std::string& path) {
    // A path without names, such as "" or "/", yields the root itself.
    DataNodeEntry* n = &m_Root;
    for (auto& part : Split(path)) {
        n = n->Child(part);
        if (!n) return nullptr;
    }
    return n;
}

DataNodeEntry& DataNode::GetOrAddNode(const std::string& path) {
    DataNodeEntry* n = &m_Root;
    for (auto& part : Split(path))
        n = &n->GetOrAddChild(part);
    return *n;
}

bool DataNode::RemoveNode(const std::string& path) {
    auto parts = Split(path);
    // The root has no parent to remove it from.
    if (parts.empty()) return false;
    std::string last = parts.back();
    parts.pop_back();
    DataNodeEntry* n = &m_Root;
    for (auto& part : parts) {
        n = n->Child(part);
        if (!n) return false;
    }
    return n->RemoveChild(last);
}

} // namespace framework
