/*
 * Builds the hero collection page: a first row with the owned heroes and up to three more with
 * previews of the missing ones, split by quality. OnInit clones the rows from a template, and each
 * opening sorts the hero table into lists and hands one to each row. A row makes its cards, sizes
 * itself to them, and the page adds up the heights to size the scrolling content. SetTitleTxt must
 * come before InitCollect, because it moves the card grid and the row's height is worked out from
 * the grid's position. Between openings, rows keep their cards current through events.
 */
#include "heroes/growth/UISpecialAntNew.h"

#include <algorithm>
#include <cmath>

#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "events/GameEvents.h"
#include "events/HeroGrowthEvents.h"
#include "events/RecordEvents.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UISpecialAntUp.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/RedPointHelper.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "shell/forms/FormCopies.h"

namespace Moru {

namespace {

engine::RectTransform* RectOf(engine::GameObject* o) {
    return o ? o->Get<engine::RectTransform>() : nullptr;
}

// Tells whether an item can change the cards' red points. The second test covers every id from
// Mine1_Fire to Mine4_Electric inclusive, so it depends on those ids staying in one unbroken
// range.
bool IsWatchedItem(int itemId) {
    return itemId == Constant::ItemId::meat ||
           (itemId >= Constant::ItemId::Mine1_Fire && itemId <= Constant::ItemId::Mine4_Electric);
}

// Gives the dictionary key of a quality's subtitle, or null for other qualities, in which case the
// caller leaves the text alone.
const char* QualitySubtitle(QualityType q) {
    switch (q) {
    case QualityType::Rare:
        return "76035";
    case QualityType::Epic:
        return "76036";
    case QualityType::Legend:
        return "76037";
    default:
        return nullptr;
    }
}

} // namespace

// ---- row ----

void UICollectViewItemNew::OnCreate() {
    engine::GameObject* root = gameObject();
    grid = WidgetPart<engine::GameObject>(root, kGrid);
    title = WidgetPart(root, kTitle);
    subTitle = WidgetPart<engine::GameObject>(root, kSubTitle);
    if (engine::GameObject* card = WidgetPart<engine::GameObject>(root, kCard)) {
        spiritItem = card->Get<UISpecial>();
        if (!spiritItem) spiritItem = card->AddComponent<UISpecial>();
    }
    // Both positions are recorded once, before any offset is applied. SetTitleTxt works from these
    // originals, so repeated openings do not push the row further each time.
    if (auto* r = RectOf(subTitle.Get())) oriSubTilePos = r->anchorPos();
    if (auto* r = RectOf(grid.Get())) oriGridPos = r->anchorPos();
}

void UICollectViewItemNew::OnEnabled() {
    m_OnItem.Subscribe<ItemChangeEventArgs>(
        [this](const void* s, ItemChangeEventArgs& e) { ItemChangeEvent(s, e); });
    m_OnFeed.Subscribe<SpecialAntFeedEventArgs>(
        [this](const void* s, SpecialAntFeedEventArgs& e) { SpecialAntFeedEvent(s, e); });
    m_OnPage.Subscribe<PageEventArgs>([this](const void* s, PageEventArgs& e) { PageEvent(s, e); });
    m_OnStarUp.Subscribe<SpecialAntStarUpEventArgs>(
        [this](const void* s, SpecialAntStarUpEventArgs& e) { StarUpEvent(s, e); });
}

// Mirrors OnEnabled. The handlers capture this row, so every subscription added there needs its
// release here.
void UICollectViewItemNew::OnDisabled() {
    m_OnItem.Unsubscribe();
    m_OnFeed.Unsubscribe();
    m_OnPage.Unsubscribe();
    m_OnStarUp.Unsubscribe();
}

// Takes the list by value, so sorting leaves the caller's order alone. Higher quality comes first,
// then more stars, then higher level: within one quality, 3 stars at level 10 stands before 2
// stars at level 50. Full ties keep their incoming order.
void UICollectViewItemNew::InitCollect(HeroList heroes, bool isUnlock) {
    // The template card only serves as the source for copies and is never shown itself.
    if (spiritItem) spiritItem->gameObject()->SetActive(false);
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
        if (a->qualityType != b->qualityType) return int(a->qualityType) > int(b->qualityType);
        if (a->starNum != b->starNum) return a->starNum > b->starNum;
        return a->lv > b->lv;
    });
    // Set before the cards are filled, because RefreshRedPoint reads it for each of them.
    unLockState = isUnlock;
    RefreshAnt(heroes);
}

