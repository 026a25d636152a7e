#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace Moru {

// Components picked for a developer panel when its template is authored: entries of
// {"path": child path ("" for the object itself), "type": component type name}.
class ComponentAutoBindTool : public engine::ComponentT<ComponentAutoBindTool> {
public:
    std::vector<engine::Ref<engine::Component>> m_BindComs;

    // Entry index as T; none, logged, for an index past the end or an entry of another type.
    template <class T> T* GetBindComponent(int index) const {
        if (index < 0 || size_t(index) >= m_BindComs.size()) {
            engine::Log::Error("索引无效");
            return nullptr;
        }
        T* com = dynamic_cast<T*>(m_BindComs[size_t(index)].Get());
        if (!com) {
            engine::Log::Error("类型无效");
            return nullptr;
        }
        return com;
    }

    void OnCreate() override;
    void ReadFields(const engine::FieldReader& f) override;

private:
    struct Entry {
        std::string path, type;
    };
    std::vector<Entry> m_Entries;
};

// How the binder names fields: "Btn_Img_Ok" binds a button field "Btn_Ok" and an image
// field "Img_Ok".
class IAutoBindRuleHelper {
public:
    virtual ~IAutoBindRuleHelper() = default;
    virtual bool IsValidBind(const engine::GameObject& target, std::vector<std::string>& filedNames,
                             std::vector<std::string>& componentTypeNames) = 0;
};

class DefaultAutoBindRuleHelper : public IAutoBindRuleHelper {
public:
    DefaultAutoBindRuleHelper();
    bool IsValidBind(const engine::GameObject& target, std::vector<std::string>& filedNames,
                     std::vector<std::string>& componentTypeNames) override;
    const std::map<std::string, std::string>& Prefixes() const { return m_PrefixesDict; }

private:
    std::map<std::string, std::string> m_PrefixesDict;
};

} // namespace Moru
