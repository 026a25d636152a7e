/*
 * Offers two rewards for a watched advert: a timed buff that can be claimed repeatedly, and a
 * one-off gift of two items. In both forms the sure button asks AdManager for a reward advert, and
 * its callback grants only on the reward result and only if the form still exists. The buff form
 * takes the remaining time from SaveBuffMgr when it opens and after each grant, and in between
 * counts down its own copy every frame.
 */
#include "meta/rewards/AdvertOfferForms.h"

#include <memory>

#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "save/archive/SavePlayerData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/platform/AdManager.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "shell/GameMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

namespace {
void CloseForm(framework::UIFormLogic* form) {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(form);
}
// The classic shop's advert-free page, instead of this offer.
void OpenShopInstead(framework::UIFormLogic* form) {
    FormTips::Open(UIFormId::UIShop, std::string("2"));
    CloseForm(form);
}
void RecordAdvertOffer(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}
} // namespace

// ---- UIDoubleAdsView ----

void UIDoubleAdsView::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    timeTxt = Widget(kTime);
    adButtonTR = Widget<engine::GameObject>(kSure);
    loadingTr = Widget<engine::GameObject>(kLoading);
    if (engine::Text* t = timeTxt.Get()) t->SetText("00:00:00");
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { CloseForm(this); });
    if (auto* b = Widget(kSure)) b->OnClick().Add([this] { OnClaim(); });
    if (auto* b = Widget(kRemoveAd)) b->OnClick().Add([this] { OpenShopInstead(this); });
}

void UIDoubleAdsView::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    auto player = SavePlayerMgr::Instance().SaveData();
    // The daily count goes back to zero only here, at opening, so a form left open across the day
    // change keeps the old count.
    if (player && GameDataUtils::IsNewDay("DoubleAds")) player->doubleAdsTimesEveryday = 0;
    RecordAdvertOffer("UIDoubleAds_Open");
    auto buff = SaveBuffMgr::Instance().GetBuff(BuffType::AdsDoubleReward);
    totalTime = buff ? float(buff->CD) : 0.f;
    ShowTime();
}

void UIDoubleAdsView::ShowTime() {
    engine::Text* t = timeTxt.Get();
    if (!t) return;
    const std::string left =
        totalTime > 0.f ? GameDataUtils::GetDownTimeStr(int64_t(totalTime), "") : "00:00:00";
    t->SetText(Format(FormTips::Text("98354"), left));
}

void UIDoubleAdsView::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The last step may land below zero: 0.01 left less a frame of 0.016 gives -0.006. ShowTime
    // treats everything not above zero as 00:00:00, so no clamp is needed.
    if (totalTime > 0.f) totalTime -= elapseSeconds;
    ShowTime();
    const bool ready = AdManager::Instance()->IsReadyAd(AdPlayType::Reward);
    if (engine::GameObject* b = adButtonTR.Get()) b->SetActive(ready);
    if (engine::GameObject* l = loadingTr.Get()) l->SetActive(!ready);
}

void UIDoubleAdsView::OnClaim() {
    auto player = SavePlayerMgr::Instance().SaveData();
    if (!player) return;
    // Advert-free players are limited by the count: 0 to 4 grants, 5 shows the tip. Watched
    // adverts raise the same count through Grant but are not stopped by it.
    if (player->IsSkipAdvertise) {
        if (player->doubleAdsTimesEveryday < DailyFreeClaims)
            Grant();
        else
            FormTips::AtTouch("98355", 0.2f, 2.5f);
        return;
    }
    RecordAdvertOffer("UIDoubleAds_StartPlay");
    // The advert may end after the form is gone, so the callback holds a Ref and not a bare this.
    engine::Ref<UIDoubleAdsView> self(this);
    AdManager::Instance()->ShowAd(
        AdPlayType::Reward,
        [self](AdResultType result) {
            if (result != AdResultType::reward) return;
            if (UIDoubleAdsView* form = self.Get()) form->Grant();
        },
        "", "", true);
}

void UIDoubleAdsView::Grant() {
    auto player = SavePlayerMgr::Instance().SaveData();
    if (!player) return;
    ++player->doubleAdsTimesEveryday;
    // One buff of the kind: a second claim lengthens it.
    SaveBuffMgr::Instance().AddBuff(BuffType::AdsDoubleReward, Constant::Config::AdsDoubleTime, "100", false);
    // Read back from the manager instead of adding the time here, since a claim on top of a
    // running buff gives a longer total.
    auto buff = SaveBuffMgr::Instance().GetBuff(BuffType::AdsDoubleReward);
    totalTime = buff ? float(buff->CD) : 0.f;
    FireEvent<AdRewardEventArgs>(this);
    RecordAdvertOffer("UIDoubleAds_Reward");
}

// ---- UIPGYAward ----

UIPGYAward::UIPGYAward() {
    for (int id : {100, 105, 101, 106, 2108, 2111, 200, 201, 2, 3, 300, 301})
        award.insert_or_assign(id, 1);
}

void UIPGYAward::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kRemoveAd)) b->OnClick().Add([this] { OpenShopInstead(this); });
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { CloseForm(this); });
    if (auto* b = Widget(kSure))
        b->OnClick().Add([this] {
            engine::Ref<UIPGYAward> self(this);
            AdManager::Instance()->ShowAd(
                AdPlayType::Reward,
                [self](AdResultType result) {
                    UIPGYAward* form = self.Get();
                    if (!form || result != AdResultType::reward) return;
                    form->Grant();
                    if (GameMgr* game = GameMgr::Instance()) game->isPGYGet = true;
                    CloseForm(form);
                },
                "", "", true);
        });
}

void UIPGYAward::Grant() {
    std::vector<int> ids;
    for (const auto& [id, count] : award)
        ids.push_back(id);
    // With a single id the redraw below could never find a second one and would loop forever.
    if (ids.size() < 2) return;
    const int n = int(ids.size());
    // The draws index ids directly, so they rely on the upper bound n being exclusive.
    const int first = engine::Rng::Int(0, n);
    int second = first;
    // Redraws until the positions differ: first 3 and second 3 draws again, first 3 and second 8
    // stops. The ids are unique keys, so different positions mean different items, and neither
    // overwrites the other in itemDic.
    while (second == first)
        second = engine::Rng::Int(0, n);
    auto reward = std::make_shared<UIRewardData>();
    for (int pick : {first, second}) {
        const int id = ids[size_t(pick)], count = award.at(id);
        SaveBagMgr::Instance().AddItem(id, count, true);
        reward->itemDic.insert_or_assign(id, std::to_string(count));
    }
    FormTips::Open(UIFormId::UIReward, reward);
}

} // namespace Moru
