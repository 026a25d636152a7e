/*
 * Shows a room's bonus levels as a grid of cells, and plays a two-step award popup. The grid form
 * copies its open argument, matches the number of kept cells to the level list, then fills each
 * cell according to where its level stands against the target level. The popup puts the bonus item
 * in the bag at once, counts up the gain, and then leads by taps to the item and to its use. Each
 * tap handler is added only when the animation before it completes.
 */
#include "meta/rewards/RoomBonusForms.h"

#include <cmath>

#include "colony/ui/RoomLevelRow.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "formulas/StringMgr.h"
#include "meta/passes/SmallPopups.h"
#include "platform/TransformTweens.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIGreySystem.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {
// Gives null when the root, the child or the component is missing, so callers can store the result
// and test it later.
template <class T> T* PartOf(engine::GameObject* root, const char* name) {
    engine::GameObject* go = root ? root->FindChild(name) : nullptr;
    return go ? go->Get<T>() : nullptr;
}
// The attention punch of an icon: a quick shrink and back.
void PunchIcon(engine::Transform* t) {
    if (!t) return;
    // Back to full size first, so that a punch cut short by a reopening does not leave a wrong
    // scale for the next one to start from.
    t->SetLocalScale(glm::vec3(1.f));
    platform::Tweens::PunchScale(t, glm::vec3(-0.5f), 1.f, 6, 1.f).Ease(platform::Ease::OutBack);
}
// An award's message with the gain in its placeholder; a message that is no valid
// pattern shows as it stands.
std::string GainText(const std::string& msgKey, const std::string& gain) {
    const std::string msg = FormTips::Text(msgKey);
    try {
        return Format(msg, gain);
    } catch (const FormatException&) {
        engine::Log::Error("double award: message " + msgKey + " is not a valid pattern: " + msg);
        return msg;
    }
}
} // namespace

// ---- UISuper ----

void UISuper::Bind() {
    // Has to run before the two setters below, which write through these references. A part that
    // is not found stays empty and the setters skip it.
    decorateImg = PartOf<engine::Image>(gameObject(), "DecorateImg");
    rewardIcon = PartOf<engine::Image>(gameObject(), "RewardIcon");
    lvText = PartOf<engine::Text>(gameObject(), "LvText");
    numText = PartOf<engine::Text>(gameObject(), "NumText");
    // Greying swaps materials, so every image of the cell draws through one.
    for (engine::Image* image : gameObject()->FindAllInChildren<engine::Image>(true))
        if (!image->material) image->material = std::make_shared<engine::Material>(nullptr, "UISuper");
}

void UISuper::SetDecorateInfo(const std::string& decorateName, int lv, bool isLock) {
    if (engine::Image* img = decorateImg.Get()) img->SetSpriteName(decorateName);
    if (engine::Text* t = lvText.Get()) t->SetText("Lv." + std::to_string(lv));
    if (UIGreySystem* grey = UIGreySystem::Instance()) grey->SetImageGrey(gameObject(), isLock);
}

void UISuper::SetRewardInfo(int superRewardId, const std::string& superRewardNum) {
    const Rows::DRAward* row = TableManagers::RowOf<Rows::DRAward>(superRewardId);
    if (!row) {
        // An unknown award leaves the icon and number as they stand, while the decoration and
        // level set earlier still show.
        engine::Log::Error("super level: no award row " + std::to_string(superRewardId));
        return;
    }
    if (engine::Image* img = rewardIcon.Get()) img->SetSpriteName(row->IconName());
    if (engine::Text* t = numText.Get())
        t->SetText(StringMgr::GetAddSuperNumber(row->AwardType(), superRewardNum));
}

// ---- UISuperReward ----

int UISuperReward::GetTargetLevel() const {
    // The first listed level that is not below the room's own, which relies on lvList ascending.
    // With levels 5, 10, 15, a room at 7 or at 10 gets 10. A room at 16 gets 1000000, above any
    // listed level in practice, so every cell counts as passed.
    for (int lv : superData.lvList)
        if (lv >= superData.lv) return lv;
    return 1000000;
}

void UISuperReward::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    super = Widget<engine::GameObject>(kSuper);
    effect = Widget<engine::GameObject>(kEffect);
    grid = Widget<engine::GameObject>(kGrid);
    mask = Widget<engine::GameObject>(kMask);
    if (auto* bg = Widget(kBG))
        bg->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (engine::GameObject* t = super.Get()) {
        // The component goes on the template so that each copy made in OnOpen already carries it.
        // The template itself stays hidden.
        if (!t->Get<UISuper>()) t->AddComponent<UISuper>();
        t->SetActive(false);
    }
    if (engine::GameObject* e = effect.Get()) e->SetActive(false);
}

