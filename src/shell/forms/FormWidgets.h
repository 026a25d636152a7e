#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
class RectTransform;
class Image;
class RawImage;
class TextBase;
class Text;
class RichText;
class Button;
class Toggle;
class Slider;
class FadeGroup;
class Canvas;
class ScrollView;
class InputField;
} // namespace engine

namespace Moru {

// The kinds of widget a form path can name: the kind, the component a template's object
// must carry for it (Object asks for none) and its name in reports.
// clang-format off
#define MORU_WIDGET_KINDS_(K)                                                                                \
    K(Object, engine::GameObject, "Object")                                                                  \
    K(Rect, engine::RectTransform, "RectTransform")                                                          \
    K(Image, engine::Image, "Image")                                                                         \
    K(RawImage, engine::RawImage, "RawImage")                                                                \
    K(Text, engine::Text, "Text")                                                                            \
    K(RichText, engine::RichText, "RichText")                                                                \
    K(Button, engine::Button, "Button")                                                                      \
    K(Toggle, engine::Toggle, "Toggle")                                                                      \
    K(Slider, engine::Slider, "Slider")                                                                      \
    K(FadeGroup, engine::FadeGroup, "FadeGroup")                                                             \
    K(Canvas, engine::Canvas, "Canvas")                                                                      \
    K(ScrollView, engine::ScrollView, "ScrollView")                                                          \
    K(InputField, engine::InputField, "InputField")
// clang-format on

#define MORU_WIDGET_KIND_ENUM_(kind, type, name) kind,
enum class WidgetKind { MORU_WIDGET_KINDS_(MORU_WIDGET_KIND_ENUM_) };
#undef MORU_WIDGET_KIND_ENUM_

// One child a form finds by its '/'-path below the form's root object.
struct WidgetPath {
    const char* path;
    WidgetKind kind;
};

// The component a widget of kind K is looked up as.
template <WidgetKind K> struct WidgetComponent;
#define MORU_WIDGET_KIND_TYPE_(kind, T, name)                                                                \
    template <> struct WidgetComponent<WidgetKind::kind> { using type = T; };
MORU_WIDGET_KINDS_(MORU_WIDGET_KIND_TYPE_)
#undef MORU_WIDGET_KIND_TYPE_

// A widget of a form's table: its lookups give the kind's component without naming it.
template <WidgetKind K> struct DeclaredWidget : WidgetPath {
    using Component = typename WidgetComponent<K>::type;
    constexpr explicit DeclaredWidget(const char* p) : WidgetPath{p, K} {}
};

namespace FormWidgets {
// True when no two rows of a table name the same path with the same kind.
constexpr bool Distinct(std::initializer_list<WidgetPath> rows) {
    for (auto a = rows.begin(); a != rows.end(); ++a)
        for (auto b = a + 1; b != rows.end(); ++b)
            if (a->kind == b->kind && std::string_view(a->path) == b->path) return false;
    return true;
}
} // namespace FormWidgets

// A form declares its widgets once, as a table TABLE(W) of W(constant, "path", Kind) rows
// (paths below the form's root, in the order the checks report them), and writes
// MORU_FORM_WIDGETS(TABLE); in its class. That gives a constant per widget, whose lookups
// (UGuiForm::Widget, WidgetPart) give the kind's component, and WidgetPaths(): the list
// that registration declares and the content checks walk against the form's template,
// the table's rows followed by the lists named after the table (a base form's, a part's).
// clang-format off
#define MORU_FORM_WIDGET_CONSTANT_(name, path, kind)                                                         \
    static constexpr ::Moru::DeclaredWidget<::Moru::WidgetKind::kind> name{path};
#define MORU_FORM_WIDGET_ENTRY_(name, path, kind) name,
#define MORU_FORM_WIDGETS(TABLE, ...)                                                                        \
    TABLE(MORU_FORM_WIDGET_CONSTANT_)                                                                        \
    static const std::vector<::Moru::WidgetPath>& WidgetPaths() {                                            \
        static const std::vector<::Moru::WidgetPath> paths =                                                 \
            ::Moru::FormWidgets::Join({TABLE(MORU_FORM_WIDGET_ENTRY_)}, {__VA_ARGS__});                      \
        return paths;                                                                                        \
    }                                                                                                        \
    static_assert(::Moru::FormWidgets::Distinct({TABLE(MORU_FORM_WIDGET_ENTRY_)}),                           \
                  "a widget table names a widget twice")
// clang-format on

namespace FormWidgets {

const char* KindName(WidgetKind kind);
bool HasKind(const engine::GameObject& object, WidgetKind kind);
// The declared paths a template lacks, or whose object lacks the kind's component, as
// "path (Kind)".
std::vector<std::string> Missing(const engine::GameObject& root, const std::vector<WidgetPath>& paths);
// A table's rows followed by the lists of its parts.
std::vector<WidgetPath> Join(std::vector<WidgetPath> own,
                             std::initializer_list<std::vector<WidgetPath>> parts);

// The same widget seen from a part of the form that sits at the first `depth` segments of
// its path (a panel's own component reads the widgets the form declares for it); the part
// itself when the path has no more segments.
template <class W> W Below(const W& widget, int depth = 1) {
    W below = widget;
    for (int i = 0; i < depth && *below.path; ++i) {
        while (*below.path && *below.path != '/')
            ++below.path;
        if (*below.path == '/') ++below.path;
    }
    return below;
}
// The same widget seen from a copy of the declared part it sits in (an entry cloned from
// the template's first one); a widget outside the part keeps its path.
template <class W> W Below(const W& widget, const WidgetPath& part) {
    W below = widget;
    const std::string_view whole(widget.path), prefix(part.path);
    if (whole.size() > prefix.size() && whole.substr(0, prefix.size()) == prefix &&
        whole[prefix.size()] == '/')
        below.path += prefix.size() + 1;
    return below;
}

// The path lists of the form classes, by the form logic's registered type name.
void Declare(const std::string& logicTypeName, const std::vector<WidgetPath>& paths);
const std::map<std::string, std::vector<WidgetPath>>& Declared();

// Shows a value in a text widget; a widget the template lacks is skipped.
void SetText(engine::TextBase* text, const std::string& value);
// Shows or hides a widget's object; a widget the template lacks is skipped.
void SetShown(engine::GameObject* object, bool shown);
void SetShown(const engine::Component* widget, bool shown);

} // namespace FormWidgets
} // namespace Moru
