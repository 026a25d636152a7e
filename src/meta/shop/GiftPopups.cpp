/*
 * Runs three store popups: a carousel of net-gift packs, a newbie pack offer and a hero egg claim.
 * Both pack forms send a purchase to PlatformHelper, and only a success result reaches their
 * GrantPack, which works on the save without needing the form to be still open. The egg form keeps
 * no state of its own about what is due: it reads and changes the info held by the ItemEgg cell
 * that opened it, then tells that cell to refresh. Gained heroes are shown by handing a queue to
 * the hatch tip form, and saved state is updated before the store events fire, so listeners read
 * the new values.
 */
#include "meta/shop/GiftPopups.h"

#include <set>

#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "meta/shop/ShopRules.h"
#include "meta/shop/StoreCells.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/platform/AdManager.h"
#include "save/platform/PlatformHelper.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntHatchInfo.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "framework/UIService.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

using FormWidgets::Below;
using FormWidgets::SetShown;
using FormWidgets::SetText;

namespace {

// A hero gained, with whether it is new to the roster.
std::pair<std::shared_ptr<SaveSpecialAntInfo>, bool> Gain(int heroId, int star) {
    // The roster is searched before CreateNewSpecialAnt runs, so the flag describes the roster as
    // it was before this gain. Swapping the two steps could make a new hero look already owned.
    auto& roster = SaveSpecialAntMgr::Instance();
    const bool fresh = roster.GetSpecialAntById(heroId) == nullptr;
    return {roster.CreateNewSpecialAnt(heroId, star, false), fresh};
}

} // namespace

// ---- net-gift packs ----

void UIBuyNetGift::GrantPack(int pack) {
    // Packs are numbered from 1, and a number outside the range grants nothing and marks nothing
    // as bought.
    if (pack < 1 || pack > maxGift) return;
    const Rows::DRGift* row = DTGiftMgr::Instance().GetDataById(pack + PackRowOffset);
    SavePlayerData& player = SavePlayerMgr::Root();
    // ShowNetGiftView makes the same call for the star display, so the heroes granted match the
    // stars shown as long as the world has not changed in between.
    const int star = Shop::GiftAntStar(pack, SavePlayerMgr::Instance().WorldId());
    auto& bag = SaveBagMgr::Instance();
    if (pack == 3) {
        HeroReveal::Queue heroes;
        // A hero that could not be created is left out of the reveal, while the others are still
        // shown.
        for (int hero : Pack3Heroes)
            if (auto gained = Gain(hero, star); gained.first) heroes.push_back(gained);
        FormTips::Open(UIFormId::UISpecialAntHatchTip, heroes);
    } else if (pack == 2) {
        // The popup shows its own text counts and does not read the bag, so the "100" here has to
        // change together with the 100 passed to AddItem.
        auto reward = std::make_shared<UIRewardData>();
        for (int egg : {420, 421, 422}) {
            bag.AddItem(egg, 100, true);
            reward->itemDic[egg] = "100";
        }
        FormTips::Open(UIFormId::UIReward, reward);
    } else {
        // This branch is pack 1, the only number left after the range check. It gives one random
        // Legend hero and 50 diamonds.
        auto hero = SaveSpecialAntMgr::Instance().GetRandomNewSpecialAnt(QualityType::Legend, star);
        bag.AddItem(Shop::DiamondItem, "50", true);
        auto reward = std::make_shared<UIRewardData>();
        reward->itemDic[Shop::DiamondItem] = "50";
        // The hero is revealed once the player dismissed the diamonds.
        if (hero)
            reward->closeAct = [hero] {
                FormTips::Open(UIFormId::UISpecialAntHatchTip, HeroReveal::Queue{{hero, true}});
            };
        FormTips::Open(UIFormId::UIReward, reward);
        // A missing gift row does not stop the grant. The lap text is then empty and both records
        // are written without a suffix.
        const std::string lap = row ? row->LapId() : std::string();
        Port<IGameRecord>::Get().NormalRecord(Format("Purchase_finish_{0}", lap));
        Port<IGameRecord>::Get().NormalRecord(Format("Purchase_Get_{0}", lap));
    }
    // This mark is what OnOpen, OnSwitch_NetGift and BuyGift use to skip or refuse a pack. It is
    // set before the events so that a listener redrawing the store already finds the pack bought.
    player.netGiftData.SetStates(pack);
    FireEvent<BuyGiftEventArgs>(nullptr, pack);
    FireEvent<StoreItemUpdateArgs>(nullptr);
}

