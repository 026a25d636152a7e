#include "shell/forms/FormWidgets.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Moru::FormWidgets {

namespace {
std::map<std::string, std::vector<WidgetPath>>& Lists() {
    static std::map<std::string, std::vector<WidgetPath>> lists;
    return lists;
}
} // namespace

const char* KindName(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::Object:
        return "Object";
    case WidgetKind::Rect:
        return "RectTransform";
    case WidgetKind::Image:
        return "Image";
    case WidgetKind::RawImage:
        return "RawImage";
    case WidgetKind::Text:
        return "Text";
    case WidgetKind::RichText:
        return "RichText";
    case WidgetKind::Button:
        return "Button";
    case WidgetKind::Toggle:
        return "Toggle";
    case WidgetKind::Slider:
        return "Slider";
    case WidgetKind::FadeGroup:
        return "FadeGroup";
    case WidgetKind::Canvas:
        return "Canvas";
    case WidgetKind::ScrollView:
        return "ScrollView";
    }
    return "?";
}

bool HasKind(const engine::GameObject& object, WidgetKind kind) {
    switch (kind) {
    case WidgetKind::Object:
        return true;
    case WidgetKind::Rect:
        return object.Get<engine::RectTransform>() != nullptr;
    case WidgetKind::Image:
        return object.Get<engine::Image>() != nullptr;
    case WidgetKind::RawImage:
        return object.Get<engine::RawImage>() != nullptr;
    case WidgetKind::Text:
        return object.Get<engine::Text>() != nullptr;
    case WidgetKind::RichText:
        return object.Get<engine::RichText>() != nullptr;
    case WidgetKind::Button:
        return object.Get<engine::Button>() != nullptr;
    case WidgetKind::Toggle:
        return object.Get<engine::Toggle>() != nullptr;
    case WidgetKind::Slider:
        return object.Get<engine::Slider>() != nullptr;
    case WidgetKind::FadeGroup:
        return object.Get<engine::FadeGroup>() != nullptr;
    case WidgetKind::Canvas:
        return object.Get<engine::Canvas>() != nullptr;
    case WidgetKind::ScrollView:
        return object.Get<engine::ScrollView>() != nullptr;
    }
    return false;
}

std::vector<std::string> Missing(const engine::GameObject& root, const std::vector<WidgetPath>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) {
        const engine::GameObject* o = root.FindChild(p.path);
        if (!o || !HasKind(*o, p.kind)) out.push_back(std::string(p.path) + " (" + KindName(p.kind) + ")");
    }
    return out;
}

void Declare(const std::string& logicTypeName, const std::vector<WidgetPath>& paths) {
    Lists()[logicTypeName] = paths;
}

const std::map<std::string, std::vector<WidgetPath>>& Declared() {
    return Lists();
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
