/*
 * Shows who guards one post, lists the heroes who may guard it, and changes the assignment on a
 * tap. Opening the form reads the guard and the candidates from SaveGuardMgr, then fills the head
 * and a pool of cards. A tap first writes the new state to SaveGuardMgr and then fires
 * GuardEventAgrs; the form's handler reads the guard back from there and redraws the head. The
 * save is therefore the source of truth, curGuardInfo and the head's saveData are copies of it,
 * and the write has to come before the event.
 */
#include "battles/homemap/UIGuardView.h"

#include <algorithm>
#include <any>

#include "core/ConvertUtils.h"
#include "core/EnumInfo.h"
#include "core/Format.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UISpecialSkill.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveSpecialAntData.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

namespace {

void GuardRecord(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}

void ShowObject(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

engine::RectTransform* GuardRectOf(engine::GameObject* o) {
    return o ? o->Get<engine::RectTransform>() : nullptr;
}

} // namespace

// ---- one hero card ----

void UIGuardInfo::OnCreate() {
    // The listener is added once and looks up callBack and m_SaveData at the moment of the tap, so
    // Init can hand a reused card another hero or action without touching the button.
    if (auto* button = WidgetPart(gameObject(), kPButton, this))
        button->OnClick().Add([this] {
            FormTips::UISound(TapSound);
            if (callBack && m_SaveData) callBack(m_SaveData->Id);
        });
    // This is the caption for cards in the list; the head puts its own over it after it has filled
    // its card.
    SetButtonText(PickKey);
}

void UIGuardInfo::ShowBtn(bool b) {
    ShowObject(WidgetPart<engine::GameObject>(gameObject(), kPButton, this), b);
}

void UIGuardInfo::SetButtonText(const std::string& key) {
    if (auto* text = WidgetPart(gameObject(), kPButtonTxt)) text->SetText(FormTips::Text(key));
}

// With the values "5|8", level 2 picks "8". If the effect text is the single piece "Gain {0}", it
// is used whole and gives "Gain 8", while level 3 lies past the two values and returns nullopt.
std::optional<std::string> UIGuardInfo::GuardSkillMsg(const Rows::DRSpecialAntSkill& skill, int level) {
    const auto values = ConvertUtils::StringToAnyTypeArray<std::string>(skill.Value(), '|');
    if (!values || level < 1 || level > int(values->size())) return std::nullopt;
    const std::string text = FormTips::Text(skill.EffectMsg());
    const auto pieces = ConvertUtils::StringToAnyTypeArray<std::string>(text, '|');
    const std::string line = pieces && int(pieces->size()) >= level ? (*pieces)[size_t(level - 1)] : text;
    return Format(line, (*values)[size_t(level - 1)], "", "", "", "");
}

void UIGuardInfo::Init(std::shared_ptr<SaveSpecialAntInfo> saveSpecialAntInfo,
                       std::function<void(int)> action, GuardPosType post) {
    m_SaveData = std::move(saveSpecialAntInfo);
    callBack = std::move(action);
    guardPosType = post;
    // The form finds cards by heroId when a guard event arrives, so it is set before the early
    // return; a card without a record gets 0.
    heroId = m_SaveData ? m_SaveData->Id : 0;
    if (!m_SaveData) return;
    if (auto* card = WidgetPart<UISpecial>(gameObject(), kSpecialAntInfo, this)) {
        card->InitUI(m_SaveData, 0);
        // The guard list shows no badges.
        card->IsRedPoint(false);
        card->IsUpRedPoint(false);
    }

    // The table row lists the hero's skills as ids split by '|'. Guard skills are kept in that
    // order, which makes the first of them the one described in the message. A missing row or an
    // unreadable list leaves this empty and the slots below hidden.
    std::vector<int> guardSkills;
    if (const auto* row = TableManagers::RowOf<Rows::DRSpecialAnt>(heroId))
        if (auto ids = ConvertUtils::StringToAnyTypeArray<int>(row->Skill(), '|'))
            for (int id : *ids)
                if (DTSpecialAntSkillMgr::Instance().IsGuardSkillType(id)) guardSkills.push_back(id);
    // The slots are the grid's existing children, so skills beyond their number are not shown. A
    // slot is hidden before it is filled because a reused card may have shown more skills: with
    // three slots and two skills, the third stays hidden. A child without UISpecialSkill uses up
    // no skill.
    if (engine::GameObject* grid = WidgetPart<engine::GameObject>(gameObject(), kSkillGrid, this)) {
        size_t next = 0;
        for (size_t i = 0; i < grid->ChildCount(); ++i) {
            engine::GameObject* slot = grid->Child(i);
            auto* skill = slot->Get<UISpecialSkill>();
            slot->SetActive(false);
            if (!skill || next >= guardSkills.size()) continue;
            slot->SetActive(true);
            skill->SetInfo(m_SaveData, guardSkills[next++]);
            skill->IsRedPoint(false);
        }
    }
    if (guardSkills.empty()) return;
    const auto* skill = DTSpecialAntSkillMgr::Instance().GetDataById(guardSkills.front());
    // The level comes from the hero's own record, since the table row lists values for the levels
    // but not which one was reached. Null entries in skillList are stepped over.
    auto owned = std::find_if(m_SaveData->skillList.begin(), m_SaveData->skillList.end(),
                              [&](const auto& s) { return s && s->Id == guardSkills.front(); });
    if (!skill || owned == m_SaveData->skillList.end()) return;
    const auto msg = GuardSkillMsg(*skill, (*owned)->lv);
    if (!msg) {
        engine::Log::Warn(
            Format("UIGuardInfo: skill {0} lists no value for level {1}", skill->Id(), (*owned)->lv));
        return;
    }
    if (auto* text = WidgetPart(gameObject(), kMsg, this)) text->SetText(*msg);
}

// ---- the head ----

void UIGuardHeadInfo::OnCreate() {
    unHeroTR = WidgetPart<engine::GameObject>(gameObject(), kUnHeroInfo, this);
    if (engine::GameObject* card = WidgetPart<engine::GameObject>(gameObject(), kGuardInfo, this)) {
        uiGuardInfo = card->Get<UIGuardInfo>();
        if (!uiGuardInfo) uiGuardInfo = card->AddComponent<UIGuardInfo>();
    }
    if (auto* text = WidgetPart(gameObject(), kUnHeroTxt)) text->SetText(FormTips::Text(EmptyKey));
}

// Runs on opening and again after a guard event, with null for an empty post. The null tests stand
// before the move, because a moved-from shared_ptr is empty.
void UIGuardHeadInfo::Init(std::shared_ptr<SaveSpecialAntInfo> data, GuardPosType post) {
    UIGuardInfo* card = uiGuardInfo.Get();
    ShowObject(card ? card->gameObject() : nullptr, data != nullptr);
    ShowObject(unHeroTR.Get(), data == nullptr);
    saveData = std::move(data);
    guardPosType = post;
    if (!saveData || !card) return;
    // Written on every redraw that has a guard, so opening the form on a guarded post is recorded
    // as well as a new assignment.
    GuardRecord(Format("Guard_{0}_Set HeroId {1}", EnumName(guardPosType), saveData->Id));
    card->Init(
        saveData, [this](int) { UnloadHero(); }, guardPosType);
    card->SetButtonText(UnloadKey);
}

// Reached from the head card's button and from Assign when it replaces a guard.
void UIGuardHeadInfo::UnloadHero() {
    if (UIGuardInfo* card = uiGuardInfo.Get()) card->gameObject()->SetActive(false);
    ShowObject(unHeroTR.Get(), true);
    // The id is taken before the event fires, because the form's handler calls Init on this head
    // and replaces saveData while the event is still being delivered.
    const int heroId = saveData ? saveData->Id : 0;
    SaveGuardMgr::Instance().SetGuardHeroInfo(guardPosType, 0);
    // At once, so that the assignment queued after it in the same tap comes second.
    FireEventNow<GuardEventAgrs>(this, guardPosType, heroId, true);
}

// ---- the form ----

void UIGuardView::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    bgTr = Widget<engine::GameObject>(kBg);
    scrollTr = Widget<engine::GameObject>(kScroll);
    oriGuardInfoTr = Widget<engine::GameObject>(kGuardInfo);
    contentTr = Widget<engine::GameObject>(kContent);
    if (engine::GameObject* head = Widget<engine::GameObject>(kGuardHeadInfo)) {
        uiGuardHeadInfo = head->Get<UIGuardHeadInfo>();
        if (!uiGuardHeadInfo) uiGuardHeadInfo = head->AddComponent<UIGuardHeadInfo>();
    }
    // The layout as set up is stored before SetBgPos moves anything. Shifts are computed from
    // these values, so repeated openings do not add up.
    if (engine::RectTransform* bg = GuardRectOf(bgTr.Get())) bgOriPos = glm::vec3(bg->anchorPos(), 0.f);
    if (engine::RectTransform* scroll = GuardRectOf(scrollTr.Get())) {
        scrollOriSize = scroll->sizeOffset();
        scrollOriPos = scroll->anchorPos();
    }
    ShowObject(oriGuardInfoTr.Get(), false);
    if (auto* title = Widget(kTitle)) title->SetText(FormTips::Text(TitleKey));
    if (auto* close = Widget(kCloseButton))
        close->OnClick().Add([this] {
            FormTips::UISound(TapSound);
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
}

// Both sides are dereferenced, so null records must be removed first, as OnOpen does. Quality
// outweighs level: quality 3 at level 10 stands before quality 2 at level 50. Full ties keep their
// incoming order.
void UIGuardView::SortHeroes(std::vector<std::shared_ptr<SaveSpecialAntInfo>>& heroes) {
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
        if (a->qualityType != b->qualityType) return int(a->qualityType) > int(b->qualityType);
        if (a->lv != b->lv) return a->lv > b->lv;
        return a->starNum > b->starNum;
    });
}

