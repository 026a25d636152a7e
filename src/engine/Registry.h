#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Name -> constructor, filled by explicit registration calls at start-up (static
// self-registration would be dropped by the linker in static libraries).
template <class Base, class... Args> class Registry {
public:
    using Factory = std::function<std::unique_ptr<Base>(Args...)>;

    void Register(const std::string& name, Factory factory) { m_Factories[name] = std::move(factory); }
    template <class T> void Register(const std::string& name) {
        m_Factories[name] = [](Args... a) { return std::make_unique<T>(a...); };
        m_Names[std::type_index(typeid(T))] = name;
    }
    bool Has(const std::string& name) const { return m_Factories.count(name) != 0; }
    // Unknown names are a caller error: nothing is ever created by an arbitrary name.
    std::unique_ptr<Base> Create(const std::string& name, Args... args) const {
        auto it = m_Factories.find(name);
        if (it == m_Factories.end()) throw std::invalid_argument("unknown type name: " + name);
        return it->second(args...);
    }
    std::unique_ptr<Base> TryCreate(const std::string& name, Args... args) const {
        auto it = m_Factories.find(name);
        return it == m_Factories.end() ? nullptr : it->second(args...);
    }
    std::string NameOf(const std::type_index& type) const {
        auto it = m_Names.find(type);
        return it == m_Names.end() ? std::string() : it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [n, f] : m_Factories)
            out.push_back(n);
        return out;
    }
    void Clear() {
        m_Factories.clear();
        m_Names.clear();
    }

private:
    std::map<std::string, Factory> m_Factories;
    std::map<std::type_index, std::string> m_Names;
};

} // namespace engine
