/*
 * Describes the enabled buttons and toggles as plain records that can be matched by path and
 * label. Each selectable found is filtered by type, then given its path from a walk up the parents
 * and its label from the texts below it. The records hold raw object pointers, so they are good
 * only while those objects live.
 */
#include "engine/ui/ScreenWidgets.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
bool Tagged(const GameObject& o) {
    return !o.tag().empty() && o.tag() != "Untagged";
}

// The texts under a widget that are drawn, joined by a space.
std::string ShownLabel(const GameObject& widget) {
    std::string out;
    for (TextBase* t : widget.FindAllInChildren<TextBase>()) {
        if (!t->enabled() || t->text().empty()) continue;
        if (!out.empty()) out += ' ';
        out += t->text();
    }
    return out;
}

} // namespace

std::string ScreenWidgets::PathBelowTaggedRoot(const GameObject& object, std::string* rootTag) {
    std::vector<const GameObject*> chain;
    const GameObject* o = &object;
    // The object's own tag does not stop the walk. For Ok in Panel under a root tagged RootUI the
    // chain is Ok, Panel, which read backwards gives Panel/Ok.
    for (; o && !(o != &object && Tagged(*o)); o = o->parent())
        chain.push_back(o);
    if (rootTag) *rootTag = o ? o->tag() : std::string();
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

std::vector<ScreenWidget> ScreenWidgets::Pressable() {
    std::vector<ScreenWidget> out;
    for (Selectable* s : Query::FindAllComponents<Selectable>()) {
        const bool toggle = dynamic_cast<Toggle*>(s) != nullptr;
        if (!s->enabled() || (!toggle && !dynamic_cast<Button*>(s))) continue;
        GameObject* go = s->gameObject();
        ScreenWidget widget;
        widget.object = go;
        widget.kind = toggle ? "toggle" : "button";
        widget.path = PathBelowTaggedRoot(*go, &widget.root);
        widget.label = ShownLabel(*go);
        widget.interactable = s->IsInteractable();
        out.push_back(std::move(widget));
    }
    return out;
}

} // namespace engine
