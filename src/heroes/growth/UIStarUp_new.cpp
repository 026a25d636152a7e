/*
 * Runs the panel where two copies of a hero with equal star counts merge: one gains a star, the
 * other is removed. OnStarUp takes the chosen hero, and BuildAntList lays out a card for each
 * owned copy, with starAntList and uiAntList matching index by index. A click reaches SelectAnt,
 * which settles the kept and the consumed card; SynthesisAnt_2 plays the animation and ends in
 * Merge, which changes the save, adds star light and schedules a new BuildAntList.
 * isSynthesisAnt_Lock is held from the start of the animation until that rebuild, so clicks in
 * between do nothing. OnUpdate runs two idle timers, one for a merge hint and one for the stats
 * animation.
 */
#include "heroes/growth/UIStarUp_new.h"

#include <algorithm>
#include <cmath>

#include "framework/Framework.h"
#include "framework/UIService.h"
#include "shell/forms/FormTips.h"
#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "heroes/growth/UIBreakStar.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "heroes/growth/UIStarLight.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "shell/forms/FormCopies.h"
#include "heroes/growth/HeroGrowth.h"

namespace Moru {

namespace {

constexpr int MergeSoundId = 10114;

// Quality values count from 1 while the cap list counts from 0. A quality outside the list gets
// cap 0, which a star count of 0 already reaches, so such a copy cannot be merged.
int CapOf(const SaveSpecialAntInfo& h) {
    const auto& caps = Constant::Ant::qualityMaxStar;
    const int i = int(h.qualityType) - 1;
    return i >= 0 && i < int(caps.size()) ? caps[size_t(i)] : 0;
}

// The tip is offset by a quarter of the screen height, 480 on a screen 1920 high. Without a UI
// service nothing is shown.
void StarUpTip(const char* key) {
    if (auto* ui = framework::Svc<framework::UIService>())
        UIExtension::OpenLittleTipUI(*ui, FormTips::Text(key),
                                     {0.f, 0.25f * float(engine::Screen::Height()), 0.f}, 2.5f);
}

} // namespace

float UIStarUp_new::ScrollTarget(float cardLocalY, float gridHeight) {
    // Guards the division: a grid without height gives 1, the same as a card at y -128.
    if (gridHeight <= 0.f) return 1.f;
    // For a card at y -256 in a grid 1024 high, the distance is 128, a share of 0.125, so percent
    // is 87.5 and the result 0.88.
    const double percent = (1.0 - std::abs(double(cardLocalY) + 128.0) / double(gridHeight)) * 100.0;
    // Halves go to the even hundredth (the default rounding mode).
    return float(std::nearbyint(percent) / 100.0);
}

int UIStarUp_new::StarLightOf(const SaveSpecialAntInfo& kept) {
    switch (kept.qualityType) {
    case QualityType::Rare:
        return 1;
    case QualityType::Epic:
        return 2;
    // Catches every quality other than Rare and Epic, not just the higher ones.
    default:
        return 3;
    }
}

void UIStarUp_new::OnCreate() {
    engine::GameObject* root = gameObject();
    BG = WidgetPart<engine::GameObject>(root, kBG);
    ScrollView = WidgetPart(root, kScrollView);
    grid = WidgetPart<engine::GameObject>(root, kGrid);
    AtkInfo = WidgetPart<engine::GameObject>(root, kAtkInfo);
    DefInfo = WidgetPart<engine::GameObject>(root, kDefInfo);
    HpInfo = WidgetPart<engine::GameObject>(root, kHpInfo);
    ATKTxt = WidgetPart(root, kATKTxt);
    DEFTxt = WidgetPart(root, kDEFTxt);
    HPTxt = WidgetPart(root, kHPTxt);
    NextATKTxt = WidgetPart(root, kNextATKTxt);
    NextDEFTxt = WidgetPart(root, kNextDEFTxt);
    NextHPTxt = WidgetPart(root, kNextHPTxt);
    starGrid = WidgetPart<engine::GameObject>(root, kStarGrid);
    nextStarGrid = WidgetPart<engine::GameObject>(root, kNextStarGrid);
    gridArrow = WidgetPart(root, kGridArrow);
    selectImg = WidgetPart<engine::GameObject>(root, kSelectImg);
    selectImg2 = WidgetPart<engine::GameObject>(root, kSelectImg2);
    nameTxt = WidgetPart(root, kNameTxt);
    powerTxt = WidgetPart(root, kPowerTxt);
    qualityTxt = WidgetPart(root, kQualityTxt);
    StarLightTxt = WidgetPart(root, kStarLightTxt);
    StarLightBar = WidgetPart(root, kStarLightBar);
    StarLightIcon = WidgetPart<engine::GameObject>(root, kStarLightIcon);
    ArrowImage = WidgetPart<engine::GameObject>(root, kArrowImage);
    MiddleShow = WidgetPart<engine::GameObject>(root, kMiddleShow);
    moveStar = WidgetPart<engine::GameObject>(root, kMoveStar);
    // This star is the template that FlyStars clones, so it stays hidden and the clones are
    // switched on one by one.
    if (moveStar) moveStar->SetActive(false);
    // Pairs each path with the member it fills. A card object without a UISpecial component gets
    // one, so the member is null only if the object itself is absent.
    for (auto [path, card] : {std::pair{&kAnt, &uiAnt}, std::pair{&kCurrent, &current}})
        if (engine::GameObject* o = root->FindChild(path->path)) {
            *card = o->Get<UISpecial>();
            if (!*card) *card = o->AddComponent<UISpecial>();
        }
    // The template for the cards in the grid; BuildAntList copies it.
    if (uiAnt) uiAnt->gameObject()->SetActive(false);
    if (auto* b = WidgetPart(root, kClose)) b->OnClick().Add([this] { CloseStarPanel(); });
    if (auto* b = WidgetPart(root, kLeft)) b->OnClick().Add([this] { OnSwitch_AniLists(true); });
    if (auto* b = WidgetPart(root, kRight)) b->OnClick().Add([this] { OnSwitch_AniLists(false); });
    auto* lightBtn = WidgetPart(root, kStarLightBtn);
    if (lightBtn)
        lightBtn->OnClick().Add([this] {
            // The owner is tested at the click, not here, so it may be set after this panel is
            // created.
            if (uiSpecialAnt) uiSpecialAnt->ShowStarLight();
        });
    if (auto* red = Port<IRedPoints>::Installed())
        if (auto* badge = WidgetPart<engine::GameObject>(root, kStarLightRedPoint))
            red->Init("specialAnt", "Propertype", badge, lightBtn);
}

// Counts down two idle timers while the panel is open. The hint timer restarts itself here. The
// info timer stands still during its animation, whose last step resets it and releases
// isDotweenAni_Lock.
void UIStarUp_new::OnUpdate() {
    if (!enAbleShowAni) return;
    const float dt = engine::Time::dt;
    waitFingerTime -= dt;
    if (waitFingerTime <= 0.f) {
        waitFingerTime = maxWaitFingerTime;
        ShowMergeHint();
    }
    if (!isDotweenAni_Lock) {
        waitInfoTime -= dt;
        if (waitInfoTime <= 0.f) ShowInfoAni();
    }
}

void UIStarUp_new::OnDisabled() {
    // A merge under way completes, so no copy is left half merged.
    if (isSynthesisAnt_Lock) m_Merge.Kill(true);
    // Has to follow the merge above: completing that one runs Merge, which starts a new rebuild
    // timer and may add star flights. The dropped rebuild is made up for by the next OnStarUp,
    // which builds the list and releases the merge lock.
    m_Rebuild.Kill();
    m_Rearrange.Kill();
    // Completed, not just stopped, so the widths, the arrow and the stars reach their final look
    // and the last step releases isDotweenAni_Lock.
    m_InfoAni.Kill(true);
    // Completing a flight destroys its star clone and lets the first star bring the bar up to
    // date.
    for (auto& flight : m_Flights)
        flight.Kill(true);
    m_Flights.clear();
}

void UIStarUp_new::HideHint() {
    if (!ArrowImage) return;
    ArrowImage->SetActive(false);
    // ShowMergeHint hangs the arrow under a card. Taking it back to the panel keeps it from being
    // destroyed along with that card.
    ArrowImage->transform()->SetParent(BG ? BG->transform() : gameObject()->transform(), false);
}

// Opens the panel for one hero, and also serves a switch to another one. State of the hero shown
// before is cleared first, then the header is filled, then the cards are built. The lists are kept
// for OnSwitch_AniLists.
void UIStarUp_new::OnStarUp(const std::vector<HeroList>& antLists,
                            const std::shared_ptr<SaveSpecialAntInfo>& info) {
    gameObject()->SetActive(true);
    enAbleShowAni = true;
    waitInfoTime = maxWaitInfoTime;
    waitFingerTime = maxWaitFingerTime;
    HideHint();
    // The best copy belongs to the previous hero; BuildAntList keeps whatever is set here until it
    // meets a higher star count.
    maxStarAnt.reset();
    SpecialAni_AntLists = antLists;
    selectInfo = info;
    selectUIAnt = nullptr;
    selectUIAnt2 = nullptr;
    // Without a copy the panel is visible but has no selection, and the methods that need
    // selectInfo return early.
    if (!info) {
        StarUpTip("25124");
        return;
    }
    // The cards in uiAntList are kept, so BuildAntList can reuse them for the next hero.
    starAntList.clear();
    if (current) current->InitUI(info, 0);
    if (auto* classIcon = WidgetPart(gameObject(), kQuality))
        if (const char* sprite = HeroGrowth::ClassBadge(info->antType)) classIcon->SetSpriteName(sprite);
    if (const auto* row = DTSpecialAntMgr::Instance().GetDataById(info->Id)) {
        if (nameTxt) nameTxt->SetText(DictionaryText(row->Name()));
    } else {
        // A missing table row costs the name only: it keeps its last text and the rest of the
        // panel is still filled.
        engine::Log::Error(Format("UIStarUp_new: no hero row {0}", info->Id));
    }
    if (qualityTxt) qualityTxt->SetText(HeroGrowth::RosterQualityText(info->qualityType));
    needNum = SaveSpecialAntMgr::NumToStarUp(info->starNum);
    // A plain pointer into the record the manager holds; it is fetched anew each time the panel is
    // filled.
    specialAntData = SaveSpecialAntMgr::Instance().SaveData().get();
    saveStarCollectData = &SavePlayerMgr::Instance().SaveData()->starCollectData;
    RefreshStarLightBar();
    BuildAntList();
}

// Gathers the owned copies of the selected hero, ordered by quality, then stars, then level, best
// first. The entries are the saved records themselves, so a star added to one is added to the
// save. Within one quality, equal star counts end up side by side, which ShowMergeHint needs:
// stars 3, 5, 3 become 5, 3, 3.
UIStarUp_new::HeroList UIStarUp_new::SortAntList() const {
    HeroList list;
    if (!specialAntData || !selectInfo) return list;
    for (const auto& h : specialAntData->antInfoList)
        if (h && h->Id == selectInfo->Id) list.push_back(h);
    auto better = [](const SaveSpecialAntInfo& a, const SaveSpecialAntInfo& b) {
        if (a.qualityType != b.qualityType) return int(a.qualityType) > int(b.qualityType);
        if (a.starNum != b.starNum) return a.starNum > b.starNum;
        return a.lv > b.lv;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        size_t best = i;
        // The comparison is strict, so among equal copies the first one found stays the best.
        for (size_t j = i + 1; j < list.size(); ++j)
            if (better(*list[j], *list[best])) best = j;
        std::swap(list[i], list[best]);
    }
    return list;
}

// Hangs a marker on a card, or parks it hidden under the panel when the card is null. Parking
// matters before a card is destroyed, since the marker would go with it as its child.
void UIStarUp_new::Mark(engine::GameObject* marker, UISpecial* card) {
    if (!marker) return;
    if (!card) {
        marker->transform()->SetParent(BG ? BG->transform() : gameObject()->transform(), false);
        marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    marker->transform()->SetParent(card->gameObject()->transform(), false);
    if (auto* r = marker->Get<engine::RectTransform>()) r->SetAnchorPos({0.f, 0.f});
}

// Brings the cards in line with the saved copies. It runs on opening and again after a merge,
// reuses the cards that are there, and ends by releasing the merge lock.
void UIStarUp_new::BuildAntList() {
    starAntList = SortAntList();
    // Parked before the cards are fitted, because a surplus card could be the one carrying the
    // marker.
    Mark(selectImg.Get(), nullptr);
    // Handles of destroyed cards are dropped first, so the count taken next covers living cards
    // only and tells below whether cards were added or removed.
    std::erase_if(uiAntList, [](const auto& c) { return !c; });
    const size_t had = uiAntList.size();
    FitCopies(uiAntList, starAntList.size(), uiAnt ? uiAnt->gameObject() : nullptr, grid.Get(),
              [](engine::GameObject* copy) { return engine::Ref<UISpecial>(copy->Get<UISpecial>()); });
    auto* cells = grid ? grid->Get<GridLoyoutGroupTween>() : nullptr;
    if (cells && had < uiAntList.size()) {
        for (size_t i = had; i < uiAntList.size(); ++i)
            cells->AddChild(uiAntList[i]->gameObject()->Get<engine::RectTransform>(), -1, 0.f,
                            platform::Ease::Linear);
        // The new cards were all in the grid before the first was added: each takes its own cell.
        cells->Rearrange(-1, 0.f, platform::Ease::Linear);
    }
    // Cards left the grid (surplus ones, or the one a merge consumed): the rest close up once
    // the removed ones are gone.
    if (cells && (had > uiAntList.size() || m_CardsRemoved)) {
        // The flag is needed because Merge takes its card out of uiAntList itself. After a merge
        // among 5 copies, 4 cards meet 4 records and the sizes show no change.
        m_CardsRemoved = false;
        engine::Ref<GridLoyoutGroupTween> cellsRef(cells);
        const float duration = RearrangeTime;
        m_Rearrange.Kill();
        m_Rearrange = platform::Tweens::Sequence();
        m_Rearrange.AppendWait(RearrangeTime).AppendCall([cellsRef, duration] {
            if (!cellsRef) return;
            cellsRef->Rearrange(-1, duration, platform::Ease::Linear);
            cellsRef->ExtendedPicture(cellsRef->minCount, cellsRef->rowNum);
        });
    }
    bool selected = false;
    for (size_t i = 0; i < uiAntList.size(); ++i) {
        UISpecial* card = uiAntList[i].Get();
        const auto& copy = starAntList[i];
        // The comparison is strict, so on equal stars the copy that comes first in the sort order
        // stays the best one.
        if (!maxStarAnt || copy->starNum > maxStarAnt->starNum) maxStarAnt = copy;
        card->InitUI(copy, 0);
        bool pair = false;
        // The badge marks a copy that can merge now: below its cap, with another record at the
        // same star count. With stars 5, 3, 3 the two cards at 3 get it, provided their cap is
        // higher.
        if (copy->starNum < CapOf(*copy))
            for (const auto& other : starAntList)
                pair = pair || (other != copy && other->starNum == copy->starNum);
        card->IsRedPoint(pair);
        engine::Ref<UIStarUp_new> self(this);
        engine::Ref<UISpecial> cardRef(card);
        // The record is captured as a shared pointer and stays alive with the handler, while panel
        // and card are handles that are tested at the click.
        card->OnClickEvent([self, cardRef, copy] {
            if (self && cardRef) self->SelectAnt(cardRef.Get(), copy);
        });
        card->transform()->SetLocalScale({1.f, 1.f, 1.f});
        // Compares records by identity, so the selection survives a rebuild even though the order
        // of the cards may have changed.
        if (copy == selectInfo) {
            selectUIAnt = card;
            Mark(selectImg.Get(), card);
            selected = true;
        }
    }
    // The selected record is not among the copies, so the first and best copy takes its place.
    if (!uiAntList.empty() && !selected) SelectAnt(uiAntList.front().Get(), starAntList.front());
    RefreshInfo();
    // Released last, when cards, records and click handlers match again.
    isSynthesisAnt_Lock = false;
}

// Handles a click on a card in one of two modes. With isDoubleSelect off, one click looks for a
// partner and starts the merge at once. With it on, the first click selects and a second click on
// a matching copy merges. Either way selectInfo and selectUIAnt end up as the kept copy and
// selectUIAnt2 as the consumed card.
void UIStarUp_new::SelectAnt(UISpecial* card, const std::shared_ptr<SaveSpecialAntInfo>& info) {
    if (isSynthesisAnt_Lock || !card || !info) return;
    waitFingerTime = maxWaitFingerTime;
    HideHint();
    if (!isDoubleSelect) {
        selectInfo = info;
        selectUIAnt = card;
        card->ReFreshLV();
        isMax = info->starNum >= CapOf(*info);
        if (isMax) {
            StarUpTip("25123");
            return;
        }
        // Takes the first other record with the same star count, so the partner is the best one in
        // the sort order.
        auto partner = std::find_if(starAntList.begin(), starAntList.end(),
                                    [&](const auto& h) { return h != info && h->starNum == info->starNum; });
        if (partner == starAntList.end()) {
            Mark(selectImg.Get(), card);
            return;
        }
        const auto mine = std::find(starAntList.begin(), starAntList.end(), info);
        // The two lists run in parallel, so the partner's position also finds its card; the range
        // check covers a card list that is shorter.
        const size_t p = size_t(partner - starAntList.begin());
        UISpecial* partnerCard = p < uiAntList.size() ? uiAntList[p].Get() : nullptr;
        // The copy that sorts first is kept, whichever of the two was clicked. Clicking position 4
        // with a partner at position 2 keeps 2 and consumes 4.
        if (partner < mine) {
            selectInfo = *partner;
            selectUIAnt = partnerCard;
            selectUIAnt2 = card;
        } else {
            selectUIAnt2 = partnerCard;
        }
    } else {
        const auto previous = selectInfo;
        UISpecial* previousCard = selectUIAnt.Get();
        if (previous && previous->starNum >= CapOf(*previous)) StarUpTip("25123");
        // The earlier selection becomes the consumed copy and the one clicked now is kept. It must
        // be a different record with the same star count, and the clicked copy must be below its
        // cap.
        if (previousCard && previous && previous != info && previous->starNum == info->starNum &&
            info->starNum < CapOf(*info)) {
            selectUIAnt2 = previousCard;
            Mark(selectImg2.Get(), previousCard);
        } else {
            selectUIAnt2 = nullptr;
            Mark(selectImg2.Get(), nullptr);
        }
        selectInfo = info;
        selectUIAnt = card;
        Mark(selectImg.Get(), card);
        // No match yet: the clicked copy is now the selection, and the next click is compared with
        // it.
        if (!selectUIAnt2) return;
    }
    if (!selectUIAnt || !selectUIAnt2) return;
    // Evaluated before the star is added: if the best copy has 7 stars, merging two copies at 7
    // makes a new best and shows the result, while merging two at 5 does not.
    SynthesisAnt_2(maxStarAnt && selectInfo->starNum == maxStarAnt->starNum);
}

// Plays the consumed card flying onto the kept one, then calls Merge. Both selectUIAnt and
// selectUIAnt2 must be set, which SelectAnt checks before the call.
void UIStarUp_new::SynthesisAnt_2(bool showResult) {
    // Set before anything moves, so a further click cannot change the selection that Merge will
    // read.
    isSynthesisAnt_Lock = true;
    Mark(selectImg.Get(), nullptr);
    Mark(selectImg2.Get(), nullptr);
    engine::Transform* consumed = selectUIAnt2->transform();
    // Moved out of the grid and under the panel, so scrolling the list does not carry the flying
    // card along.
    if (BG) consumed->SetParent(BG->transform(), true);
    engine::Transform* kept = selectUIAnt->transform();
    glm::vec3 target = kept->position();
    auto* cells = grid ? grid->Get<GridLoyoutGroupTween>() : nullptr;
    auto* gridRect = grid ? grid->Get<engine::RectTransform>() : nullptr;
    const bool scrolls = cells && cells->isExpend && ScrollView && gridRect;
    glm::vec2 scrollTo{0.f};
    if (scrolls) {
        scrollTo = ScrollView->normalizedPos();
        scrollTo.y = ScrollTarget(kept->localPosition().y, gridRect->Size().y);
        // Where the kept card will stand once the list has scrolled.
        const glm::vec2 from = ScrollView->normalizedPos();
        // The list is put at its end position just long enough to read the card's place there,
        // then set back so the scroll can be animated.
        ScrollView->SetNormalizedPos(scrollTo);
        target = kept->position();
        ScrollView->SetNormalizedPos(from);
        ScrollView->StopMovement();
    }
    // In the first half the consumed card grows to double size while the list scrolls. In the
    // second half it shrinks back and flies to the target, and Merge runs after that.
    m_Merge = platform::Tweens::Sequence();
    m_Merge.Append(platform::Tweens::Scale(consumed, 2.f, MergeSeconds / 2));
    if (scrolls)
        m_Merge.Join(platform::Tweens::ScrollNormalizedPos(ScrollView.Get(), scrollTo, MergeSeconds / 2));
    m_Merge.Append(platform::Tweens::Scale(consumed, 1.f, MergeSeconds / 2))
        .Join(platform::Tweens::Move(consumed, target, MergeSeconds / 2))
        .AppendCall([this, showResult] { Merge(showResult); });
}

// Carries out the merge in the save and on the cards. The kept record is changed in place; the
// consumed one leaves both the card list and the save.
void UIStarUp_new::Merge(bool showResult) {
    auto kept = selectInfo;
    UISpecial* keptCard = selectUIAnt.Get();
    UISpecial* goneCard = selectUIAnt2.Get();
    auto gone = goneCard ? goneCard->SaveInfo() : nullptr;
    // Without a merge no rebuild follows, so the lock has to be released here.
    if (!kept || !gone || !specialAntData) {
        isSynthesisAnt_Lock = false;
        return;
    }
    // The star count goes up first because the stats are computed from it.
    kept->starNum += 1;
    SaveSpecialAntMgr::Instance().RecomputeStats(*kept);
    if (keptCard) keptCard->SetStarNum(kept->starNum);
    // Taken out of the list before the object is destroyed, so the list keeps no handle to it.
    std::erase_if(uiAntList, [&](const auto& c) { return c.Get() == goneCard; });
    engine::Destroy(goneCard->gameObject());
    m_CardsRemoved = true;
    selectUIAnt2 = nullptr;
    // The local shared pointer keeps the removed record alive, so its guard flag and serial id can
    // still be read below.
    std::erase_if(specialAntData->antInfoList, [&](const auto& h) { return h == gone; });
    // By the consumed card's serial id: a kept copy of the same hero keeps its own buffs.
    if (gone->isGuard) SaveSpecialAntMgr::Instance().WithdrawGarrisonBuffs(gone->serialId);
    if (showResult && uiSpecialAnt) {
        engine::Ref<UIStarUp_new> self(this);
        // On this path the star light is added when the result form calls back, not during the
        // merge, and the panel may be gone by then, hence the handle.
        uiSpecialAnt->ShowBreakStar(kept, true, [self] {
            if (self) self->AddStarNum();
        });
    } else {
        FormTips::Sound(MergeSoundId);
        if (keptCard) keptCard->ShowStarUpAni();
        AddStarNum();
    }
    m_Rebuild = platform::Tweens::Sequence();
    // The lock stays held during this wait, because BuildAntList is what releases it. OnDisabled
    // kills the timer, so the call does not reach a closed panel.
    m_Rebuild.AppendWait(RebuildSeconds).AppendCall([this] { BuildAntList(); });
    FireEvent<SpecialAntStarUpEventArgs>(this, kept->Id);
}

// Raises the saved total first, since RefreshStarItem compares the thresholds with it. The bar is
// left to FlyStars, which updates it when the stars arrive.
void UIStarUp_new::AddStarNum() {
    if (!saveStarCollectData || !selectInfo) return;
    const int c = StarLightOf(*selectInfo);
    saveStarCollectData->StarNum += c;
    RefreshStarItem();
    FlyStars(c);
}

void UIStarUp_new::FlyStars(int count) {
    UISpecial* from = selectUIAnt.Get();
    // The clones go under the template's own parent, so the local positions worked out below are
    // in the same space.
    engine::Transform* layer = moveStar ? moveStar->transform()->parent() : nullptr;
    // Without the flight's parts the bar takes the new light at once.
    if (!from || !layer || !StarLightIcon || !MiddleShow) {
        RefreshStarLightBar();
        return;
    }
    // Finished flights are removed here so the list does not grow with every merge.
    std::erase_if(m_Flights, [](const platform::Sequence& f) { return !f.IsActive(); });
    const glm::vec3 middle = layer->WorldToLocal(MiddleShow->transform()->position());
    const glm::vec3 scale = moveStar->transform()->localScale();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* star = engine::Clone(*moveStar, layer->gameObject(), false);
        star->transform()->SetPosition(from->transform()->position());
        star->SetActive(true);
        engine::Ref<UIStarUp_new> self(this);
        engine::Ref<engine::GameObject> starRef(star);
        // Lines the stars up 200 apart around x 0: one star stops at 0, two at -100 and 100, three
        // at -200, 0 and 200.
        const glm::vec3 pause{100.f - 100.f * float(count) + 200.f * float(i), middle.y, middle.z};
        auto flight = platform::Tweens::Sequence();
        // The stars start 0.1 s apart, but the second wait is shorter by the same amount. Each one
        // leaves the middle after 1.3 s and arrives after 1.6 s, so they land together.
        flight.AppendWait(0.1f * float(i))
            .Append(platform::Tweens::LocalMove(star->transform(), pause, 0.3f))
            .Join(platform::Tweens::Scale(star->transform(), scale * 5.f, 0.3f))
            .AppendWait(1.f - 0.1f * float(i))
            .Append(platform::Tweens::Move(star->transform(), StarLightIcon->transform()->position(), 0.3f))
            .Join(platform::Tweens::Scale(star->transform(), scale, 0.3f))
            .AppendCall([self, starRef, first = i == 0] {
                // As the stars arrive together, one refresh of the bar is enough.
                if (first && self) self->RefreshStarLightBar();
                if (starRef) engine::Destroy(starRef.Get());
            });
        m_Flights.push_back(flight);
    }
}

void UIStarUp_new::RefreshStarItem() {
    if (!saveStarCollectData) return;
    for (const auto* row : DTStarCollectMgr::Instance().AllDataRows()) {
        // A total equal to the threshold already counts as reached, the same rule by which the
        // star light row unlocks.
        const TaskState state =
            saveStarCollectData->StarNum < row->StartNum() ? TaskState::Start : TaskState::Complete;
        // States are keyed by the slot's position in the row, as the star light panel reads them;
        // the entry itself (an award id, or award-item for a bag item) is the panel's to check.
        const size_t slots = UIStarLightItem::RewardCount(*row);
        for (size_t j = 0; j < slots; ++j)
            saveStarCollectData->SetStarStates(row->Id(), int(j), state);
    }
}

// Shows the total between the threshold below it and the next one. Between 10 and 20, a total of
// 15 fills half the bar.
void UIStarUp_new::RefreshStarLightBar() {
    if (!saveStarCollectData) return;
    nowStarLightNum = saveStarCollectData->StarNum;
    auto& table = DTStarCollectMgr::Instance();
    const int lower = std::max(0, table.PreLevel_StarNum(nowStarLightNum));
    nextStarLightNum = table.NextLevel_StarNum(nowStarLightNum);
    // Past the last threshold the bar stays full and reads the total against the last one.
    const bool past = nextStarLightNum <= lower;
    const int upper = past ? lower : nextStarLightNum;
    // When not past the last threshold, upper is greater than lower, so the divisor is positive.
    const float fill = past ? 1.f : float(nowStarLightNum - lower) / float(upper - lower);
    if (StarLightBar) {
        m_BarFill.Kill();
        // A smaller fill means a new stretch has begun. Going from 0.9 to 0.2, the bar restarts at
        // 0 and grows instead of running backwards.
        if (StarLightBar->fill() > fill) StarLightBar->SetFill(0.f);
        m_BarFill = platform::Tweens::ImageFill(StarLightBar.Get(), fill, 0.2f);
    }
    if (StarLightTxt)
        StarLightTxt->SetText(DictionaryText("76022") + std::to_string(nowStarLightNum) + "/" +
                              std::to_string(upper));
}

void UIStarUp_new::SetStarRow(engine::GameObject* row, int s) const {
    if (!row) return;
    // A star count of 0 stands for the selected copy's own count.
    if (s == 0 && selectInfo) s = selectInfo->starNum;
    // Up to 80 the stars run in fives: count 5 shows five, 6 starts again with one and 80 shows
    // five. The sprite is chosen from the full count.
    const int shown = s <= 0 ? 0 : s > 80 ? s - 10 : (s - 1) % 5 + 1;
    UIBreakStar::LightStars(row->transform(), shown, UIBreakStar::StarSprite(s));
}

namespace {

struct Stats {
    IdleNum atk, def, hp;
};

// The copy's stats at another star count, its level and breakthroughs kept.
Stats StatsAtStar(const SaveSpecialAntInfo& copy, int star) {
    // The recalculation writes into the record it is given, so it works on a copy and the saved
    // one stays as it is.
    SaveSpecialAntInfo at = copy;
    at.starNum = star;
    SaveSpecialAntMgr::Instance().RecomputeStats(at);
    return {at.ATK, at.DEF, at.HP};
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

// Shows the best copy's stats and what one more star would add. If the selected copy has fewer
// stars than the best one, it returns and leaves the numbers as they are.
void UIStarUp_new::RefreshInfo() {
    if (!maxStarAnt || !selectInfo || selectInfo->starNum < maxStarAnt->starNum) return;
    const int s = maxStarAnt->starNum, t = selectInfo->starNum;
    const Stats now = StatsAtStar(*maxStarAnt, s);
    SetText(ATKTxt.Get(), now.atk.ToString());
    SetText(DEFTxt.Get(), now.def.ToString());
    SetText(HPTxt.Get(), now.hp.ToString());
    SetStarRow(starGrid.Get(), s);
    // At the cap there is no next star, so the gain texts are emptied and both star rows show the
    // same count.
    if (selectInfo->starNum >= CapOf(*selectInfo)) {
        for (auto* text : {NextATKTxt.Get(), NextDEFTxt.Get(), NextHPTxt.Get(), powerTxt.Get()})
            SetText(text, "");
        SetStarRow(nextStarGrid.Get(), s);
        return;
    }
    const Stats next = StatsAtStar(*maxStarAnt, s + 1);
    SetText(NextATKTxt.Get(), "+" + (next.atk - now.atk).ToString());
    SetText(NextDEFTxt.Get(), "+" + (next.def - now.def).ToString());
    SetText(NextHPTxt.Get(), "+" + (next.hp - now.hp).ToString());
    SetStarRow(nextStarGrid.Get(), s + 1);
    const auto& stars = DTStarUpgradeMgr::Instance();
    const float base = stars.StarAdd(t);
    // The next factor as a percentage of the current one, rounded down: 2 and 2.5 give 125. A
    // factor of 0 gives 0 and avoids the division.
    const int power = base != 0.f ? int(std::floor(stars.StarAdd(t + 1) / base * 100.f)) : 0;
    SetText(powerTxt.Get(), std::to_string(power) + "%");
}

// Points the arrow at the first copy that could merge and selects it. It sets the selection
// directly and does not go through SelectAnt, so no merge starts without a click.
void UIStarUp_new::ShowMergeHint() {
    if (!selectInfo) return;
    const int cap = CapOf(*selectInfo);
    // Adding to i, not subtracting from the size, keeps an empty list from wrapping around to a
    // huge unsigned bound.
    for (size_t i = 0; i + 1 < starAntList.size() && i < uiAntList.size(); ++i) {
        const auto& copy = starAntList[i];
        // Comparing neighbours is enough within one quality, because the sort puts equal star
        // counts side by side.
        if (copy->starNum != starAntList[i + 1]->starNum || copy->starNum >= cap) continue;
        selectInfo = copy;
        selectUIAnt = uiAntList[i];
        Mark(selectImg.Get(), selectUIAnt.Get());
        if (ArrowImage) {
            ArrowImage->SetActive(true);
            ArrowImage->transform()->SetParent(selectUIAnt->transform(), false);
            if (auto* r = ArrowImage->Get<engine::RectTransform>()) r->SetAnchorPos({0.f, 0.f});
            if (auto* clip = ArrowImage->Get<engine::Animation>()) clip->Play(ArrowClip);
        }
        return;
    }
}

void UIStarUp_new::ShowInfoAni() {
    if (!maxStarAnt) {
        // With nothing to animate, a full wait starts over; otherwise the timer would call this
        // again on the next frame.
        waitInfoTime = maxWaitInfoTime;
        return;
    }
    // Stops the info countdown in OnUpdate and blocks switching heroes until the last step of the
    // sequence clears it.
    isDotweenAni_Lock = true;
    const int s = maxStarAnt->starNum;
    // The number of stars lit for the next count, matching SetStarRow for s + 1: with s at 7, 7 %
    // 5 + 1 gives 3, as 8 stars show three.
    const int k = s < 80 ? s % 5 + 1 : s - 9;
    using namespace platform;
    m_InfoAni.Kill();
    m_InfoAni = Tweens::Sequence();
    for (auto* box : {AtkInfo.Get(), DefInfo.Get(), HpInfo.Get()})
        if (box)
            m_InfoAni.Append(Tweens::Scale(box->transform(), 1.1f, 0.2f))
                .Append(Tweens::Scale(box->transform(), 1.f, 0.2f));
    auto* rowRect = starGrid ? starGrid->Get<engine::RectTransform>() : nullptr;
    auto* powerRect = powerTxt ? powerTxt->gameObject()->Get<engine::RectTransform>() : nullptr;
    // Measured now, because a later step sets both widths to 0 and the tweens need the full values
    // to grow back to.
    const float rowWidth = rowRect ? rowRect->Size().x : 0.f,
                powerWidth = powerRect ? powerRect->Size().x : 0.f;
    std::vector<engine::Transform*> nextStars;
    if (nextStarGrid)
        for (size_t i = 0; i < nextStarGrid->transform()->ChildCount() && int(i) < k; ++i)
            if (nextStarGrid->transform()->Child(i)->gameObject()->IsActiveSelf())
                nextStars.push_back(nextStarGrid->transform()->Child(i));
    engine::Ref<UIStarUp_new> self(this);
    // Collapsing the row, the text and the stars is a step of the sequence, so they stay visible
    // while the stat boxes pulse.
    m_InfoAni.AppendCall([rowRect = engine::Ref<engine::RectTransform>(rowRect),
                          powerRect = engine::Ref<engine::RectTransform>(powerRect), self, nextStars] {
        if (!self) return;
        if (rowRect) rowRect->SetSize(engine::RectAxis::Horizontal, 0.f);
        if (powerRect) powerRect->SetSize(engine::RectAxis::Horizontal, 0.f);
        if (self->gridArrow) self->gridArrow->SetFill(0.f);
        for (auto* star : nextStars) {
            star->SetLocalScale(glm::vec3(5.f));
            star->gameObject()->SetActive(false);
        }
    });
    m_InfoAni.AppendWait(0.2f);
    if (rowRect)
        m_InfoAni.Append(Tweens::Width(rowRect, rowWidth, 0.2f));
    else
        m_InfoAni.AppendWait(0.2f);
    // A missing part is replaced by a wait of the same length, so the later steps keep their
    // timing.
    if (gridArrow)
        m_InfoAni.Append(Tweens::ImageFill(gridArrow.Get(), 1.f, 0.2f));
    else
        m_InfoAni.AppendWait(0.2f);
    if (powerRect) m_InfoAni.Join(Tweens::Width(powerRect, powerWidth, 0.2f));
    for (auto* star : nextStars) {
        engine::Ref<engine::GameObject> starRef(star->gameObject());
        // Each star is switched on when its own tween starts, so they appear one after another,
        // shrinking from five times their size.
        m_InfoAni.Append(Tweens::Scale(star, 1.f, 0.3f).OnStart([starRef] {
            if (starRef) starRef->SetActive(true);
        }));
    }
    m_InfoAni.AppendWait(0.5f).AppendCall([self] {
        if (!self) return;
        self->waitInfoTime = self->maxWaitInfoTime;
        self->isDotweenAni_Lock = false;
    });
}

// Switches to the neighbouring hero, relying on lists sorted by falling Id. From the front, the
// last Id above the current one is the left neighbour; from the back, the last one below it is the
// right. With Ids 9, 7, 5, 3 and 5 selected, left gives 7 and right gives 3. An empty group ends
// the search, and at either end nothing happens.
void UIStarUp_new::OnSwitch_AniLists(bool isLeft) {
    if (SpecialAni_AntLists.size() < 2 || isDotweenAni_Lock || !selectInfo) return;
    const int reference = selectInfo->Id;
    const HeroList* remembered = nullptr;
    if (isLeft) {
        for (const auto& g : SpecialAni_AntLists) {
            if (g.empty() || g.front()->Id <= reference) break;
            remembered = &g;
        }
    } else {
        for (auto it = SpecialAni_AntLists.rbegin(); it != SpecialAni_AntLists.rend(); ++it) {
            if (it->empty() || it->front()->Id >= reference) break;
            remembered = &*it;
        }
    }
    if (!remembered) return;
    // OnStarUp takes its arguments by reference and assigns SpecialAni_AntLists, into which
    // remembered points, so both the lists and the record are copied out first.
    const auto lists = SpecialAni_AntLists;
    const auto next = remembered->front();
    selectInfo.reset();
    OnStarUp(lists, next);
}

void UIStarUp_new::CloseStarPanel() {
    // Turns off the idle timers in OnUpdate; OnStarUp switches them on again at the next opening.
    enAbleShowAni = false;
    gameObject()->SetActive(false);
    if (uiSpecialAnt) uiSpecialAnt->RefreshAnt();
}

} // namespace Moru
