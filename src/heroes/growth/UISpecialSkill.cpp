/*
 * Shows a hero's skill as an icon widget, a tip listing the skill's levels and a level-up pop-up,
 * and raises skill levels in the hero's record. SetInfo binds the widget to a hero and a skill id
 * and sets the lock state, so it has to run before the refresh calls, which compare the hero's
 * level with the thresholds in the skill row. An unlock or a raise changes the shared
 * SaveSkillInfo entry itself, and the pop-up receives that same entry. A click hands the tip its
 * level and id as one string. Both forms build their level texts through SkillLevelLine.
 */
#include "heroes/growth/UISpecialSkill.h"

#include <algorithm>
#include <any>

#include "core/AsciiText.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntData.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {

std::vector<std::string> SkillPieces(std::string_view text) {
    std::vector<std::string> out;
    // Each piece is copied into a string of its own, so the result stays valid after the text
    // behind the views is gone.
    for (std::string_view p : Ascii::Split(text, "|", true))
        out.emplace_back(p);
    return out;
}

// The last "#" group of a buff cell, split at "|".
std::vector<std::string> LastGroup(const std::string& cell) {
    // With "7#10|20" the pieces are "10" and "20"; a cell without "#" is split as a whole.
    const size_t hash = cell.rfind('#');
    return SkillPieces(hash == std::string::npos ? std::string_view(cell)
                                                 : std::string_view(cell).substr(hash + 1));
}

// Entry i of a per-level list; a list of one entry holds no per-level values.
std::string LevelEntry(const std::vector<std::string>& list, int i) {
    // For "10|20|30", entry 1 is "20". A lone "10", a negative index or one past the end gives an
    // empty string.
    if (list.size() < 2 || i < 0 || size_t(i) >= list.size()) return {};
    return list[size_t(i)];
}

const Rows::DRSpecialAntSkill* SkillRow(int id) {
    return DTSpecialAntSkillMgr::Instance().GetDataById(id);
}

} // namespace

// The effect text comes in two shapes. Several pieces are ready lines, one per level, picked by
// index; a single piece is a pattern shared by all levels, filled from the row's value, buff and
// duration lists. With no pieces, or a level out of range, the line is empty.
std::string SkillLevelLine(const Rows::DRSpecialAntSkill& skill, int level) {
    const std::vector<std::string> formats = SkillPieces(DictionaryText(skill.EffectMsg()));
    if (formats.size() != 1) {
        if (level < 0 || size_t(level) >= formats.size()) return {};
        return formats[size_t(level)];
    }
    const std::string value = LevelEntry(SkillPieces(skill.Value()), level);
    const std::string buff1 = LevelEntry(LastGroup(skill.BuffValue01()), level);
    const std::string time1 = LevelEntry(LastGroup(skill.BuffDuration01()), level);
    const std::string buff2 = LevelEntry(LastGroup(skill.BuffValue02()), level);
    const std::string time2 = LevelEntry(LastGroup(skill.BuffDuration02()), level);
    try {
        // The argument order is fixed by the patterns in the dictionary: {0} value, {1} and {2}
        // first buff and its duration, {3} and {4} the second pair.
        return Format(formats.front(), value, buff1, time1, buff2, time2);
    } catch (const std::exception&) {
        // A malformed pattern is logged and shown raw, so one bad text doesn't stop the form that
        // asked for the line.
        engine::Log::Error(
            Format("skill {0}: the effect text \"{1}\" is no valid pattern", skill.Id(), formats.front()));
        return formats.front();
    }
}

// ---- widget ----