void UIBuyNetGift::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // The three buy buttons share one handler that buys giftId, so giftId must always name the box
    // on display.
    for (const auto* w : {&kBuy1, &kBuy2, &kBuy3})
        if (auto* b = Widget(*w)) b->OnClick().Add([this] { BuyGift(); });
    if (auto* b = Widget(kLeft)) b->OnClick().Add([this] { OnSwitch_NetGift(true); });
    if (auto* b = Widget(kRight)) b->OnClick().Add([this] { OnSwitch_NetGift(false); });
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { CloseForm(); });
    // Rest positions are taken once, before any slide has moved a box. Later code places boxes
    // from these values and not from where they currently stand, so offsets cannot add up over
    // repeated slides. Pack p is kept at entry p - 1.
    for (int p = 1; p <= maxGift; ++p)
        if (auto* box = Box(p)) m_Rest[size_t(p - 1)] = box->Get<engine::RectTransform>()->anchorPos();
}

engine::GameObject* UIBuyNetGift::Box(int pack) const {
    const WidgetPath* boxes[] = {&kBox1, &kBox2, &kBox3};
    // Gives null for a pack out of range, and callers also have to expect a null widget.
    return pack >= 1 && pack <= maxGift ? Widget<engine::GameObject>(*boxes[pack - 1]) : nullptr;
}

void UIBuyNetGift::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (auto* cams = UICameraControl::Existing()) cams->HideAllUIModel();
    // The caller may pass a pack number. A different type makes any_cast return null, and that
    // case, like a number out of range such as 0, opens pack 1.
    const int* asked = std::any_cast<int>(&userData);
    giftId = asked && *asked >= 1 && *asked <= maxGift ? *asked : 1;
    const SaveNetGift& bought = SavePlayerMgr::Root().netGiftData;
    // If the wanted pack is already bought, the lowest-numbered unbought one replaces it. With
    // every pack bought, giftId stays as it was and BuyGift turns the purchase down.
    if (bought.GetStates(giftId))
        for (int p = 1; p <= maxGift; ++p)
            if (!bought.GetStates(p)) {
                giftId = p;
                break;
            }
    findNetGiftTime = 0;
    ShowNetGiftView(giftId);
    // The background starts at 0.6 of its size on each open and grows to full size in half a
    // second, with OutBack overshooting slightly before it settles.
    if (auto* bg = Widget<engine::GameObject>(kBG)) {
        bg->transform()->SetLocalScale(glm::vec3(0.6f));
        platform::Tweens::Scale(bg->transform(), 1.f, 0.5f).Ease(platform::Ease::OutBack);
    }
}