void UICollectViewItemNew::RefreshAnt(const HeroList& heroes) {
    FitCopies(gridLst, heroes.size(), spiritItem ? spiritItem->gameObject() : nullptr, grid.Get(),
              [](engine::GameObject* copy) { return engine::Ref<UISpecial>(copy->Get<UISpecial>()); });
    for (size_t i = 0; i < gridLst.size() && i < heroes.size(); ++i) {
        UISpecial* card = gridLst[i].Get();
        card->gameObject()->SetName(std::to_string(heroes[i]->Id));
        card->InitUI(heroes[i], 0);
        // The click handler holds Refs and tests both when it runs, so a click arriving after the
        // row or card is gone does nothing.
        engine::Ref<UICollectViewItemNew> self(this);
        engine::Ref<UISpecial> cardRef(card);
        card->OnClickEvent([self, cardRef] {
            if (self && cardRef) self->OnCard(cardRef.Get());
        });
        RefreshRedPoint(card);
    }
    // Marks where paging must end. Of three cards the first gets -1 and the last 1; a lone card is
    // both ends at once and gets 2.
    if (gridLst.size() == 1) {
        gridLst.front()->pageBothends = 2;
    } else if (gridLst.size() > 1) {
        gridLst.front()->pageBothends = -1;
        gridLst.back()->pageBothends = 1;
    }
    // Comes last because the height depends on how many cards are active.
    ExtendedPicture();
}

void UICollectViewItemNew::OnCard(UISpecial* card) {
    FormTips::Open(UIFormId::UISpecialAntUp, card);
    // Opening a hero counts as having seen it. The flag is cleared on the shared record, so it
    // holds beyond this card, and the red points are then worked out again.
    if (card->SaveInfo()) card->SaveInfo()->IsNew = false;
    RefreshRedPoint(card);
}

// Rows of missing heroes hold previews that cannot be raised, so they leave here without any
// check. For owned heroes, star-up and property hints share one mark and feeding has its own.
void UICollectViewItemNew::RefreshRedPoint(UISpecial* card) {
    if (!unLockState || !card || !card->SaveInfo()) return;
    const SaveSpecialAntInfo& hero = *card->SaveInfo();
    card->IsRedPoint(RedPointHelper::CheckStarUp(hero) || RedPointHelper::CheckPropertype(hero));
    card->IsUpRedPoint(RedPointHelper::CheckFeed(hero));
}

void UICollectViewItemNew::SetTitleTxt(QualityType quality, bool isFirstLock) {
    auto* subRect = RectOf(subTitle.Get());
    auto* gridRect = RectOf(grid.Get());
    if (subRect) subRect->SetAnchorPos(oriSubTilePos);
    if (gridRect) gridRect->SetAnchorPos(oriGridPos);
    qualityType = quality;
    engine::GameObject* titleBG = WidgetPart<engine::GameObject>(gameObject(), kTitleBG);
    float x = 0.f;
    if (quality == QualityType::None) {
        if (title) {
            title->SetText(DictionaryText("76028"));
            title->gameObject()->SetActive(true);
        }
        if (subTitle) subTitle->SetActive(false);
        x = 50.f;
    } else {
        x = 100.f;
        // Only the first visible row of missing heroes carries the section heading; the rows after
        // it drop the heading and its background and are shifted by 100 instead.
        if (isFirstLock) {
            if (title) {
                title->SetText(DictionaryText("76029"));
                title->gameObject()->SetActive(true);
            }
            if (titleBG) titleBG->SetActive(true);
            x = 0.f;
        } else {
            if (title) title->gameObject()->SetActive(false);
            if (titleBG) titleBG->SetActive(false);
        }
        if (subTitle) {
            subTitle->SetActive(true);
            // A quality without a key keeps whatever text the subtitle had.
            if (auto* text = subTitle->Get<engine::Text>())
                if (const char* key = QualitySubtitle(quality)) text->SetText(DictionaryText(key));
        }
    }
    // The subtitle always moves 10 less than the grid. The owned row has x = 50, giving 40 and 50;
    // the first missing row has 0, giving -10 and 0; later ones have 100, giving 90 and 100.
    if (subRect) subRect->SetAnchorPos(oriSubTilePos + glm::vec2(0.f, x - 10.f));
    if (gridRect) gridRect->SetAnchorPos(oriGridPos + glm::vec2(0.f, x));
}