void UIGuardView::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Subscribed from opening to closing, so a closed form kept for reuse does not react to guard
    // changes.
    m_OnGuard.Subscribe<GuardEventAgrs>([this](GuardEventAgrs& e) { GuardEvent(e); });
    // The pointer form of any_cast gives null for user data of another type, and the post then
    // falls back to none.
    const auto* post = std::any_cast<GuardPosType>(&userData);
    guardPosType = post ? *post : GuardPosType::none;
    GuardRecord(Format("Guard_{0} Open", EnumName(guardPosType)));
    SetBgPos(guardPosType);
    curGuardInfo = SaveGuardMgr::Instance().GetGuardHeroInfo(guardPosType);
    if (UIGuardHeadInfo* head = uiGuardHeadInfo.Get()) head->Init(curGuardInfo, guardPosType);

    auto heroes = SaveGuardMgr::Instance().GetCanGuardHeros(guardPosType);
    heroes.erase(std::remove(heroes.begin(), heroes.end(), nullptr), heroes.end());
    SortHeroes(heroes);
    // An earlier opening may have filled more cards than this one needs, so the old ones are
    // hidden before the needed ones are shown again.
    for (const auto& card : uiGuardInfoAll)
        if (UIGuardInfo* c = card.Get()) c->gameObject()->SetActive(false);
    // Cards are kept while the form is pooled: the list only grows.
    engine::GameObject* templ = oriGuardInfoTr.Get();
    engine::GameObject* content = contentTr.Get();
    // With five cards kept and eight heroes, three clones are made; with two heroes none are, and
    // three cards stay hidden.
    while (templ && content && uiGuardInfoAll.size() < heroes.size()) {
        engine::GameObject* copy = engine::Clone(*templ, content, false);
        UIGuardInfo* card = copy->Get<UIGuardInfo>();
        if (!card) card = copy->AddComponent<UIGuardInfo>();
        uiGuardInfoAll.emplace_back(card);
    }
    for (size_t i = 0; i < heroes.size() && i < uiGuardInfoAll.size(); ++i) {
        UIGuardInfo* card = uiGuardInfoAll[i].Get();
        if (!card) continue;
        card->gameObject()->SetActive(true);
        card->Init(
            heroes[i], [this](int heroId) { Assign(heroId); }, guardPosType);
        // If the current guard is among the candidates, its card is filled but hidden, so that
        // taking the guard off can show it without rebuilding the list.
        if (curGuardInfo && card->heroId == curGuardInfo->Id) card->gameObject()->SetActive(false);
    }
}

