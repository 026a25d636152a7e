/*
 * Drives one room's marker on the nest map: its buttons, name, upgrade bar and countdown.
 * ReadFields picks the room type, OnCreate finds the widgets and hooks up the buttons, and OnStart
 * sets what shows from the saved room record. After that the marker is fed from outside with the
 * bar's target, the seconds left and whether the map is being dragged. When the drawn bar fills,
 * the marker itself reports the end of the upgrade to UIMapRoomLevelUp. Widgets may be absent, so
 * they are tested before use.
 */
#include "colony/ui/UIRoom.h"

#include <cmath>

#include "shell/forms/FormTips.h"
#include "colony/ui/MapRoomOverlay.h"
#include "colony/ui/UIMeatWarehouse.h"
#include "core/EnumDefinition.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"
#include "shell/input/InputComponent.h"

namespace Moru {

namespace {
bool IsFirstRoom(RoomType type) {
    return type == RoomType::Hall || type == RoomType::Queen || type == RoomType::Hatch;
}
} // namespace

// An unknown type name is logged and leaves roomType as it was; the exception does not leave this
// method. The flag passes its present value as the fallback.
void UIRoom::ReadFields(const engine::FieldReader& f) {
    const std::string type = f.String("roomType");
    if (!type.empty()) {
        try {
            roomType = EnumDefinition::ToEnum<RoomType>(type);
        } catch (const std::exception& e) {
            engine::Log::Error("UIRoom: unknown room type '" + type + "'");
        }
    }
    isCanUpgrad = f.Bool("isCanUpgrad", isCanUpgrad);
}

void UIRoom::OnCreate() {
    engine::GameObject* root = gameObject();
    m_RoomBtn = WidgetPart(root, kButton);
    if (m_RoomBtn) m_RoomBtn->OnClick().Add([this] { OnClickButton(); });
    // The plant room's label is only its button.
    if (roomType == RoomType::PlantCollect) return;
    m_OtherBtn = WidgetPart(root, kOtherButton);
    m_Upgrading = WidgetPart(root, kUpgrading);
    m_Bar = WidgetPart(root, kBar);
    m_Countdown = WidgetPart(root, kCountdown);
    m_CountdownText = WidgetPart(root, kCountdownText);
    m_NameText = WidgetPart(root, kNameText);
    m_NameImage = WidgetPart(root, kNameImage);
    m_CdTimeText = WidgetPart(root, kCdTimeText);
    if (m_OtherBtn) m_OtherBtn->OnClick().Add([this] { OnOtherButton(); });
    if (m_Bar) m_Bar->SetFill(0.f);
    // The countdown starts hidden although m_IsUpgradTime starts true; SetLvUpTime brings it up
    // once more than a second is left.
    ShowCountdown(false);
    if (m_NameText) m_NameText->gameObject()->SetActive(false);
    if (m_NameImage) m_NameImage->gameObject()->SetActive(false);
    // Hidden when the marker is made, so that the overlay's first dig button, shown when
    // the overlay starts, stays.
    if (!IsFirstRoom(roomType)) DisplayOtherButton(false);
}

void UIRoom::ShowCountdown(bool show) {
    if (m_Countdown) m_Countdown->gameObject()->SetActive(show);
    if (m_CountdownText) m_CountdownText->gameObject()->SetActive(show);
}

void UIRoom::OnStart() {
    // The markers of rooms being upgraded show their panel from the start; the first
    // rooms show their clean button until they are opened.
    if (roomType == RoomType::PlantCollect) return;
    SaveRoomBaseData* record = MapRoomRecords::Room(roomType);
    DisplayUpgrad(record && record->roomState == RoomState::Upgrading);
    if (GameUIMgr* ui = GameUIMgr::Instance(); ui && roomType != RoomType::PlantCollect)
        DisplayButton(ui->JudgeJumpOfRoom(roomType));
    if (IsFirstRoom(roomType)) {
        const bool locked = MapRoomRecords::FirstRoomLock();
        DisplayOtherButton(locked);
        // Has to follow the jump check above, which may have switched the room button on: a locked
        // first room offers only its clean button.
        if (locked) DisplayButton(false);
    }
}

void UIRoom::OnOtherButton() {
    // The clean button acts before the drag test below, so it needs no input component.
    if (IsFirstRoom(roomType)) {
        if (UIMapRoom* map = UIMapRoom::Existing()) map->OnCleanRoom();
        return;
    }
    // A drag over the button is not a tap.
    InputComponent* input = GameEntry::Input();
    if (!input || !input->worldUIInput || !input->worldUIInput->IsMouseClick()) return;
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UIDigTips, framework::UserData(roomType));
}

