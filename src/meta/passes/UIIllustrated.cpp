/*
 * Fills and drives the hero collection book: the book sorts the hero rows by quality, each quality
 * becomes a group, and each group lays out a grid of cards. OnInit looks up the widgets and sorts
 * the rows once; OnOpen then rebuilds the groups and the progress bar at each opening. Data runs
 * downwards, from RefreshCollect to a group's SetItemInfo to a card's SetItemInfo, while heights
 * run back up, since each group measures itself and the book sums the results. A tap runs the
 * other way: the card's handler calls the form's ShowAntInfoView. Cards and groups are kept and
 * refilled between openings, so every fill has to overwrite what the last one left.
 */
#include "meta/passes/UIIllustrated.h"

#include <algorithm>
#include <cmath>

#include "core/CommonUtility.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "formulas/UIUtility.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/UIService.h"
#include "meta/passes/UIIllustratedRewardView.h"
#include "meta/redpoints/RedPointSystem.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveIllustratedMgr.h"
#include "shell/AssetUtility.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/UIGreySystem.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

namespace {

// Null goes in and null comes out, so callers can pass an unchecked lookup and test only the rect.
engine::RectTransform* BookRect(engine::GameObject* o) {
    return o ? o->Get<engine::RectTransform>() : nullptr;
}

// A rect's top edge in its parent's space, or in its own.
float TopEdge(const engine::RectTransform* r, bool inParent = true) {
    if (!r) return 0.f;
    // The box is measured from the rect's pivot, so y + height is the top relative to it; adding
    // the local position moves that into the parent's space. With y -300, height 400 and a local y
    // of -50, the top is 100 in its own space and 50 in the parent's.
    const auto box = r->rect();
    return box.y + box.height + (inParent ? r->localPosition().y : 0.f);
}

// Names the group objects that RefreshCollect clones; the title a player reads comes from
// SetQualityTypeTxt instead.
const char* QualityName(QualityType q) {
    switch (q) {
    case QualityType::Myth:
        return "Myth";
    case QualityType::Legend:
        return "Legend";
    case QualityType::Epic:
        return "Epic";
    case QualityType::Rare:
        return "Rare";
    default:
        return "Unknown";
    }
}

// The card looks of a quality: its background and its type badge's background.
struct CardLook {
    const char* background;
    const char* typeBackground;
};

// Null means the quality has no look of its own here. The looks are static, so the returned
// pointer stays valid after the call.
const CardLook* CardLookOf(QualityType q) {
    static constexpr CardLook rare{"Illustrated/di_tujian_lanse_1", "SpecialAnt/di_kapai_lvse_2"};
    static constexpr CardLook epic{"Illustrated/di_tujian_zise_1", "SpecialAnt/di_kapai_zise_2"};
    static constexpr CardLook legend{"Illustrated/di_tujian_chengse_1", "SpecialAnt/di_kapai_chengse_2"};
    switch (q) {
    case QualityType::Rare:
        return &rare;
    case QualityType::Epic:
        return &epic;
    case QualityType::Legend:
        return &legend;
    default:
        return nullptr;
    }
}

} // namespace

// ---- card ----

void UICollectSpiritItem::OnCreate() {
    engine::GameObject* root = gameObject();
    ant_BG = root->Get<engine::Image>();
    button = root->Get<engine::Button>();
    ant_Icon = WidgetPart(root, kIcon, this);
    NameTxt = WidgetPart(root, kNameTxt, this);
    antType_Icon = WidgetPart(root, kTypeIcon, this);
    newTips = WidgetPart<engine::GameObject>(root, kNewTips, this);
    lockMash = WidgetPart<engine::GameObject>(root, kLockMask, this);
    lockText = WidgetPart(root, kLockTxt, this);
    // The label lies over the card, so it is kept from taking the taps meant for the card's
    // button.
    if (lockText) lockText->hitTarget = false;
    saveAntCollectData = &SavePlayerMgr::Instance().SaveData()->saveIllustratedData;
}

// Refills the whole card from a row, as a kept card may have shown another one before. Id has to
// be set first, because the collect state here and in RefreshRedPoint is looked up by it.
void UICollectSpiritItem::SetItemInfo(const Rows::DRSpecialAnt& data) {
    Id = data.Id();
    if (ant_Icon) ant_Icon->SetSpriteName(data.IconName());
    SetQualityType(data.QualityType(), DictionaryText(data.Name()));
    SetSpecialAntType(data.SpecialAntType());
    state = SaveIllustratedMgr::Instance().GetAntCollectStates(Id);
    // None is the one state that locks the card: it shows the mask and greys the image, and any
    // other state undoes both.
    const bool locked = state == TaskState::None;
    FormWidgets::SetShown(lockMash.Get(), locked);
    UIGreySystem::Instance()->SetImageGrey(gameObject(), locked);
    RefreshRedPoint();
}