void UICollectViewItemNew::ExtendedPicture() {
    auto* gridRect = RectOf(grid.Get());
    auto* layout = grid ? grid->Get<engine::GridLayout>() : nullptr;
    if (!gridRect || !layout) {
        engine::Log::Error("UICollectViewItemNew: the row has no card grid");
        return;
    }
    const float width = gridRect->Size().x;
    const float cell = layout->cellSize.x, spacing = layout->spacing.x;
    // With no cell width and no spacing the division below would be by zero, so the row falls back
    // to one column.
    if (cell == 0.f && spacing == 0.f)
        rowNum = 1;
    else
        rowNum = std::max(1, int(std::floor((spacing + width - layout->padding.left - layout->padding.right) /
                                            (cell + spacing))));
    // The grid is sized by its cards: as many lines as the cards take.
    const int cards = int(std::count_if(gridLst.begin(), gridLst.end(),
                                        [](const auto& c) { return c && c->gameObject()->IsActiveSelf(); }));
    // Rounds up: 9 cards in 4 columns give (9 + 3) / 4 = 3 lines. A row without cards still takes
    // the height of one line.
    const int lines = std::max(1, (cards + rowNum - 1) / rowNum);
    // Three lines of 180 with spacing 10 and padding 5 above and below give 10 + 540 + 20 = 570.
    const float gridHeight = layout->padding.top + layout->padding.bottom +
                             float(lines) * layout->cellSize.y + float(lines - 1) * layout->spacing.y;
    gridRect->SetSize(engine::RectAxis::Vertical, gridHeight);
    engine::Layout::RebuildNow(gridRect);
    // A grid placed below its anchor has a negative o, so subtracting it adds to the height: 570
    // with o at -60 gives 630.
    const float o = gridRect->anchorPos().y;
    height = gridHeight - o;
    // The row's pivot is its top edge: it grows downwards.
    if (auto* own = RectOf(gameObject())) own->SetSize(engine::RectAxis::Vertical, height - o);
}

void UICollectViewItemNew::ItemChangeEvent(const void*, ItemChangeEventArgs& e) {
    if (!IsWatchedItem(e.itemId)) return;
    for (auto& card : gridLst)
        if (card) RefreshRedPoint(card.Get());
}

// Compares record pointers, not ids, so only the card showing that very record redraws its level.
// The test on unLockState lets the rows of the other kind leave early.
void UICollectViewItemNew::SpecialAntFeedEvent(const void*, SpecialAntFeedEventArgs& fed) {
    if (!fed.info || fed.info->unLockState != unLockState) return;
    for (auto& card : gridLst)
        if (card && card->SaveInfo() == fed.info) card->ReFreshLV();
}

// This event carries just an id, so cards are matched by it and the new star count is read from
// the record each card already holds.
void UICollectViewItemNew::StarUpEvent(const void*, SpecialAntStarUpEventArgs& e) {
    const int heroId = e.heroId;
    for (auto& card : gridLst)
        if (card && card->SaveInfo() && card->SaveInfo()->Id == heroId) {
            card->SetStarNum(card->SaveInfo()->starNum);
            RefreshRedPoint(card.Get());
        }
}

// Moves the open detail panel to the neighbouring card. Every row receives the event, and the one
// whose cards include the shown hero answers it.
void UICollectViewItemNew::PageEvent(const void*, PageEventArgs& page) {
    const SaveSpecialAntInfo* shown = page.preSaveSpecialAntInfo;
    if (!shown || shown->unLockState != unLockState) return;
    // Quality tells the missing rows apart; the owned row mixes qualities and must not be filtered
    // by it.
    if (!unLockState && shown->qualityType != qualityType) return;
    auto at = std::find_if(gridLst.begin(), gridLst.end(),
                           [&](const auto& c) { return c && c->SaveInfo().get() == shown; });
    if (at == gridLst.end()) return;
    // Signed, so stepping back from the first card gives -1 and is caught below. From index 2 of 5
    // with dir 1 the panel moves to index 3; stepping past either end does nothing.
    const long next = long(at - gridLst.begin()) + page.dir;
    if (next < 0 || next >= long(gridLst.size())) return;
    auto* ui = framework::Svc<framework::UIService>();
    auto* panel =
        ui ? dynamic_cast<UISpecialAntUp*>(UIExtension::GetUIForm(*ui, UIFormId::UISpecialAntUp)) : nullptr;
    if (panel) panel->InitUI(gridLst[size_t(next)].Get());
}

// ---- page ----

