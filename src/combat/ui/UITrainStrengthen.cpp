/*
 * Lets the player strengthen a soldier by spinning two attribute reels and keeping or dropping the
 * result. UIStrengthen shows the slots and line-ups and holds the selected soldier record;
 * UITrainStrengthen owns the panels, payment, spin and scoring, and reads that selection through
 * m_strengthen. A draw goes from the strengthen panel to select, then extracting, where the
 * Extracting routine rolls the reels, then extractEnd, where OnUse writes the result into the
 * record and OnCancel goes back to select. OnInit has to build the sub-panel before OnOpen
 * refreshes it, and GetRewards must handle the first reel before the second.
 */
#include "combat/ui/UITrainStrengthen.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatPorts.h"
#include "shell/forms/FormTips.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "core/AsciiText.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "formulas/EquationUtility.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "platform/EnumNames.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveWorldData.h"
#include "shell/GameMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/TrainBuffRows.h"

namespace Moru {

namespace {

constexpr int DiamondItem = 412;
constexpr float CampTipRaise = 0.25f;
constexpr float CampTipSeconds = 2.5f;
// The stars in the soldier slots and those on the result bar both take their sprites from this
// pair.
constexpr const char* LitStar = "Train/icon_xingxing_1";
constexpr const char* UnlitStar = "Train/icon_xingxing_2";

// The null test here is what lets the callers pass widgets that were not found: a missing part is
// passed over and the rest of the panel still switches.
void ShowTrainPart(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
template <class T> void ShowTrainPart(const engine::Ref<T>& c, bool on) {
    if (T* t = c.Get()) ShowTrainPart(t->gameObject(), on);
}
// As a non-template, this overload wins over the one above for a GameObject reference, so the
// object is switched directly and not through a component's gameObject().
void ShowTrainPart(const engine::Ref<engine::GameObject>& o, bool on) {
    ShowTrainPart(o.Get(), on);
}

const Rows::DRTrainBuff* TrainBuffRow(int id) {
    // Melee line-ups use ids from 1 and ranged ones from 6. With no table the result is null, so
    // callers test the row before they read it.
    auto* table = TableManagers::TakeTable<Rows::DRTrainBuff>();
    return table ? table->GetDataRow(id) : nullptr;
}

// The healthy records of one kind, in list order.
std::vector<std::shared_ptr<SaveSoldierAntDataBase>> Records(const SaveSoldierAntData* data, bool ranged) {
    // The two lists hold different record types, and assign turns their pointers into base
    // pointers. The vector is a copy but the records are shared, so a change made through an
    // element, as OnUse makes through selectAnt, lands in the player's saved data.
    std::vector<std::shared_ptr<SaveSoldierAntDataBase>> out;
    if (!data) return out;
    if (ranged)
        out.assign(data->remoteAntLst.begin(), data->remoteAntLst.end());
    else
        out.assign(data->shortAntLst.begin(), data->shortAntLst.end());
    return out;
}

float RecordScores(const std::vector<std::shared_ptr<SaveSoldierAntDataBase>>& list) {
    // Null entries are passed over, and an empty list gives 0.
    float s = 0.f;
    for (auto& r : list)
        if (r) s += r->Score;
    return s;
}

} // namespace

// ---- the slot ----

void UITrainAnt::OnCreate() {
    engine::GameObject* root = gameObject();
    lock_Obj = WidgetPart(root, kLock, this);
    unloack_Obj = WidgetPart(root, kUnlock, this);
    antImg = WidgetPart(root, kAntImg, this);
    button = engine::Ref<engine::Button>(root->Get<engine::Button>());
    // The order matters: SetStarts lights the images from the front of this list.
    starsImgs = {WidgetPart(root, kStar1, this), WidgetPart(root, kStar2, this),
                 WidgetPart(root, kStar3, this)};
}

void UITrainAnt::SetAntImg(AntType antType, bool exists) {
    // Clears the locked look first, because a slot that was beyond the limit at the last refresh
    // may be open now. For a slot with no soldier the stars are hidden as well; for a filled one
    // the caller sets them with SetStarts afterwards.
    NotUnlocked(false);
    const bool melee = antType == AntType::Short;
    if (antImg)
        antImg->SetSpriteName(exists ? (melee ? "Train/icon_mayi_jinzhan_1" : "Train/icon_mayi_yuancheng_1")
                                     : (melee ? "Train/icon_mayi_jinzhan_2" : "Train/icon_mayi_yuancheng_2"));
    if (!exists) SetStarts(0, false);
}

void UITrainAnt::NotUnlocked(bool locked) {
    ShowTrainPart(lock_Obj, locked);
    ShowTrainPart(unloack_Obj, !locked);
}

// Stars with an index below starNum are lit: 2 lights the first two and leaves the third unlit.
// With shown false all of them are hidden and the number has no effect.
void UITrainAnt::SetStarts(int starNum, bool shown) {
    for (int i = 0; i < int(starsImgs.size()); ++i) {
        engine::Image* star = starsImgs[size_t(i)].Get();
        if (!star) continue;
        star->gameObject()->SetActive(shown);
        if (shown) star->SetSpriteName(i < starNum ? LitStar : UnlitStar);
    }
}

void UITrainAnt::ButtonEvent(std::function<void()> action) {
    engine::Button* b = button.Get();
    if (!b) return;
    // RefreshSlots sets the action anew at each refresh, so the old handler has to go first or one
    // click would run several. An empty action therefore leaves the slot without a response, which
    // is how locked and empty slots are made.
    b->OnClick().Clear();
    if (action) b->OnClick().Add(std::move(action));
}

// ---- the sub-panel ----

void UIStrengthen::Create(UITrainStrengthen* form) {
    // Meant to run once for a form, as OnInit does: a second run would add the click handlers
    // again and append the same groups to the lists.
    uiTrain = form;
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    // A plain pointer into the world record, which does not keep that record alive. It is null
    // when there is no current world, and the limits then count as 0.
    trainData = world ? &world->roomTrainCampData : nullptr;
    soldierData = &SavePlayerMgr::Instance().GetSholdierData();
    engine::GameObject* root = form->gameObject();
    shortRangeRect = WidgetPart(root, kShortRange, this);
    longRangeRect = WidgetPart(root, kLongRange, this);
    selectImg = WidgetPart<engine::GameObject>(root, kSelectImg, this);
    remoteAnt = WidgetPart<engine::GameObject>(root, kAntRemote, this);
    shortAnt = WidgetPart<engine::GameObject>(root, kAntShort, this);
    burstText = WidgetPart(root, kBurst, this);
    s_rewardText01 = WidgetPart(root, kReward01, this);
    s_rewardText02 = WidgetPart(root, kReward02, this);
    s_scoreText = WidgetPart(root, kScore, this);
    lineup = WidgetPart<engine::GameObject>(root, kLineup, this);
    l_Icon = WidgetPart(root, kLIcon, this);
    l_SkillName = WidgetPart(root, kLName, this);
    l_MsgText = WidgetPart(root, kLMsg, this);
    l_CondiText01 = WidgetPart(root, kLCondi01, this);
    l_CondiText02 = WidgetPart(root, kLCondi02, this);
    starsImgs = {WidgetPart(root, kStar1, this), WidgetPart(root, kStar2, this),
                 WidgetPart(root, kStar3, this)};
    engine::Ref<UITrainStrengthen> owner(form);
    if (auto close = WidgetPart(root, kClose, this))
        close->OnClick().Add([owner] {
            if (owner) owner->CloseForm();
        });
    if (auto b = WidgetPart(root, kButton, this)) b->OnClick().Add([this] { OnStrengthen(); });
    // The popup is itself the button, so a click on it closes it again.
    if (auto l = WidgetPart(root, kLineup, this)) l->OnClick().Add([this] { ShowTrainPart(lineup, false); });
    // The ranged flag picks which set of lists is filled, so the areas must not be swapped: the
    // row ids and slot limits follow from the same flag.
    if (shortRangeRect) CollectGroups(shortRangeRect->gameObject(), false);
    if (longRangeRect) CollectGroups(longRangeRect->gameObject(), true);
}

// Reads one area by child position. In each group child 0 is the line, child 1 the skill button,
// and the children from 2 on are soldier slots. The slots of all groups go into one flat list,
// whose index is also the index of the soldier record shown there.
void UIStrengthen::CollectGroups(engine::GameObject* area, bool ranged) {
    auto& lines = ranged ? remoteImgObjList : shortImgObjList;
    auto& buttons = ranged ? remoteBtnList : shortBtnList;
    auto& slots = ranged ? trainLongList : trainShortList;
    for (size_t i = 0; i < area->ChildCount(); ++i) {
        engine::GameObject* group = area->Child(i);
        // A group needs at least its line and its button, since both are fetched by position just
        // below.
        if (group->ChildCount() < 2) {
            engine::Log::Error("train camp: line-up group " + group->name() + " lacks its line or button");
            continue;
        }
        lines.emplace_back(group->Child(0));
        engine::GameObject* skill = group->Child(1);
        buttons.emplace_back(skill->Get<engine::Button>());
        // The handler keeps the group's position by value, as the loop variable is gone by the
        // time of a click.
        const int index = int(i);
        if (auto* b = skill->Get<engine::Button>())
            b->OnClick().Add([this, ranged, index] { OnClickLineup(ranged, index); });
        // The row id comes from the position in the area, so the order of the groups must follow
        // the table: the third ranged group has index 2 and shows row 8.
        const Rows::DRTrainBuff* row = TrainBuffRow(index + (ranged ? 6 : 1));
        if (skill->ChildCount() > 0)
            if (auto* icon = skill->Child(0)->Get<engine::Image>(); icon && row)
                icon->SetSpriteName(row->IconName());
        for (size_t k = 2; k < group->ChildCount(); ++k)
            if (auto* slot = group->Child(k)->Get<UITrainAnt>()) slots.emplace_back(slot);
    }
}

void UIStrengthen::RefreshStrengthen() {
    RefreshTheLineup();
    // False makes the present score sum the base that a later change is measured against, with no
    // animation.
    RefreshAntEF(false);
    RefreshSlots(false);
    RefreshSlots(true);
    // Selects the first melee soldier, or the first ranged one if there is no melee soldier. With
    // neither, the selection is dropped and the info area shows its placeholder texts with no
    // stars.
    if (soldierData && !soldierData->shortAntLst.empty()) {
        GetSoldierInfo(0, false);
    } else if (soldierData && !soldierData->remoteAntLst.empty()) {
        GetSoldierInfo(0, true);
    } else {
        selectAnt = nullptr;
        ShowTrainPart(selectImg, false);
        ShowTrainPart(remoteAnt, false);
        ShowTrainPart(shortAnt, false);
        if (s_rewardText01) s_rewardText01->SetText(FormTips::Text("35000"));
        if (s_rewardText02) s_rewardText02->SetText(FormTips::Text("35000"));
        if (s_scoreText) s_scoreText->SetText(FormTips::Text("35001"));
        for (auto& star : starsImgs)
            ShowTrainPart(star, false);
    }
}

void UIStrengthen::RefreshSlots(bool ranged) {
    auto& slots = ranged ? trainLongList : trainShortList;
    // Without camp data the limit is 0, so all slots show as locked.
    const int limit = trainData ? (ranged ? trainData->remoteSoldierLimit : trainData->shortSoldierLimit) : 0;
    const auto records = Records(soldierData, ranged);
    const int count = int(records.size());
    const AntType kind = ranged ? AntType::Remote : AntType::Short;
    for (int k = 0; k < int(slots.size()); ++k) {
        UITrainAnt* slot = slots[size_t(k)].Get();
        if (!slot) continue;
        // The lock test comes first, so a soldier beyond the limit is not shown. With a limit of 4
        // and 2 records, slots 0 and 1 hold soldiers, 2 and 3 are open but empty, and the rest are
        // locked.
        if (k >= limit) {
            slot->NotUnlocked(true);
            slot->ButtonEvent(nullptr);
        } else if (k < count) {
            const auto& record = records[size_t(k)];
            slot->SetAntImg(kind, true);
            // A null record still fills its slot, with three unlit stars.
            slot->SetStarts(record ? record->starNum : 0, true);
            slot->ButtonEvent([this, k, ranged] { GetSoldierInfo(k, ranged); });
        } else {
            slot->SetAntImg(kind, false);
            slot->ButtonEvent(nullptr);
        }
    }
}

void UIStrengthen::RefreshTheLineup() {
    IColonyRooms& camp = Port<IColonyRooms>::Get();
    for (int pass = 0; pass < 2; ++pass) {
        const bool ranged = pass == 1;
        auto& lines = ranged ? remoteImgObjList : shortImgObjList;
        auto& buttons = ranged ? remoteBtnList : shortBtnList;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Uses the same numbering as CollectGroups, 1 and up for melee and 6 and up for
            // ranged, so list position and row id have to stay in step.
            const bool unlocked = camp.LineupUnlock(int(i) + (ranged ? 6 : 1));
            if (engine::GameObject* line = lines[i].Get())
                for (size_t c = 0; c < line->ChildCount(); ++c)
                    if (auto* img = line->Child(c)->Get<engine::Image>())
                        img->SetSpriteName(unlocked ? "Item/xian_jiesuo" : "Item/xian_weijiesuo");
            // Child 1 of the skill button is the mark for a line-up that is still locked; child 0
            // is the icon set in CollectGroups.
            if (i < buttons.size() && buttons[i] && buttons[i]->gameObject()->ChildCount() > 1)
                buttons[i]->gameObject()->Child(1)->SetActive(!unlocked);
        }
    }
}

void UIStrengthen::GetSoldierInfo(int index, bool ranged) {
    // Both fields must be set before GetUITarin is called below, because it finds the slot from
    // them. They also stay in force through the draw, so that OnUse can update the stars of the
    // same slot.
    isLongSoldier = ranged;
    soldierIndex = index;
    const auto list = Records(soldierData, ranged);
    // An index outside the list clears the selection. RefreshAntInfo then returns at once and the
    // texts keep what they showed before.
    selectAnt = index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
    RefreshAntInfo();
    ShowTrainPart(remoteAnt, ranged);
    ShowTrainPart(shortAnt, !ranged);
    if (UITrainAnt* slot = GetUITarin(); slot && selectImg) {
        // There is one selection frame for all slots. It is moved under the chosen slot and set to
        // the local origin, so that it sits on that slot wherever the layout puts it.
        selectImg->transform()->SetParent(slot->transform(), false);
        selectImg->transform()->SetLocalPosition(glm::vec3(0.f));
        selectImg->SetActive(true);
    }
}

void UIStrengthen::RefreshAntInfo() {
    if (!selectAnt) return;
    if (s_rewardText01)
        s_rewardText01->SetText(
            UITrainStrengthen::GetStringAddtion(selectAnt->trainBuffType01, selectAnt->trainAddition01));
    if (s_rewardText02)
        s_rewardText02->SetText(
            UITrainStrengthen::GetStringAddtion(selectAnt->trainBuffType02, selectAnt->trainAddition02));
    if (s_scoreText) s_scoreText->SetText(FormTips::Text("35002") + ToText(selectAnt->Score));
    for (int i = 0; i < int(starsImgs.size()); ++i)
        ShowTrainPart(starsImgs[size_t(i)], i < selectAnt->starNum);
}

float UIStrengthen::ScoreSum() const {
    // Adds up all records of both kinds, including soldiers beyond the slot limit, unlike the
    // count in the line-up popup.
    return RecordScores(Records(soldierData, false)) + RecordScores(Records(soldierData, true));
}

// Shows the power worked out from the score sum. With changed false it writes the text at once and
// stores the sum as the base. With changed true it compares against the stored base, so the new
// score must already be in the record when this is called.
void UIStrengthen::RefreshAntEF(bool changed) {
    engine::Text* line = burstText.Get();
    const float sum = ScoreSum();
    const std::string head = FormTips::Text("20004") + ": ";
    const IdleNum power = EquationUtility::GetAntEF(sum);
    if (!changed) {
        scoreTotal = sum;
        if (line) line->SetText(head + power.ToString());
        return;
    }
    const IdleNum old = EquationUtility::GetAntEF(scoreTotal);
    const bool up = power >= old;
    // The smaller power is taken from the larger, so the difference is not negative and the sign
    // is put in front by hand when the text flies up.
    const IdleNum diff = up ? power - old : old - power;
    if (line) {
        if (auto* anim = AnimationSystem::Instance())
            anim->NumbersFlyUp(line, (up ? "+" : "-") + diff.ToString(), 1.f, glm::vec3(350.f, 0.f, 0.f),
                               30.f, glm::vec4(0.f), 1.f);
        // The line changes into the new text over 0.5 s, 0.8 s after the float starts.
        engine::Ref<engine::Text> ref(line);
        const std::string next = head + power.ToString();
        // The tweened number only serves as a clock: the setter does nothing until u reaches 1, so
        // the old text stands for about 1.3 s, delay included. The base sum also moves on only
        // when the tween completes.
        platform::Tweens::To(
            line, [](engine::Text&) { return 0.f; },
            [next](engine::Text& t, float u) {
                if (u >= 1.f) t.SetText(next);
            },
            1.f, 0.5f)
            .Delay(0.8f)
            .OnComplete([this, ref, next, sum] {
                if (engine::Text* t = ref.Get()) t->SetText(next);
                scoreTotal = sum;
            });
    } else {
        scoreTotal = sum;
    }
}

void UIStrengthen::OnClickLineup(bool ranged, int groupIndex) {
    const int id = (ranged ? 6 : 1) + groupIndex;
    const Rows::DRTrainBuff* row = TrainBuffRow(id);
    if (!row) {
        engine::Log::Error("train camp: no TrainBuff row " + std::to_string(id));
        return;
    }
    ShowTrainPart(lineup, true);
    if (l_Icon) l_Icon->SetSpriteName(row->IconName());
    if (l_SkillName) l_SkillName->SetText(FormTips::Text(row->Name()));
    // The numbers 1 and 2 in front of the conditions are added here and are not part of the table
    // texts.
    const std::string cond1 = "1." + Format(FormTips::Text(row->Msg01()), row->StarNum());
    int n = 0, star = 0;
    std::string cond2;
    // A blank Msg02 means that the line-up has one condition only; the second line is then hidden
    // and its text left alone.
    const bool second = !Ascii::Trim(row->Msg02()).empty();
    if (second) {
        // The field holds two numbers, first how many soldiers and then how many stars each needs.
        // "3|2" asks for three soldiers with at least two stars.
        auto parts = Ascii::Split(std::string(Ascii::Trim(row->StarNum02())), "|", false);
        if (parts.size() != 2 || !TryParseInt(parts[0], n) || !TryParseInt(parts[1], star)) {
            engine::Log::Error("TrainBuff row " + std::to_string(id) + " StarNum02 is not n|s");
            // Both are reset because the first number may have been read before the second failed,
            // as with "3|x". The popup then shows zeros and not half of a condition.
            n = star = 0;
        }
        cond2 = "2." + Format(FormTips::Text(row->Msg02()), n, star);
    }
    if (l_CondiText02) ShowTrainPart(l_CondiText02->gameObject(), second);
    // The kinds differ in how many values their message takes: none, the cooldown alone, or
    // duration followed by cooldown. A new kind falls into the last group unless it gets a case of
    // its own.
    switch (row->LineupType()) {
    case LineupType::JediSurvive:
    case LineupType::AngerPower:
    case LineupType::Resurrection:
    case LineupType::Counterattack:
        if (l_MsgText) l_MsgText->SetText(Format(FormTips::Text(row->Msg())));
        break;
    case LineupType::SkyThunder:
        if (l_MsgText) l_MsgText->SetText(Format(FormTips::Text(row->Msg()), row->CD()));
        break;
    default:
        if (l_MsgText) l_MsgText->SetText(Format(FormTips::Text(row->Msg()), row->Duration(), row->CD()));
        break;
    }
    // The popup counts soldiers only up to the slot limit of their kind.
    const auto list = Records(soldierData, ranged);
    const int limit = trainData ? (ranged ? trainData->remoteSoldierLimit : trainData->shortSoldierLimit) : 0;
    // With 5 soldiers and a limit of 4 the count is 4. The same bound serves the star loop below,
    // which keeps it inside the list.
    const int count = std::min(int(list.size()), limit);
    int need = 0;
    TryParseInt(row->StarNum(), need);
    const bool met1 = count >= need;
    int starred = 0;
    for (int i = 0; i < count; ++i)
        if (list[size_t(i)] && list[size_t(i)]->starNum >= star) ++starred;
    // The second condition counts as met only together with the first, even if enough soldiers
    // have the stars.
    const bool met2 = met1 && starred >= n;
    auto wrap = [](const std::string& text, bool met) {
        return std::string(met ? "<color=#c97021>" : "<color=#3d2a2f>") + text + "</color>";
    };
    if (l_CondiText01) l_CondiText01->SetText(wrap(cond1, met1));
    if (l_CondiText02 && second) l_CondiText02->SetText(wrap(cond2, met2));
}

// Gives the slot of the current selection, or null when the index is outside the list, so callers
// test the result.
UITrainAnt* UIStrengthen::GetUITarin() const {
    auto& list = isLongSoldier ? trainLongList : trainShortList;
    return soldierIndex >= 0 && soldierIndex < int(list.size()) ? list[size_t(soldierIndex)].Get() : nullptr;
}

// Opens the select panel, but only when there is at least one soldier and no fight is running;
// otherwise a tip gives the reason and the panel stays as it is.
void UIStrengthen::OnStrengthen() {
    const bool none = !soldierData || (soldierData->shortAntLst.empty() && soldierData->remoteAntLst.empty());
    if (none) {
        FormTips::AtTouch("25113", CampTipRaise, CampTipSeconds);
        return;
    }
    GameMgr* mgr = GameMgr::Existing();
    if (mgr && mgr->isFighting) {
        FormTips::AtTouch("25114", CampTipRaise, CampTipSeconds);
        return;
    }
    if (uiTrain) uiTrain->ReplacePanel(UITrainStrengthen::PanelType::select);
}

// ---- the form ----

const std::vector<UITrainStrengthen::ReelKind>& UITrainStrengthen::ReelKinds() {
    // The name ties three places together: the object names of the reel slots, the wish names in
    // SelectWish, and this table. The last number is the lowest value of a meat draw and also the
    // value that scores 0, so it must stay below 60, where ScorePart would divide by zero.
    static const std::vector<ReelKind> kinds = {
        {"life", FightBuffType::TimeHP, "35003", "Train/icon_shengming", 10},
        {"CriticalHit", FightBuffType::TimeCriticalHit, "35006", "Train/icon_baoji", 5},
        {"Shield", FightBuffType::TimeShield, "35004", "Train/icon_hudun", 10},
        {"Dodge", FightBuffType::TimeDodge, "35005", "Train/icon_shanbi", 10},
    };
    return kinds;
}

const UITrainStrengthen::ReelKind* UITrainStrengthen::FindReelKind(const std::string& name) {
    for (auto& k : ReelKinds())
        if (name == k.name) return &k;
    return nullptr;
}

const UITrainStrengthen::ReelKind* UITrainStrengthen::FindReelKind(FightBuffType kind) {
    for (auto& k : ReelKinds())
        if (kind == k.kind) return &k;
    return nullptr;
}

void UITrainStrengthen::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    trainData = world ? &world->roomTrainCampData : nullptr;
    soldierData = &SavePlayerMgr::Instance().GetSholdierData();
    engine::GameObject* root = gameObject();
    strengthenPanel = Widget<engine::GameObject>(kStrengthenPanel);
    extract = Widget<engine::GameObject>(kExtract);
    rewardPanel = Widget<engine::GameObject>(kRewardPanel);
    selectPanel = Widget<engine::GameObject>(kSelectPanel);
    resultPanel = Widget<engine::GameObject>(kResultPanel);
    helpPanel = Widget<engine::GameObject>(kHelpPanel);
    coverPanel = Widget(kCover);
    attribute01 = WidgetPart<engine::Transform>(root, kReel01, this);
    attribute02 = WidgetPart<engine::Transform>(root, kReel02, this);
    selectImg01 = Widget(kSelectImg01);
    selectImg02 = Widget(kSelectImg02);
    shadowImg = Widget(kShadow);
    rewardInfo = WidgetPart<engine::Transform>(root, kRewardBox, this);
    scoreBar = Widget(kScoreBar);
    scoreText = Widget(kScoreText);
    rewardIcon01 = Widget(kIcon01);
    rewardIcon02 = Widget(kIcon02);
    rewardMsg01 = Widget(kMsg01);
    rewardMsg02 = Widget(kMsg02);
    rewardValue01 = Widget(kValue01);
    rewardValue02 = Widget(kValue02);
    meatText = Widget(kMeatTxt);
    cancelButton = Widget(kCancel);
    useButton = Widget(kUse);
    // Kept before any animation runs. Extracting lowers the panel by 200 and PlayResultAni brings
    // it back to this height, so reading it later could store a position in mid-move.
    if (rewardPanel) oriLocalPosY = rewardPanel->transform()->localPosition().y;
    if (scoreBar)
        for (size_t i = 0; i < scoreBar->gameObject()->ChildCount(); ++i)
            if (auto* star = scoreBar->gameObject()->Child(i)->Get<engine::Image>())
                starsImgs.emplace_back(star);
    if (auto* num = Widget(kDiamondNum)) num->SetText("5");
    if (auto* b = Widget(kHelp)) b->OnClick().Add([this] { OpenHelpPanel(); });
    for (const auto* close : {&kSelectClose, &kResultClose})
        if (auto* b = Widget(*close)) b->OnClick().Add([this] { CloseForm(); });
    if (auto* b = Widget(kDiamondBtn)) b->OnClick().Add([this] { OnMasonryExtract(); });
    if (auto* b = Widget(kMeatBtn)) b->OnClick().Add([this] { OnExtract(); });
    // The order of these paths must match the names array in SelectWish, which pairs toggles and
    // names by index.
    for (const auto* path : {&kToggle1, &kToggle2, &kToggle3, &kToggle4})
        if (auto* t = Widget(*path)) {
            toggles.emplace_back(t);
            t->OnChanged().Add([this, t](bool on) { OnSelectWish(t, on); });
        }
    if (cancelButton) cancelButton->OnClick().Add([this] { OnCancel(); });
    if (useButton) useButton->OnClick().Add([this] { OnUse(); });
    if (auto* b = Widget(kHelpClose)) b->OnClick().Add([this] { CloseHelp(); });
    if (strengthenPanel) {
        // Reuses the component if the panel already has one and adds it otherwise. Create runs
        // after m_strengthen is set and takes its widgets from this form's root.
        UIStrengthen* sub = strengthenPanel->Get<UIStrengthen>();
        if (!sub) sub = strengthenPanel->AddComponent<UIStrengthen>();
        m_strengthen = sub;
        sub->Create(this);
    }
}