void UICollectSpiritItem::SetQualityType(QualityType quality, const std::string& name) {
    const CardLook* look = CardLookOf(quality);
    if (!look) return; // a Myth card keeps its template's looks
    FormWidgets::SetText(NameTxt.Get(), UIUtility::GetColorNameSpecialAnt(quality, name));
    if (ant_BG) ant_BG->SetSpriteName(look->background);
    // The badge's background has no field of its own; it is the image on the type icon's parent
    // object.
    engine::GameObject* badge = antType_Icon ? antType_Icon->gameObject()->parent() : nullptr;
    if (auto* back = badge ? badge->Get<engine::Image>() : nullptr) back->SetSpriteName(look->typeBackground);
}

void UICollectSpiritItem::SetSpecialAntType(SpecialAntType type) {
    if (antType_Icon) UIUtility::SetSpecialAntType(antType_Icon.Get(), type);
}

// Reads the state again rather than trusting the stored one, so it can also be called alone after
// the state has changed. Start and Complete show the badge, all other states hide it.
void UICollectSpiritItem::RefreshRedPoint() {
    state = SaveIllustratedMgr::Instance().GetAntCollectStates(Id);
    engine::GameObject* tips = newTips.Get();
    if (!tips) return;
    const bool shown = state == TaskState::Start || state == TaskState::Complete;
    tips->SetActive(shown);
    // Killed rather than paused: each refresh starts a fresh endless wiggle.
    platform::Tweens::KillTarget(tips->transform());
    if (!shown) return;
    // A wiggle killed mid-swing leaves the badge tilted, and the next one would swing around that
    // tilt; starting from zero keeps it upright.
    tips->transform()->SetLocalEuler(glm::vec3(0.f));
    platform::Tweens::PunchRotation(tips->transform(), glm::vec3(0.f, 0.f, 20.f), 2.f, 5, 0.8f).Loops(-1);
}

void UICollectSpiritItem::OnClickEvent(std::function<void()> action) {
    if (!button) return;
    // Cards are refilled at each opening. Without the clear, handlers would pile up and one tap
    // would run the older ones too.
    button->OnClick().Clear();
    button->OnClick().Add(std::move(action));
}

// ---- quality group ----

void UICollectViewItem::OnCreate() {
    engine::GameObject* root = gameObject();
    grid = WidgetPart<engine::GameObject>(root, kGrid, this);
    title = WidgetPart(root, kTitle, this);
    if (engine::GameObject* card = WidgetPart<engine::GameObject>(root, kCard, this)) {
        spiritItem = card->Get<UICollectSpiritItem>();
        // The component goes on the template itself, since RefreshAnt fetches it from each copy.
        if (!spiritItem) spiritItem = card->AddComponent<UICollectSpiritItem>();
    }
}

void UICollectViewItem::SetItemInfo(QualityType type, const std::vector<const Rows::DRSpecialAnt*>& drsList) {
    if (spiritItem) spiritItem->gameObject()->SetActive(false);
    SetQualityTypeTxt(type);
    RefreshAnt(drsList);
}

void UICollectViewItem::SetQualityTypeTxt(QualityType type) {
    switch (type) {
    case QualityType::Rare:
        return FormWidgets::SetText(title.Get(), DictionaryText("76004"));
    case QualityType::Epic:
        return FormWidgets::SetText(title.Get(), DictionaryText("76005"));
    case QualityType::Legend:
        return FormWidgets::SetText(title.Get(), DictionaryText("76006"));
    case QualityType::Myth:
        return FormWidgets::SetText(title.Get(), DictionaryText("76007"));
    default:
        return FormWidgets::SetText(title.Get(), Format("<color=#FFFFFF>{0}</color>", "未知"));
    }
}

