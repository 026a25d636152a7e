/*
 * Fills the card views and runs the form that offers cards between the levels of the adventure.
 * The offers arrive as form data, are filtered and cut down, and each is put on a view; a click or
 * the countdown of the auto battle leads to SelectCard. That accepts one pick per opening,
 * prepares its record and, after a short delay, ApplyPick saves it, raises the level and tells the
 * systems. The views and the offers are matched by index until a pick is applied. The views also
 * serve forms that only display cards and pass no selecting form.
 */
#include "battles/adventure/UIOccupyCardSelect.h"

#include <algorithm>
#include <any>

#include "battles/adventure/AdventureFightSystem.h"
#include "battles/cards/OccupyCardSystem.h"
#include "battles/occupy/OccupyCommon.h"
#include "core/AsciiText.h"
#include "core/Format.h"
#include "core/Port.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "formulas/EquationUtility.h"
#include "formulas/UIUtility.h"
#include "heroes/growth/UISpecial.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveOccupyData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {

// A press shrinks the card to 95 % over 0.3 s and a release brings it back in the same time.
constexpr float kPressedScale = 0.95f;
constexpr float kPressTime = 0.3f;

// The id replaces {0}: id 12 with the offer pattern is recorded as Map_Explore_Card_12.
void RecordOffer(const char* pattern, int id) {
    Port<IGameRecord>::Get().NormalRecord(Format(pattern, id));
}

// The part of a per-level list for level n: only a list of several parts has one, and
// a level past its end reads empty.
std::string CardLevelPart(const std::string& list, int n) {
    // From "10|15|20" level 2 reads "15" and level 4 reads empty; a lone "10" reads empty for
    // every level. The test for n below 1 comes before the index is formed, as 0 less 1 would wrap
    // to a huge unsigned number.
    const auto parts = Ascii::Split(list, "|", true);
    if (parts.size() < 2 || n < 1 || size_t(n) > parts.size()) return {};
    return std::string(parts[size_t(n) - 1]);
}

// The id alone is not enough: heroes, bosses and skills take their rows from different tables, so
// the same number can occur in several kinds.
bool SameCard(const SaveCardInfo& info, LevelCardAwardType kind, int id) {
    return info.cardAwardType == kind && info.Id == id;
}

} // namespace

// ---------------------------------------------------------------- the card view

void UIOccupyCard::OnCreate() {
    engine::GameObject* go = gameObject();
    frameBuff = WidgetPart<engine::GameObject>(go, kFrameBuff, this);
    frameBoss = WidgetPart<engine::GameObject>(go, kFrameBoss, this);
    frameSpecialAnt = WidgetPart<engine::GameObject>(go, kFrameSpecialAnt, this);
    CETF = WidgetPart<engine::GameObject>(go, kCE, this);
    newObj = WidgetPart<engine::GameObject>(go, kNew, this);
    nameTxt = WidgetPart(go, kName, this);
    CETxt = WidgetPart(go, kCETxt, this);
    msgTxt = WidgetPart(go, kMsg, this);
    m_Bg[0] = WidgetPart<engine::GameObject>(go, kBgLan, this);
    m_Bg[1] = WidgetPart<engine::GameObject>(go, kBgZi, this);
    m_Bg[2] = WidgetPart<engine::GameObject>(go, kBgCheng, this);
    if (auto* button = go->Get<engine::Button>()) button->OnClick().Add([this] { OnClick(); });
    auto* hooks = go->Get<engine::PointerHooks>();
    // Added only when the object has none, so hooks that already exist are shared rather than
    // doubled.
    if (!hooks) hooks = go->AddComponent<engine::PointerHooks>();
    hooks->Add(engine::PointerEventKind::Down, [this](engine::PointerEvent&) { PointerDown(); });
    hooks->Add(engine::PointerEventKind::Up, [this](engine::PointerEvent&) { PointerUp(); });
}

