/*
 * Shows the wounded soldiers of the medical room as a grid of entries and sells two ways of
 * shortening their cures. RefreshList does the full redraw: it fits the number of entries to the
 * queue, fills them by cure index and computes both prices. OnUpdate runs that redraw when the
 * room raises isRefreshUI, and otherwise only moves the bars and times of the soldiers on beds.
 * Cure indexes count from 1 while antList counts from 0, so index i is drawn in antList[i - 1].
 * The two button handlers charge the prices stored by the last redraw, which are the ones on
 * display.
 */
#include "colony/ui/UIMedicalCare.h"

#include <algorithm>

#include "colony/rooms/RoomMedicalSystem.h"
#include "shell/forms/FormTips.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "formulas/EquationUtility.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

void UIMedicalAnt::OnCreate() {
    // An entry is a copy of the form's template entry, whose widgets the form declares.
    engine::GameObject* root = gameObject();
    using FormWidgets::Below;
    const WidgetPath& entry = UIMedicalCare::kAnt;
    antImage = WidgetPart(root, Below(kAntImage, entry));
    textObject = WidgetPart(root, Below(kWaiting, entry));
    inCure = WidgetPart(root, Below(kInCure, entry));
    proImg = WidgetPart(root, Below(kProImg, entry));
    timeText = WidgetPart(root, Below(kTimeText, entry));
    // SetAntImage lights the stars by position, so their order here is the order in which they
    // fill.
    starsImgs = {WidgetPart(root, Below(kStar1, entry)), WidgetPart(root, Below(kStar2, entry)),
                 WidgetPart(root, Below(kStar3, entry))};
}

// Any type but Remote gets the second icon. The first starsNum stars are lit: 2 lights two and
// leaves the third dim, 0 lights none, and a number above 3 lights all three.
void UIMedicalAnt::SetAntImage(AntType antType, int starsNum) {
    if (antImage)
        antImage->SetSpriteName(antType == AntType::Remote ? "Train/icon_mayi_yuancheng_1"
                                                           : "Train/icon_mayi_jinzhan_1");
    for (int i = 0; i < int(starsImgs.size()); ++i)
        if (starsImgs[size_t(i)])
            starsImgs[size_t(i)]->SetSpriteName(i < starsNum ? "Train/icon_xingxing_1"
                                                             : "Train/icon_xingxing_2");
}

// The argument runs opposite to the method's name: true means the soldier is still waiting. The
// bar and the time sit below inCure, so hiding it hides them too.
void UIMedicalAnt::SetUnderTreatment(bool isLineUp) {
    if (inCure) inCure->SetActive(!isLineUp);
    if (textObject) textObject->SetActive(isLineUp);
}

void UIMedicalAnt::SetRemainProgress(float fill, const std::string& text) {
    if (proImg) proImg->SetFill(fill);
    if (timeText) timeText->SetText(text);
}

int UIMedicalCare::ExtraRows(int entries) {
    // 15 entries give 0, 16 to 20 give 1, and 21 gives (21 - 16) / 5 + 1 = 2. The guard is needed
    // because integer division truncates toward zero: without it 15 would give -1 / 5 + 1 = 1.
    return entries > 15 ? (entries - 16) / 5 + 1 : 0;
}

void UIMedicalCare::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kDiamondBtn)) b->OnClick().Add([this] { OnMasonryQuicken(); });
    if (auto* b = Widget(kMeatBtn)) b->OnClick().Add([this] { OnCommonQuicken(); });
    if (auto* b = Widget(kClose))
        b->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (engine::GameObject* tmpl = Widget<engine::GameObject>(kAnt)) {
        // RefreshList looks for this component on the entries it gets from the template, so it has
        // to be there before the first redraw.
        if (!tmpl->Get<UIMedicalAnt>()) tmpl->AddComponent<UIMedicalAnt>();
        tmpl->SetActive(false);
    }
    if (engine::GameObject* list = Widget<engine::GameObject>(kAntList)) {
        if (!list->Get<engine::GridLayout>()) list->AddComponent<engine::GridLayout>();
        // The parent's height is kept as the base that RefreshList adds rows to. Starting from
        // this fixed value keeps repeated redraws from growing the list further each time.
        if (auto* parent = list->parent() ? list->parent()->Get<engine::RectTransform>() : nullptr)
            m_ParentHeight = parent->sizeOffset().y;
    }
}

void UIMedicalCare::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    RefreshList();
}

// Searches the first `among` places of each injured list, the short one before the remote one.
// With onBed set, the cure index alone decides; without it, soldiers marked isCure are passed
// over. `type` is written only on a hit, so callers give it a value first.
std::shared_ptr<SaveSoldierAntDataBase> UIMedicalCare::Lookup(int cureIndex, int among, bool onBed,
                                                              AntType& type) const {
    SaveSoldierAntData& soldiers = SavePlayerMgr::Instance().GetSholdierData();
    auto find = [&](const auto& list) -> std::shared_ptr<SaveSoldierAntDataBase> {
        for (int i = 0; i < among && i < int(list.size()); ++i)
            if (list[size_t(i)] && list[size_t(i)]->cureIndex == cureIndex &&
                (onBed || !list[size_t(i)]->isCure))
                return list[size_t(i)];
        return nullptr;
    };
    if (auto s = find(soldiers.shortInjuredAntLst)) {
        type = AntType::Short;
        return s;
    }
    if (auto s = find(soldiers.remoteInjuredAntLst)) {
        type = AntType::Remote;
        return s;
    }
    return nullptr;
}

