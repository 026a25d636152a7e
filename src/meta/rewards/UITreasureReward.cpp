/*
 * Fills one reward cell from the table rows and keeps the shown strings in public fields, which
 * the reward form reads again for its info panel and icon flight. SetAward and SetRewardInfo are
 * the two ways in; the second picks a filler by award type. Each filler looks up its row, hands
 * over to Missing when there is none, and otherwise sets the icon, builds NameStr and MsgStr and
 * ends with ShowTexts, which copies both to the widgets.
 */
#include "meta/rewards/UITreasureReward.h"

#include "core/Format.h"
#include "core/IdleNum.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/TransformTweens.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {

// Text key for the name of a body part; null for a value outside the list, which SetDebris turns
// into an empty word.
const char* PartKey(PartsType part) {
    switch (part) {
    case PartsType::Leg:
        return "40000";
    case PartsType::Head:
        return "40001";
    case PartsType::Eye:
        return "40002";
    case PartsType::Body:
        return "40003";
    case PartsType::Other:
        return "40004";
    }
    return nullptr;
}

// Text key for an insect kind. The text behind it is a pattern that SetDebris fills with the level
// and the part name; null means the kind has no name here.
const char* KindKey(InsectType kind) {
    switch (kind) {
    case InsectType::Locust:
        return "40005";
    case InsectType::Spider:
        return "40009";
    case InsectType::Scorpion:
        return "40007";
    case InsectType::Wasp:
        return "40010";
    case InsectType::Mantis:
        return "40008";
    case InsectType::Beatle:
        return "40006";
    default:
        return nullptr;
    }
}

} // namespace

void UITreasureReward::OnCreate() {
    engine::GameObject* go = gameObject();
    m_Icon = WidgetPart(go, kIcon, this);
    m_Num = WidgetPart(go, kNum, this);
    m_Name = WidgetPart(go, kName, this);
    m_Msg = WidgetPart<engine::GameObject>(go, kMsg, this);
    m_MsgText = WidgetPart(go, kMsgText, this);
    // The button sits on the cell's own object, not on a named child, and OnClick tolerates a cell
    // without one.
    m_Button = go->Get<engine::Button>();
}

void UITreasureReward::SetIcon(const std::string& sprite) {
    // The name is kept even when the image widget is missing, since the info panel and the icon
    // flight use the field.
    IconName = sprite;
    if (m_Icon) m_Icon->SetSpriteName(sprite);
}

void UITreasureReward::SetRewardInfo(AwardType type, int id, const std::string& num, int lv) {
    // A big-number amount reads short.
    const std::string amount = num.find('_') != std::string::npos ? IdleNum(num).ToString() : num;
    NumStr = "x" + amount;
    FormWidgets::SetText(m_Num.Get(), NumStr);
    FormWidgets::SetShown(m_Msg.Get(), false);
    switch (type) {
    case AwardType::Diamond:
        SetDiamond(id, amount);
        break;
    case AwardType::InsectDebris:
        SetDebris(id, lv);
        break;
    case AwardType::BagItem:
        SetItem(id);
        break;
    default:
        break;
    }
    if (m_Icon) {
        engine::Transform* t = m_Icon->transform();
        platform::Tweens::PunchScale(t, glm::vec3(-0.5f), 1.f, 6, 1.f).Ease(platform::Ease::OutBack);
    }
}

void UITreasureReward::Missing(const char* table, int id) {
    // The amount is not cleared: the callers write it before they look up the row.
    engine::Log::Error(std::string("reward cell: no ") + table + " row " + std::to_string(id));
    SetIcon("");
    NameStr.clear();
    MsgStr.clear();
    ShowTexts();
}

void UITreasureReward::ShowTexts() {
    FormWidgets::SetText(m_Name.Get(), NameStr);
    FormWidgets::SetText(m_MsgText.Get(), MsgStr);
}

// Takes the amount as finished text; a raw big number has to be shortened by the caller.
void UITreasureReward::SetAward(int id, const std::string& num) {
    FormWidgets::SetShown(m_Msg.Get(), false);
    NumStr = "x" + num;
    FormWidgets::SetText(m_Num.Get(), NumStr);
    const auto* row = TableManagers::RowOf<Rows::DRAward>(id);
    if (!row) return Missing("award", id);
    SetIcon(row->IconName());
    SetAwardName(*row, num);
    ShowTexts();
}

// The texts follow the type in the row, not the type the caller asked for. A food row with amount
// "50" gets name 3005 and message 40014 followed by " x50".
void UITreasureReward::SetAwardName(const Rows::DRAward& row, const std::string& num) {
    const char* name = nullptr;
    const char* msg = nullptr;
    switch (row.AwardType()) {
    case AwardType::FoodNum:
        name = "3005", msg = "40014";
        break;
    case AwardType::MeatNum:
        name = "3006", msg = "40015";
        break;
    case AwardType::Diamond:
        name = "30003", msg = "40013";
        break;
    default:
        break;
    }
    // Other awards speak through their own row, so a reused cell never keeps the texts
    // of the reward it showed before.
    NameStr = FormTips::Text(name ? std::string(name) : row.Name());
    MsgStr = FormTips::Text(msg ? std::string(msg) : row.Msg()) + " x" + num;
}

void UITreasureReward::SetItem(int id) {
    const auto* row = TableManagers::RowOf<Rows::DRItem>(id);
    if (!row) return Missing("item", id);
    SetIcon(row->Icon());
    NameStr = FormTips::Text(row->Name());
    // The description has one value to fill in: the row's CD when it is not zero, otherwise its
    // Award text. A CD of 30 puts "30" there.
    MsgStr = Format(FormTips::Text(row->Msg()), row->CD() != 0 ? std::to_string(row->CD()) : row->Award());
    ShowTexts();
}

void UITreasureReward::SetDiamond(int id, const std::string& num) {
    const auto* row = TableManagers::RowOf<Rows::DRAward>(id);
    if (!row) return Missing("award", id);
    // Takes the row's IconTask, where SetAward takes IconName; the texts come from the same
    // method.
    SetIcon(row->IconTask());
    SetAwardName(*row, num);
    ShowTexts();
}

void UITreasureReward::SetDebris(int id, int lv) {
    const auto* row = TableManagers::RowOf<Rows::DRInsectDebris>(id);
    if (!row) return Missing("insect fragment", id);
    // The level must match exactly, it is not a threshold. With Level02 at 5 and Level03 at 10,
    // level 10 gives Icon03, level 5 gives Icon02, and level 7 falls back to Icon01. If both
    // levels were equal, Icon03 would win.
    SetIcon(lv == row->Level03() ? row->Icon03() : lv == row->Level02() ? row->Icon02() : row->Icon01());
    const char* part = PartKey(row->PartsType());
    const char* kind = KindKey(row->InsectType());
    NameStr = kind ? Format(FormTips::Text(kind), lv, part ? FormTips::Text(part) : std::string()) : "";
    MsgStr = NameStr + "x1";
    ShowTexts();
}

void UITreasureReward::OnClick(std::function<void()> btnAction) {
    if (!m_Button) return;
    // Cells are reused between openings, so the old action has to go first or one tap would run
    // both. An empty action leaves the button with none.
    m_Button->OnClick().Clear();
    if (btnAction) m_Button->OnClick().Add(std::move(btnAction));
}

} // namespace Moru