void UIBuyNetGift::OnClose(bool isShutdown, const framework::UserData& userData) {
    if (auto* cams = UICameraControl::Existing()) cams->HideAllUIModel();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIBuyNetGift::ShowNetGiftView(int pack) {
    for (int p = 1; p <= maxGift; ++p) {
        engine::GameObject* box = Box(p);
        SetShown(box, p == pack);
        // A finished slide leaves the old box shifted by Slide, so hidden boxes are put back at
        // rest here.
        if (box && p != pack) box->Get<engine::RectTransform>()->SetAnchorPos(m_Rest[size_t(p - 1)]);
    }
    ShowPackRow(pack);
    const int star = Shop::GiftAntStar(pack, SavePlayerMgr::Instance().WorldId());
    // Only packs 3 and 1 contain heroes and so have star grids to fill; pack 2 holds eggs.
    if (pack == 3)
        for (const auto* w : {&kStar3a, &kStar3b, &kStar3c})
            if (auto* grid = Widget(*w)) CommonUtility::SetGridStarImage(grid->transform(), star);
    if (pack == 1)
        if (auto* grid = Widget(kStar1)) CommonUtility::SetGridStarImage(grid->transform(), star);
}

void UIBuyNetGift::ShowPackRow(int pack) {
    if (pack < 1 || pack > maxGift) return;
    // The gift row id is the pack number plus PackRowOffset. GrantPack and BuyGift use the same
    // rule, so the row shown is the row sold.
    const Rows::DRGift* row = DTGiftMgr::Instance().GetDataById(pack + PackRowOffset);
    if (!row) {
        engine::Log::Error(Format("UIBuyNetGift: no gift row {0} for pack {1}", pack + PackRowOffset, pack));
        return;
    }
    // The tables below are indexed by pack - 1, so their entries must stay in pack order.
    const size_t i = size_t(pack - 1);
    static const DeclaredWidget<WidgetKind::Image>* pops[] = {&kPop1, &kPop2, &kPop3};
    static const DeclaredWidget<WidgetKind::Text>* names[] = {&kName1, &kName2, &kName3};
    static const DeclaredWidget<WidgetKind::Text>* descriptions[] = {&kDes1, &kDes2, &kDes3};
    static const DeclaredWidget<WidgetKind::Text>* prices[] = {&kPrice1, &kPrice2, &kPrice3};
    if (auto* pop = Widget(*pops[i])) pop->SetSpriteName(row->PopUpIcon());
    SetText(Widget(*names[i]), FormTips::Text(row->Name()));
    SetText(Widget(*descriptions[i]), FormTips::Text(row->Description()));
    SetText(Widget(*prices[i]), Shop::PriceText(row->Price()));
}

// Walks the packs as a ring from the current one until it meets an unbought pack, in at most
// maxGift steps. Going right from pack 1 with pack 2 bought, it skips 2 and lands on 3 if that is
// free. The last possible step returns to the starting pack, so when that is the only one left,
// the switch just redraws it.
void UIBuyNetGift::OnSwitch_NetGift(bool left) {
    const SaveNetGift& bought = SavePlayerMgr::Root().netGiftData;
    int n = giftId;
    findNetGiftTime = 0;
    while (findNetGiftTime < maxGift) {
        n = left ? (n == 1 ? maxGift : n - 1) : (n == maxGift ? 1 : n + 1);
        ++findNetGiftTime;
        if (!bought.GetStates(n)) {
            findNetGiftTime = 0;
            const int old = giftId;
            giftId = n;
            SwitchGiftDoTweenAni(old, n, left);
            return;
        }
    }
    // Reached only when the full ring held no unbought pack, so there is nothing left to offer and
    // the form closes after a tip.
    FormTips::AtTouch("98600", 0.25f, 2.5f);
    CloseForm();
}

void UIBuyNetGift::SwitchGiftDoTweenAni(int from, int to, bool left) {
    if (from == to) {
        ShowNetGiftView(to);
        return;
    }
    // The arrows and the close button are hidden during the slide so that they cannot start
    // another switch or close the form midway. The completion callback shows them again.
    const WidgetPath* buttons[] = {&kLeft, &kRight, &kClose};
    for (const auto* b : buttons)
        SetShown(Widget<engine::GameObject>(*b), false);
    for (int p = 1; p <= maxGift; ++p)
        SetShown(Box(p), false);
    auto* oldBox = Box(from);
    auto* newBox = Box(to);
    if (!oldBox || !newBox) return;
    // Both boxes travel the same way. For left, dir is -1: the old box moves from rest to rest -
    // Slide, while the new one starts at rest + Slide and moves to rest.
    const float dir = left ? -1.f : 1.f;
    auto* oldRect = oldBox->Get<engine::RectTransform>();
    auto* newRect = newBox->Get<engine::RectTransform>();
    const glm::vec2 oldRest = m_Rest[size_t(from - 1)], newRest = m_Rest[size_t(to - 1)];
    SetShown(oldBox, true);
    oldRect->SetAnchorPos(oldRest);
    platform::Tweens::AnchorPos(oldRect, oldRest + glm::vec2(dir * Slide, 0.f), SlideTime);
    SetShown(newBox, true);
    newRect->SetAnchorPos(newRest - glm::vec2(dir * Slide, 0.f));
    // The form may be gone when the tween ends, hence the reference check. ShowNetGiftView then
    // hides the old box, restores its position and fills in the new pack's texts.
    platform::Tweens::AnchorPos(newRect, newRest, SlideTime)
        .OnComplete([self = engine::Ref<UIBuyNetGift>(this), to] {
            if (!self) return;
            for (const auto* b : {&kLeft, &kRight, &kClose})
                SetShown(self->Widget<engine::GameObject>(*b), true);
            self->ShowNetGiftView(to);
        });
}

void UIBuyNetGift::BuyGift() {
    // A bought pack can still be on display when all of them are bought, so the check is needed
    // here as well as in the switching code.
    if (SavePlayerMgr::Root().netGiftData.GetStates(giftId)) {
        FormTips::AtTouch("98601", 0.25f, 2.5f);
        return;
    }
    const Rows::DRGift* row = DTGiftMgr::Instance().GetDataById(giftId + PackRowOffset);
    if (!row || !Shop::Sellable(*row)) return;
    // The pack number is copied because giftId can change while the purchase is pending, and the
    // grant must be for the pack that was paid for.
    const int pack = giftId;
    PlatformHelper::Instance()->DoIapPurchase(
        row->LapId(), row->Price(),
        [self = engine::Ref<UIBuyNetGift>(this), pack](IapResultType result, const PurchaseInfo&) {
            if (result != IapResultType::success) return;
            // The grant comes first and does not depend on the form, so a popup closed during
            // payment does not cost the player the pack. Only the closing step needs self.
            GrantPack(pack);
            if (self) self->CloseForm();
        });
}

void UIBuyNetGift::CloseForm() {
    auto* ui = framework::Svc<framework::UIService>();
    // While the hatch or occupy form exists, the popup closes itself directly instead of going
    // through GameUIMgr. The direct way also serves when there is no manager.
    const bool direct = ui && (UIExtension::GetUIForm(*ui, UIFormId::UISpecialAntHatch) ||
                               UIExtension::GetUIForm(*ui, UIFormId::UIOccupy));
    GameUIMgr* mgr = GameUIMgr::Instance();
    if (direct || !mgr)
        Close();
    else
        mgr->CloseUI(this);
}

// ---- newbie packs ----

HeroReveal::Queue UINewPackPopup::DrawDistinctEpics() {
    HeroReveal::Queue heroes;
    const size_t epics = DTSpecialAntMgr::Instance().GetData(int(QualityType::Epic)).size();
    // The target is capped at the number of Epic heroes in the table. Without the cap, a table
    // smaller than DrawnHeroes would keep the loop below waiting for a distinct hero that does not
    // exist.
    const size_t wanted = std::min<size_t>(DrawnHeroes, epics);
    if (epics < size_t(DrawnHeroes))
        engine::Log::Warn(Format("the hero table holds {0} Epic heroes; the pack draws each of them", epics));
    std::set<int> drawn;
    while (drawn.size() < wanted) {
        auto hero = SaveSpecialAntMgr::Instance().GetRandomNewSpecialAnt(QualityType::Epic, 1);
        // A failed draw ends the loop, and the queue then holds fewer heroes than wanted.
        if (!hero) break;
        // The set of ids filters repeats: a hero drawn twice is not queued again, and the loop
        // draws once more in its place.
        if (drawn.insert(hero->Id).second) heroes.emplace_back(hero, true);
    }
    return heroes;
}

void UINewPackPopup::GrantPack(const Rows::DRGift& row) {
    // The item list is read before anything is granted. If it yields no value, no item is added,
    // the purchase is not counted and no event fires.
    auto items = Shop::GiftItems(row);
    if (!items) return;
    for (const auto& [item, num] : *items)
        SaveBagMgr::Instance().AddItem(item, num, true);
    ++SavePlayerMgr::Root().specialPanelGiftGetNum[row.Id()];
    // These two products add heroes on top of their items: one random Epic for the first, and a
    // set of different Epics for the second. Other rows give items only.
    if (row.LapId() == "kuaisuchengzhang") {
        if (auto hero = SaveSpecialAntMgr::Instance().GetRandomNewSpecialAnt(QualityType::Epic, 1))
            FormTips::Open(UIFormId::UISpecialAntHatchTip, HeroReveal::Queue{{hero, true}});
    } else if (row.LapId() == "duancengfayu") {
        FormTips::Open(UIFormId::UISpecialAntHatchTip, DrawDistinctEpics());
    }
    FireEvent<StoreItemUpdateArgs>(nullptr);
}

void UINewPackPopup::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { Close(); });
    if (auto* b = Widget(kPurchase)) b->OnClick().Add([this] { Buy(); });
    // The item bar is only a template. It stays hidden, and OnOpen activates each clone made from
    // it.
    SetShown(Widget<engine::GameObject>(kItemBar), false);
}

