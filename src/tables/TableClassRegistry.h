#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Registry.h"

namespace Moru {

// Classes named by table cells (entity logics, task handlers, buff cards, guide actions)
// are made only from the classes registered here at start-up. A name that is not
// registered is an error naming the family, the table and the row: no class is ever
// looked up by an arbitrary name taken from data.
template <class Base, class... Args> class TableClassRegistry {
public:
    // With ignoreCase, names are matched without regard to letter case (entity logics).
    explicit TableClassRegistry(std::string family, bool ignoreCase = false)
        : m_Family(std::move(family)), m_IgnoreCase(ignoreCase) {}

    template <class T> void Register(const std::string& name) { m_Classes.template Register<T>(Key(name)); }
    bool Has(std::string_view name) const { return m_Classes.Has(Key(name)); }

    std::unique_ptr<Base> Create(const std::string& name, std::string_view table, int rowId,
                                 Args... args) const {
        if (!Has(name))
            throw std::invalid_argument(m_Family + " class '" + name + "' named by " + std::string(table) +
                                        " row " + std::to_string(rowId) + " is not registered");
        return m_Classes.Create(Key(name), args...);
    }

    const std::string& Family() const { return m_Family; }

private:
    std::string Key(std::string_view name) const {
        std::string key(name);
        if (m_IgnoreCase)
            for (char& c : key)
                if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return key;
    }

    std::string m_Family;
    bool m_IgnoreCase;
    engine::Registry<Base, Args...> m_Classes;
};

} // namespace Moru