void UISuperReward::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* d = std::any_cast<UISuperRewardData>(&userData))
        superData = *d;
    else
        engine::Log::Error("UISuperReward: the open argument is not a room's super levels");
    engine::GameObject* fire = effect.Get();
    if (fire) {
        fire->SetActive(false);
        // The one effect object may still sit inside a cell from the last opening. It moves back
        // under the form before surplus cells are destroyed, or it would be destroyed with its
        // cell.
        fire->transform()->SetParent(transform(), false);
    }
    // Cells are kept between openings: copies of the template added, the surplus dropped
    // from the front.
    const size_t count = superData.lvList.size();
    // Cells destroyed elsewhere leave empty references. They go first, because the next loop
    // dereferences the front entry without a check.
    std::erase_if(superList, [](const engine::Ref<UISuper>& c) { return !c; });
    while (superList.size() > count) {
        engine::Destroy(superList.front()->gameObject());
        superList.erase(superList.begin());
    }
    // Without a template or a grid no copies are made and the list stays shorter than count. The
    // fill loop therefore runs over superList, which is never longer than lvList here.
    while (superList.size() < count && super && grid) {
        engine::GameObject* copy = engine::Clone(*super, grid.Get(), false);
        copy->SetActive(true);
        auto* cell = copy->Get<UISuper>();
        cell->Bind();
        superList.emplace_back(cell);
    }
    FitGrid(int(count));
    const int target = GetTargetLevel();
    for (size_t i = 0; i < superList.size(); ++i)
        if (UISuper* cell = superList[i].Get()) Fill(*cell, superData.lvList[i], target);
}

void UISuperReward::FitGrid(int count) {
    auto* rect = grid ? grid->Get<engine::RectTransform>() : nullptr;
    auto* layout = grid ? grid->Get<engine::GridLayout>() : nullptr;
    auto* parent = rect ? rect->parentRect() : nullptr;
    if (!rect || !layout || !parent) return;
    // Three cells to a row. Up to nine: 7 cells give 6 / 3 + 1 = 3 rows, and 0 is raised to 1 so
    // one row remains. Past nine, the parent's height grows: 10 to 12 cells add one row, 13 add
    // two.
    const float row = layout->cellSize.y + layout->spacing.y;
    // Three rows show; each started row past them adds one.
    const float height = count > 9 ? parent->Size().y + row * float((count - 10) / 3 + 1)
                                   : row * float((std::max(count, 1) - 1) / 3 + 1) + layout->padding.top;
    rect->PinToParentEdge(engine::RectEdge::Top, 0.f, height);
}

void UISuperReward::Fill(UISuper& cell, int level, int target) {
    std::string decorate, rewardId, amount;
    switch (superData.roomType) {
    case RoomType::Hall:
    case RoomType::Queen:
    case RoomType::Hatch:
    case RoomType::Medical:
    case RoomType::TrainCamp:
    case RoomType::SpecialHatch:
    case RoomType::SoldierAnt: {
        auto row = RoomLevelRow(superData.roomType, level);
        // A soldier room's level without a row or without a reward id falls through to the fixed
        // bonus below. For the other rooms a missing row is logged and the cell is left unfilled.
        if (row && !(superData.roomType == RoomType::SoldierAnt && row->SuperRewardId.empty())) {
            decorate = row->UnlockDecorate;
            rewardId = row->SuperRewardId;
            amount = row->SuperReward;
        } else if (superData.roomType == RoomType::SoldierAnt) {
            decorate = "SuperReward/bingyifangjian_2";
            rewardId = "7";
            amount = "1.1";
        } else {
            engine::Log::Error(
                Format("super level: room {0} has no level {1}", int(superData.roomType), level));
            return;
        }
        break;
    }
    case RoomType::WorkAnt:
        // Work ant rooms read no level row: every level shows this same decoration, award and
        // amount.
        decorate = "SuperReward/gongyiqixidi";
        rewardId = "8";
        amount = "1.1";
        break;
    default:
        // The stores and the mines list their levels without a bonus of their own here.
        return;
    }
    // With target 10, level 5 shows ungreyed without the effect, level 10 shows ungreyed and takes
    // the effect, and level 15 is greyed. The effect is shared by all cells, so a passed level
    // switches it off only when it sits in that very cell.
    bool locked = false;
    engine::GameObject* fire = effect.Get();
    if (level < target) {
        if (fire && fire->transform()->parent() == cell.transform()) fire->SetActive(false);
    } else if (level == target) {
        if (fire) {
            fire->transform()->SetParent(cell.transform(), false);
            fire->transform()->SetLocalPosition(glm::vec3(0.f));
            fire->SetActive(true);
        }
    } else {
        locked = true;
    }
    cell.SetDecorateInfo(decorate, level, locked);
    int32_t id = 0;
    // The id comes as text from the level row. If it does not parse, the decoration is already
    // drawn and only the reward part is skipped.
    if (TryParseInt(rewardId, id))
        cell.SetRewardInfo(id, amount);
    else
        engine::Log::Error("super level: reward id is not a whole number: " + rewardId);
}

// ---- UIDoubleAward ----

void UIDoubleAward::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
}