void UITrainStrengthen::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    SetFog(false);
    ReplacePanel(PanelType::strengthen);
    if (m_strengthen) m_strengthen->RefreshStrengthen();
}

void UITrainStrengthen::OnClose(bool isShutdown, const framework::UserData& userData) {
    // The spin runs over many frames, so it is stopped before the form closes; otherwise it would
    // go on rolling and then switch panels on a closed form.
    if (m_Spin.IsRunning()) engine::StopRoutine(m_Spin);
    UGuiForm::OnClose(isShutdown, userData);
}

// The close buttons come through here because this undoes what the form changed: the enlarged
// result icons, the highlight and cover, and the fog that OnOpen switched off.
void UITrainStrengthen::CloseForm() {
    Unhighlight();
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
    SetFog(true);
}

void UITrainStrengthen::SetFog(bool on) {
    if (engine::Scene* scene = engine::Scenes::Active()) scene->fog = on;
}

// Hides the three top-level parts and then shows those of the wanted stage, so each case names
// only what it needs. The reward panel is on in all three draw stages, which lets it carry on
// moving while the stage changes.
void UITrainStrengthen::ReplacePanel(PanelType type) {
    panel = type;
    ShowTrainPart(extract, false);
    ShowTrainPart(strengthenPanel, false);
    ShowTrainPart(helpPanel, false);
    switch (type) {
    case PanelType::strengthen:
        ShowTrainPart(strengthenPanel, true);
        break;
    case PanelType::select: {
        ShowTrainPart(extract, true);
        ShowTrainPart(rewardPanel, true);
        ShowTrainPart(selectPanel, true);
        ShowTrainPart(resultPanel, false);
        auto ant = m_strengthen ? m_strengthen->selectAnt : nullptr;
        // The price is worked out on each entry to this stage from the number of results used so
        // far and the soldier's stars. Both draw buttons charge by this stored value, so the stage
        // must be entered before a draw.
        strengNum =
            EquationUtility::GetPriceStrength(trainData ? trainData->useCount : 0, ant ? ant->starNum : 0);
        if (meatText) meatText->SetText(strengNum.ToString());
        break;
    }
    case PanelType::extracting:
        ShowTrainPart(extract, true);
        ShowTrainPart(rewardPanel, true);
        ShowTrainPart(selectPanel, false);
        ShowTrainPart(resultPanel, false);
        break;
    case PanelType::extractEnd:
        ShowTrainPart(extract, true);
        ShowTrainPart(rewardPanel, true);
        ShowTrainPart(resultPanel, true);
        ShowTrainPart(selectPanel, false);
        break;
    case PanelType::help:
        ShowTrainPart(helpPanel, true);
        break;
    }
}