void UISpecialSkill::OnCreate() {
    engine::GameObject* root = gameObject();
    icon = WidgetPart(root, kIcon);
    button = WidgetPart(root, kButton);
    lockTF = WidgetPart<engine::GameObject>(root, kLock);
    lockImg = WidgetPart(root, kLockImg);
    lvTxt = WidgetPart(root, kLvTxt);
    lockLvTxt = WidgetPart(root, kLockLvTxt);
    redPointObj = WidgetPart<engine::GameObject>(root, kRedPoint);
    if (button) {
        // The handler holds a Ref and tests it on each click instead of keeping a bare pointer to
        // the widget.
        engine::Ref<UISpecialSkill> self(this);
        button->OnClick().Add([self] {
            if (UISpecialSkill* w = self.Get()) w->OnClick();
        });
    }
}

void UISpecialSkill::ShowLevel(int lv) {
    if (lvTxt) {
        lvTxt->SetText(Format("Lv.{0}", lv));
        // The label sits under its own holder object, so both must be active for the level to be
        // visible.
        if (engine::GameObject* holder = lvTxt->gameObject()->parent()) holder->SetActive(true);
        lvTxt->gameObject()->SetActive(true);
    }
    if (lockTF) lockTF->SetActive(false);
}

void UISpecialSkill::SetInfo(std::shared_ptr<SaveSpecialAntInfo> hero, int id) {
    info = std::move(hero);
    skillId = id;
    dt = SkillRow(id);
    if (!dt) {
        engine::Log::Error(Format("UISpecialSkill: no skill row {0}", id));
        return;
    }
    if (icon) icon->SetSpriteName(dt->IconName());
    // Without a lock group or a hero the widget stops at the icon; the unlock state and the saved
    // entry are not read.
    if (!lockTF || !info) return;
    auto it = std::find_if(info->skillList.begin(), info->skillList.end(),
                           [&](const auto& s) { return s && s->Id == id; });
    isUnlock = it != info->skillList.end();
    // This is the hero's own entry, not a copy, so later changes to it land in the record.
    saveSkillInfo = isUnlock ? *it : nullptr;
    if (isUnlock) {
        ShowLevel(saveSkillInfo->lv);
        return;
    }
    if (lvTxt) lvTxt->gameObject()->SetActive(false);
    lockTF->SetActive(true);
    IsRedPoint(false);
    const std::vector<int> levels = GameDataUtils::ReadIntList(dt->Lv(), '|');
    // The first threshold is the unlocking level: "5|10|20" shows 5, an empty list 0.
    if (lockLvTxt) lockLvTxt->SetText(Format("{0}级解锁", levels.empty() ? 0 : levels.front()));
}

// Reloads the row, thresholds and saved entry before each refresh, but leaves isUnlock alone;
// SetInfo and UnLockSkill set that.
bool UISpecialSkill::ReadSkill() {
    dt = SkillRow(skillId);
    if (!dt || !info) return false;
    lvRangeList = GameDataUtils::ReadIntList(dt->Lv(), '|');
    auto it = std::find_if(info->skillList.begin(), info->skillList.end(),
                           [&](const auto& s) { return s && s->Id == skillId; });
    saveSkillInfo = it != info->skillList.end() ? *it : nullptr;
    return true;
}

// Only unlocks; raising a skill already held is left to RefreshSkill.
void UISpecialSkill::RefreshSkill2() {
    if (!ReadSkill() || lvRangeList.empty()) return;
    if (!isUnlock && info->lv >= lvRangeList.front()) UnLockSkill(1);
}

void UISpecialSkill::RefreshSkill() {
    if (!lockTF || !ReadSkill() || lvRangeList.empty()) return;
    if (!isUnlock || !saveSkillInfo) {
        // One call unlocks at level 1 and returns. With thresholds 5|10|20 and a hero at level 12,
        // the raise to 2 waits for the next call.
        if (info->lv >= lvRangeList.front()) UnLockSkill(1);
        return;
    }
    // lvRangeIndex counts the thresholds already used. With 5|10|20, a hero at level 20 and an
    // entry at level 1, index 1, the loop passes 10 and 20: level and index both end at 3 and two
    // pop-ups are requested. Another call then starts past the list and changes nothing.
    for (int j = std::max(0, saveSkillInfo->lvRangeIndex); j < int(lvRangeList.size()); ++j) {
        if (info->lv < lvRangeList[size_t(j)]) continue;
        // Kept by value because the pop-up shares the entry, whose level is about to rise.
        const int before = saveSkillInfo->lv;
        saveSkillInfo->lvRangeIndex += 1;
        saveSkillInfo->lv += 1;
        saveSkillInfo->isNew = true;
        ShowLevel(saveSkillInfo->lv);
        FormTips::Open(UIFormId::UISkillUp, UISkillUpInfo(true, before, saveSkillInfo, skillId));
    }
}

