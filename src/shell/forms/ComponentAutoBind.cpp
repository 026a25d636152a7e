/*
 * Binds components to a tool object from a stored list, and derives such bindings from object
 * names. ReadFields loads path and type pairs, which OnCreate resolves to component pointers, so
 * the fields must be read first. The rule helper works apart from this: it splits a name at its
 * underscores and turns each prefix into a field name and a component type.
 */
#include "shell/forms/ComponentAutoBind.h"

#include <nlohmann/json.hpp>

#include "engine/SceneDocument.h"

namespace Moru {

// A repeated read replaces the earlier entries; a missing or non-array "bindComs" leaves none.
void ComponentAutoBindTool::ReadFields(const engine::FieldReader& f) {
    m_Entries.clear();
    if (const auto* list = f.Find("bindComs"); list && list->is_array())
        for (const auto& item : *list) {
            engine::FieldReader r(item);
            m_Entries.push_back({r.String("path"), r.String("type")});
        }
}

void ComponentAutoBindTool::OnCreate() {
    if (m_Entries.empty()) return;
    m_BindComs.clear();
    for (const auto& e : m_Entries) {
        // An empty path means the tool's own object.
        engine::GameObject* o = e.path.empty() ? gameObject() : gameObject()->FindChild(e.path);
        engine::Component* found = nullptr;
        if (o)
            for (const auto& c : o->Components())
                if (c->TypeName() == e.type) {
                    found = c.get();
                    break;
                }
        if (!found) engine::Log::Error("ComponentAutoBindTool: no " + e.type + " at '" + e.path + "'");
        // A failed lookup still adds a null, so index i in m_BindComs belongs to entry i; users
        // must check for null.
        m_BindComs.emplace_back(found);
    }
}

DefaultAutoBindRuleHelper::DefaultAutoBindRuleHelper()
    : m_PrefixesDict{{"Trans", "Transform"},
                     {"OldAnim", "Animation"},
                     {"NewAnim", "Animator"},
                     {"Rect", "RectTransform"},
                     {"Canvas", "Canvas"},
                     {"Group", "FadeGroup"},
                     {"VGroup", "VerticalLayout"},
                     {"HGroup", "HorizontalLayout"},
                     {"GGroup", "GridLayout"},
                     {"TGroup", "ToggleGroup"},
                     {"Btn", "Button"},
                     {"Img", "Image"},
                     {"RImg", "RawImage"},
                     {"Txt", "Text"},
                     {"Input", "InputField"},
                     {"Slider", "Slider"},
                     {"Mask", "Mask"},
                     {"Mask2D", "RectMask"},
                     {"Tog", "Toggle"},
                     {"Sbar", "Scrollbar"},
                     {"SRect", "ScrollView"},
                     {"Drop", "Dropdown"}} {}

// The last piece is the field's name and each piece before it a prefix: "Btn_Img_Close" appends
// "Btn_Close" with "Button" and "Img_Close" with "Image". Both lists are appended to in step and
// not cleared here.
bool DefaultAutoBindRuleHelper::IsValidBind(const engine::GameObject& target,
                                            std::vector<std::string>& filedNames,
                                            std::vector<std::string>& componentTypeNames) {
    std::vector<std::string> pieces;
    const std::string& name = target.name();
    size_t start = 0;
    while (true) {
        const size_t bar = name.find('_', start);
        pieces.push_back(name.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // A name without an underscore is simply not meant for binding, so no error is logged.
    if (pieces.size() == 1) return false;
    const std::string& filedName = pieces.back();
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        auto it = m_PrefixesDict.find(pieces[i]);
        if (it == m_PrefixesDict.end()) {
            engine::Log::Error(name + "的命名中" + pieces[i] + "不存在对应的组件类型，绑定失败");
            // Pairs appended before the unknown prefix stay in the lists, so their contents count
            // only when the result is true.
            return false;
        }
        filedNames.push_back(pieces[i] + "_" + filedName);
        componentTypeNames.push_back(it->second);
    }
    return true;
}

} // namespace Moru