std::string UITrainStrengthen::GetStringAddtion(FightBuffType kind, float value) {
    const ReelKind* k = FindReelKind(kind);
    // None and kinds without a table entry give "--", which is what a soldier shows for an
    // attribute it does not have.
    if (!k || kind == FightBuffType::None) return "--";
    return FormTips::Text(k->labelKey) + "           <color=#00FF09>" + ToText(value) + "%</color>";
}

// The count follows the change events alone. Turning the third toggle off calls this method again
// from inside SetOn, which takes the count from 3 to 2.
void UITrainStrengthen::OnSelectWish(engine::Toggle* toggle, bool on) {
    if (on) {
        ++wishCount;
        // A third wish goes back off; its change brings the count back to two.
        if (wishCount > 2 && toggle) toggle->SetOn(false);
    } else {
        --wishCount;
    }
}

// Fixes the wishes at the start of a draw, in toggle order and not in the order of the clicks.
// With the second and fourth toggles on, upName01 is "CriticalHit" and upName02 is "Dodge"; unused
// names stay empty.
void UITrainStrengthen::SelectWish() {
    upName01.clear();
    upName02.clear();
    static const char* const names[] = {"life", "CriticalHit", "Shield", "Dodge"};
    for (size_t i = 0; i < toggles.size() && i < 4; ++i) {
        if (!toggles[i] || !toggles[i]->on()) continue;
        if (upName01.empty())
            upName01 = names[i];
        else if (upName02.empty())
            upName02 = names[i];
    }
}