void UISpecialSkill::UnLockSkill(int lv) {
    if (!info) return;
    isUnlock = true;
    auto entry = std::make_shared<SaveSkillInfo>();
    entry->Id = skillId;
    entry->lv = lv;
    // The unlock uses up the first threshold, so raising starts from the second.
    entry->lvRangeIndex = 1;
    entry->isNew = true;
    info->skillList.push_back(entry);
    saveSkillInfo = entry;
    engine::Ref<UISpecialSkill> self(this);
    // The record is already updated here; only the switch from lock to level label waits for the
    // shake to finish, or happens at once without a lock image.
    auto done = [self, lv] {
        if (UISpecialSkill* w = self.Get()) w->ShowLevel(lv);
    };
    if (!lockImg) {
        done();
        return;
    }
    platform::Tweens::PunchRotation(lockImg->transform(), glm::vec3(0.f, 0.f, 90.f), 1.f, 15, 1.f)
        .OnComplete(done);
}

void UISpecialSkill::IsRedPoint(bool shown) {
    engine::GameObject* badge = redPointObj.Get();
    if (!badge) return;
    // The badge's shake loops forever, so the old tween is killed before a new one starts or the
    // badge is hidden. The rotation is then reset, since a killed shake can leave it tilted.
    platform::Tweens::KillTarget(badge->transform());
    badge->SetActive(shown);
    if (!shown) return;
    badge->transform()->SetLocalEuler(glm::vec3(0.f));
    platform::Tweens::PunchRotation(badge->transform(), glm::vec3(0.f, 0.f, 20.f), 2.f, 5, 0.8f).Loops(-1);
}

bool UISpecialSkill::IsRedPoint() const {
    return redPointObj && redPointObj->IsActiveSelf();
}

void UISpecialSkill::OnClick() {
    Port<IGameRecord>::Get().NormalRecord(Format("UISpecialAnt_SkillClick_{0}", skillId));
    // Stays 0 when the hero lacks the skill, which makes the tip show every level as not reached.
    int level = 0;
    if (info)
        for (const auto& s : info->skillList)
            if (s && s->Id == skillId) {
                s->isNew = false;
                level = s->lv;
                IsRedPoint(false);
            }
    FormTips::Open(UIFormId::UISkillTip, Format("{0}|{1}", level, skillId));
}

// ---- tip ----

void UISkillTip::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    nameTxt = Widget(kNameTxt);
    msgTxt = Widget(kMsgTxt);
    lineTemplate = Widget(kLineTemplate);
    msgGrid = Widget<engine::GameObject>(kMsgGrid);
    // The template serves only as the source for cloned lines, so it stays hidden and each clone
    // is activated by itself.
    if (lineTemplate) lineTemplate->gameObject()->SetActive(false);
    if (auto* close = Widget(kClose))
        close->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
}

void UISkillTip::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The cast gives null unless the argument holds exactly a std::string.
    const auto* text = std::any_cast<std::string>(&userData);
    if (!text) {
        engine::Log::Error("UISkillTip: opened without \"level|id\"");
        return;
    }
    Show(*text);
}

