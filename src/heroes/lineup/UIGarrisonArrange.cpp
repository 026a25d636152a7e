/*
 * Shows one garrison slot and, when a hero has just been stationed in it, turns the hero's first
 * skill into buffs. SetInfo drives the work: it fills the card and name, turns down a hero whose
 * roomType differs from the slot's, prints the skill's effect for its level and, for a new hero,
 * calls GrantBuffs and hands the ids to SaveSpecialAntMgr. SetRoomType therefore has to run before
 * SetInfo. A missing widget costs just its own output.
 */
#include "heroes/lineup/UIGarrisonArrange.h"

#include <charconv>
#include <optional>

#include "core/AsciiText.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "heroes/growth/UISpecial.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {

// Reads the integer at a zero-based index of a "|" list: "10|20|30" at 1 gives 20. The whole token
// has to be a number, so "20%" or "1.5" yields nullopt, as does an index outside the list.
std::optional<int> IntAt(const std::string& cell, int index) {
    const auto parts = Ascii::Split(cell, "|", true);
    if (index < 0 || index >= int(parts.size())) return std::nullopt;
    int v = 0;
    const auto token = parts[size_t(index)];
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return v;
}

// One text per level joined by "|"; a single text serves every level.
std::string PartFor(const std::string& text, int level) {
    const auto parts = Ascii::Split(text, "|", true);
    if (parts.size() <= 1) return text;
    // With several texts a level outside the list gives an empty string, not the nearest text:
    // "a|b" at level 3 is empty, while a lone "a" at level 3 is "a".
    return level >= 1 && level <= int(parts.size()) ? std::string(parts[size_t(level - 1)]) : std::string();
}

const char* RoomLetter(RoomType room) {
    return room == RoomType::WorkAnt ? "W" : room == RoomType::PlantCollect ? "P" : "S";
}

} // namespace

void UIGarrisonArrange::OnCreate() {
    engine::GameObject* root = gameObject();
    emptyTF = WidgetPart<engine::GameObject>(root, kEmpty);
    InfoTF = WidgetPart<engine::GameObject>(root, kInfo);
    button = WidgetPart(root, kButton);
    nameTxt = WidgetPart(root, kName);
    msgTxt = WidgetPart(root, kMsg);
    if (engine::GameObject* ant = WidgetPart<engine::GameObject>(root, kAnt)) {
        uiAnt = ant->Get<UISpecial>();
        if (!uiAnt) uiAnt = ant->AddComponent<UISpecial>();
    }
}

void UIGarrisonArrange::SetName(const std::string& name) {
    const char* pattern = "<color=#FFFFFF>{0}</color>";
    switch (info ? info->qualityType : QualityType::None) {
    case QualityType::Rare:
        pattern = "<color=#4ea0f8>{0}</color>";
        break;
    case QualityType::Epic:
    case QualityType::Legend:
        pattern = "<color=#c056fd>{0}</color>";
        break;
    case QualityType::Myth:
        pattern = "<color=#FF0300>{0}</color>";
        break;
    default:
        break;
    }
    if (nameTxt) nameTxt->SetText(Format(pattern, name));
}

void UIGarrisonArrange::ButtonEvent(std::function<void()> action) {
    if (!button) return;
    // The earlier handlers go first, so binding the slot again replaces its action instead of
    // running both on one press.
    button->OnClick().Clear();
    button->OnClick().Add(std::move(action));
}