void UITrainStrengthen::Record(const std::string& pattern, const std::string& argument) const {
    const bool melee =
        m_strengthen && std::dynamic_pointer_cast<SaveShortAntData>(m_strengthen->selectAnt) != nullptr;
    // Two passes: the first fills {0} with the soldier kind and turns {{0}} into {0}, which the
    // second fills. A melee draw for 500 turns "TrainCamp_Strength_{0}_{{0}}" into
    // "TrainCamp_Strength_MA_500".
    Port<IGameRecord>::Get().NormalRecord(Format(Format(pattern, melee ? "MA" : "RA"), argument));
}

void UITrainStrengthen::RecordAttributes(const std::string& pattern) const {
    Record(pattern, std::string(platform::EnumName(attributeType01)));
    Record(pattern, std::string(platform::EnumName(attributeType02)));
}

// The draw paid with meat. The price check comes before anything is spent or changed. With isUp
// false the wishes still count but seldom take effect, and values start from the lowest of their
// kind.
void UITrainStrengthen::OnExtract() {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    if (bag.GetMeat() < strengNum) {
        FormTips::AtTouch("25111", CampTipRaise, CampTipSeconds);
        return;
    }
    bag.UseMeat(strengNum, true);
    Record("TrainCamp_Strength_{0}_{{0}}", strengNum.ToString());
    isUp = false;
    // Must come before the routine starts, since the spin reads the stored names and not the
    // toggles.
    SelectWish();
    ReplacePanel(PanelType::extracting);
    m_Spin = engine::StartRoutine(this, Extracting());
    if (trainData) ++trainData->extractCount;
    FireEvent<SoldierTrainEventArgs>(this);
}