void UICollectViewItem::RefreshAnt(const std::vector<const Rows::DRSpecialAnt*>& drsList) {
    // Brings the number of cards in line with the rows. The template passed is null when the group
    // has no card, so the loop below is bounded by both lists.
    FitCopies(
        items, drsList.size(), spiritItem ? spiritItem->gameObject() : nullptr, grid.Get(),
        [](engine::GameObject* copy) {
            return engine::Ref<UICollectSpiritItem>(copy->Get<UICollectSpiritItem>());
        },
        CopyFit{true});
    engine::Ref<UIIllustrated> form = _uiIllustrated;
    for (size_t i = 0; i < items.size() && i < drsList.size(); ++i) {
        UICollectSpiritItem* card = items[i].Get();
        const Rows::DRSpecialAnt* row = drsList[i];
        card->gameObject()->SetName(std::to_string(row->Id()));
        card->SetItemInfo(*row);
        engine::Ref<UICollectSpiritItem> cardRef(card);
        // The handler outlives this call, so form and card are tested again at the tap. The row is
        // a plain pointer and has to stay valid as long as the card can be tapped.
        card->OnClickEvent([form, row, cardRef] {
            if (form && cardRef) form->ShowAntInfoView(*row, cardRef.Get());
        });
    }
    ExtendedPicture();
}

int UICollectViewItem::CardsPerRow(float width, float left, float right, float cell, float spacing) {
    if (cell == 0.f && spacing == 0.f) return 1;
    // n cells need only n - 1 spacings, so one spacing is added to the width before dividing.
    // Width 1000, margins of 20, cells of 180 and spacing 20 give 980 / 200 = 4.9, so 4 cards. A
    // grid too narrow for one cell still gets 1, which keeps the row division in ExtendedPicture
    // away from zero.
    return std::max(1, int(std::floor((width - left - right + spacing) / (cell + spacing))));
}

void UICollectViewItem::ExtendedPicture() {
    engine::RectTransform* gridRect = BookRect(grid.Get());
    auto* layout = grid ? grid->Get<engine::GridLayout>() : nullptr;
    if (!gridRect || !layout) {
        engine::Log::Error("UICollectViewItem: the group has no card grid");
        return;
    }
    rowNum = CardsPerRow(gridRect->rect().width, float(layout->padding.left), float(layout->padding.right),
                         layout->cellSize.x, layout->spacing.x);
    const int cards = int(items.size());
    // Rounds up, so a part-filled row counts in full: 10 cards at 4 per row give 13 / 4 = 3 rows.
    const int rows = (cards + rowNum - 1) / rowNum;
    // Each row brings one spacing, the last included, which leaves a gap below the cards.
    const float H = (layout->cellSize.y + layout->spacing.y) * float(rows) + float(layout->padding.top);
    // The grid's top edge sits o below the group's (o is negative or zero).
    const float o = TopEdge(gridRect) - TopEdge(BookRect(gameObject()), false);
    // Subtracting the negative offset adds the room above the grid. With H 500 and o -60 the group
    // is 560 tall and its grid starts 60 below its top. The offset is measured before either rect
    // is resized.
    height = H - o;
    if (engine::RectTransform* own = BookRect(gameObject()))
        own->PinToParentEdge(engine::RectEdge::Top, 0.f, height);
    gridRect->PinToParentEdge(engine::RectEdge::Top, -o, H);
    engine::Layout::RebuildNow(gridRect);
}

// ---- book ----

float UIIllustrated::CollectFill(int now, int pre, int next) {
    // Testing this first also covers a count beyond the last threshold.
    if (now >= next) return 1.f;
    if (next == pre) return 0.f;
    // Counts from the threshold reached, not from zero: 15 heroes between 10 and 30 fill 5 / 20 =
    // 0.25.
    return float(now - pre) / float(next - pre);
}

void UIIllustrated::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    saveAntCollectData = &SavePlayerMgr::Instance().SaveData()->saveIllustratedData;
    BG = Widget<engine::GameObject>(kBG);
    CollectBar = Widget(kCollectBar);
    CollectTxt = Widget(kCollectTxt);
    CollectIcon = Widget(kCollectIcon);
    CollectView = Widget<engine::GameObject>(kCollectView);
    CollectViec_Content = Widget<engine::GameObject>(kContent);
    rewardView = Widget<engine::GameObject>(kRewardView);
    if (engine::GameObject* tmpl = Widget<engine::GameObject>(kGroupTemplate)) {
        CollectViewItem = tmpl->Get<UICollectViewItem>();
        // Added to the template before any cloning, because RefreshCollect uses the component of
        // each clone without a check.
        if (!CollectViewItem) CollectViewItem = tmpl->AddComponent<UICollectViewItem>();
    }
    if (engine::GameObject* view = Widget<engine::GameObject>(kAntInfoView)) {
        AntInfoView = view->Get<UICollectSpiritInfoView>();
        if (!AntInfoView) AntInfoView = view->AddComponent<UICollectSpiritInfoView>();
    }
    engine::Ref<UIIllustrated> self(this);
    if (auto* close = Widget(kClose))
        close->OnClick().Add([self] {
            if (self)
                if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(self.Get());
        });
    if (auto* collect = Widget(kCollectBtn))
        collect->OnClick().Add([self] {
            if (self) self->showRewardView();
        });
    drs = DTSpecialAntMgr::Instance().GetAllData();
    // Appends to the lists, so it belongs in OnInit; run at each opening it would double every
    // hero's card.
    for (const Rows::DRSpecialAnt* row : drs)
        drsDic[row->QualityType()].push_back(row);
    const auto& keys = RedPointSystem::Illustrated();
    if (auto* badge = Widget<engine::GameObject>(kCollectRedPoint))
        Port<IRedPoints>::Get().Init(keys[0], keys[2], badge);
}