void UINewPackPopup::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Cleared first, so that an open rejected below leaves no row from an earlier one; Buy does
    // nothing while dRGift is null.
    dRGift = nullptr;
    giftItems.clear();
    if (const auto* cell = std::any_cast<engine::Ref<ItemStore>>(&userData); cell && *cell)
        dRGift = (*cell)->giftRow;
    if (!dRGift || dRGift->ProductsType() != ProductsType::NewbieOffer || !Shop::Sellable(*dRGift)) {
        engine::Log::Error("UINewPackPopup: opened without a newbie offer it can sell");
        dRGift = nullptr;
        SetShown(Widget<engine::GameObject>(kPurchase), false);
        return;
    }
    // Shown explicitly because an earlier rejected open may have hidden it.
    SetShown(Widget<engine::GameObject>(kPurchase), true);
    giftItems = *Shop::GiftItems(*dRGift);
    if (auto* bg = gameObject()->Get<engine::Image>()) bg->SetSpriteName(dRGift->PopUpIcon());
    static const std::pair<int, const char*> titles[] = {{15, "Gift/wenzi_Growth Booster Pack"},
                                                         {16, "Gift/wenzi_Plant Resource Pack"},
                                                         {17, "Gift/wenzi_Meat Resource Pack"},
                                                         {18, "Gift/wenzi_Leapfrog Progression Pack"}};
    for (const auto& [id, sprite] : titles)
        if (id == dRGift->Id())
            if (auto* title = Widget(kTitle)) {
                title->SetSpriteName(sprite);
                if (title->HasResolvedSprite()) title->SizeToSprite();
            }
    SetText(Widget(kDes), FormTips::Text(dRGift->Description()));
    SetText(Widget(kRate), dRGift->Scale02() + "%");
    int scale = 0;
    TryParseInt(dRGift->Scale02(), scale);
    if (auto* badge = Widget(kScale)) badge->SetSpriteName(Shop::NewbieBadgeSprite(scale));
    SetText(Widget(kLimitNum), FormTips::Text(dRGift->Name()));
    SetText(Widget(kPrice), Shop::PriceText(dRGift->Price()));
    auto* content = Widget(kContent);
    // The size is remembered before the list grows, and OnClose puts it back, so growth does not
    // build up from one open to the next.
    if (content) m_ContentSize = content->sizeOffset();
    auto* tmpl = Widget<engine::GameObject>(kItemBar);
    for (const auto& [item, num] : giftItems) {
        if (!tmpl || !content) break;
        engine::GameObject* cell = engine::Clone(*tmpl, content->gameObject(), false);
        cell->SetActive(true);
        m_Cells.push_back(cell);
        const Rows::DRItem* row = DTItemMgr::Instance().GetDataById(item);
        // Parts are looked up from the clone and not from the form, so each cell fills its own
        // icon and labels.
        if (auto* icon = WidgetPart(cell, Below(kItemIcon, kItemBar)); icon && row) {
            icon->SetSpriteName(row->Icon());
            if (icon->HasResolvedSprite()) icon->SizeToSprite();
        }
        SetText(WidgetPart(cell, Below(kItemName, kItemBar)),
                row ? FormTips::Text(row->Name()) : std::string());
        SetText(WidgetPart(cell, Below(kItemNum, kItemBar)), "x" + std::to_string(num));
    }
    // The base size is enough for three items and each further one adds ContentGrowPerItem, so
    // five items add twice that height. The check also keeps the unsigned subtraction from
    // wrapping below three.
    if (content && giftItems.size() >= 3)
        content->SetSizeOffset(m_ContentSize +
                               glm::vec2(0.f, float(giftItems.size() - 3) * Shop::ContentGrowPerItem));
}

