/*
 * Builds the 28-day calendar from the saved login count and lets the player claim days already
 * reached. Opening the form settles the count, then clones the week bars; each bar sets up its
 * seven days, and every day adds itself to the form's dayList. A tap does not call the form
 * directly: it fires an event, and the handler stores the selected day and sets the claim button.
 * Claims go through SaveSignInMgr, after which the days repaint from the records they share with
 * the save. The calendar objects last for one opening only.
 */
#include "meta/welfare/UISignIn.h"

#include <algorithm>

#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveWelfareMgrs.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/FormTypes.h"
#include "tables/managers/PlainTableMgrs.h"
#include "engine/SceneDocument.h"

namespace Moru {

using FormWidgets::SetShown;
using FormWidgets::SetText;

namespace {
// A claimed day's label is green, an open one white.
constexpr glm::vec4 kClaimedLabel{0.3f, 0.85f, 0.35f, 1.f};
constexpr glm::vec4 kOpenLabel{1.f};

// Dereferences saveData unchecked, so the manager must hold its record before a day is built or
// tapped.
SavePlayerData& SignInRecord() {
    return *SaveSignInMgr::Instance().saveData;
}
} // namespace

// ---- day ----

void UIDay::OnInit(UISignIn& form, int d, int position) {
    m_Form = engine::Ref<UISignIn>(&form);
    dayIndex = d;
    currentDayNum = position;
    // Place 7 matches no branch and keeps the background its own object came with.
    if (auto* bg = Part(kBG)) {
        if (position >= 1 && position <= 3)
            bg->SetSpriteName("SignIn/button_pu");
        else if (position == 4)
            bg->SetSpriteName("SignIn/button_xiyou");
        else if (position == 5 || position == 6)
            bg->SetSpriteName("SignIn/button_zhangui");
    }
    if (auto* button = Part(kButton)) {
        // Cleared first so that a second OnInit on the same object cannot make one tap fire twice.
        button->OnClick().Clear();
        button->OnClick().Add([this] { Click(); });
    }
    // Every day starts covered; UpdatePanelInfo later lifts the mask from the days reached.
    SetMask(true);
    SetSelected(false);
    SetText(Part(kDayNum), Format(FormTips::Text("98003"), d + 1));
    // The table counts days from 1 while d counts from 0, so d = 0 loads the row of day 1.
    awardData = DTSignInAwardMgr::Instance().GetDataById(d + 1);
    if (awardData) {
        if (const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(awardData->AwardItemID()))
            if (auto* icon = Part(kAward)) icon->SetSpriteName(item->Icon());
        SetText(Part(kAwardNum), "x" + std::to_string(awardData->AwardNum()));
    } else {
        engine::Log::Error(Format("Sign-in award table has no day {0}", d + 1));
    }
    // An empty slot is filled in place, so this day and the save hold the same object and a claim
    // written there shows at the next UpdateCheck. Past the end of the list saveData stays null,
    // which reads as unclaimed.
    auto& days = SignInRecord().signInData;
    if (d >= 0 && size_t(d) < days.size()) {
        if (!days[size_t(d)]) days[size_t(d)] = std::make_shared<SaveSignInInfo>();
        saveData = days[size_t(d)];
    }
    UpdateCheck();
    // Weeks and their days are built in ascending order, so day d lands at dayList[d].
    // UpdatePanelInfo and OnGetButtonClick index the list on that basis.
    form.dayList.emplace_back(this);
}

void UIDay::UpdateCheck() {
    const bool claimed = saveData && saveData->isGet;
    SetShown(Part(kCheck), claimed);
    if (auto* label = Part(kDayNum)) label->color = claimed ? kClaimedLabel : kOpenLabel;
}

void UIDay::SetMask(bool shown) {
    SetShown(Part(kMask), shown);
}

void UIDay::SetSelected(bool shown) {
    SetShown(Part(kSelect), shown);
}

// Selection is exclusive: every day loses its border before this one gains it. UpdatePanelInfo
// calls this too, so the automatic selection takes the same path as a tap. The award passed on is
// null when the table has no row for the day.
void UIDay::Click() {
    if (UISignIn* form = m_Form.Get())
        for (auto& day : form->dayList)
            if (UIDay* other = day.Get()) other->SetSelected(false);
    SetSelected(true);
    FireEvent<SignInClickEventArgs>(this, dayIndex + 1, awardData);
}

// ---- week ----

void UIWeekBar::OnInit(UISignIn& form, int week, int /*counter*/) {
    SetText(Part(kWeekText), Format(FormTips::Text("98002"), week));
    // Week 2 gives 14, so the loop below runs d from 7 to 13, which are days 8 to 14.
    if (week >= 1 && week <= UISignIn::Weeks) lastDay = UISignIn::DaysPerWeek * week;
    auto* tmpl = WidgetPart<engine::GameObject>(gameObject(), kDay, this);
    auto* layout = WidgetPart<engine::GameObject>(gameObject(), kLayout, this);
    SetShown(tmpl, false);
    int position = 0;
    for (int d = lastDay - UISignIn::DaysPerWeek; d < lastDay; ++d) {
        engine::GameObject* object = nullptr;
        // The first six days are clones placed in the layout; the seventh uses the bar's own
        // object. For d = 6, (6 + 1) % 7 is 0, so day 7 takes the other branch.
        if ((d + 1) % UISignIn::DaysPerWeek != 0) {
            if (!tmpl || !layout) continue;
            object = engine::Clone(*tmpl, layout, false);
            object->SetActive(true);
            ++position;
        } else {
            object = WidgetPart<engine::GameObject>(gameObject(), kDay7, this);
            position = UISignIn::DaysPerWeek;
        }
        if (!object) continue;
        UIDay* day = object->Get<UIDay>();
        if (!day) day = object->AddComponent<UIDay>();
        day->OnInit(form, d, position);
    }
}

void UIWeekBar::SetBackground(const std::string& sprite) {
    if (auto* image = gameObject()->Get<engine::Image>()) image->SetSpriteName(sprite);
}

// ---- form ----

float UISignIn::WeekScroll(int week) {
    static constexpr float places[] = {0.f, 420.f, 990.f, 1500.f};
    // The -1 for a week out of range tells WeekBarInit to leave the scroll where it is; week 3
    // gives 990.
    return week >= 1 && week <= Weeks ? places[week - 1] : -1.f;
}

void UISignIn::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // Buttons are wired here because OnOpen repeats with each opening and would stack further
    // handlers on them.
    for (auto close : {kClose1, kClose2})
        if (auto* b = Widget(close)) b->OnClick().Add([this] { ClosePanel(); });
    if (auto* b = Widget(kGet)) b->OnClick().Add([this] { OnGetButtonClick(); });
    if (auto* b = Widget(kBtnTips)) b->OnClick().Add([this] { OpenTips(); });
    if (auto* b = Widget(kCloseTips)) b->OnClick().Add([this] { CloseTips(); });
    SetShown(Widget(kTipsMask), false);
    // The box rests shrunk and hidden: a box of no size must not catch the taps.
    if (auto* tips = Widget<engine::GameObject>(kTips)) {
        tips->transform()->SetLocalScale(glm::vec3(0.f));
        tips->SetActive(false);
    }
}