// The draw paid with diamonds, which needs at least one wish. With isUp true, ChangeResults uses
// the chance field and the values start at 35.
void UITrainStrengthen::OnMasonryExtract() {
    isUp = true;
    if (wishCount == 0) {
        FormTips::AtTouch("25117", CampTipRaise, CampTipSeconds);
        return;
    }
    // The diamond price is derived from the meat price of the select stage, so it rises and falls
    // with it.
    const int diamonds = EquationUtility::UseDiamondByMeatCount(strengNum);
    SaveBagMgr& bag = SaveBagMgr::Instance();
    if (bag.GetDiamond() < diamonds) {
        FormTips::AtTouch("25103", CampTipRaise, CampTipSeconds);
        return;
    }
    bag.UseItem(DiamondItem, diamonds);
    Record("Duse_TrainCamp_Strength_{0}_{{0}}", std::to_string(diamonds));
    SelectWish();
    ReplacePanel(PanelType::extracting);
    m_Spin = engine::StartRoutine(this, Extracting());
    if (trainData) ++trainData->extractCount;
    FireEvent<SoldierTrainEventArgs>(this);
}

// Moves the slots up and sends one that reaches the top back to the bottom. The child order is
// kept equal to the order from top to bottom, which ResultName and ChangeResults rely on when they
// pick slots by child index.
void UITrainStrengthen::Roll(const std::vector<engine::Transform*>& slots, float distance) {
    for (engine::Transform* slot : slots) {
        if (!slot) continue;
        glm::vec3 p = slot->localPosition();
        p.y += distance;
        if (p.y >= SlotTop) {
            // The distance beyond the top is not carried over, so the distances used should bring
            // a slot exactly to SlotTop if the gaps are to stay even.
            p.y = SlotBottom;
            slot->SetLocalPosition(p);
            // Out to the reel's parent and back, so it becomes the last child.
            engine::Transform* reel = slot->parent();
            if (reel) {
                slot->SetParent(reel->parent(), false);
                slot->SetParent(reel, false);
            }
        } else {
            slot->SetLocalPosition(p);
        }
    }
}