void UINewPackPopup::OnClose(bool isShutdown, const framework::UserData& userData) {
    // The clones belong to one opening. They are destroyed and the list is emptied so that the
    // next offer starts with no old cells.
    for (auto* c : m_Cells)
        engine::Destroy(c);
    m_Cells.clear();
    if (auto* content = Widget(kContent)) content->SetSizeOffset(m_ContentSize);
    UGuiForm::OnClose(isShutdown, userData);
}

void UINewPackPopup::Buy() {
    // The callback captures this row and not the dRGift member, which a later OnOpen may reset or
    // replace while the payment is pending.
    const Rows::DRGift* row = dRGift;
    if (!row) return;
    PlatformHelper::Instance()->DoIapPurchase(
        row->LapId(), row->Price(),
        [self = engine::Ref<UINewPackPopup>(this), row](IapResultType result, const PurchaseInfo&) {
            if (result != IapResultType::success) return;
            // As with the net gifts, the grant and the tip happen even if the popup has gone; only
            // closing depends on self.
            GrantPack(*row);
            if (self) {
                Shop::CloseForm(*self);
            }
            FormTips::AtTouch("30002", 0.32f, 2.5f);
        });
}

// ---- hero eggs ----

void UIEggPopup::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // The free and advert buttons are alternatives. This sets the starting state, and
    // ChooseButtons picks between them once an egg is known.
    SetShown(Widget<engine::GameObject>(kAdGet), false);
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { CloseForm(); });
    if (auto* b = Widget(kGet)) b->OnClick().Add([this] { TakeFree(); });
    if (auto* b = Widget(kAdGet)) b->OnClick().Add([this] { TakeByAdvert(); });
    if (auto* b = Widget(kAdPass))
        b->OnClick().Add([this] {
            FireEvent<StorePanelSwitchEventArgs>(this, 2);
            CloseForm();
        });
}

