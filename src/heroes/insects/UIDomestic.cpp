/*
 * Shows one domestic insect at a time with its level, stars and CE, and lets the player feed it,
 * page through the list or open the evolution board. The shown insect is the one at index in the
 * save's list, which the form reads through a borrowed pointer taken in OnInit. RefreshInsectInfo
 * redraws everything, while ShowFigures redraws only the numbers that feeding can change.
 */
#include "heroes/insects/UIDomestic.h"

#include "shell/forms/FormTips.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "save/records/SaveDomesticMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

namespace {
using FormWidgets::SetText;

std::string Labelled(const std::string& key, const std::string& value) {
    return Format("{0}: {1}", FormTips::Text(key), value);
}
} // namespace

// Below level 10 the bar counts in tenths, so level 5 gives 0.5. From 10 on it counts in
// elevenths: level 10 gives 1/11, 14 gives 5/11 and 19 gives 10/11. Level 0 also takes the first
// branch and shows 1/11.
float UIDomestic::ProgressFill(int level) {
    if (level % 10 == 0) return 1.f / 11.f;
    if (level < 10) return float(level) / 10.f;
    return float(level % 10 + 1) / 11.f;
}

void UIDomestic::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    saveData = SaveDomesticMgr::Instance().DomesticData().get();
    auto bind = [this](const WidgetPath& p, std::function<void()> fn) {
        // A button absent from the layout is skipped, leaving its action unbound.
        if (auto* b = Widget<engine::Button>(p)) b->OnClick().Add(std::move(fn));
    };
    bind(kClose, [this] { OnClickClose(); });
    bind(kRightBtn, [this] { RightSwitch(); });
    bind(kLeftBtn, [this] { LeftSwitch(); });
    bind(kFeedButton, [this] { OnClickFeed(); });
    bind(kStarButton, [this] {
        // The cast makes the payload an IDomesticView pointer, so the board form sees this form
        // only through that interface.
        if (GameUIMgr* ui = GameUIMgr::Instance())
            ui->OpenUI(UIFormId::UIEvolution, framework::UserData(static_cast<IDomesticView*>(this)));
    });
    // The two toggles are one group: the culture panel first.
    auto* culture = Widget(kToggle01);
    auto* stars = Widget(kToggle02);
    if (culture && stars) {
        if (!culture->group()) {
            auto* group = gameObject()->AddComponent<engine::ToggleGroup>();
            culture->SetGroup(group);
            stars->SetGroup(group);
        }
        // Set silently, with the panels switched by hand, so the starting state does not depend on
        // change events.
        culture->SetOnSilently(true);
        stars->SetOnSilently(false);
        Show(kStarPanel, false);
        Show(kCulturePanel, true);
    }
    for (auto* t : {culture, stars})
        if (t) t->OnChanged().Add([this](bool on) { OnClickToggle(on); });
    // Starting texts, which remain when the save holds no insect, because RefreshInsectInfo
    // returns before writing any.
    SetText(Widget(kTotalCE), Labelled("15016", "0"));
    SetText(Widget(kCEText), Labelled("15019", "0"));
    SetText(Widget(kLvText), Labelled("15008", "0"));
    SetText(Widget(kNameText), FormTips::Text("15020"));
}

void UIDomestic::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    RefreshInsectInfo();
}

void UIDomestic::Show(const WidgetPath& path, bool show) {
    if (auto* o = Widget<engine::GameObject>(path)) o->SetActive(show);
}

void UIDomestic::RefreshSwitchBtn(int at) {
    const int n = saveData ? int(saveData->insectList.size()) : 0;
    // With three insects, index 0 shows only the right button, 1 shows both and 2 only the left.
    // Hiding them at the ends is what keeps the switches in range.
    Show(kLeftBtn, n > 1 && at >= 1);
    Show(kRightBtn, n > 1 && at < n - 1);
}

void UIDomestic::RefreshProgressImg(int level) {
    if (auto* img = Widget(kProgressImg)) img->SetFill(ProgressFill(level));
}

// Needs a loaded save and a valid index; both callers check for an empty list first.
void UIDomestic::ShowFigures() {
    const auto& insect = saveData->insectList[size_t(index)];
    RefreshProgressImg(insect->level);
    SetText(Widget(kCEText), Labelled("15019", insect->CE.ToString()));
    SetText(Widget(kLvText), Labelled("15008", std::to_string(insect->level)));
    // Summed afresh over all insects, so repeated calls do not pile up.
    totalCE = IdleNum();
    for (const auto& i : saveData->insectList)
        totalCE = totalCE + i->CE;
    SetText(Widget(kTotalCE), Labelled("15016", totalCE.ToString()));
}

void UIDomestic::RefreshInsectInfo() {
    RefreshSwitchBtn(index);
    if (!saveData || saveData->insectList.empty()) return;
    if (index < 0 || index >= int(saveData->insectList.size())) index = 0;
    const auto& insect = saveData->insectList[size_t(index)];
    ShowFigures();
    const DeclaredWidget<WidgetKind::Image>* stars[] = {&kStar1, &kStar2, &kStar3, &kStar4};
    for (int i = 0; i < 4; ++i)
        if (auto* img = Widget(*stars[i]))
            img->color = i < insect->star ? glm::vec4(0.f) : glm::vec4(0.5f, 0.5f, 0.5f, 1.f);
    // Name keys follow the kind number: kind 1 reads text 10005.
    SetText(Widget(kNameText), FormTips::Text(std::to_string(static_cast<int>(insect->insectType) + 10004)));
}

void UIDomestic::OnClickToggle(bool isOn) {
    // A change of tab can report both the toggle going off and the one coming on; only the latter
    // switches panels.
    if (!isOn) return;
    auto* first = Widget(kToggle01);
    auto* second = Widget(kToggle02);
    if (first && first->on()) {
        Show(kCulturePanel, true);
        Show(kStarPanel, false);
    } else if (second && second->on()) {
        Show(kStarPanel, true);
        Show(kCulturePanel, false);
    }
}

void UIDomestic::OnClickFeed() {
    if (!saveData || saveData->insectList.empty()) return;
    SaveDomesticMgr::Instance().InsectLevelUp(saveData->insectList[size_t(index)]->insectType);
    ShowFigures();
}

void UIDomestic::RightSwitch() {
    index += 1;
    RefreshInsectInfo();
}

void UIDomestic::LeftSwitch() {
    index -= 1;
    RefreshInsectInfo();
}

void UIDomestic::OnClickClose() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

} // namespace Moru