void UITrainStrengthen::Step(engine::Transform* reel) {
    if (!reel) return;
    // The children are copied first because Roll changes the child order while it works.
    std::vector<engine::Transform*> slots;
    for (size_t i = 0; i < reel->ChildCount(); ++i)
        slots.push_back(reel->Child(i));
    Roll(slots, SlotStep);
}

std::string UITrainStrengthen::ResultName(engine::Transform* reel) {
    // The third child is the result slot, and its object name is the key into ReelKinds. A reel
    // with fewer children gives an empty name, which GetRewards treats as an error.
    return reel && reel->ChildCount() > 2 ? reel->Child(2)->gameObject()->name() : std::string();
}

void UITrainStrengthen::ChangeResults(engine::Transform* reel, const std::string& wished) {
    if (!reel || reel->ChildCount() == 0) return;
    const size_t last = reel->ChildCount() - 1;
    // When the wished slot is already last, no step is needed and no chance is drawn.
    if (reel->Child(last)->gameObject()->name() == wished) return;
    const int r = engine::Rng::Int(0, 100);
    // A diamond draw goes on when r is at most chance times 100, a meat draw when r is at most 10.
    // Otherwise the reel stays as chance left it.
    if (isUp ? !(float(r) <= chance * 100.f) : !(r <= 10)) return;
    int steps = 1;
    for (size_t k = 0; k < reel->ChildCount(); ++k)
        if (reel->Child(k)->gameObject()->name() == wished) {
            // For the first four places, k + 1 steps bring the slot over the top to the end of the
            // reel if each step wraps one slot: from place 1 that takes two steps. The name match
            // stops at the first slot found.
            steps = k <= 3 ? int(k) + 1 : int(k) - 3;
            break;
        }
    for (int i = 0; i < steps; ++i)
        Step(reel);
}