// Views are filled again and again, so whatever an earlier card or press left behind is reset
// first. The select form may be null for a card that is only displayed.
void UIOccupyCard::SetInfo(UIOccupyCardSelect* select, const LevelCardReward& offer, bool isNewCard) {
    uiSelect = select;
    card = offer;
    transform()->SetLocalScale(glm::vec3(1.f));
    FormWidgets::SetShown(newObj.Get(), isNewCard);
    // Must come before the switch: each kind turns on just the frames it needs, and a kind without
    // a case keeps them all hidden.
    for (const auto& part : {CETF, frameBuff, frameBoss, frameSpecialAnt})
        FormWidgets::SetShown(part.Get(), false);
    SetBg();
    switch (card.awardType) {
    case LevelCardAwardType::specialAnt:
        SetSpecialAnt();
        break;
    case LevelCardAwardType::bossInsect:
        SetMonster();
        break;
    case LevelCardAwardType::skillBuff:
        SetSkill();
        break;
    case LevelCardAwardType::soldiers:
        SetSoldier();
        break;
    default:
        break;
    }
}

void UIOccupyCard::SetBg() {
    // Legend takes background 2, Epic 1, and every other quality falls back to 0, so one
    // background is chosen whatever the value.
    const int shown = card.qualityType == QualityType::Legend ? 2
                      : card.qualityType == QualityType::Epic ? 1
                                                              : 0;
    for (int i = 0; i < 3; ++i)
        FormWidgets::SetShown(m_Bg[i].Get(), i == shown);
}

IdleNum UIOccupyCard::CE() const {
    // The result is for a single unit; SetSoldier multiplies it by the number of soldiers.
    return EquationUtility::GetCE(OccupyCommon::Big(card.atk.value_or("")),
                                  OccupyCommon::Big(card.def.value_or("")),
                                  OccupyCommon::Big(card.hp.value_or("")));
}

void UIOccupyCard::SetSpecialAnt() {
    FormWidgets::SetShown(frameSpecialAnt.Get(), true);
    FormWidgets::SetShown(CETF.Get(), true);
    FormWidgets::SetText(CETxt.Get(), Format(FormTips::Text("90003"), CE().ToString()));
    // The hero view needs a hero record, so one is built from the offer. It belongs to the view
    // alone and does not enter the save here.
    auto info = std::make_shared<SaveSpecialAntInfo>();
    info->Id = card.Id;
    info->lv = card.lv;
    info->starNum = card.starNum;
    // Completes the record after its id, level and stars are set and before the view receives it.
    SaveSpecialAntMgr::Instance().SetSkillAndDev(*info);
    if (frameSpecialAnt)
        if (auto* hero = frameSpecialAnt->FindInChildren<UISpecial>(true)) hero->SetInfo(info, 0);
    const auto* row = TableManagers::RowOf<Rows::DRSpecialAnt>(card.Id);
    // A missing row clears the texts, as the view could still carry those of another card.
    FormWidgets::SetText(nameTxt.Get(), row ? Format("{0}", FormTips::Text(row->Name())) : std::string());
    FormWidgets::SetText(msgTxt.Get(), row ? FormTips::Text(row->Msg()) : std::string());
}

void UIOccupyCard::SetMonster() {
    FormWidgets::SetShown(frameBoss.Get(), true);
    FormWidgets::SetShown(CETF.Get(), true);
    FormWidgets::SetText(CETxt.Get(), Format(FormTips::Text("90003"), CE().ToString()));
    const auto* row = TableManagers::RowOf<Rows::DRInsectNest>(card.Id);
    FormWidgets::SetText(msgTxt.Get(), row ? FormTips::Text(row->Msg()) : std::string());
    FormWidgets::SetText(nameTxt.Get(), row ? Format("{0}", FormTips::Text(row->Name())) : std::string());
    engine::GameObject* boss = frameBoss.Get();
    FormWidgets::SetText(WidgetPart(boss, FormWidgets::Below(kBossLv, 3)), "Lv." + std::to_string(card.lv));
    // Both the image and the table row are needed; otherwise the icon keeps its picture.
    if (auto* icon = WidgetPart(boss, FormWidgets::Below(kBossIcon, 3)); icon && row)
        icon->SetSpriteName(row->IconName02());
}