void UIIllustrated::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Activated once so that the view finds its widgets before its first fill.
    if (UICollectSpiritInfoView* view = AntInfoView.Get()) {
        view->gameObject()->SetActive(true);
        view->gameObject()->SetActive(false);
    }
    FormWidgets::SetShown(rewardView.Get(), false);
    // The template only serves for cloning and must not show as a group of its own.
    if (CollectViewItem) CollectViewItem->gameObject()->SetActive(false);
    RefreshCollect();
    RefreshCollectNum();
}

void UIIllustrated::RefreshCollect() {
    if (!CollectViewItem || !CollectViec_Content) return;
    size_t shown = 0;
    float total = 0.f;
    for (QualityType q : {QualityType::Myth, QualityType::Legend, QualityType::Epic, QualityType::Rare}) {
        auto it = drsDic.find(q);
        // A quality without heroes takes no slot, so the groups stay packed. The lists don't
        // change between openings here, so a kept group meets the same quality again and its
        // object name stays right.
        if (it == drsDic.end() || it->second.empty()) continue;
        if (shown == collectViewList.size()) {
            engine::GameObject* group =
                engine::Clone(*CollectViewItem->gameObject(), CollectViec_Content.Get(), false);
            group->SetName(QualityName(q));
            auto* item = group->Get<UICollectViewItem>();
            // Has to come before SetItemInfo, where the cards' tap handlers copy this reference;
            // without it a tap would do nothing.
            item->SetUiIllustrated(this);
            group->SetActive(true);
            collectViewList.emplace_back(item);
        }
        UICollectViewItem* group = collectViewList[shown++].Get();
        group->SetItemInfo(q, it->second);
        // The height is computed by SetItemInfo, so it is read only after that call.
        total += group->Height();
    }
    if (engine::RectTransform* content = BookRect(CollectViec_Content.Get())) {
        content->PinToParentEdge(engine::RectEdge::Top, 0.f, total);
        engine::Layout::RebuildNow(content);
    }
}

void UIIllustrated::RefreshCollectNum() {
    auto& steps = DTAntCollectMgr::Instance();
    const int now = nowCollectNum = saveAntCollectData ? saveAntCollectData->collectNum() : 0;
    // The upper threshold first: the lower one reads the row index the upper search
    // leaves, which would still be the last opening's when asked first, a step behind
    // once a threshold was passed in between.
    const int next = nextCollectNum = steps.NextLevel_CollectNum(now);
    const int pre = steps.PreLevel_CollectNum(now);
    const float target = CollectFill(now, pre, next);
    if (engine::Image* bar = CollectBar.Get()) {
        platform::Tweens::KillTarget(bar);
        // Passing a threshold starts a new span with a smaller fill. The bar then grows from empty
        // instead of running backwards, for example from 0.9 to 0.1.
        if (target < bar->fill()) bar->SetFill(0.f);
        platform::Tweens::ImageFill(bar, target, 0.2f);
    }
    FormWidgets::SetText(CollectTxt.Get(), Format(DictionaryText("76026"), now) + "/" + std::to_string(next));
}

void UIIllustrated::ShowAntInfoView(const Rows::DRSpecialAnt& data, UICollectSpiritItem* collectItem) {
    UICollectSpiritInfoView* view = AntInfoView.Get();
    if (!view) return;
    // Filled before it is shown, so the previous hero doesn't appear first.
    view->SetSpriteInfo(data, collectItem);
    view->gameObject()->SetActive(true);
}

void UIIllustrated::showRewardView() {
    // The collection pass lives in the book's "rewardView": shown, it re-reads its states.
    auto* view = rewardView.Get() ? rewardView->Get<UIIllustratedRewardView>() : nullptr;
    if (!view) {
        engine::Log::Error("UIIllustrated: the book has no collection pass view");
        return;
    }
    // Shown before ShowView runs, so the view is already active when it refreshes.
    FormWidgets::SetShown(rewardView.Get(), true);
    view->ShowView();
}

} // namespace Moru
