#pragma once
#include <any>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "save/archive/OrderedDict.h"

namespace Moru {

// The keys the in-memory key store accepts; each value equals its name.
struct PlayerprefsStr {
    static constexpr const char* OpenBuySkillInfo = "OpenBuySkillInfo";
    static constexpr const char* RevivePopupsToShopInfo = "RevivePopupsToShopInfo";
    static std::vector<std::string> All() { return {OpenBuySkillInfo, RevivePopupsToShopInfo}; }
};

// Typed values under a fixed set of keys, held in memory while the game runs; nothing
// is written anywhere.
class PlayerprefsMg {
public:
    // A key outside PlayerprefsStr is refused and logged.
    static void Set(const std::string& key, std::any value);
    // The stored value; empty when nothing is stored or the key is refused. The default
    // is not used.
    static std::any Get(const std::string& key, const std::any& defaultValue = {});
    // The stored value when it is a T; none when nothing is stored, the key is refused
    // or the stored value has another type (logged).
    template <class T> static std::optional<T> Get(const std::string& key, const T& defaultValue) {
        (void)defaultValue;
        std::any stored = Get(key);
        if (!stored.has_value()) return std::nullopt;
        if (const T* v = std::any_cast<T>(&stored)) return *v;
        LogTypeMismatch(key, stored.type(), typeid(T));
        return std::nullopt;
    }

    static void ResetForTests();

private:
    static bool CheckKey(const std::string& key);
    static void LogTypeMismatch(const std::string& key, const std::type_info& stored,
                                const std::type_info& asked);
    static OrderedDict<std::string, std::any>& m_Playerprefs_Dic();
    static std::vector<std::string>& m_PlayerprefsKey_List();
};

} // namespace Moru
