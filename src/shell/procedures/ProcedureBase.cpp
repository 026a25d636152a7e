/*
 * Keeps two process-wide tables for the procedure classes: an ordered list from name to factory,
 * and a map from C++ type to name. Register fills both; Has, Create and Names read the list, while
 * NameOf goes from a live object through its type to the map.
 */
#include "shell/procedures/ProcedureBase.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Moru::ProcedureTypes {
namespace {
// A local static is built on first call, so Register also works from another file's static
// initialiser.
std::vector<std::pair<std::string, Factory>>& List() {
    static std::vector<std::pair<std::string, Factory>> list;
    return list;
}
std::map<std::type_index, std::string>& Names_() {
    static std::map<std::type_index, std::string> names;
    return names;
}
} // namespace

void Register(const std::string& name, Factory factory, std::type_index type) {
    Names_()[type] = name;
    auto& list = List();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& e) { return e.first == name; });
    // A repeated name swaps the factory and keeps its place in the order, so the list holds a name
    // once.
    if (it != list.end())
        it->second = std::move(factory);
    else
        list.emplace_back(name, std::move(factory));
}

bool Has(const std::string& name) {
    auto& list = List();
    return std::any_of(list.begin(), list.end(), [&](auto& e) { return e.first == name; });
}

std::unique_ptr<ProcedureBase> Create(const std::string& name) {
    for (auto& [n, f] : List())
        if (n == name) return f();
    return nullptr;
}

std::string NameOf(const framework::ProcedureBase* procedure) {
    if (!procedure) return {};
    // The dereference yields the dynamic type, so a base pointer still finds its derived class.
    auto it = Names_().find(std::type_index(typeid(*procedure)));
    return it == Names_().end() ? std::string() : it->second;
}

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& e : List())
        out.push_back(e.first);
    return out;
}

} // namespace Moru::ProcedureTypes