void UISpecialAntNew::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    BG = Widget<engine::GameObject>(kBG);
    CollectView = Widget<engine::GameObject>(kCollectView);
    CollectViec_Content = Widget<engine::GameObject>(kContent);
    // The row component has to be on the template before the cloning below, since each clone is
    // expected to bring its own.
    if (engine::GameObject* tmpl = Widget<engine::GameObject>(kRowTemplate)) {
        CollectViewItem = tmpl->Get<UICollectViewItemNew>();
        if (!CollectViewItem) CollectViewItem = tmpl->AddComponent<UICollectViewItemNew>();
    }
    saveAntCollectData = &SavePlayerMgr::Instance().SaveData()->saveIllustratedData;
    // Leaves collectViewList empty, and RefreshCollect then does nothing because it insists on
    // four rows.
    if (!CollectViewItem || !CollectViec_Content) return;
    // The order is fixed: RefreshCollect addresses rows by index, with 0 for owned heroes and 1 to
    // 3 for Rare, Epic and Legend.
    for (const char* name : {"unlock", "Rare", "Epic", "Legendary"}) {
        engine::GameObject* row =
            engine::Clone(*CollectViewItem->gameObject(), CollectViec_Content.Get(), false);
        row->SetName(name);
        row->SetActive(true);
        auto* item = row->Get<UICollectViewItemNew>();
        item->parentUI = this;
        collectViewList.emplace_back(item);
    }
}

void UISpecialAntNew::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    Port<IGameRecord>::Get().NormalRecord("UISpecialAnt_Open");
    // The template lives in the page only to be cloned, so it is hidden before the real rows are
    // laid out.
    if (CollectViewItem) CollectViewItem->gameObject()->SetActive(false);
    RefreshCollect();
}

// Walks the hero table once, putting each hero either in the owned list or, as a preview, in the
// list of its quality, then fills the rows from top to bottom while adding up their heights.
void UISpecialAntNew::RefreshCollect() {
    if (collectViewList.size() != 4) return;
    auto& heroes = SaveSpecialAntMgr::Instance();
    UICollectViewItemNew::HeroList owned;
    std::vector<UICollectViewItemNew::HeroList> missing(3); // Rare, Epic, Legend
    for (const Rows::DRSpecialAnt* row : DTSpecialAntMgr::Instance().GetAllData()) {
        if (auto hero = heroes.GetSpecialAntById(row->Id())) {
            owned.push_back(hero);
            continue;
        }
        const int q = int(row->QualityType());
        const auto& caps = Constant::Config::MaxStar;
        // Qualities count from 1 while the cap list counts from 0, so quality 1 reads caps[0]. A
        // quality outside the list has no star cap to preview and is left out.
        if (q < 1 || q > int(caps.size())) continue;
        const int star = caps[size_t(q - 1)];
        const auto* starRow = DTStarUpgradeMgr::Instance().GetDataById(star);
        if (!starRow) {
            engine::Log::Error(
                Format("UISpecialAntNew: no star row {0} for the preview of hero {1}", star, row->Id()));
            continue;
        }
        // A missing hero is previewed at the star cap of its quality and at the highest level that
        // star row allows.
        auto preview = heroes.GetNewSpecialAntInfo(*row, star, starRow->LevelMax(), 4, true);
        // There are only three missing lists, so a quality above 3 must not reach the index even
        // if it has a star cap.
        if (preview && q <= 3) missing[size_t(q - 1)].push_back(preview);
    }
    UICollectViewItemNew* rows[4];
    for (int i = 0; i < 4; ++i)
        rows[i] = collectViewList[size_t(i)].Get();
    rows[0]->gameObject()->SetActive(true);
    rows[0]->SetTitleTxt(QualityType::None, false);
    rows[0]->InitCollect(owned, true);
    float H = rows[0]->Height() + RowGap;
    // Stays true until the first row with missing heroes, which gets the heading. If no Rare hero
    // is missing but an Epic one is, the Epic row carries it.
    bool allHidden = true;
    const QualityType qualities[] = {QualityType::Rare, QualityType::Epic, QualityType::Legend};
    for (int i = 0; i < 3; ++i) {
        UICollectViewItemNew* row = rows[i + 1];
        if (missing[size_t(i)].empty()) {
            row->gameObject()->SetActive(false);
            continue;
        }
        row->gameObject()->SetActive(true);
        row->SetTitleTxt(qualities[i], allHidden);
        row->InitCollect(missing[size_t(i)], false);
        allHidden = false;
        // A hidden row adds neither height nor gap, and the last row adds no gap after itself.
        // With only Rare and Legend heroes missing, the total is owned + gap + Rare + gap +
        // Legend.
        H += row->Height() + (i < 2 ? RowGap : 0.f);
    }
    // The content must be as tall as its rows for the view to scroll to the last one; pinned at
    // the top, it extends downwards.
    if (auto* content = RectOf(CollectViec_Content.Get()))
        content->PinToParentEdge(engine::RectEdge::Top, 0.f, H + ContentMargin);
}

} // namespace Moru
