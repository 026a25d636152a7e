#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
class TextBase;
} // namespace engine

namespace Moru {

// The component a widget path of a form must carry.
enum class WidgetKind {
    Object,
    Rect,
    Image,
    RawImage,
    Text,
    RichText,
    Button,
    Toggle,
    Slider,
    FadeGroup,
    Canvas,
    ScrollView
};

// One child a form finds by its '/'-path below the form's root object. Each form class
// lists its paths once; the form binds through the list and the content checks walk it.
struct WidgetPath {
    const char* path;
    WidgetKind kind;
};

namespace FormWidgets {

const char* KindName(WidgetKind kind);
bool HasKind(const engine::GameObject& object, WidgetKind kind);
// The declared paths a template lacks, or whose object lacks the kind's component, as
// "path (Kind)".
std::vector<std::string> Missing(const engine::GameObject& root, const std::vector<WidgetPath>& paths);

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
