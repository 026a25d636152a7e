/*
 * Keeps typed values in a process-wide dictionary, guarded by a list of accepted keys. Set and the
 * untyped Get both pass through CheckKey first, so a refused key touches no stored value. The
 * typed Get in the header builds on the untyped one and reports a wrong type through
 * LogTypeMismatch.
 */
#include "save/archive/PlayerprefsMg.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace Moru {
namespace {
std::string TypeName(const std::type_info& t) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it is released with std::free, not delete. If
    // it fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}
} // namespace

OrderedDict<std::string, std::any>& PlayerprefsMg::m_Playerprefs_Dic() {
    static OrderedDict<std::string, std::any> d;
    return d;
}

std::vector<std::string>& PlayerprefsMg::m_PlayerprefsKey_List() {
    static std::vector<std::string> keys;
    return keys;
}

bool PlayerprefsMg::CheckKey(const std::string& key) {
    auto& keys = m_PlayerprefsKey_List();
    // Filled on first use, and again after ResetForTests has emptied it.
    if (keys.empty()) keys = PlayerprefsStr::All();
    for (auto& k : keys)
        if (k == key) return true;
    engine::Log::Error("PlayerprefsStr 不存在对应的Key值" + key);
    return false;
}

void PlayerprefsMg::Set(const std::string& key, std::any value) {
    if (!CheckKey(key)) return;
    m_Playerprefs_Dic().insert_or_assign(key, std::move(value));
}

std::any PlayerprefsMg::Get(const std::string& key, const std::any&) {
    if (!CheckKey(key)) return {};
    if (const std::any* v = m_Playerprefs_Dic().TryGet(key)) return *v;
    return {};
}

void PlayerprefsMg::LogTypeMismatch(const std::string& key, const std::type_info& stored,
                                    const std::type_info& asked) {
    engine::Log::Error("PlayerprefsMg Key值为" + key + " 对应类型为" + TypeName(stored) + " 但是获取类型为" +
                       TypeName(asked));
    // The exception is built just for its message text; nothing is thrown.
    engine::Log::Error(std::string("invalid cast: ") + std::bad_any_cast().what());
}

void PlayerprefsMg::ResetForTests() {
    m_Playerprefs_Dic().clear();
    m_PlayerprefsKey_List().clear();
}

} // namespace Moru