void UISignIn::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The check keeps a repeated open from subscribing twice and handling each tap twice.
    if (!m_OnDayClick.Active())
        m_OnDayClick.Subscribe<SignInClickEventArgs>([this](SignInClickEventArgs& e) { DayClickEvent(e); });
    SaveSignInMgr& signIn = SaveSignInMgr::Instance();
    // The opener asks the same day key first: this counts a day only when the form is
    // opened on a new day some other way.
    if (GameDataUtils::IsNewDay("UISignIn")) signIn.AddSignInDay();
    // Past day 28 the calendar starts again, every day unclaimed.
    signIn.CheckSignInCycle();
    // Read only after the two calls above, since both may change the count.
    totalLoginDays = signIn.saveData->signInNum;
    SetText(Widget(kTotalDays), std::to_string(totalLoginDays));
    // Has to come before WeekBarInit, whose days bind to the entries of signInData.
    signIn.InitSignInData();
    // With no day reached, UpdatePanelInfo selects nothing, so the old selection and button state
    // must be reset here.
    dayNum = 0;
    awardData = nullptr;
    SetGetButton(false);
    WeekBarInit();
    UpdatePanelInfo();
    Port<IGameRecord>::Get().NormalRecord("UISignIn_Open");
}

void UISignIn::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Whichever way it closes, the next opening builds the calendar afresh.
    ClearCalendar();
    m_OnDayClick.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

void UISignIn::WeekBarInit() {
    ClearCalendar();
    auto* tmpl = Widget<engine::GameObject>(kWeekBar);
    auto* place = Widget<engine::GameObject>(kContent);
    SetShown(tmpl, false);
    if (!tmpl || !place) return;
    for (int week = 1; week <= Weeks; ++week) {
        engine::GameObject* object = engine::Clone(*tmpl, place, false);
        // Being active also matters for ClearCalendar, which removes active children only.
        object->SetActive(true);
        UIWeekBar* bar = object->Get<UIWeekBar>();
        if (!bar) bar = object->AddComponent<UIWeekBar>();
        bar->OnInit(*this, week, totalLoginDays);
        weekList.emplace_back(bar);
    }
    // Days 1 to 7 give week 1 and day 8 gives (8 - 1) / 7 + 1 = 2. A count outside 1 to 28 leaves
    // currenWeek unchanged.
    if (totalLoginDays >= 1 && totalLoginDays <= Weeks * DaysPerWeek)
        currenWeek = (totalLoginDays - 1) / DaysPerWeek + 1;
    const char* reached = totalLoginDays < 1 ? "SignIn/kuang_weidaoriqi" : "SignIn/kuang_dangqianriqi";
    // The current week is included: on day 15 the bars of weeks 1 to 3 get the frame.
    for (int week = 1; week <= currenWeek && week <= int(weekList.size()); ++week)
        if (UIWeekBar* bar = weekList[size_t(week - 1)].Get()) bar->SetBackground(reached);
    const float y = WeekScroll(currenWeek);
    if (auto* content = Widget(kContent); content && y >= 0.f) {
        glm::vec2 at = content->anchorPos();
        at.y = y;
        content->SetAnchorPos(at);
    }
}

