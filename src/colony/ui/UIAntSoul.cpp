/*
 * Shows the ant-soul record as a grid of cells: the listed entries first, then empty slots, then
 * locked ones. Refresh matches the number of cells to the record, and the cells call back into
 * OpenTips and OpenBuyTips, which bind the tip's buttons to that choice. Claiming, giving up,
 * reviving and buying each change the record and the touched cells directly, without rebuilding
 * the grid. The form holds a bare pointer into the current world's record, so OnOpen fetches it
 * anew and the actions that use it check it for null.
 */
#include "colony/ui/UIAntSoul.h"

#include <algorithm>

#include "core/Constant.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/MainForms.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveFightMgrs.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/GridLayouts.h"

namespace Moru {

namespace {

using FormWidgets::SetText;
} // namespace

void UIAntSoul::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    auto& world = SaveWorldMgr::Instance().SaveData();
    // Points at a member of the world record and lives only as long as that record does.
    saveData = world ? &world->roomAntSoulData : nullptr;
    auto bind = [this](const WidgetPath& p, std::function<void()> fn) {
        if (auto* b = Widget<engine::Button>(p)) b->OnClick().Add(std::move(fn));
    };
    bind(kClose, [this] {
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
    });
    bind(kClaimAll, [this] { OneClickClaim(); });
    // The panel is itself a button, so a click on it closes the tip.
    bind(kTips01, [this] { ShowPanel(kTips01, false); });
    bind(kTips02, [this] { ShowPanel(kTips02, false); });
    // The slot template stays hidden; its copies fill the grid.
    if (auto* tmpl = Widget<engine::GameObject>(kSoul)) {
        tmpl->SetActive(false);
        // The component has to be on the template before the first copy is made, because AddCell
        // takes it from the copy.
        if (!tmpl->Get<UISoul>()) tmpl->AddComponent<UISoul>();
    }
    if (auto* grid = Widget<engine::GameObject>(kGrid))
        if (!grid->Get<engine::GridLayout>()) grid->AddComponent<engine::GridLayout>();
    ShowPanel(kTips01, false);
    ShowPanel(kTips02, false);
    SaveAntSoulMgr::Instance().Init();
}

void UIAntSoul::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The world may have been reborn since the form was made.
    auto& world = SaveWorldMgr::Instance().SaveData();
    saveData = world ? &world->roomAntSoulData : nullptr;
    Refresh();
    ShowItemNum();
    // Paired with OnClose, which brings the top panel back.
    UIMainHelper::DisplayTopPanel(false);
}

void UIAntSoul::OnClose(bool isShutdown, const framework::UserData& userData) {
    UIMainHelper::DisplayTopPanel(true);
    UGuiForm::OnClose(isShutdown, userData);
}

void UIAntSoul::ShowPanel(const WidgetPath& panel, bool show) {
    if (auto* o = Widget<engine::GameObject>(panel)) o->SetActive(show);
}

void UIAntSoul::ShowItemNum() {
    SetText(Widget(kItemNum), Format("x{0}", GetItemNum()));
}

int UIAntSoul::GetItemNum() const {
    return SaveBagMgr::Instance().GetItem(smallLifeId, false)->Num;
}

// Compares the pointers, not the contents. A tip's buttons hold on to an entry that may have left
// the list while the tip was open, and this tells them so.
bool UIAntSoul::Listed(const std::shared_ptr<SaveAntSoulInfo>& entry) const {
    return saveData && entry &&
           std::find(saveData->infoLst.begin(), saveData->infoLst.end(), entry) != saveData->infoLst.end();
}

void UIAntSoul::ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount) {
    FitGridRows(grid, childCount, minCount, rowCount);
}

// Appends at the end, so the order of uiSoulLst follows the order in the grid. Gives null when the
// template or the grid is absent.
UISoul* UIAntSoul::AddCell() {
    engine::GameObject* tmpl = Widget<engine::GameObject>(kSoul);
    engine::GameObject* grid = Widget<engine::GameObject>(kGrid);
    if (!tmpl || !grid) return nullptr;
    engine::GameObject* copy = engine::Clone(*tmpl, grid, false);
    copy->SetActive(true);
    UISoul* cell = copy->Get<UISoul>();
    uiSoulLst.emplace_back(cell);
    return cell;
}

// Makes the cell count fit the record and then rewrites each cell, so a reused cell keeps nothing
// of what it showed before.
void UIAntSoul::Refresh() {
    if (!saveData) {
        engine::Log::Error("UIAntSoul: no ant-soul room in this world");
        return;
    }
    // A negative count would become a huge number in the size_t below.
    const int slots = std::max(0, saveData->slotCount);
    // Between one and four locked cells. With 6 slots, 4 - 2 = 2 are locked and the grid has 8
    // cells; with 8 slots a whole row of 4 is added, so there is something left to buy.
    lockCount = lenCount - slots % lenCount;
    const size_t need = size_t(slots + lockCount);
    // Cells that were destroyed elsewhere must not count towards the number needed.
    std::erase_if(uiSoulLst, [](const engine::Ref<UISoul>& c) { return !c; });
    while (uiSoulLst.size() > need) {
        engine::Destroy(uiSoulLst.front()->gameObject());
        uiSoulLst.erase(uiSoulLst.begin());
    }
    while (uiSoulLst.size() < need)
        if (!AddCell()) return;
    const auto& entries = saveData->infoLst;
    for (size_t i = 0; i < uiSoulLst.size(); ++i) {
        UISoul* cell = uiSoulLst[i].Get();
        if (i < entries.size())
            cell->SetInfo(this, entries[i]);
        else if (int(i) < slots)
            cell->SetInfo(this, nullptr);
        else
            cell->SetLock(this);
    }
    ExtendedPicture(Widget<engine::GameObject>(kGrid), int(uiSoulLst.size()), GridRows, lenCount);
}