void UIRoom::OnClickButton() {
    InputComponent* input = GameEntry::Input();
    if (!input || !input->worldUIInput || !input->worldUIInput->IsMouseClick()) return;
    GameUIMgr* ui = GameUIMgr::Instance();
    if (!ui) return;
    switch (roomType) {
    case RoomType::Medical:
    case RoomType::TrainCamp:
    case RoomType::SpecialHatch:
    case RoomType::AntSoul:
        ui->OpenUI(UIFormId::UIRoomTips, framework::UserData(roomType));
        return;
    case RoomType::Hall:
        ui->OpenHallUIOnClick();
        return;
    case RoomType::PlantCollect:
        if (SaveSystemMgr::Instance().IsUnlockState(SystemType::UIPlantCollect))
            ui->OpenUI(UIFormId::UIPlantCollection);
        else
            FormTips::TextAtTouch(FormTips::LockedText(SystemType::UIPlantCollect), 0.25f, 2.5f);
        return;
    default:
        ui->OpenUI(roomType);
        return;
    }
}

void UIRoom::DisplayUpgrad(bool show) {
    if (m_Upgrading) m_Upgrading->SetActive(show);
}

void UIRoom::DisplayButton(bool show) {
    if (m_RoomBtn) m_RoomBtn->gameObject()->SetActive(show);
}

void UIRoom::DisplayOtherButton(bool show) {
    if (m_OtherBtn) m_OtherBtn->gameObject()->SetActive(show);
}

std::string UIRoom::RoomName() const {
    return m_NameText ? m_NameText->text() : std::string();
}

void UIRoom::SetUpgradTime(bool on) {
    m_IsUpgradTime = on;
    if (!on) ShowCountdown(false);
}

// The upgrade is reported when the drawn bar gets to 1, not when target does. At 0.02 seconds a
// frame the fill rises by 0.014, so from empty to full takes about 1.43 seconds even if target is
// 1 from the start.
void UIRoom::SetLvUpBar(float target) {
    // NaN, as from zero divided by zero, counts as full. It would otherwise be stored in m_Fill
    // and never pass the >= 1 test, so the upgrade would not end.
    if (std::isnan(target)) target = 1.f;
    if (target > m_Fill) {
        m_Fill += engine::Time::dt * BarRiseSpeed;
        if (m_Fill > target) m_Fill = target;
    } else {
        m_Fill = target;
    }
    if (m_Bar) m_Bar->SetFill(m_Fill);
    if (m_Fill >= 1.f) {
        // The bar is reset and the panel hidden before the timer is told, so nothing that
        // RoomLvUpFinish shows on this marker is undone here.
        m_Fill = 0.f;
        if (m_Bar) m_Bar->SetFill(0.f);
        SetUpgradTime(false);
        DisplayUpgrad(false);
        if (UIMapRoomLevelUp* timer = UIMapRoomLevelUp::Existing()) timer->RoomLvUpFinish(roomType);
    }
}

void UIRoom::SetLvUpTime(double seconds) {
    if (!m_IsUpgradTime) return;
    // At one second or less the countdown disappears. Adding 0.9 before the cut to whole seconds
    // mostly rounds up: 2.5 gives 3, while 2.05 gives 2.
    const bool show = seconds > 1.0;
    ShowCountdown(show);
    if (show && m_CountdownText) {
        std::string text;
        GameDataUtils::GetDownTimeStr(int64_t(seconds + 0.9), text);
        m_CountdownText->SetText(text);
    }
}

void UIRoom::SetDisplayName(bool sliding) {
    if (roomType == RoomType::PlantCollect) return;
    // m_NameKnown lets the first call through, since m_Sliding starts false and would match a
    // resting map. Later calls work only when the state flips, so the level in the text is as
    // fresh as the last flip.
    if (m_NameKnown && sliding == m_Sliding) return;
    m_NameKnown = true;
    m_Sliding = sliding;
    // While the map is dragged a locked room shows its name, any other its name plate with
    // its name and level written on it (our art writes no words into images).
    SaveRoomBaseData* record = MapRoomRecords::Room(roomType);
    const bool locked = record && record->roomState == RoomState::IsLock;
    if (m_NameText) {
        // With no type set the label keeps its text. A room without a record gets the bare name,
        // which also keeps levelNum() off a null pointer.
        if (roomType != RoomType::None)
            m_NameText->SetText(locked || !record ? RoomDisplayName(roomType)
                                                  : RoomTitle(roomType, record->levelNum()));
        m_NameText->gameObject()->SetActive(sliding);
    }
    if (m_NameImage) m_NameImage->gameObject()->SetActive(sliding && !locked);
}

} // namespace Moru
