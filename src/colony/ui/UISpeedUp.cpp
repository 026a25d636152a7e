/*
 * Lets the player shorten one room's upgrade by items or diamonds. OnOpen takes the room type from
 * the user data, sets the price, fills the cards and subscribes to the upgrade event. A card's tap
 * goes through SpeedUpCD to Use, which moves roomFinishTime in the save, and the price is worked
 * out again from that time. The one-key path charges diamonds and hands the finish to the room
 * timer. Both it and UpgradeFinish set isClose, so whichever comes first closes the form and the
 * other does nothing.
 */
#include "colony/ui/UISpeedUp.h"

#include <algorithm>

#include "core/Constant.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/MapRoomOverlay.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "events/ColonyEvents.h"
#include "shell/forms/RewardFormData.h"
#include "shell/forms/UIProp.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/GridLayouts.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

namespace {}

void UISpeedUp::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kOneKey)) b->OnClick().Add([this] { OnClickOneKey(); });
    if (auto* b = Widget(kClose))
        b->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (auto* tmpl = Widget<engine::GameObject>(kProp)) {
        // The template gets its UIProp before any copying, because RefreshPropLst reads that
        // component from each card. The template itself stays hidden.
        if (!tmpl->Get<UIProp>()) tmpl->AddComponent<UIProp>();
        tmpl->SetActive(false);
    }
    if (auto* grid = Widget<engine::GameObject>(kGrid))
        if (!grid->Get<engine::GridLayout>()) grid->AddComponent<engine::GridLayout>();
}

void UISpeedUp::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    FormTips::UISound(10003);
    isClose = false;
    // The pointer form of any_cast yields null for a missing or different type instead of
    // throwing, so a wrong opening ends in the log and a close.
    const RoomType* room = std::any_cast<RoomType>(&userData);
    if (!room || !SaveWorldMgr::Instance().SaveData()) {
        engine::Log::Error("UISpeedUp: opened without its room type; closing");
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        return;
    }
    roomType = *room;
    UpdateDiamond();
    RefreshPropLst();
    // Comes last, once roomType is set, since UpgradeFinish compares against it. OnClose drops the
    // subscription, whose handler holds this form.
    m_OnUpgrade.Subscribe<RoomUpgradeEventArgs>(
        [this](RoomUpgradeEventArgs& e) { UpgradeFinish(e.roomType); });
}

void UISpeedUp::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_OnUpgrade.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

SaveRoomBaseData* UISpeedUp::Record() const {
    return SaveWorldMgr::Instance().GetRoomUserData(roomType);
}

int UISpeedUp::SecondsLeft() const {
    SaveRoomBaseData* record = Record();
    // Turns negative once the end has passed; a room without a record counts as zero.
    return record ? int(record->roomFinishTime - double(GameDataUtils::GetCurDayTotalSeconds())) : 0;
}

// Integer division drops the started minute: 150 seconds cost 2, 59 cost 0.
int UISpeedUp::GetDiamond() const {
    // An end already passed costs nothing (never a negative price).
    return std::max(0, SecondsLeft() / 60);
}

void UISpeedUp::UpdateDiamond() {
    needNum = GetDiamond();
    if (auto* text = Widget(kOneKeyText)) text->SetText(std::to_string(needNum));
}

void UISpeedUp::ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount) {
    FitGridRows(grid, childCount, minCount, rowCount);
}