// Adds up the souls of all claimable cells and pays them in one go: entries of 3 and 5 souls add 8
// items and raise collectCount by one, not two. The list shrinks here while the cells stay where
// they are, so a cell's index no longer has to match its entry's index until the next Refresh.
void UIAntSoul::OneClickClaim() {
    if (!saveData) return;
    int total = 0;
    for (auto& ref : uiSoulLst) {
        UISoul* cell = ref.Get();
        if (!cell || !cell->IsClaimable()) continue;
        // Held here so that the entry outlives its removal from the list; its soul number is read
        // after that.
        const auto entry = cell->Info();
        cell->PlayClaim();
        std::erase(saveData->infoLst, entry);
        total += entry->soulNum;
    }
    // With nothing to claim, no item, count, record or event follows.
    if (total < 1) return;
    SaveBagMgr::Instance().AddItem(soulId, total, true);
    ++saveData->collectCount;
    Port<IGameRecord>::Get().NormalRecord(Format("Sanctum_AntSoul_Collect_{0}", total));
    FireEvent<AntSoulEventArgs>(this, true);
}

void UIAntSoul::OpenTips(UISoul* cell, const std::shared_ptr<SaveAntSoulInfo>& entry) {
    ShowPanel(kTips01, true);
    auto* giveUp = Widget(kTips01Button01);
    auto* revive = Widget(kTips01Button02);
    if (!giveUp || !revive) return;
    // All cells share these two buttons. Without clearing, one click would also act for the cells
    // whose tip was opened earlier.
    giveUp->OnClick().Clear();
    revive->OnClick().Clear();
    SetText(Widget(kTips01Num02), Format("x{0}", RevivePrice));
    // The cell may be destroyed while the tip is open, so the handlers test this reference before
    // they draw.
    engine::Ref<UISoul> slot(cell);
    giveUp->OnClick().Add([this, slot, entry] {
        ShowPanel(kTips01, false);
        // A soldier whose wait ran out while the tip was open is souls already.
        if (!Listed(entry) || entry->isSoul) return;
        // The entry stays in the list and its cell is drawn again from its new state.
        SaveAntSoulMgr::Instance().AntSoulTransformation(*entry);
        if (slot) slot->SetInfo(this, entry);
        Port<IGameRecord>::Get().NormalRecord("Sanctum_AntSoul_GU");
    });
    revive->OnClick().Add([this, slot, entry] {
        // Checked before the tip closes, so a player who is short of the item still has the tip in
        // front of them.
        if (GetItemNum() < RevivePrice) {
            FormTips::AtTouch("25144", 0.2f, 2.5f);
            return;
        }
        ShowPanel(kTips01, false);
        if (!Listed(entry) || entry->isSoul) return;
        // Paid only once the soldier stands in the colony again.
        if (!SaveAntSoulMgr::Instance().ReviveSoldierAnt(*entry)) return;
        SaveBagMgr::Instance().UseItem(smallLifeId, RevivePrice);
        // Only the entry goes; slotCount is unchanged, so the cell becomes an empty slot and not a
        // locked one.
        std::erase(saveData->infoLst, entry);
        if (slot) slot->SetInfo(this, nullptr);
        ++saveData->recoverCount;
        ShowItemNum();
        Port<IGameRecord>::Get().NormalRecord(Format("Sanctum_AntSoul_RB_{0}", RevivePrice));
        FireEvent<AntSoulEventArgs>(this, false);
    });
}

void UIAntSoul::OpenBuyTips() {
    ShowPanel(kTips02, true);
    auto* diamonds = Widget(kTips02Button01);
    auto* meat = Widget(kTips02Button02);
    if (!diamonds || !meat) return;
    // Copied into the meat button's handler, so the price shown is the price taken.
    const IdleNum meatPrice(SlotMeat);
    SetText(Widget(kTips02Num01), Format("x{0}", SlotDiamonds));
    SetText(Widget(kTips02Num02), "x" + meatPrice.ToString());
    diamonds->OnClick().Clear();
    meat->OnClick().Clear();
    diamonds->OnClick().Add([this] {
        SaveBagMgr& bag = SaveBagMgr::Instance();
        // The slot is added only after the payment went through; if the balance is short or the
        // payment is refused, the tip stays open.
        if (bag.GetDiamond() < SlotDiamonds || !bag.UseItem(Constant::ItemId::diamond, SlotDiamonds)) {
            FormTips::AtTouch("25103", 0.25f, 2.5f);
            return;
        }
        AddSlot();
    });
    meat->OnClick().Add([this, meatPrice] {
        if (!SaveBagMgr::Instance().UseMeat(meatPrice, true)) {
            FormTips::AtTouch("25111", 0.25f, 2.5f);
            return;
        }
        AddSlot();
    });
}

// Opens the first locked cell in place. Going from 6 slots to 7 turns the cell at index 6 into an
// empty one.
void UIAntSoul::AddSlot() {
    ShowPanel(kTips02, false);
    if (!saveData) return;
    ++saveData->slotCount;
    const size_t opened = size_t(saveData->slotCount - 1);
    if (opened < uiSoulLst.size() && uiSoulLst[opened]) uiSoulLst[opened]->SetInfo(this, nullptr);
    // The last locked cell was just used up, as when 7 slots become 8, so a new locked row follows
    // and the grid has 12 cells, the same shape Refresh would build.
    if (saveData->slotCount % lenCount == 0) {
        for (int i = 0; i < lenCount; ++i)
            if (UISoul* cell = AddCell()) cell->SetLock(this);
        ExtendedPicture(Widget<engine::GameObject>(kGrid), int(uiSoulLst.size()), GridRows, lenCount);
    }
}

} // namespace Moru
