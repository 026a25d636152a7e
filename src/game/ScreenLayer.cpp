#include "game/ScreenLayer.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScreenWidgets.h"
#include "core/CommonUtils.h"
#include "meta/guide/GuideCompoment.h"
#include "meta/guide/UIGuideView.h"
#include "meta/tasks/UITalkDialog.h"
#include "tables/rows/GuideRows.h"

namespace Moru {

namespace {
nlohmann::json Rect(const glm::vec4& r) {
    return {r.x, r.y, r.z, r.w};
}

nlohmann::json FinishedIds(const std::vector<std::optional<std::string>>& ids) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& id : ids)
        if (id) out.push_back(*id);
    return out;
}

// A spot on the map the guide highlights: the highlighted object's point through the main
// camera, in a box of the step's size (its HighlightRangeReplace, "width|height|...").
bool WorldSpotOnScreen(const Rows::DRGuideConfig& step, glm::vec4& rect) {
    engine::Transform* target = CommonUtils::GetTarget(step.HighlightRootTag(), step.HighlightPath());
    engine::Camera* camera = engine::Cameras::Main();
    if (!target || !camera) return false;
    const glm::vec3 p = camera->WorldToScreen(target->position());
    if (p.z <= 0.f) return false;
    float w = 100.f, h = 100.f;
    std::sscanf(step.HighlightRangeReplace().c_str(), "%f|%f", &w, &h);
    const float top = float(engine::Screen::Height()) - p.y;
    rect = {p.x - w * 0.5f, top - h * 0.5f, w, h};
    return true;
}

// Where the running guide step wants its press: the control its arrow points at, the world
// spot it highlights for a tap on the map, or its talk dialog when it only talks.
nlohmann::json GuideClickTargetOnScreen(UIGuideView& view) {
    engine::GameObject* target = nullptr;
    const char* kind = "button";
    if (engine::Button* b = view.targetBtn.Get()) {
        target = b->gameObject();
    } else if (engine::Toggle* t = view.targetToggle.Get()) {
        target = t->gameObject();
        kind = "toggle";
    } else if (engine::GameObject* area = view.worldHighlightArea.Get();
               area && area->IsActiveInTree() && area->Get<engine::Button>() &&
               area->Get<engine::Button>()->interactable()) {
        glm::vec4 rect{0.f};
        if (!view.curGuideConfig || !WorldSpotOnScreen(*view.curGuideConfig, rect)) return nullptr;
        return {{"kind", "world"}, {"rect", Rect(rect)}, {"path", view.curGuideConfig->HighlightPath()}};
    } else if (UITalkDialog* talk = view.talkDialog.Get(); talk && talk->gameObject()->IsActiveInTree()) {
        target = talk->gameObject();
        kind = "talk";
    }
    glm::vec4 rect{0.f};
    if (!target || !target->IsActiveInTree() || !engine::ScreenWidgets::ScreenRect(*target, rect))
        return nullptr;
    return {
        {"kind", kind}, {"rect", Rect(rect)}, {"path", engine::ScreenWidgets::PathBelowTaggedRoot(*target)}};
}

nlohmann::json GuideState() {
    nlohmann::json out = {{"running", false}, {"group", nullptr}, {"step", nullptr}, {"target", nullptr}};
    GuideCompoment* guide = GuideCompoment::Get();
    if (!guide) return out;
    out["running"] = guide->isGuide;
    nlohmann::json waiting = nlohmann::json::array();
    for (const auto& g : guide->waitGuideGroupDataDic.All())
        if (g) waiting.push_back(g->guideGroupId);
    out["waiting"] = waiting;
    if (guide->saveData) {
        out["finished"] = FinishedIds(guide->saveData->finishGuideGroupLst);
        out["allFinished"] = guide->saveData->allGuideFinish;
        out["savePoint"] = guide->saveData->executingConfigPointId.value_or("");
    }
    if (guide->curGuideGroupData) out["group"] = guide->curGuideGroupData->guideGroupId;
    if (auto* view = engine::Query::FindComponent<UIGuideView>()) {
        if (view->curGuideConfig) out["step"] = view->curGuideConfig->Id();
        out["target"] = GuideClickTargetOnScreen(*view);
    }
    return out;
}
} // namespace

std::string ScreenLayerJson(const std::string& textsJson, long shot) {
    nlohmann::json texts = nlohmann::json::parse(textsJson, nullptr, false);
    if (texts.is_discarded()) texts = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    for (const engine::ScreenWidget& w : engine::ScreenWidgets::Pressable())
        buttons.push_back({{"kind", w.kind},
                           {"root", w.root},
                           {"path", w.path},
                           {"label", w.label},
                           {"rect", Rect(w.rect)},
                           {"interactable", w.interactable},
                           {"hit", w.hit}});
    nlohmann::json layer = {{"shot", shot},
                            {"frame", engine::Time::frame},
                            {"time", engine::Time::time},
                            {"texts", std::move(texts)},
                            {"guide", GuideState()},
                            {"buttons", std::move(buttons)}};
    return layer.dump(1) + "\n";
}

} // namespace Moru