// Plays the whole draw, one roll per frame, then reads the result from where the reels stand. The
// outcome is thus settled by the slot positions, and only the values are drawn afterwards.
engine::Routine UITrainStrengthen::Extracting() {
    ShowTrainPart(coverPanel, true);
    if (rewardPanel) platform::Tweens::LocalMoveY(rewardPanel->transform(), oriLocalPosY - 200.f, 0.3f);
    engine::Transform* reel1 = attribute01.Get();
    engine::Transform* reel2 = attribute02.Get();
    // These lists keep the slots in their starting order. Roll re-parents slots as they wrap, so
    // walking the live children during a roll could skip one or take it twice.
    std::vector<engine::Transform*> slots1, slots2;
    // Reel 1's slot count serves both reels.
    const size_t count = reel1 ? reel1->ChildCount() : 0;
    for (size_t i = 0; i < count; ++i) {
        slots1.push_back(reel1->Child(i));
        if (reel2 && i < reel2->ChildCount()) slots2.push_back(reel2->Child(i));
    }
    Roll(slots1, 70.f);
    Roll(slots2, 70.f);
    co_await engine::EndOfFrame();
    for (int n = 1; n < SpinFrames; ++n) {
        // The spin slows in stages that each cover a whole multiple of 210: 72 rolls of 70, with
        // the one before the loop, make 5040; 8 of 52.5 make 420, and 10 of 42 make 420. A change
        // to a limit or a distance should keep such sums, or the reels stop elsewhere.
        const float distance = n <= 71 ? 70.f : n <= 79 ? 52.5f : n <= 89 ? 42.f : 21.f;
        if (n == WishFrame) {
            // A bound drawn anew before every extra step.
            for (engine::Transform* reel : {reel1, reel2})
                for (int steps = 0; steps < engine::Rng::Int(0, 5); ++steps)
                    Step(reel);
            // The first wish goes to reel 1 and the second to reel 2. This happens in mid-spin, so
            // that the remaining rolls carry the moved slots on to their final places.
            if (wishCount >= 1) ChangeResults(reel1, upName01);
            if (wishCount >= 2) ChangeResults(reel2, upName02);
        }
        Roll(slots1, distance);
        Roll(slots2, distance);
        co_await engine::EndOfFrame();
    }
    // Takes the picture from the same third child that ResultName reads, so the highlighted icon
    // and the reward agree.
    auto icon = [](engine::Transform* reel) -> engine::Transform* {
        return reel && reel->ChildCount() > 2 && reel->Child(2)->ChildCount() > 0 ? reel->Child(2)->Child(0)
                                                                                  : nullptr;
    };
    resultIcon01 = icon(reel1);
    resultIcon02 = icon(reel2);
    // The order is fixed: the first call starts the score anew and stores the kind that the second
    // compares with. Both must be done before PlayResultAni, which animates towards the score.
    GetRewards(ResultName(reel1), true);
    GetRewards(ResultName(reel2), false);
    ReplacePanel(PanelType::extractEnd);
    PlayResultAni();
    Highlight();
}

void UITrainStrengthen::CountTo(engine::Text* text, float to, float seconds, const std::string& prefix,
                                const std::string& suffix) {
    if (!text) return;
    // Writes zero at once, so the number of the previous draw is not left standing. The cut to int
    // loses nothing at the end, as the values and scores passed in are whole numbers.
    text->SetText(prefix + "0" + suffix);
    platform::Tweens::To(
        text, [](engine::Text&) { return 0.f; },
        [prefix, suffix](engine::Text& t, float v) { t.SetText(prefix + std::to_string(int(v)) + suffix); },
        to, seconds);
}

float UITrainStrengthen::ScorePart(const ReelKind& kind, float value) {
    // Whole numbers times 50 first: dividing first in floats cuts 19.0 to 18.
    const double above = double(value) - kind.lowest;
    return float(std::floor(above * 50.0 / double(60 - kind.lowest)));
}

void UITrainStrengthen::GetRewards(const std::string& reelName, bool first) {
    const ReelKind* k = FindReelKind(reelName);
    FightBuffType kind = FightBuffType::None;
    float value = 0.f, part = 0.f;
    if (!k) {
        engine::Log::Error("抽取出现错误");
    } else {
        kind = k->kind;
        // A diamond draw starts at 35 whatever the kind, but ScorePart still measures from the
        // kind's own lowest value, so the same number scores alike in both draws.
        value = float(engine::Rng::Int(isUp ? 35 : k->lowest, 60));
        part = ScorePart(*k, value);
    }
    engine::Image* icon = first ? rewardIcon01.Get() : rewardIcon02.Get();
    engine::Text* msg = first ? rewardMsg01.Get() : rewardMsg02.Get();
    if (icon && k) icon->SetSpriteName(k->icon);
    if (msg) msg->SetText(k ? FormTips::Text(k->labelKey) : std::string("--"));
    CountTo(first ? rewardValue01.Get() : rewardValue02.Get(), value, 1.f, "", "%");
    if (first) {
        addition01 = value;
        attributeType01 = kind;
        score = part;
        return;
    }
    addition02 = value;
    attributeType02 = kind;
    // Dodge 40 and Dodge 25 leave one Dodge of 40 with score 30 and an empty second attribute. Two
    // None results are kept out of this branch, which also means that k is not null inside it.
    if (kind != FightBuffType::None && kind == attributeType01) {
        // One kind on both reels: only the larger value stays, scored alone.
        const float kept = std::max(addition01, addition02);
        addition01 = kept;
        addition02 = 0.f;
        attributeType02 = FightBuffType::None;
        score = ScorePart(*k, kept);
    } else {
        score += part;
    }
}

