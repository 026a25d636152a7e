/*
 * Types a localised speech into a bubble, page by page. StartDialog activates the object, LoadMsg
 * fills the page queue and NextPage starts a routine for the front page; once the queue is empty,
 * NextPage hides the bubble and calls back with 1.
 */
#include "meta/tasks/UITalkDialog.h"

#include "core/AsciiText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Framework.h"
#include "framework/Localization.h"

namespace Moru {

namespace {
// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t TalkCharLength(unsigned char c) {
    // Tested from the highest bound down: 0xE4 gives 3, but would give 2 if 0xC0 came first.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
} // namespace

void UITalkDialog::OnCreate() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (engine::GameObject* text = gameObject()->FindChild("msgTxt")) txt_Msg = text->Get<engine::TextBase>();
}

void UITalkDialog::OnEnabled() {
    if (txt_Msg) txt_Msg->SetText("");
    nowMsg.clear();
}

void UITalkDialog::StartDialog(bool isShow, std::function<void(int)> cb, const std::string& msg, float,
                               float pos_y) {
    // Hiding stops the typing without running the callback.
    if (!isShow) {
        StopTyping();
        gameObject()->SetActive(false);
        return;
    }
    callBack = std::move(cb);
    gameObject()->SetActive(true);
    // pos_y is a share of 2340 scaled to the screen: 1170 on a height of 1600 gives 800.
    if (rectTransform) rectTransform->SetAnchorPos({0.f, pos_y / 2340.f * float(engine::Screen::Height())});
    LoadMsg(msg);
    NextPage();
}

void UITalkDialog::LoadMsg(const std::string& msg) {
    queMsg.clear();
    const auto parts = Ascii::Split(msg, "|", true);
    const bool first = parts.size() < 3 || parts[2] == "0";
    if (engine::GameObject* icon = gameObject()->FindChild("Icon01")) icon->SetActive(first);
    if (engine::GameObject* icon = gameObject()->FindChild("Icon02")) icon->SetActive(!first);
    // The queue stays empty here, so the NextPage call in StartDialog hides the bubble and runs
    // the callback at once.
    if (parts.size() < 4) {
        engine::Log::Error("UITalkDialog: the dialog text \"" + msg + "\" names no speech key");
        return;
    }
    auto* loc = framework::Svc<framework::Localization>();
    const std::string speech = loc ? loc->GetString(std::string(parts[3])) : std::string(parts[3]);
    for (std::string_view page : Ascii::Split(speech, "|", true))
        queMsg.emplace_back(page);
}

void UITalkDialog::NextPage() {
    StopTyping();
    if (queMsg.empty()) {
        gameObject()->SetActive(false);
        // Runs a copy, so the callback may start another dialog and replace callBack meanwhile.
        if (auto cb = callBack) cb(1);
        return;
    }
    if (txt_Msg) txt_Msg->SetText("");
    nowMsg = queMsg.front();
    queMsg.pop_front();
    txtCoroutine = engine::StartRoutine(this, TypePage(nowMsg));
}

// The page is taken by value because the routine outlives the call and nowMsg may change between
// steps.
engine::Routine UITalkDialog::TypePage(std::string page) {
    isShowing = true;
    std::string shown;
    for (size_t i = 0; i < page.size();) {
        // Capped at the bytes left, so a sequence cut off at the end isn't read past it.
        const size_t n = std::min(TalkCharLength(static_cast<unsigned char>(page[i])), page.size() - i);
        shown.append(page, i, n);
        i += n;
        if (txt_Msg) txt_Msg->SetText(shown);
        co_await engine::Seconds(kTypeStep);
    }
    isShowing = false;
}

void UITalkDialog::StopTyping() {
    if (txtCoroutine.IsRunning()) engine::StopRoutine(txtCoroutine);
    txtCoroutine = {};
    isShowing = false;
}

void UITalkDialog::MouseClick() {
    StopTyping();
    if (txt_Msg) txt_Msg->SetText(nowMsg);
    if (gameObject()->IsActiveInTree()) NextPage();
}

} // namespace Moru