void UIOccupyCard::SetSkill() {
    const auto* row = TableManagers::RowOf<Rows::DRSpecialAntSkill>(card.Id);
    // The frames were hidden by SetInfo, so a skill without a row shows neither frame nor icon.
    if (!row) {
        engine::Log::Error("id:" + std::to_string(card.Id));
        return;
    }
    // The card shows the level that the pick would give: 1 for a skill not held, and 3 for one
    // held at level 2. The same number picks the parts of the per-level lists below.
    int n = 1;
    const auto& occupied = SavePlayerMgr::Root().occupyData.cardLst;
    const auto held = std::find_if(occupied.begin(), occupied.end(), [this](const auto& r) {
        return r && SameCard(*r, card.awardType, card.Id);
    });
    if (held != occupied.end()) n = 1 + (*held)->lv;
    FormWidgets::SetShown(frameBuff.Get(), true);
    if (auto* icon = WidgetPart(frameBuff.Get(), FormWidgets::Below(kBuffIcon, 3)))
        icon->SetSpriteName(row->IconName());
    FormWidgets::SetText(nameTxt.Get(), Format("{0} Lv{1}", FormTips::Text(row->Name()), n));
    FormWidgets::SetText(
        msgTxt.Get(), Format(FormTips::Text(row->EffectMsg()), CardLevelPart(row->Value(), n),
                             CardLevelPart(row->BuffValue01(), n), CardLevelPart(row->BuffDuration01(), n)));
}

void UIOccupyCard::SetSoldier() {
    // Any type other than Remote gets the texts of the second kind.
    const bool remote = card.antType == AntType::Remote;
    FormWidgets::SetShown(frameBuff.Get(), true);
    FormWidgets::SetShown(CETF.Get(), true);
    FormWidgets::SetText(msgTxt.Get(), Format(FormTips::Text("90000"), card.soldierAntCount,
                                              FormTips::Text(remote ? "90001" : "90002")));
    // The value covers the whole group: 10 soldiers show ten times the value of one.
    FormWidgets::SetText(CETxt.Get(),
                         Format(FormTips::Text("90003"), (CE() * float(card.soldierAntCount)).ToString()));
    FormWidgets::SetText(nameTxt.Get(), FormTips::Text(remote ? "10011" : "10010"));
    if (auto* icon = WidgetPart(frameBuff.Get(), FormWidgets::Below(kBuffIcon, 3)))
        icon->SetSpriteName(UIUtility::GetCardIconName(card.awardType, card.Id, card.antType));
}

void UIOccupyCard::PointerDown() {
    platform::Tweens::Scale(transform(), kPressedScale, kPressTime);
}

void UIOccupyCard::PointerUp() {
    platform::Tweens::Scale(transform(), 1.f, kPressTime);
}

void UIOccupyCard::OnClick() {
    // Recorded before the form decides, so a click counts even when a pick was already made.
    RecordOffer("Map_Explore_choose_{0}", card.Id);
    if (uiSelect) uiSelect->SelectCard(this, card);
}

// ---------------------------------------------------------------- the offer form

void UIOccupyCardSelect::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // Points into the save root. It stays null without save data, and the steps that need the save
    // are then skipped.
    if (const auto& root = SavePlayerMgr::Instance().SaveData()) saveData = &root->adventureData;
    timtRecord = Widget(kCount);
    if (auto* g = Widget<engine::GameObject>(kGrid)) grid = g->transform();
    if (auto* g = Widget<engine::GameObject>(kSkillGrid)) skillGrid = g->transform();
    if (auto* t = Widget<engine::GameObject>(kSelectCard)) cardTF = t->transform();
    if (auto* t = Widget<engine::GameObject>(kCardTemplate)) uiCard = t->Get<UIOccupyCard>();
    FormWidgets::SetShown(uiCard.Get(), false);
    FormWidgets::SetShown(cardTF.Get(), false);
}

void UIOccupyCardSelect::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Opens the form for one new pick; without this the guard in SelectCard would refuse it.
    isSelect = false;
    cardLst.clear();
    // Form data of another type leaves the list empty, which AutoSelectCard handles as no offer.
    if (const auto* offers = std::any_cast<std::vector<LevelCardReward>>(&userData)) cardLst = *offers;
    Refresh();
    FormWidgets::SetText(timtRecord.Get(), "");
    waitTime = WaitSeconds;
    waitTempTime = 0.f;
}