// Resets the result display, then plays a chain: the panel rises in 0.3 s, the box slides in 0.5 s
// and grows in 0.2 s, so the bar starts after 1 s, is full after 2 s and only then lets the
// buttons grow.
void UITrainStrengthen::PlayResultAni() {
    using namespace platform::Tweens;
    for (engine::Transform* icon : {resultIcon01.Get(), resultIcon02.Get()}) {
        if (!icon) continue;
        Scale(icon, 1.1f, 0.5f);
        if (icon->ChildCount() > 0)
            PunchScale(icon->Child(0), glm::vec3(-0.5f), 1.f, 6, 1.f).Ease(platform::Ease::OutBack);
    }
    if (scoreBar) scoreBar->SetFill(0.f);
    // The buttons stay at scale 0 until the bar has finished, because OnUse takes the stars from
    // the bar's fill and a click in mid-animation would give too few.
    for (engine::Button* b : {cancelButton.Get(), useButton.Get()})
        if (b) b->transform()->SetLocalScale(glm::vec3(0.f));
    engine::Transform* info = rewardInfo.Get();
    if (info) {
        info->SetLocalScale(glm::vec3(0.f));
        glm::vec3 p = info->localPosition();
        p.y = -670.f;
        info->SetLocalPosition(p);
    }
    for (auto& star : starsImgs)
        if (star) star->SetSpriteName(UnlitStar);
    if (!rewardPanel || !info) return;
    // The callbacks run later, so each fetches the form through this reference again and stops if
    // it is gone.
    engine::Ref<UITrainStrengthen> self(this);
    auto grown = [self] {
        UITrainStrengthen* f = self.Get();
        if (!f) return;
        f->CountTo(f->scoreText.Get(), f->score, 0.7f, FormTips::Text("35007"), "");
        for (engine::Image* icon : {f->rewardIcon01.Get(), f->rewardIcon02.Get()})
            if (icon)
                PunchScale(icon->transform(), glm::vec3(-0.5f), 0.7f, 6, 1.f).Ease(platform::Ease::OutBack);
        engine::Image* bar = f->scoreBar.Get();
        if (!bar) return;
        // Counts the stars lit so far and is shared by all steps of this one animation. Without it
        // a star would be punched again on each step after its mark.
        auto lit = std::make_shared<int>(0);
        ImageFill(bar, f->score / 100.f, 1.f)
            .OnStep([self, lit] {
                UITrainStrengthen* g = self.Get();
                if (!g || !g->scoreBar) return;
                static constexpr float marks[] = {0.2f, 0.6f, 0.8f};
                // A loop and not a single test, since one long frame can carry the fill past two
                // marks. The marks must equal the limits in GetProgressSetStats, or the lit stars
                // differ from those awarded.
                while (*lit < 3 && *lit < int(g->starsImgs.size()) && g->scoreBar->fill() >= marks[*lit]) {
                    if (engine::Image* star = g->starsImgs[size_t(*lit)].Get()) {
                        star->SetSpriteName(LitStar);
                        PunchScale(star->transform(), glm::vec3(-0.2f), 0.7f, 6, 1.f)
                            .Ease(platform::Ease::OutBack);
                    }
                    ++*lit;
                }
            })
            .OnComplete([self] {
                UITrainStrengthen* g = self.Get();
                if (!g) return;
                for (engine::Button* b : {g->cancelButton.Get(), g->useButton.Get()})
                    if (b) Scale(b->transform(), 1.f, 0.3f);
            });
    };
    LocalMoveY(rewardPanel->transform(), oriLocalPosY, 0.3f).OnComplete([self, grown] {
        UITrainStrengthen* f = self.Get();
        if (!f || !f->rewardInfo) return;
        LocalMoveY(f->rewardInfo.Get(), -588.f, 0.5f).OnComplete([self, grown] {
            UITrainStrengthen* g = self.Get();
            if (!g || !g->rewardInfo) return;
            Scale(g->rewardInfo.Get(), 1.f, 0.2f).OnComplete(grown);
        });
    });
}

void UITrainStrengthen::Highlight() {
    ShowTrainPart(selectImg01, true);
    ShowTrainPart(selectImg02, true);
    ShowTrainPart(shadowImg, true);
}

// Undoes Highlight, the 1.1 scale of the result icons and the cover that Extracting raised. Using,
// cancelling and closing all call it, so no trace of one draw carries over into the next.
void UITrainStrengthen::Unhighlight() {
    for (engine::Transform* icon : {resultIcon01.Get(), resultIcon02.Get()})
        if (icon) icon->SetLocalScale(glm::vec3(1.f));
    ShowTrainPart(selectImg01, false);
    ShowTrainPart(selectImg02, false);
    ShowTrainPart(shadowImg, false);
    ShowTrainPart(coverPanel, false);
}

// Takes the stars from the bar as it is filled now. A score of 57 fills it to 0.57 and gives one
// star; a fill exactly on a mark counts as reached.
int UITrainStrengthen::GetProgressSetStats() const {
    const float fill = scoreBar ? scoreBar->fill() : 0.f;
    if (fill < 0.2f) return 0;
    if (fill < 0.6f) return 1;
    if (fill < 0.8f) return 2;
    return 3;
}

void UITrainStrengthen::OnUse() {
    // Only an accepted result raises this count, which feeds the next price; extractCount rises
    // with each draw that is started.
    if (trainData) ++trainData->useCount;
    const int stars = GetProgressSetStats();
    auto ant = m_strengthen ? m_strengthen->selectAnt : nullptr;
    if (m_strengthen)
        if (UITrainAnt* slot = m_strengthen->GetUITarin()) slot->SetStarts(stars, true);
    // The record is shared with the saved data, so these writes are the actual strengthening. They
    // replace the earlier attributes and score even when the new ones are lower.
    if (ant) {
        ant->starNum = stars;
        ant->trainAddition01 = addition01;
        ant->trainAddition02 = addition02;
        ant->trainBuffType01 = attributeType01;
        ant->trainBuffType02 = attributeType02;
        ant->Score = score;
    }
    Unhighlight();
    if (m_strengthen) {
        // These must follow the writes above: the info, the line-up locks and the power line are
        // built from the records, and RefreshAntEF compares the new sum with the one it stored
        // before.
        m_strengthen->RefreshAntInfo();
        m_strengthen->RefreshTheLineup();
        m_strengthen->RefreshAntEF(true);
    }
    ReplacePanel(PanelType::strengthen);
    RecordAttributes("TrainCamp_Strength_{0}_USE_{{0}}");
    // The soldier may have no entity at the moment, so each step of the lookup is tested; the
    // record has its new stars either way.
    if (ant)
        if (auto* entities = framework::Svc<framework::EntityService>())
            if (framework::Entity* e = entities->GetEntity(ant->entityId))
                if (auto* soldier = dynamic_cast<SoldierBaseEntity*>(e->Logic())) soldier->SetAntStarNum();
    FireEventNow<GameTipsEventArgs>(this, GameTipsType::TrainAnt, true);
}

// Drops the result and leaves the soldier's record as it was. What the draw cost is not given
// back, and since neither useCount nor the stars changed, the select stage works out its price
// from the same inputs.
void UITrainStrengthen::OnCancel() {
    Unhighlight();
    ReplacePanel(PanelType::select);
    RecordAttributes("TrainCamp_Strength_{0}_GU_{{0}}");
}

} // namespace Moru