// Replacing hero 3 by hero 5 takes two steps. UnloadHero clears the post and its immediate event
// brings card 3 back; then 5 is saved and the queued event hides card 5 and puts the hero in the
// head.
void UIGuardView::Assign(int heroId) {
    if (curGuardInfo)
        if (UIGuardHeadInfo* head = uiGuardHeadInfo.Get()) head->UnloadHero();
    SaveGuardMgr::Instance().SetGuardHeroInfo(guardPosType, heroId);
    FireEvent<GuardEventAgrs>(this, guardPosType, heroId, false);
}

// The guard is read back from the save; the event tells which hero's card to flip, shown after an
// unload and hidden after an assignment.
void UIGuardView::GuardEvent(const GuardEventAgrs& e) {
    curGuardInfo = SaveGuardMgr::Instance().GetGuardHeroInfo(guardPosType);
    if (UIGuardHeadInfo* head = uiGuardHeadInfo.Get()) head->Init(curGuardInfo, guardPosType);
    for (const auto& card : uiGuardInfoAll)
        if (UIGuardInfo* c = card.Get(); c && c->heroId == e.heroId) c->gameObject()->SetActive(e.isUnload);
}

void UIGuardView::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_OnGuard.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

// Mine posts are recognised by enum order, as values from mine0_Fire upward. The remaining posts
// apart from plant move only on screens less than twice as high as wide: 1080 by 1920 gives 1920 *
// 0.12 = 230.4, while 1080 by 2400 gives none. The width test guards the division.
std::optional<float> UIGuardView::BgShift(GuardPosType posType, int screenWidth, int screenHeight) {
    if (int(posType) >= int(GuardPosType::mine0_Fire)) return MineShift;
    if (posType == GuardPosType::plant) return PlantShift;
    if (screenWidth > 0 && float(screenHeight) / float(screenWidth) < 2.f)
        return float(screenHeight) * NestShiftOfHeight;
    return std::nullopt;
}