void UIOccupyCardSelect::Refresh() {
    if (saveData) {
        const auto& held = saveData->cardLst;
        // A skill held above level 3 is no longer offered: one at level 3 stays in, one at level 4
        // is dropped. Other kinds are not filtered. This comes before the cut to Shown, so that a
        // card that would vanish anyway takes no place.
        std::erase_if(cardLst, [&held](const LevelCardReward& c) {
            return c.awardType == LevelCardAwardType::skillBuff &&
                   std::any_of(held.begin(), held.end(), [&c](const auto& r) {
                       return r && SameCard(*r, c.awardType, c.Id) && r->lv > 3;
                   });
        });
    }
    // Surplus offers go one by one at random, so with two too many the loop runs twice and the
    // order of the rest is kept.
    while (cardLst.size() > size_t(Shown))
        cardLst.erase(cardLst.begin() + engine::Rng::Int(0, int(cardLst.size())));
    auto* layout = grid ? grid->gameObject()->Get<engine::GridLayout>() : nullptr;
    // SelectCard switches the layout off, so it has to be on again before new views are placed.
    if (layout) layout->SetEnabled(true);
    // If the template or grid is missing, no views are made and uiLst may stay shorter than
    // cardLst.
    while (uiLst.size() < cardLst.size() && uiCard && grid) {
        engine::GameObject* copy = engine::Clone(*uiCard->gameObject(), grid->gameObject(), false);
        copy->SetActive(true);
        uiLst.emplace_back(copy->Get<UIOccupyCard>());
    }
    // Which views go does not matter, since every one that is left is refilled below.
    while (uiLst.size() > cardLst.size()) {
        if (uiLst.front()) engine::Destroy(uiLst.front()->gameObject());
        uiLst.erase(uiLst.begin());
    }
    // From here uiLst[i] shows cardLst[i], which AutoSelectCard relies on. After the two loops
    // above there are never more views than offers, so the index stays in range.
    for (size_t i = 0; i < uiLst.size(); ++i) {
        const LevelCardReward& offer = cardLst[i];
        bool isNew = true;
        if (saveData) {
            auto& seen = saveData->allCardLst;
            isNew = std::none_of(seen.begin(), seen.end(), [&offer](const auto& r) {
                return r && SameCard(*r, offer.awardType, offer.Id);
            });
            // New means never offered before, not never picked. The offer is noted at once, so if
            // the same card appears twice in one round just the first is marked.
            if (isNew) {
                auto info = std::make_shared<SaveCardInfo>();
                info->Id = offer.Id;
                info->cardAwardType = offer.awardType;
                seen.push_back(info);
            }
        }
        if (uiLst[i]) uiLst[i]->SetInfo(this, offer, isNew);
    }
    // Runs after the filter and the cut, so dropped offers are not recorded.
    for (const auto& offer : cardLst)
        RecordOffer("Map_Explore_Card_{0}", offer.Id);
}

void UIOccupyCardSelect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    AdventureFightSystem* run = AdventureFightSystem::instance();
    // The countdown belongs to the auto battle. Otherwise the text stays empty and the form waits
    // for a click.
    if (!run || !run->isOccupyAutoBattle || waitTime < 0) return;
    FormWidgets::SetText(timtRecord.Get(), std::to_string(waitTime));
    // The frame that brings the sum to a second or more only adds to it, and the next one lowers
    // waitTime and starts the sum again at 0.
    if (waitTempTime < 1.f) {
        waitTempTime += elapseSeconds;
        return;
    }
    --waitTime;
    waitTempTime = 0.f;
    // The pick falls on the step to 0. A later step to -1 ends the countdown for good, until
    // OnOpen sets it anew.
    if (waitTime == 0) AutoSelectCard();
}

