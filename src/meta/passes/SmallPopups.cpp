/*
 * Runs two small popups. The combat-power popup copies its open argument, fills its texts and
 * plays a timed sequence whose end closes the form; closing early finishes the same sequence, so a
 * flag shared by both paths stops a second close. The collect popup rewires its two buttons at
 * each opening with the actions it was given, and each press closes the form before its action
 * runs.
 */
#include "meta/passes/SmallPopups.h"

#include <cctype>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/FightEvents.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

// ---- UICEChange ----

void UICEChange::SplitNumber(const std::string& text, std::string& number, std::string& unit) {
    number.clear();
    unit.clear();
    // The cast matters because isdigit is undefined for negative char values, which the bytes of
    // non-ASCII text can be.
    for (char c : text)
        (std::isdigit(static_cast<unsigned char>(c)) || c == '.' ? number : unit) += c;
}

void UICEChange::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    effect = Widget<engine::GameObject>(kEffect);
    AddLvTxt = Widget(kAddLv);
    CETxt01 = Widget(kCE01);
    CETxt02 = Widget(kCE02);
}

void UICEChange::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_Closing = false;
    // An argument of another type is logged and the popup goes on with the data it already holds.
    if (const auto* d = std::any_cast<UICEChangeData>(&userData))
        data = *d;
    else
        engine::Log::Error("UICEChange: the open argument is not a combat-power change");
    if (engine::Text* t = CETxt01.Get()) t->gameObject()->SetActive(true);
    // The end of the sequence hides this label, so a reused form has to show it again.
    if (engine::Text* t = CETxt02.Get()) t->gameObject()->SetActive(true);
    if (engine::GameObject* e = effect.Get()) e->SetActive(data.isAdd);
    Refresh();
}

void UICEChange::Refresh() {
    const std::string sign = data.isAdd ? "+" : "-";
    const std::string change = data.CE02.ToString();
    if (engine::Text* t = CETxt01.Get()) t->SetText(data.CE01.ToString());
    if (engine::Text* t = CETxt02.Get()) t->SetText(sign + change);
    std::string number, unit;
    SplitNumber(change, number, unit);
    if (engine::Text* t = AddLvTxt.Get())
        t->SetText(data.addLv >= 1 ? "Lv+" + std::to_string(data.addLv) : "");
    float from = 0.f;
    try {
        from = number.empty() ? 0.f : std::stof(number);
    } catch (const std::exception&) {
        from = 0.f;
    }
    // The tween's two lambdas share this value, which has to outlive Refresh. For a change of
    // "1.5K" it starts at 1.5, holds for half a second, then falls to 0 within one second, shown
    // floored as "+1K" and then "+0K".
    auto shown = std::make_shared<float>(from);
    engine::Ref<engine::Text> label = CETxt02;
    m_Sequence.Kill();
    m_Sequence = platform::Tweens::Sequence();
    m_Sequence
        .Insert(0.5f,
                platform::Tweens::To([shown] { return *shown; },
                                     [shown, label, sign, unit](float v) {
                                         *shown = v;
                                         if (engine::Text* t = label.Get())
                                             t->SetText(sign + std::to_string(int(std::floor(v))) + unit);
                                     },
                                     0.f, 1.f))
        .Target(gameObject())
        .OnComplete([self = engine::Ref<UICEChange>(this)] {
            UICEChange* form = self.Get();
            if (!form) return;
            // When OnClose is what finished the sequence, m_Closing is already true and Close is
            // not called again.
            if (!form->m_Closing && form->gameObject()->IsActiveInTree()) form->Close();
            if (engine::Text* t = form->CETxt02.Get()) t->gameObject()->SetActive(false);
        });
}

void UICEChange::OnClose(bool isShutdown, const framework::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Only this popup's count-down ends here; every other tween of the game runs on.
    m_Closing = true;
    m_Sequence.Complete(true);
    FireEvent<CEChangeEventArgs>(this);
}

// ---- UICollectTips ----

void UICollectTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    icon = Widget(kIcon);
    numTxt = Widget(kNum);
    button01 = Widget(kCancel);
    button02 = Widget(kCollect);
    if (auto* b = Widget(kClosePanel)) b->OnClick().Add([this] { CloseForm(); });
}

void UICollectTips::CloseForm() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

void UICollectTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    const auto* data = std::any_cast<UICollectTipsData>(&userData);
    if (!data) {
        engine::Log::Error("UICollectTips: the open argument is not a collect tip");
        // Returning here leaves the entity, the amount and the button actions of the previous
        // opening in place.
        return;
    }
    entity = data->entity;
    if (engine::Text* t = numTxt.Get()) t->SetText("x" + std::to_string(data->num));
    // Each opening brings its own actions; the last opening's go.
    auto wire = [this](engine::Button* button, std::function<void()> act) {
        if (!button) return;
        button->OnClick().Clear();
        button->OnClick().Add([this] { CloseForm(); });
        // The action is captured by value, so a later press does not depend on the open argument
        // still existing.
        button->OnClick().Add([act] {
            if (act) act();
        });
    };
    wire(button01.Get(), data->cancelCollectAct);
    wire(button02.Get(), data->collectAct);
}

} // namespace Moru