void UISignIn::UpdatePanelInfo() {
    if (totalLoginDays <= 0) return;
    // Capped by the days really built. With 10 logins, indexes 0 to 9 are uncovered and day 10 is
    // selected.
    const int reached = std::min(totalLoginDays, int(dayList.size()));
    for (int d = 0; d < reached; ++d)
        if (UIDay* day = dayList[size_t(d)].Get()) day->SetMask(false);
    if (reached >= 1)
        if (UIDay* day = dayList[size_t(reached - 1)].Get()) day->Click();
}

void UISignIn::DayClickEvent(SignInClickEventArgs& e) {
    dayNum = e.dayNum;
    awardData = e.awardData;
    const auto& days = SignInRecord().signInData;
    // Claimed is read from the record, not from the day's widget; a missing entry counts as
    // unclaimed. The button may open for a day past the login count, because OnGetButtonClick
    // applies that limit.
    const bool claimed = dayNum >= 1 && size_t(dayNum) <= days.size() && days[size_t(dayNum - 1)] &&
                         days[size_t(dayNum - 1)]->isGet;
    SetGetButton(!claimed && dayNum >= 1);
}

void UISignIn::OnGetButtonClick() {
    // A day not reached yet is never claimed, whichever day is selected.
    const int upTo = std::min(dayNum, totalLoginDays);
    if (upTo < 1) return;
    // Each day handed back gets its check mark and its own tip. An empty result leaves the button
    // as it was.
    for (int day : SaveSignInMgr::Instance().GetSignInReward(upTo)) {
        if (size_t(day) <= dayList.size())
            if (UIDay* shown = dayList[size_t(day - 1)].Get()) shown->UpdateCheck();
        SetGetButton(false);
        std::string name;
        if (const Rows::DRSignInAward* row = DTSignInAwardMgr::Instance().GetDataById(day))
            if (const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(row->AwardItemID()))
                name = FormTips::Text(item->Name());
        FormTips::TextAtTouchPixels(FormTips::Text("98007") + name, 700.f, 2.5f);
    }
}

void UISignIn::SetGetButton(bool canGet) {
    if (auto* b = Widget(kGet)) b->SetInteractable(canGet);
    SetText(Widget(kGetLabel), FormTips::Text(canGet ? "98005" : "98004"));
}

void UISignIn::OpenTips() {
    SetShown(Widget(kTipsMask), true);
    auto* tips = Widget<engine::GameObject>(kTips);
    if (!tips) return;
    // A closing tween still running would hide the box when it completes, so it is stopped before
    // the box is shown again.
    m_TipsTween.Kill();
    tips->SetActive(true);
    m_TipsTween = platform::Tweens::Scale(tips->transform(), 1.f, 0.5f).Ease(platform::Ease::OutBack);
    SetShown(Widget<engine::GameObject>(kTipsInfo), true);
    SetText(Widget(kTipsInfo), FormTips::Text("98008"));
}

void UISignIn::CloseTips() {
    SetShown(Widget(kTipsMask), false);
    auto* tips = Widget<engine::GameObject>(kTips);
    if (!tips) return;
    m_TipsTween.Kill();
    // The callback runs half a second later, when the box may be gone; the Ref is looked up then
    // instead of keeping a raw pointer.
    engine::Ref<engine::GameObject> box(tips);
    m_TipsTween =
        platform::Tweens::Scale(tips->transform(), 0.f, 0.5f).Ease(platform::Ease::InBack).OnComplete([box] {
            if (engine::GameObject* b = box.Get()) b->SetActive(false);
        });
}

// Runs on closing and again before each build, so it must cope with an empty calendar. Inactive
// children are passed over, and hiding a child before Destroy takes it off the screen and keeps a
// later call from destroying it twice. The forward loop relies on Destroy not shortening the child
// list at once.
void UISignIn::ClearCalendar() {
    if (auto* place = Widget<engine::GameObject>(kContent))
        for (size_t i = 0; i < place->ChildCount(); ++i)
            if (engine::GameObject* child = place->Child(i); child && child->IsActiveSelf()) {
                child->SetActive(false);
                engine::Destroy(child);
            }
    dayList.clear();
    weekList.clear();
}

void UISignIn::ClosePanel() {
    if (GameUIMgr* ui = GameUIMgr::Instance())
        ui->CloseUI(this);
    else
        Close();
}

void RegisterSignInTypes() {
    engine::ComponentTypes::Register<UIDay>("Moru.UIDay");
    engine::ComponentTypes::Register<UIWeekBar>("Moru.UIWeekBar");
    RegisterForm<UISignIn>("Moru.UISignIn");
}

} // namespace Moru
