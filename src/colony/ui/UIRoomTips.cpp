/*
 * Shows a small menu for one room and sends each of its two buttons to another form. OnOpen takes
 * the room type from the user data, and Refresh chooses the name, icon, captions and actions for
 * it. Bind replaces a button's old action, which lets one menu serve different rooms in turn. The
 * actions come from Opens and run only on a click, opening the target before the menu closes.
 */
#include "colony/ui/UIRoomTips.h"

#include "shell/forms/FormTips.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

void UIRoomTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* close = Widget(kClosePanel))
        close->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
}

void UIRoomTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // so a wrong caller ends in the log and a closed menu.
    const RoomType* room = std::any_cast<RoomType>(&userData);
    if (!room) {
        engine::Log::Error("UIRoomTips: opened without its room type; closing");
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        return;
    }
    roomType = *room;
    Refresh();
}

// Returns the action without running it. It captures this and is kept by the button, so it is
// valid only while the menu exists.
std::function<void()> UIRoomTips::Opens(UIFormId id) {
    return [this, id] {
        GameUIMgr* ui = GameUIMgr::Instance();
        if (!ui) return;
        // A form that does not open is only logged; the menu closes all the same.
        if (!ui->OpenUI(id))
            engine::Log::Warn("UIRoomTips: form " + std::to_string(int(id)) + " did not open");
        ui->CloseUI(this);
    };
}

void UIRoomTips::Bind(const WidgetPath& button, engine::TextBase* caption, const std::string& text,
                      std::function<void()> action) {
    if (caption) caption->SetText(text);
    if (auto* b = Widget<engine::Button>(button)) {
        // Refresh binds again on each opening. Without the clearing, a click would also run the
        // actions of rooms shown earlier. It removes listeners added elsewhere as well.
        b->OnClick().Clear();
        b->OnClick().Add(std::move(action));
    }
}

// Writes the caption to the standard label; a room that uses the other labels has to call Bind
// itself.
void UIRoomTips::ButtonEvent01(const std::string& caption, std::function<void()> action) {
    Bind(kButton01, Widget(kText01), caption, std::move(action));
}

void UIRoomTips::ButtonEvent02(const std::string& caption, std::function<void()> action) {
    Bind(kButton02, Widget(kText02), caption, std::move(action));
}

void UIRoomTips::Refresh() {
    auto* icon01 = Widget(kIcon01);
    auto* icon02 = Widget(kIcon02);
    auto* text01 = Widget(kText01);
    auto* text02 = Widget(kText02);
    auto* text03 = Widget(kText03);
    auto* text04 = Widget(kText04);
    // Restores the standard look first, because the AntSoul case hides these widgets and the next
    // room may need them. The casts give the braced list the single element type it needs.
    for (engine::Component* c :
         {static_cast<engine::Component*>(icon01), static_cast<engine::Component*>(icon02),
          static_cast<engine::Component*>(text01), static_cast<engine::Component*>(text02)})
        FormWidgets::SetShown(c, true);
    FormWidgets::SetShown(text03, false);
    FormWidgets::SetShown(text04, false);
    auto* name = Widget(kNameTxt);
    auto setName = [name](const char* s) {
        if (name) name->SetText(s);
    };
    auto setIcon = [icon01](const char* sprite) {
        if (icon01) icon01->SetSpriteName(sprite);
    };
    switch (roomType) {
    case RoomType::Queen:
        setName("queen ant");
        setIcon("RoomTips/icon_chanluan");
        ButtonEvent01(FormTips::Text("25000"), Opens(UIFormId::UIQueenLayEggs));
        // The queen's upgrade is a feature of its own: while closed the menu stays.
        ButtonEvent02(FormTips::Text("25001"), [this] {
            GameUIMgr* ui = GameUIMgr::Instance();
            // The second pair of parentheses runs the action at once. If JudgeJump refuses,
            // nothing is opened or closed.
            if (ui && ui->JudgeJump(SystemType::QueenLvUp, true)) Opens(UIFormId::UIRoomQueen)();
        });
        break;
    case RoomType::Medical:
        setName("healing center");
        setIcon("RoomTips/icon_zhiliao");
        ButtonEvent01(FormTips::Text("25002"), Opens(UIFormId::UIMedicalCare));
        ButtonEvent02(FormTips::Text("25001"), Opens(UIFormId::UIRoomMedical));
        break;
    case RoomType::TrainCamp:
        setName("training camp");
        setIcon("RoomTips/icon_xunlian");
        ButtonEvent01(FormTips::Text("25003"), Opens(UIFormId::UITrainStrengthen));
        ButtonEvent02(FormTips::Text("25001"), Opens(UIFormId::UIRoomTrainCamp));
        break;
    case RoomType::SpecialHatch:
        setName("special ant hatchery");
        setIcon("Award/Item/icon_yiluan_2");
        ButtonEvent01(FormTips::Text("25004"), Opens(UIFormId::UISpecialAntHatch));
        ButtonEvent02(FormTips::Text("25001"), Opens(UIFormId::UIRoomSpecialHatch));
        break;
    // This room has no icons and uses the second pair of labels. Its buttons therefore go through
    // Bind with text03 and text04, since ButtonEvent01 and ButtonEvent02 would write the captions
    // to the hidden labels.
    case RoomType::AntSoul:
        setName("ant soul sanctum");
        FormWidgets::SetShown(icon01, false);
        FormWidgets::SetShown(icon02, false);
        FormWidgets::SetShown(text01, false);
        FormWidgets::SetShown(text02, false);
        FormWidgets::SetShown(text03, true);
        FormWidgets::SetShown(text04, true);
        Bind(kButton01, text03, FormTips::Text("25005"), Opens(UIFormId::UIAntSoul));
        Bind(kButton02, text04, FormTips::Text("25006"), Opens(UIFormId::UIAntSoulDecom));
        break;
    default:
        break;
    }
}

} // namespace Moru