void UIMedicalCare::RefreshList() {
    RoomMedicalSystem* room = RoomMedicalSystem::Existing();
    auto& world = SaveWorldMgr::Instance().SaveData();
    // Leaving here keeps isRefreshUI raised, so OnUpdate tries the redraw again on its next run.
    if (!world) return;
    const int cureNum = world->roomMedicalData.cureNum;
    // Without a room nobody counts as being on a bed, and the whole queue is drawn as waiting.
    inCureNum = room ? room->inCureNum : 0;
    engine::GameObject* list = Widget<engine::GameObject>(kAntList);
    engine::GameObject* tmpl = Widget<engine::GameObject>(kAnt);
    // A shorter queue loses its first entries; the rest are refilled in order below.
    FitCopies(antList, size_t(std::max(cureNum, 0)), tmpl, list,
              [](engine::GameObject* entry) { return entry->Get<UIMedicalAnt>(); });
    if (list) {
        auto* rect = list->Get<engine::RectTransform>();
        auto* grid = list->Get<engine::GridLayout>();
        if (rect && grid) {
            glm::vec2 size = rect->sizeOffset();
            size.y =
                m_ParentHeight + (grid->cellSize.y + grid->spacing.y) * float(ExtraRows(int(antList.size())));
            rect->SetSizeOffset(size);
        }
    }
    timeStr.resize(room ? room->remainTime.size() : 0);
    // Beds take the front of the queue: with inCureNum 2 and cureNum 5, this loop draws indexes 1
    // and 2 and the next one draws 3 to 5. An index without a soldier leaves its entry as it was.
    for (int i = 1; i <= inCureNum; ++i) {
        AntType type = AntType::Short;
        if (auto s = Lookup(i, inCureNum, true, type);
            s && i - 1 < int(antList.size()) && antList[size_t(i - 1)]) {
            antList[size_t(i - 1)]->SetAntImage(type, s->starNum);
            antList[size_t(i - 1)]->SetUnderTreatment(false);
        }
    }
    for (int p = inCureNum + 1; p <= cureNum; ++p) {
        AntType type = AntType::Short;
        if (auto s = Lookup(p, cureNum, false, type);
            s && p - 1 < int(antList.size()) && antList[size_t(p - 1)]) {
            antList[size_t(p - 1)]->SetAntImage(type, s->starNum);
            antList[size_t(p - 1)]->SetUnderTreatment(true);
        }
    }
    if (room) room->isRefreshUI = false;
    meatNum = EquationUtility::GetMedicalSpeedUpPrice();
    // The diamond price is derived from the meat price, so the meat price must be computed first.
    diamond = EquationUtility::UseDiamondByMeatCount(meatNum);
    if (auto* t = Widget(kDiamondTxt)) t->SetText(std::to_string(diamond));
    if (auto* t = Widget(kMeatTxt)) t->SetText(meatNum.ToStringOnePoint());
}

void UIMedicalCare::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    RoomMedicalSystem* room = RoomMedicalSystem::Existing();
    if (!room) return;
    // The redraw comes before the loop so that the entries match the queue when the bars are set.
    if (room->isRefreshUI) RefreshList();
    inCureNum = room->inCureNum;
    for (int i = 1; i <= inCureNum && i - 1 < int(room->remainTime.size()); ++i) {
        AntType type = AntType::Short;
        if (!Lookup(i, inCureNum, true, type) || i - 1 >= int(antList.size()) || !antList[size_t(i - 1)])
            continue;
        const double remain = room->remainTime[size_t(i - 1)];
        const double need = i - 1 < int(room->needTime.size()) ? room->needTime[size_t(i - 1)] : 0.0;
        // The bar shows the share still to go and empties as the cure runs: 15 left of 60 gives
        // 0.25. A missing or zero total gives an empty bar instead of a division by zero.
        fillAmount = need > 0 ? float(remain / need) : 0.f;
        // Adding 0.9 before the cut to a whole number rounds nearly every fraction up: 4.2 becomes
        // 5.1 and shows as 5, while 4.05 becomes 4.95 and shows as 4.
        GameDataUtils::GetDownTimeStr(int64_t(remain + 0.9), str);
        if (i - 1 < int(timeStr.size())) timeStr[size_t(i - 1)] = str;
        antList[size_t(i - 1)]->SetRemainProgress(fillAmount, str);
    }
}

void UIMedicalCare::OnMasonryQuicken() {
    RoomMedicalSystem* room = RoomMedicalSystem::Existing();
    auto& world = SaveWorldMgr::Instance().SaveData();
    // Nobody waits or lies on a bed: curing all would only take the diamonds.
    if (!room || !world || world->roomMedicalData.cureNum <= 0) return;
    if (SaveBagMgr::Instance().GetDiamond() < diamond) {
        FormTips::AtTouch("25103", 0.22f, 2.5f);
        return;
    }
    // 412 is the item id that UIRoomUpgradeForm names DiamondItem. The balance is checked above,
    // before anything is spent or cured.
    SaveBagMgr::Instance().UseItem(412, diamond);
    room->OneClickCureAll();
    Port<IGameRecord>::Get().NormalRecord(Format("Duse_Healing_skip_{0}", diamond));
}

void UIMedicalCare::OnCommonQuicken() {
    RoomMedicalSystem* room = RoomMedicalSystem::Existing();
    // Nobody on a bed: ending a cure would only take the meat.
    if (!room || room->inCureNum <= 0) return;
    // Holding exactly the price is enough, as only a price above the stock is refused.
    if (meatNum > SaveBagMgr::Instance().GetMeat()) {
        FormTips::AtTouch("25111", 0.22f, 2.5f);
        return;
    }
    SaveBagMgr::Instance().UseMeat(meatNum, true);
    room->SpeedUpCureOne();
    Port<IGameRecord>::Get().NormalRecord("Sanatorium_Heal");
}

} // namespace Moru