void UISpeedUp::RefreshPropLst() {
    itemList = SaveBagMgr::Instance().GetItemsByGroupMoreOne(ItemGroupType::Accelerate);
    engine::GameObject* grid = Widget<engine::GameObject>(kGrid);
    engine::GameObject* tmpl = Widget<engine::GameObject>(kProp);
    if (!grid || !tmpl) return;
    // Brings the cards to one per item, which the loop below relies on when it indexes propList by
    // item position.
    FitCopies(propList, itemList.size(), tmpl, grid,
              [](engine::GameObject* card) { return card->Get<UIProp>(); });
    ExtendedPicture(grid, int(propList.size()), 4, 1);
    // Sorted before pairing, so card j shows item j and the order by id holds from one refresh to
    // the next.
    std::sort(itemList.begin(), itemList.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    for (size_t j = 0; j < itemList.size(); ++j) {
        const int id = itemList[j]->Id;
        const Rows::DRItem* row = DTItemMgr::Instance().GetDataById(id);
        UIProp* prop = propList[j].Get();
        if (!row || !prop) {
            engine::Log::Error("UISpeedUp: no item row " + std::to_string(id));
            continue;
        }
        prop->SetPropInfo(*row, SaveBagMgr::Instance().GetNum(id));
        // The id is captured by value because itemList is replaced at every refresh.
        prop->ButtonEvent([this, prop, id] { SpeedUpCD(prop, id); });
    }
}

void UISpeedUp::SpeedUpCD(UIProp* prop, int id) {
    const Rows::DRItem* row = DTItemMgr::Instance().GetDataById(id);
    // Demanding a positive CD also keeps the division for maxNum below from dividing by zero.
    if (!row || row->CD() <= 0) {
        engine::Log::Error("UISpeedUp: item " + std::to_string(id) + " takes no time off");
        return;
    }
    const int left = SecondsLeft();
    const int held = std::stoi(SaveBagMgr::Instance().GetNum(id));
    engine::Ref<UIProp> card(prop);
    // The count picker opens only when more than ten are held and three would not reach the end.
    // With a CD of 300, 12 held and 1000 seconds left, 900 is less than 1000, so it opens with
    // maxNum 1000 / 300 = 3. With 800 left, a tap uses one item directly.
    if (held > 10 && 3 * row->CD() < left) {
        UIUseTipsData data;
        data.itemId = id;
        data.maxNum = left / row->CD();
        // The picker answers later, so the card travels as a reference that Use tests before
        // touching it.
        data.callBack = [this, card, id](int count) { Use(card, id, count); };
        if (GameUIMgr* ui = GameUIMgr::Instance())
            if (!ui->OpenUI(UIFormId::UIUseTips, framework::UserData(data)))
                engine::Log::Warn("UISpeedUp: the count picker did not open");
        return;
    }
    Use(card, id, 1);
}

void UISpeedUp::Use(engine::Ref<UIProp> prop, int id, int count) {
    const Rows::DRItem* row = DTItemMgr::Instance().GetDataById(id);
    SaveRoomBaseData* record = Record();
    // Row and record are looked up again because the picker's answer can come well after the tap;
    // nothing is spent before these tests pass.
    if (!row || !record || count <= 0) return;
    const int seconds = count * row->CD();
    // Moving the end is the whole effect on the save: three items of 300 seconds bring it 900
    // seconds nearer, and SecondsLeft follows.
    record->roomFinishTime -= seconds;
    if (UIMapRoomLevelUp* timer = UIMapRoomLevelUp::Existing())
        timer->ChangeSunEffectTime(roomType, float(seconds));
    FormTips::UISound(10004);
    SaveBagMgr::Instance().RemoveItem(id, count, true);
    // Read after the removal, so it is the count still held; the bag gives it as text, hence the
    // comparison with "0".
    const std::string left = SaveBagMgr::Instance().GetNum(id);
    if (left != "0") {
        if (prop) prop->NumTextStr(left);
    } else if (prop) {
        // The last of a kind slides away, then the list closes up.
        if (auto* rect = prop->gameObject()->Get<engine::RectTransform>())
            platform::Tweens::AnchorPosX(rect, float(SlideX), 0.5f).OnComplete([this, prop] {
                if (!prop) return;
                // The card leaves propList before it is destroyed, so the refresh does not count
                // it among the cards it can reuse.
                std::erase_if(propList, [&](const engine::Ref<UIProp>& p) { return p.Get() == prop.Get(); });
                engine::Destroy(prop->gameObject());
                RefreshPropLst();
            });
    }
    UpdateDiamond();
}

void UISpeedUp::OnClickOneKey() {
    if (isClose) return;
    // Priced again at the tap, because time has run on since the shown price was set.
    needNum = GetDiamond();
    if (SaveBagMgr::Instance().UseItem(Constant::ItemId::diamond, needNum)) {
        // Set before the timer finishes the upgrade, so an upgrade event raised from there is
        // ignored by UpgradeFinish.
        isClose = true;
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        FormTips::UISound(10004);
        if (UIMapRoomLevelUp* timer = UIMapRoomLevelUp::Existing()) timer->RoomLvUpFinish(roomType);
        return;
    }
    FormTips::AtTouchPixels("25103", 200.f, 2.5f);
}

void UISpeedUp::UpgradeFinish(RoomType room) {
    // The event comes for any room's upgrade; only this form's room closes it.
    if (room != roomType || isClose) return;
    isClose = true;
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

} // namespace Moru
