#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/Procedure.h"

namespace Moru {

using ProcedureOwner = framework::ProcedureOwner;

// A phase of the game. UseNativeDialog tells the dialog opener whether a dialog shown
// while this procedure is current must be the platform's own (no form exists yet).
class ProcedureBase : public framework::ProcedureBase {
public:
    virtual bool UseNativeDialog() const = 0;
};

// The game's procedures by class name, so the launcher can list them.
namespace ProcedureTypes {
using Factory = std::function<std::unique_ptr<ProcedureBase>()>;
void Register(const std::string& name, Factory factory, std::type_index type);
template <class T> void Register(const std::string& name) {
    Register(
        name, [] { return std::make_unique<T>(); }, std::type_index(typeid(T)));
}
// The registered name of a procedure's class, or "" for none.
std::string NameOf(const framework::ProcedureBase* procedure);
bool Has(const std::string& name);
std::unique_ptr<ProcedureBase> Create(const std::string& name); // null for an unknown name
// Registration order.
std::vector<std::string> Names();
} // namespace ProcedureTypes

} // namespace Moru