void UISkillTip::Show(const std::string& levelAndId) {
    const std::vector<int> parts = GameDataUtils::ReadIntList(levelAndId, '|');
    const auto* skill = parts.size() == 2 ? SkillRow(parts[1]) : nullptr;
    // Old lines go before the skill is checked, so a bad argument doesn't leave the previous
    // skill's levels on show.
    for (auto& line : lines)
        if (line) engine::Destroy(line->gameObject());
    lines.clear();
    if (!skill) {
        engine::Log::Error(Format("UISkillTip: no skill for \"{0}\"", levelAndId));
        return;
    }
    const int reached = parts[0];
    const std::string name = DictionaryText(skill->Name());
    if (nameTxt) nameTxt->SetText(name);
    if (msgTxt) msgTxt->SetText(DictionaryText(skill->Msg()));
    const std::vector<int> levels = GameDataUtils::ReadIntList(skill->Lv(), '|');
    for (size_t i = 0; i < levels.size() && lineTemplate && msgGrid; ++i) {
        engine::GameObject* copy = engine::Clone(*lineTemplate->gameObject(), msgGrid.Get(), false);
        copy->SetActive(true);
        auto* text = copy->Get<engine::Text>();
        lines.emplace_back(text);
        // Levels are shown from 1, while SkillLevelLine and the threshold list count from 0.
        const int level = int(i) + 1;
        const std::string line = SkillLevelLine(*skill, int(i));
        if (level > reached) {
            text->SetText(Format("Lv{0}: <color=#737373>{1} </color><color=#da4747>({3}{2})</color>", level,
                                 line, levels[i], DictionaryText("20294")));
        } else {
            text->SetText(Format("<color=#FFD700>Lv{0}: {1}</color>", level, line));
            // Rewritten for each reached level, so the highest one remains: with 2 reached of
            // 5|10|20, the title ends in "(Lv2)" and the third line is grey with its threshold 20.
            if (nameTxt) nameTxt->SetText(name + Format("(Lv{0})", level));
        }
    }
}

// ---- level-up pop-up ----

void UISkillUp::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* confirm = Widget(kConfirm))
        confirm->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
}

void UISkillUp::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    const auto* data = std::any_cast<UISkillUpInfo>(&userData);
    const auto* skill = data ? SkillRow(data->skiilId) : nullptr;
    // The row is looked up only when the argument has the right type, so a null skill covers both
    // a wrong argument and an unknown id.
    if (!skill || !data->saveSkillInfo) {
        engine::Log::Error("UISkillUp: opened without a raised skill");
        return;
    }
    shown = *data;
    auto set = [this](const WidgetPath& path, const std::string& text) {
        if (auto* t = Widget<engine::Text>(path)) t->SetText(text);
    };
    set(kNameTxt, DictionaryText(skill->Name()));
    set(kTitleTxt, DictionaryText("94012"));
    for (const auto* path : {&kIcon1, &kIcon2})
        if (auto* image = Widget(*path)) image->SetSpriteName(skill->IconName());
    set(kLv1, Format("Lv.{0}", data->lvBefore));
    set(kLv2, Format("Lv.{0}", data->saveSkillInfo->lv));
    const DeclaredWidget<WidgetKind::Text>* info[] = {&kInfo1, &kInfo2};
    // A line is written only for a level the skill has reached; at level 1 the second label is
    // left untouched.
    for (int level = 1; level <= 2; ++level)
        if (data->saveSkillInfo->lv >= level)
            set(*info[level - 1],
                Format("<color=#FF0000>Lv{0}</color>: {1}", level, SkillLevelLine(*skill, level - 1)));
    if (auto* body = Widget<engine::GameObject>(kBody)) {
        engine::Transform* t = body->transform();
        // Ends a scaling still running from an earlier opening, so two tweens don't drive the same
        // scale. The new one grows from 0.3, overshoots slightly and settles at 1.
        platform::Tweens::KillTarget(t);
        t->SetLocalScale(glm::vec3(0.3f));
        platform::Tweens::Scale(t, 1.f, 0.5f).Ease(platform::Ease::OutBack);
    }
}

} // namespace Moru