void UIOccupyCardSelect::AutoSelectCard() {
    if (isSelect) return;
    if (uiLst.empty()) {
        // Nothing was offered: the run goes on to its next level without a pick.
        isSelect = true;
        // ApplyPick, which raises the level after a pick, does not run on this path, so the level
        // is raised here before the run continues.
        if (AdventureFightSystem* run = AdventureFightSystem::instance(); run && run->saveData) {
            run->saveData->level += 1;
            run->FightContinue();
        }
        Close();
        return;
    }
    // One index serves both lists, so the view and its offer belong together.
    const size_t i = size_t(engine::Rng::Int(0, int(uiLst.size())));
    SelectCard(uiLst[i].Get(), cardLst[i]);
}

void UIOccupyCardSelect::SelectCard(UIOccupyCard* view, const LevelCardReward& card) {
    // Clicks and the countdown both end here; the first wins and later ones are ignored until the
    // form is opened again.
    if (isSelect) return;
    isSelect = true;
    const std::string icon = GetIconName(card);
    // With the layout off, the other cards keep their places when ApplyPick removes the picked
    // one.
    if (auto* layout = grid ? grid->gameObject()->Get<engine::GridLayout>() : nullptr)
        layout->SetEnabled(false);
    // A skill that is already held keeps its existing record object, so a change to it is seen
    // through every list that shares it. Other picks, and a skill held for the first time, get a
    // new record.
    std::shared_ptr<SaveCardInfo> record;
    if (card.awardType == LevelCardAwardType::skillBuff && saveData) {
        const auto& held = saveData->cardLst;
        const auto first = std::find_if(held.begin(), held.end(), [&card](const auto& r) {
            return r && SameCard(*r, LevelCardAwardType::skillBuff, card.Id);
        });
        if (first != held.end()) record = *first;
    }
    if (!record) record = card.CopyToSaveCardInfo();
    if (cardTF && skillGrid) {
        engine::GameObject* copy = engine::Clone(*cardTF->gameObject(), skillGrid->gameObject(), false);
        // Ties the icon added to the skill grid to the record it stands for.
        selectDic[copy->transform()] = record;
        copy->SetActive(true);
        if (auto* image = WidgetPart(copy, FormWidgets::Below(kSelectIcon, 1))) image->SetSpriteName(icon);
        if (copy->transform()->ChildCount() > 0) copy->transform()->Child(0)->gameObject()->SetActive(false);
    }
    if (AdventureFightSystem* run = AdventureFightSystem::instance()) run->ClearDownState();
    // Form and view may both be destroyed during the delay, so the callback holds Refs. If the
    // form is gone, nothing is applied: no card is saved and the level stays.
    engine::Ref<UIOccupyCardSelect> self(this);
    TimerTool::OpenOnce(ApplyDelay, [self, viewRef = engine::Ref<UIOccupyCard>(view), card, record] {
        if (self) self->ApplyPick(viewRef, card, record);
    });
}

void UIOccupyCardSelect::ApplyPick(engine::Ref<UIOccupyCard> view, LevelCardReward card,
                                   std::shared_ptr<SaveCardInfo> record) {
    // The view may have gone during the delay; the pick still counts. It leaves uiLst before it is
    // destroyed, and the next Refresh makes a replacement if one is needed.
    if (view) {
        std::erase_if(uiLst, [&view](const auto& v) { return v.Get() == view.Get(); });
        engine::Destroy(view->gameObject());
    }
    AdventureFightSystem* run = AdventureFightSystem::instance();
    // The record and the new level are in the save before the run hears of the pick, so code
    // called from there sees both. Without a run neither is changed.
    if (run && saveData) {
        saveData->cardLst.push_back(record);
        saveData->level += 1;
    }
    // Passes the card to an occupy mode in progress, while the call after it informs the adventure
    // run.
    if (OccupyCardSystem* cards = OccupyCardSystem::Existing()) cards->GetCard(card);
    if (run) run->SelectCard(card);
    Close();
}

std::string UIOccupyCardSelect::GetIconName(const LevelCardReward& card) {
    // An offer and a saved record keep the same three values, kind, id and unit type, so both
    // overloads lead to the same icon for the same card.
    return UIUtility::GetCardIconName(card.awardType, card.Id, card.antType);
}

std::string UIOccupyCardSelect::GetIconName(const SaveCardInfo& info) {
    return UIUtility::GetCardIconName(info.cardAwardType, info.Id, info.antType);
}

} // namespace Moru
