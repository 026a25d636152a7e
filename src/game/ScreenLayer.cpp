/*
 * Builds the JSON text that goes with a screenshot, from three parts: the text runs handed in by
 * the caller, the guide's state, and the pressable widgets that meet the screen. ScreenLayerJson
 * gathers them; GuideState reads the live guide component, its save data and the open guide view.
 * PressTargets supplies the rectangles and decides what a press reaches, and PictureRect turns
 * each rectangle over before it is written. Nothing is kept between calls, so a layer describes
 * the moment it is asked for.
 */
#include "game/ScreenLayer.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScreenWidgets.h"
#include "game/PressTargets.h"
#include "meta/guide/GuideCompoment.h"
#include "meta/guide/UIGuideView.h"
#include "tables/rows/GuideRows.h"

namespace Moru {

namespace {
// The engine's screen has its origin at the bottom left; pictures at the top left.
nlohmann::json PictureRect(const PressTargets::ScreenRect& r) {
    const float height = float(engine::Screen::Height());
    // The upper edge becomes y. On a screen 1000 high, min (10, 700) and max (110, 760) give [10,
    // 240, 100, 60].
    return {r.min.x, height - r.max.y, r.max.x - r.min.x, r.max.y - r.min.y};
}

// The strict comparisons drop an empty rectangle and one that merely touches an edge, while a
// partly visible one passes. On a screen 800 wide, x from 790 to 850 counts and x from 800 to 850
// does not.
bool MeetsScreen(const PressTargets::ScreenRect& r) {
    return r.max.x > r.min.x && r.max.y > r.min.y && r.max.x > 0.f && r.max.y > 0.f &&
           r.min.x < float(engine::Screen::Width()) && r.min.y < float(engine::Screen::Height());
}

// Starting from an explicit array makes an empty list come out as [] and not as null; entries
// without a value are skipped.
nlohmann::json FinishedIds(const std::vector<std::optional<std::string>>& ids) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& id : ids)
        if (id) out.push_back(*id);
    return out;
}

// What a press on the guide goes on with, as the press runner picks it: the target when a
// press reaches it, else the talk dialog being read.
nlohmann::json GuideTargetJson() {
    const PressTargets::GuideTarget target = PressTargets::GuideClickTarget();
    // When something covers the target the choice falls to the dialog, which may itself be null.
    engine::GameObject* press =
        target.object && PressTargets::TakesPresses(target.object) ? target.object : target.dialog;
    PressTargets::ScreenRect rect;
    if (!press || !PressTargets::ScreenRectOf(press, rect)) return nullptr;
    // The dialog is tested first because the target's kind says nothing about it: with a world
    // area covered by a dialog, the press goes to the dialog and the kind is "talk".
    const char* kind = press == target.dialog                                      ? "talk"
                       : target.kind == PressTargets::GuideTarget::Kind::WorldArea ? "world"
                       : press->Get<engine::Toggle>()                              ? "toggle"
                                                                                   : "button";
    return {{"kind", kind},
            {"rect", PictureRect(rect)},
            {"path", engine::ScreenWidgets::PathBelowTaggedRoot(*press)}};
}

nlohmann::json GuideState() {
    // Without a guide component these defaults are the whole answer. The keys waiting, finished,
    // allFinished and savePoint are then absent, so a reader must allow for that.
    nlohmann::json out = {{"running", false},
                          {"busy", PressTargets::GuideBusy()},
                          {"group", nullptr},
                          {"step", nullptr},
                          {"target", nullptr}};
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
    if (auto* view = engine::Query::FindComponent<UIGuideView>(); view && view->curGuideConfig)
        out["step"] = view->curGuideConfig->Id();
    out["target"] = GuideTargetJson();
    return out;
}
} // namespace

std::string ScreenLayerJson(const std::string& textsJson, long shot) {
    nlohmann::json texts = nlohmann::json::parse(textsJson, nullptr, false);
    // With exceptions switched off, malformed text parses to a discarded value; an empty array
    // takes its place so that the guide and the buttons are still written.
    if (texts.is_discarded()) texts = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    for (const engine::ScreenWidget& w : engine::ScreenWidgets::Pressable()) {
        PressTargets::ScreenRect rect;
        // The order matters: MeetsScreen reads the rectangle that ScreenRectOf fills in.
        if (!PressTargets::ScreenRectOf(w.object, rect) || !MeetsScreen(rect)) continue;
        buttons.push_back({{"kind", w.kind},
                           {"root", w.root},
                           {"path", w.path},
                           {"label", w.label},
                           {"rect", PictureRect(rect)},
                           {"interactable", w.interactable},
                           {"takesPresses", PressTargets::TakesPresses(w.object)}});
    }
    nlohmann::json layer = {{"shot", shot},
                            {"frame", engine::Time::frame},
                            {"time", engine::Time::time},
                            {"texts", std::move(texts)},
                            {"guide", GuideState()},
                            {"buttons", std::move(buttons)}};
    return layer.dump(1) + "\n";
}

} // namespace Moru