void UIGuardView::SetBgPos(GuardPosType posType) {
    engine::RectTransform* bg = GuardRectOf(bgTr.Get());
    engine::RectTransform* scroll = GuardRectOf(scrollTr.Get());
    const std::optional<float> d = BgShift(posType, engine::Screen::Width(), engine::Screen::Height());
    // The same form may have been shifted for another post before, so the stored layout is put
    // back explicitly.
    if (!d) {
        if (bg) bg->SetAnchorPos(glm::vec2(bgOriPos));
        if (scroll) {
            scroll->SetSizeOffset(scrollOriSize);
            scroll->SetAnchorPos(scrollOriPos);
        }
        return;
    }
    if (bg) bg->SetAnchorPos(glm::vec2(bgOriPos.x, bgOriPos.y - *d));
    // The scroll view is a child of the panel and moves down with it. For a shift of 187.2 it
    // loses 187.2 in height and rises by 93.6; with a centred pivot its top edge keeps its place
    // in the panel and its bottom edge its place on the screen.
    if (scroll) {
        scroll->SetSizeOffset(glm::vec2(scrollOriSize.x, scrollOriSize.y - *d));
        scroll->SetAnchorPos(glm::vec2(scrollOriPos.x, scrollOriPos.y + *d / 2.f));
    }
}

} // namespace Moru