void UIGarrisonArrange::SetInfo(bool isHave, std::shared_ptr<SaveSpecialAntInfo> hero, bool isNewAnt) {
    isHaveAnt = isHave;
    if (!isHave || !hero) {
        info.reset();
        if (InfoTF) InfoTF->SetActive(false);
        return;
    }
    if (InfoTF) InfoTF->SetActive(true);
    if (UISpecial* card = uiAnt.Get()) card->SetArrangeHeroInfo(hero);
    // Set ahead of SetName, which takes the colour from info's quality; the other way round the
    // name would wear the previous hero's colour.
    info = hero;
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(hero->Id);
    SetName(row ? DictionaryText(row->Name()) : std::string());
    if (isNewAnt)
        Port<IGameRecord>::Get().NormalRecord(Format("Deploy_GarrisonArray_{0}_{1}_{2}_{3}", hero->Id,
                                                     hero->starNum, hero->lv, RoomLetter(hero->roomType)));
    // A hero of another room keeps its card and name but shows a warning in place of the effect,
    // and returning here leaves it without buffs even when isNewAnt is set.
    if (hero->roomType != roomType) {
        if (msgTxt) msgTxt->SetText(Format("<color=#FF2125>{0}</color>", DictionaryText("75007")));
        return;
    }
    // The slot uses the first skill alone. The conditional yields a temporary, whose life the
    // const reference extends to the end of the method.
    const auto& skill = hero->skillList.empty() ? nullptr : hero->skillList.front();
    const auto* skillRow = skill ? DTSpecialAntSkillMgr::Instance().GetDataById(skill->Id) : nullptr;
    if (!skillRow) {
        engine::Log::Error(Format("UIGarrisonArrange: hero {0} has no guard skill row", hero->Id));
        if (msgTxt) msgTxt->SetText("");
        return;
    }
    const int level = skill->lv;
    // Levels count from 1 and the list from 0: level 2 of "10|20|30" gives 20, and level 0 asks
    // for index -1, which gives no value.
    const std::optional<int> value = IntAt(skillRow->Value(), level - 1);
    if (msgTxt)
        msgTxt->SetText(Format(PartFor(DictionaryText(skillRow->EffectMsg()), level),
                               value ? Format("{0}", *value) : std::string(), "", "", "", ""));
    // A mere redraw of the slot stops here, so showing the form again does not grant the buffs a
    // second time.
    if (!isNewAnt) return;
    if (!value) {
        // A locked skill or a level beyond the row's values has nothing to grant.
        engine::Log::Error(
            Format("UIGarrisonArrange: skill {0} has no value at level {1}", skill->Id, level));
        return;
    }
    auto& heroes = SaveSpecialAntMgr::Instance();
    // Stationed again: the old placement's buffs go first, so none is granted twice and
    // a plant buff reused below is not withdrawn afterwards.
    heroes.WithdrawGarrisonBuffs(hero->serialId);
    // The ids are stored under serialId, the key the withdrawal above uses, so the next stationing
    // can find and remove them.
    heroes.RecordGarrisonBuffs(hero->serialId, GrantBuffs(skillRow->GuardBuffOtherData(), level, *value));
}

std::vector<int> UIGarrisonArrange::GrantBuffs(const std::string& kind, int level, int value) {
    auto& buffs = SaveBuffMgr::Instance();
    const std::string v = Format("{0}", value);
    std::vector<int> ids;
    // The kind and its sub-selectors all read GuardBuffOtherData: the data give no other
    // selector, so "1" always reaches the ranged case and "2" names plant 2 only.
    if (kind == "0") {
        ids.push_back(buffs.AddBuff(BuffType::WorkAntCarryCapacity, v));
    } else if (kind == "1") {
        const std::string& soldier = kind;
        if (soldier == "0") {
            ids.push_back(buffs.AddBuff(BuffType::ShortSoldierCE, v));
        } else if (soldier == "1") {
            ids.push_back(buffs.AddBuff(BuffType::RemoteSoldierCE, v));
        } else {
            ids.push_back(buffs.AddBuff(BuffType::ShortSoldierCE, v));
            ids.push_back(buffs.AddBuff(BuffType::RemoteSoldierCE, v));
        }
    } else if (kind == "2") {
        // Named: the tokens are views into it, and a range-for ends a temporary before its body.
        const std::string plants = PartFor(kind, level);
        for (auto token : Ascii::Split(plants, "-", false)) {
            int plant = 0;
            const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), plant);
            // A token has to be a number to its last character; a bad one is skipped and the
            // others still get their buffs.
            if (ec != std::errc() || end != token.data() + token.size()) {
                engine::Log::Error(Format("UIGarrisonArrange: '{0}' is no plant id", std::string(token)));
                continue;
            }
            ids.push_back(buffs.AddBuff(plant, v, false));
        }
    }
    return ids;
}

} // namespace Moru