void UIDoubleAward::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Cleared at each opening, or a form object opened again would ignore the tap that uses its
    // item.
    isClose = false;
    auto* attribute = Widget<engine::GameObject>(kAttribute);
    if (auto* item = Widget<engine::GameObject>(kItem)) item->SetActive(false);
    if (attribute) {
        attribute->SetActive(true);
        attribute->transform()->SetLocalPosition(glm::vec3(0.f));
    }
    // Taps do nothing while the animations run.
    if (auto* b = Widget(kAttrPanel)) b->OnClick().Clear();
    if (auto* b = Widget(kItemButton)) b->OnClick().Clear();
    if (const auto* d = std::any_cast<UIDoubleAwardData>(&userData))
        data = *d;
    else
        engine::Log::Error("UIDoubleAward: the open argument is not a double award");

    const Rows::DRAward* award = TableManagers::RowOf<Rows::DRAward>(data.awardId);
    const Rows::DRItem* item = TableManagers::RowOf<Rows::DRItem>(data.itemId);
    if (!award) engine::Log::Error("UIDoubleAward: no award row " + std::to_string(data.awardId));
    if (!item) engine::Log::Error("UIDoubleAward: no item row " + std::to_string(data.itemId));
    // A missing row blanks its icon and texts, so nothing from an earlier opening remains on show.
    if (auto* i = Widget(kAttrIcon)) i->SetSpriteName(award ? award->IconName() : "");
    if (auto* i = Widget(kItemIcon)) i->SetSpriteName(item ? item->Icon() : "");
    if (auto* t = Widget(kItemMsg)) t->SetText(item ? FormTips::Text(item->Msg()) : "");
    if (auto* t = Widget(kItemName)) t->SetText(item ? FormTips::Text(item->Name()) : "");
    // The bonus item is the player's from now on; the tap on it uses it.
    SaveBagMgr::Instance().AddItem(data.itemId, 1, true);

    if (auto* t = Widget(kAttrNum)) t->SetText("+ 0");
    if (auto* t = Widget(kAttrName)) t->SetText(award ? GainText(award->Msg(), data.awardNum) : "");
    if (auto* i = Widget(kAttrIcon)) PunchIcon(i->transform());

    // A gain shown as a big number's display text counts up its number and keeps its unit.
    std::string number, unit;
    UICEChange::SplitNumber(data.awardNum, number, unit);
    float target = 0.f;
    // A gain that does not parse counts to 0 instead of stopping here, because the tween's
    // completion is what enables the next tap.
    if (!TryParseFloat(number, target)) {
        engine::Log::Error("UIDoubleAward: the gain is not a number: " + data.awardNum);
        target = 0.f;
    }
    engine::Ref<engine::Text> label = Widget(kAttrNum);
    // The getter and the setter share this value, and it must outlive this call, so it lives on
    // the heap. The label and form are held as Refs for the same reason.
    auto shown = std::make_shared<float>(0.f);
    engine::Ref<UIDoubleAward> self(this);
    // Runs from 0 to the target in one second, with two decimals: number 2 and unit K would end as
    // 2.00K.
    platform::Tweens::To([shown] { return *shown; },
                         [shown, label, unit](float v) {
                             *shown = v;
                             if (engine::Text* t = label.Get()) t->SetText(Format("{0:F2}", v) + unit);
                         },
                         target, 1.f)
        .Target(gameObject())
        .OnComplete([self] {
            UIDoubleAward* form = self.Get();
            if (!form) return;
            if (auto* b = form->Widget(kAttrPanel))
                b->OnClick().Add([self] {
                    if (UIDoubleAward* f = self.Get()) f->ShowItem();
                });
        });
}

void UIDoubleAward::ShowItem() {
    // Removed at once, so that another tap on the panel cannot start the item's animation again.
    if (auto* b = Widget(kAttrPanel)) b->OnClick().Clear();
    if (auto* attribute = Widget<engine::GameObject>(kAttribute)) attribute->SetActive(false);
    auto* item = Widget<engine::GameObject>(kItem);
    if (!item) return;
    item->SetActive(true);
    // Starts from nothing, and the tween below grows it to full size. The item button gets its
    // handler only when that has finished.
    item->transform()->SetLocalScale(glm::vec3(0.f));
    if (auto* i = Widget(kItemIcon)) PunchIcon(i->transform());
    FormTips::UISound(10009);
    engine::Ref<UIDoubleAward> self(this);
    platform::Tweens::Scale(item->transform(), 1.f, 0.8f).OnComplete([self] {
        UIDoubleAward* form = self.Get();
        if (!form) return;
        if (auto* b = form->Widget(kItemButton))
            b->OnClick().Add([self] {
                if (UIDoubleAward* f = self.Get()) f->UseItem();
            });
    });
}

void UIDoubleAward::UseItem() {
    // A second tap while the form is closing would otherwise use another item of the same id from
    // the bag, beyond the one added at opening.
    if (isClose) return;
    isClose = true;
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
    SaveBagMgr::Instance().UseItem(data.itemId, 1);
}

} // namespace Moru
