/*
 * Keeps the declared widget paths of each form type, compares them with a template's objects, and
 * logs widgets a form could not find. The switches over widget kinds are generated from
 * MORU_WIDGET_KINDS_, so a kind added there gets its name and its component check together. The
 * path lists and the record of reported widgets are shared by the whole program.
 */
#include "shell/forms/FormWidgets.h"

#include <set>
#include <type_traits>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "shell/forms/WidgetPart.h"

namespace Moru::FormWidgets {

namespace {
std::map<std::string, std::vector<WidgetPath>>& Lists() {
    // Built on the first call, so registration does not depend on the order in which static
    // objects are set up.
    static std::map<std::string, std::vector<WidgetPath>> lists;
    return lists;
}

// The widgets already reported, by the owner's type and the path: every copy of a form
// shares its template, so one line per form and path says all; a test reset forgets them.
struct Reported {
    std::set<std::string> keys;
    bool tracked = false;
};
Reported& ReportedWidgets() {
    static Reported reported;
    return reported;
}
void ForgetReportedWidgets() {
    // This also resets tracked, so the next report registers the reset function again.
    ReportedWidgets() = {};
}

template <class T> bool Carries(const engine::GameObject& object) {
    // An Object row needs no component. The if constexpr keeps Get from being compiled for
    // GameObject itself, which is not a component.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return true;
    else
        return object.Get<T>() != nullptr;
}
} // namespace

const char* KindName(WidgetKind kind) {
    switch (kind) {
#define MORU_WIDGET_KIND_NAME_(kind, type, name)                                                             \
    case WidgetKind::kind:                                                                                   \
        return name;
        MORU_WIDGET_KINDS_(MORU_WIDGET_KIND_NAME_)
#undef MORU_WIDGET_KIND_NAME_
    }
    // Reached only for a value outside the enum.
    return "?";
}

bool HasKind(const engine::GameObject& object, WidgetKind kind) {
    switch (kind) {
#define MORU_WIDGET_KIND_CARRIED_(kind, type, name)                                                          \
    case WidgetKind::kind:                                                                                   \
        return Carries<type>(object);
        MORU_WIDGET_KINDS_(MORU_WIDGET_KIND_CARRIED_)
#undef MORU_WIDGET_KIND_CARRIED_
    }
    return false;
}

std::vector<std::string> Missing(const engine::GameObject& root, const std::vector<WidgetPath>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) {
        const engine::GameObject* o = root.FindChild(p.path);
        // An absent object and one without the component give the same entry, such as "TitleText
        // (Text)". The result keeps the order of paths and is empty when all are found.
        if (!o || !HasKind(*o, p.kind)) out.push_back(std::string(p.path) + " (" + KindName(p.kind) + ")");
    }
    return out;
}

std::vector<WidgetPath> Join(std::vector<WidgetPath> own,
                             std::initializer_list<std::vector<WidgetPath>> parts) {
    for (const auto& part : parts)
        own.insert(own.end(), part.begin(), part.end());
    return own;
}

void Declare(const std::string& logicTypeName, const std::vector<WidgetPath>& paths) {
    // Declaring the same name again replaces the earlier list.
    Lists()[logicTypeName] = paths;
}

const std::map<std::string, std::vector<WidgetPath>>& Declared() {
    return Lists();
}

void LogMissing(const engine::Component& owner, const WidgetPath& widget, bool objectFound) {
    Reported& reported = ReportedWidgets();
    // insert reports whether the key was new, so a repeat ends here. The line break keeps type
    // name and path apart, and the kind is not part of the key: one path missed under two kinds is
    // logged once.
    if (!reported.keys.insert(owner.TypeName() + '\n' + widget.path).second) return;
    if (!reported.tracked) {
        reported.tracked = true;
        Moru::detail::TrackSingleton(&ForgetReportedWidgets);
    }
    if (objectFound)
        engine::Log::Error(owner.TypeName() + ": '" + widget.path + "' has no " + KindName(widget.kind));
    else
        engine::Log::Error(owner.TypeName() + ": no widget '" + widget.path + "'");
}

void SetText(engine::TextBase* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(const engine::Component* widget, bool shown) {
    if (widget) SetShown(widget->gameObject(), shown);
}

} // namespace Moru::FormWidgets