void UIEggPopup::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Both are reset before the checks, so after a failed open the button handlers find null and
    // return without giving anything.
    itemEgg = {};
    dRStore = nullptr;
    if (const auto* cell = std::any_cast<engine::Ref<ItemEgg>>(&userData)) itemEgg = *cell;
    if (!itemEgg || !itemEgg->info) {
        engine::Log::Error("UIEggPopup: opened without an egg cell");
        return;
    }
    // The cell's id serves both as the store row id and as the index into the isFree flags.
    index = itemEgg->id;
    dRStore = DTStoreMgr::Instance().GetDataById(index);
    if (!dRStore) {
        engine::Log::Error(Format("UIEggPopup: no store row {0}", index));
        return;
    }
    if (auto* egg = Widget(kEgg)) egg->SetSpriteName("Gift/egg" + std::to_string(dRStore->Id()));
    SetText(Widget(kDescription), FormTips::Text(dRStore->Description()));
    const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(dRStore->ItemID());
    if (auto* icon = Widget(kIcon); icon && item) icon->SetSpriteName(item->Icon());
    const std::string name = item ? FormTips::Text(item->Name()) : std::string();
    SetText(Widget(kName), name);
    SetText(Widget(kItemName), name);
    SetText(Widget(kNum), "x" + std::to_string(dRStore->Num()));
    ChooseButtons();
}

void UIEggPopup::ChooseButtons() {
    if (!itemEgg || !itemEgg->info) return;
    const auto& info = *itemEgg->info;
    // The advert button is for egg 0 only, in worlds up to AdWorlds, once its free claim is used
    // and a watch remains. With isFree[0] false and watchAdCount 1 the advert shows; at count 0
    // the free button returns, disabled by OnUpdate until the egg is free again.
    const bool advert = index == 0 && SavePlayerMgr::Instance().WorldId() <= ItemEgg::AdWorlds &&
                        !info.isFree[0] && info.watchAdCount >= 1;
    SetShown(Widget<engine::GameObject>(kAdGet), advert);
    SetShown(Widget<engine::GameObject>(kGet), !advert);
}

void UIEggPopup::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The range check protects the isFree lookup below, which has entries for eggs 0 to 2.
    if (!itemEgg || !itemEgg->info || index < 0 || index > 2) return;
    // The flag is read from the cell on every update, so the button and countdown change while the
    // popup is open, without an event.
    const bool free = itemEgg->info->isFree[size_t(index)];
    SetText(Widget(kFree), FormTips::Text(free ? "98415" : "98420"));
    if (auto* b = Widget(kGet)) b->SetInteractable(free);
    SetText(Widget(kWait), free ? std::string("00:00:00")
                                : Format(FormTips::Text("98514"), EggCountdown(itemEgg->waitTime)));
}

// Uses dRStore without a check, so callers must have made sure that it is set. The raise value
// only places the tip.
void UIEggPopup::GiveEgg(float raise) {
    SaveBagMgr::Instance().AddItem(dRStore->ItemID(), dRStore->Num(), true);
    const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(dRStore->ItemID());
    FormTips::TextAtTouch(FormTips::Text("98436") + (item ? FormTips::Text(item->Name()) : std::string()),
                          raise, 2.5f);
}

void UIEggPopup::TakeFree() {
    if (!itemEgg || !itemEgg->info || !dRStore || !itemEgg->info->isFree[size_t(index)]) return;
    GiveEgg(0.32f);
    // The claim is spent before the event and the two refreshes, since ChooseButtons reads this
    // flag. For egg 0 that can bring up the advert button at once.
    itemEgg->info->isFree[size_t(index)] = false;
    FireEvent<GetFreeEggEventArgs>(this, dRStore->ItemID());
    ChooseButtons();
    itemEgg->SwitchButtonStatus();
}

void UIEggPopup::TakeByAdvert() {
    if (!itemEgg || !itemEgg->info || !dRStore) return;
    // Turns 500 pixels into a fraction of the screen height, for example 0.5 on a screen 1000
    // high. The lower bound of 1 avoids a division by zero.
    const float raise = 500.f / float(std::max(1, engine::Screen::Height()));
    // A monthly card replaces the advert: the egg is given at once and one watch is used up.
    if (SavePlayerMgr::Instance().IsAnyMonthlyCardGet()) {
        --itemEgg->info->watchAdCount;
        GiveEgg(raise);
        CloseForm();
        itemEgg->SwitchButtonStatus();
        return;
    }
    AdManager::Instance()->ShowAd(
        AdPlayType::Reward, [self = engine::Ref<UIEggPopup>(this), raise](AdResultType result) {
            // The advert ends later, so the form, its cell and the store row are all checked
            // again. Any result other than reward changes nothing.
            if (result != AdResultType::reward || !self || !self->itemEgg || !self->itemEgg->info ||
                !self->dRStore)
                return;
            auto& info = *self->itemEgg->info;
            info.freeAdRefreshTime = Constant::Config::freeEggAdRefreshTime;
            // The next refresh is stored as seconds of the day plus the interval: 3600 seconds
            // into the day with an interval of 600 gives 4200. These fields are set before
            // SwitchButtonStatus so that the cell refreshes with the new wait in place.
            info.freeAdRefreshNextFreshTime =
                GameDataUtils::GetCurDayTotalSecondsDouble() + info.freeAdRefreshTime;
            info.isAdFresh = true;
            self->itemEgg->SwitchButtonStatus();
            self->GiveEgg(raise);
            self->CloseForm();
        });
}

void UIEggPopup::CloseForm() {
    Shop::CloseForm(*this);
}

} // namespace Moru
