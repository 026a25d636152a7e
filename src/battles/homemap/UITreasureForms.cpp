/*
 * Shows what a chest holds and pays it out, for one chest or a whole group. The tips form works
 * out whether its chest is in VictoryControl's home list, then either hands over to the opening
 * form or lists the group's records itself. Both forms credit the save through TreasurePay, which
 * also flies icons from the chest's screen point to the main screen. Payment comes before the
 * chest is hidden or given another record, because the icons start where it stands. Collecting the
 * fight chests ends the fight as a player win.
 */
#include "battles/homemap/UITreasureForms.h"

#include <algorithm>
#include <any>

#include "battles/homemap/LandBossFightSystem.h"
#include "battles/homemap/TreasureEntity.h"
#include "battles/homemap/VictoryControl.h"
#include "combat/effects/RewardFlyViews.h"
#include "core/Format.h"
#include "core/Port.h"
#include "core/TimerTool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiMath.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveEvolutionData.h"
#include "save/records/SaveInsectDebrisMgr.h"
#include "shell/GameEntry.h"
#include "shell/entities/EntityExtension.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/IconFlyCompoment.h"
#include "shell/scenes/FightScenes.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {

// The pointer form of any_cast yields null instead of throwing when the user data is empty or of
// another type; the caller then gets an empty reference and must cope with having no chest.
engine::Ref<TreasureEntity> ChestOf(const framework::UserData& userData) {
    if (const auto* ref = std::any_cast<engine::Ref<TreasureEntity>>(&userData)) return *ref;
    return {};
}

// The main screen's button for an award kind, on screen.
glm::vec3 FlyEnd(AwardType type) {
    GameUIMgr* ui = GameUIMgr::Instance();
    framework::UIFormLogic* main = ui ? ui->uiMain.Get() : nullptr;
    // Cross-cast from the form to its top panel interface. With no main form, or one without that
    // interface, the icons get the zero point as their target.
    auto* top = dynamic_cast<ITopPanelView*>(main);
    if (!top) return glm::vec3(0.f);
    return glm::vec3(
        engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(main->gameObject()), top->GetButtonPos(type)),
        0.f);
}

// One flight carries the whole batch, so the callers gather their icons first. Without the fly
// component just the animation is lost, as the bags are credited by then.
void Fly(const std::vector<IconData>& icons, AwardType type) {
    if (icons.empty()) return;
    if (IconFlyCompoment* fly = GameEntry::IconFly())
        fly->ShowFlyDebris("IconFlyDebris", icons, FlyEnd(type), true);
}

// Counts records, not standing chests: at home one chest stands for the whole stack of its kind.
int SavedOfKind(TreasureType type) {
    const auto& saved = SavePlayerMgr::Root().invadeTSList;
    return int(
        std::count_if(saved.begin(), saved.end(), [&](const auto& d) { return d && d->type == type; }));
}

// Both ways of finishing a fight's chests end here: taking the last one in UITreasure, or
// receiving everything in UITreasureTips.
void LeaveAsWon() {
    FightScenes::Leave(framework::EventMode::Queued, nullptr, framework::UserData(CampType::Player));
}

void RecordChest(const char* name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}

} // namespace

// ---------------------------------------------------------------- paying out

glm::vec3 TreasurePay::StartPoint(TreasureEntity* chest) {
    engine::Camera* cam = engine::Cameras::Main();
    if (chest && cam) {
        const glm::vec3 p = cam->WorldToScreen(chest->transform()->position());
        return glm::vec3(p.x, p.y, 0.f);
    }
    return glm::vec3(0.5f * float(engine::Screen::Width()), 0.5f * float(engine::Screen::Height()), 0.f);
}

void TreasurePay::ReceiveItem(const SaveTreasureData& data, TreasureEntity* chest) {
    if (data.itemIdDic.size() == 0) return;
    const glm::vec3 from = StartPoint(chest);
    std::vector<IconData> icons;
    for (const auto& [id, count] : data.itemIdDic) {
        // The bag gets the full count while the icons are capped: a count of 12 adds 12 items and
        // flies 5 icons. An item without a table row is still added, and its icons carry an empty
        // name.
        SaveBagMgr::Instance().AddItem(id, count, true);
        const Rows::DRItem* row = DTItemMgr::Instance().GetDataById(id);
        const std::string icon = row ? row->Icon() : std::string();
        for (int k = 0; k < IconsOf(count); ++k)
            icons.push_back(IconData{icon, from, glm::vec3(1.f)});
    }
    Fly(icons, AwardType::BagItem);
}

void TreasurePay::ReceiveDebris(const SaveTreasureData& data, TreasureEntity* chest) {
    if (data.debrisList.empty()) return;
    const glm::vec3 from = StartPoint(chest);
    std::vector<IconData> icons;
    for (const auto& entry : data.debrisList) {
        if (!entry) continue;
        const Rows::DRInsectDebris* row = DTInsectDebrisMgr::Instance().GetDataById(entry->id);
        std::string icon;
        if (row) {
            try {
                // GetIcon may throw for this level. Clearing row sends that case down the same
                // path as an unknown id, so both lookups have succeeded before anything is
                // credited.
                icon = row->GetIcon(entry->lv);
            } catch (const std::exception&) {
                row = nullptr;
            }
        }
        // A fragment the tables do not know pays nothing rather than a guess.
        if (!row) {
            engine::Log::Error(Format("TreasurePay: fragment {0} at level {1} has no table row; not paid",
                                      entry->id, entry->lv));
            // Skips this entry alone; the rest of the record is still paid.
            continue;
        }
        SaveInsectDebrisMgr::Instance().DebrisEnterBag(row->InsectType(), entry->lv, true, entry->id,
                                                       entry->count);
        for (int k = 0; k < IconsOf(entry->count); ++k)
            icons.push_back(IconData{icon, from, glm::vec3(1.f)});
    }
    Fly(icons, AwardType::InsectDebris);
}

// ---------------------------------------------------------------- UITreasureTips

const char* UITreasureTips::IconOf(int type) {
    // Takes a plain int, so a value outside the enum gets the same picture as a low chest.
    switch (type) {
    case int(TreasureType::high):
        return "Common/icon_baoxiang_3";
    case int(TreasureType::middle):
        return "Common/icon_baoxiang_2";
    default:
        return "Common/icon_baoxiang_1";
    }
}

void UITreasureTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kBG01)) b->OnClick().Add([this] { Close(); });
    if (auto* b = Widget(kOpenAll)) b->OnClick().Add([this] { OpenAll(); });
    if (auto* b = Widget(kOpenOnce)) b->OnClick().Add([this] { OpenOnce(); });
    if (auto* b = Widget(kReceive)) b->OnClick().Add([this] { OnClickReceive(); });
    if (auto* b = Widget(kInfoPanel))
        b->OnClick().Add([this] { FormWidgets::SetShown(Widget(kInfoPanel), false); });
    // The reward cell is the template that AddCell clones, so it stays hidden itself.
    FormWidgets::SetShown(Widget(kReward), false);
}

void UITreasureTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // State from an earlier showing is reset here; a flag left set would make OpenOnce ignore its
    // taps.
    isClose = false;
    entity = ChestOf(userData);
    FormWidgets::SetShown(Widget(kBG01), true);
    FormWidgets::SetShown(Widget(kBG02), false);
    FormWidgets::SetShown(Widget(kInfoPanel), false);
    TreasureEntity* chest = entity.Get();
    if (auto* icon = Widget(kIcon)) {
        icon->transform()->SetLocalScale(glm::vec3(0.5f));
        // Grows from half to full size in 0.7 seconds; OutBack overshoots a little before
        // settling.
        platform::Tweens::Scale(icon->transform(), 1.f, 0.7f).Ease(platform::Ease::OutBack);
        if (chest && chest->SaveData()) icon->SetSpriteName(IconOf(int(chest->SaveData()->type)));
    }
    VictoryControl* chests = VictoryControl::Existing();
    // Membership in the home list, not the record's isBoss flag, decides how OpenAll and
    // OnClickReceive treat the chest. A missing chest or controller counts as not home.
    isInvade = chest && chests &&
               std::any_of(chests->invadeTSList.begin(), chests->invadeTSList.end(),
                           [&](const auto& r) { return r.Is(chest); });
    FormWidgets::SetShown(Widget(kNumTxt), isInvade);
    if (isInvade && chest->SaveData())
        if (auto* num = Widget(kNumTxt)) num->SetText(Format("x{0}", SavedOfKind(chest->SaveData()->type)));
    LandBossFightSystem* fight = LandBossFightSystem::instance();
    isBossFirstKill = fight && fight->IsFirstKill();
    if (isBossFirstKill) RecordChest("Hunt_Chest");
    if (!chest) engine::Log::Error("UITreasureTips: opened without a chest");
}

void UITreasureTips::OpenOnce() {
    // Takes one tap per showing; a second would open the form again for the same chest.
    if (isClose) return;
    isClose = true;
    PlayUISound(TapSound);
    FormTips::Open(UIFormId::UITreasure, entity);
    if (isBossFirstKill) RecordChest("Hunt_Chest_Open");
}

void UITreasureTips::ClearCells() {
    for (const auto& cell : rewardList)
        if (engine::GameObject* o = cell.Get()) engine::Destroy(o);
    rewardList.clear();
}

engine::GameObject* UITreasureTips::AddCell(engine::GameObject* grid) {
    auto* tmpl = Widget<engine::GameObject>(kReward);
    if (!tmpl || !grid) return nullptr;
    // The clone copies the template's hidden state, hence the activation. Keeping it in rewardList
    // lets ClearCells destroy it later.
    engine::GameObject* cell = engine::Clone(*tmpl, grid, false);
    cell->SetActive(true);
    rewardList.emplace_back(cell);
    return cell;
}

// Collects what OnClickReceive will pay. The cells are built from the same dataLst, and at this
// point nothing has been credited or taken out of the save.
void UITreasureTips::OpenAll() {
    ClearCells();
    treasureEntityLst.clear();
    dataLst.clear();
    FormWidgets::SetShown(Widget(kInfoPanel), false);
    FormWidgets::SetShown(Widget(kBG01), false);
    FormWidgets::SetShown(Widget(kBG02), true);
    TreasureEntity* chest = entity.Get();
    VictoryControl* chests = VictoryControl::Existing();
    if (isInvade && chest && chest->SaveData()) {
        // A home chest stands for its kind: with three low records saved, dataLst gets three
        // entries and treasureEntityLst just the one chest.
        for (const auto& d : SavePlayerMgr::Root().invadeTSList)
            if (d && d->type == chest->SaveData()->type) dataLst.push_back(d);
        treasureEntityLst.emplace_back(chest);
    } else if (chests) {
        // Fight chests do not stack, so each live one brings its own record.
        for (TreasureEntity* t : chests->LiveFightChests())
            if (t->SaveData()) {
                dataLst.push_back(t->SaveData());
                treasureEntityLst.emplace_back(t);
            }
    }
    auto* grid = Widget<engine::GameObject>(kGrid);
    // One cell per fragment entry, then per item. What a cell shows of its entry comes
    // with the reward cells of the reward forms.
    for (const auto& d : dataLst) {
        // A record with 2 fragment entries and 3 items makes 5 cells; the count inside an entry
        // adds none.
        for (size_t k = 0; k < d->debrisList.size(); ++k)
            AddCell(grid);
        for (size_t k = 0; k < d->itemIdDic.size(); ++k)
            AddCell(grid);
    }
    for (const auto& cell : rewardList)
        if (auto* b = cell->Get<engine::Button>())
            b->OnClick().Add([this] { FormWidgets::SetShown(Widget(kInfoPanel), true); });
    UISpecialAnt_new::ExtendedPicture(grid, int(rewardList.size()), 5, 4);
    if (isBossFirstKill) RecordChest("Hunt_Chest_OpenAll");
}

// Pays the records listed by OpenAll, then settles the chests on one of two paths: home records
// leave the save and the player stays, while fight chests are hidden and the fight is left.
void UITreasureTips::OnClickReceive() {
    Close();
    TreasureEntity* chest = entity.Get();
    for (const auto& d : dataLst) {
        // dataLst shares ownership of the records, so they outlive their removal from the save
        // below. With the chest gone, the icons start from the screen centre.
        TreasurePay::ReceiveDebris(*d, chest);
        TreasurePay::ReceiveItem(*d, chest);
    }
    VictoryControl* chests = VictoryControl::Existing();
    auto* entities = framework::Svc<framework::EntityService>();
    if (isInvade) {
        auto& saved = SavePlayerMgr::Root().invadeTSList;
        // Records are matched by pointer, so one that joined the save after OpenAll is not removed
        // unpaid, even if its contents are the same.
        for (const auto& d : dataLst)
            saved.erase(std::remove(saved.begin(), saved.end(), d), saved.end());
        if (!chest || !chest->SaveData()) return;
        // Whatever is left joined after OpenAll made its list. The chest then stays with the new
        // count; at zero it leaves the home list and is hidden.
        const int left = SavedOfKind(chest->SaveData()->type);
        if (left == 0) {
            if (chests)
                chests->invadeTSList.erase(std::remove_if(chests->invadeTSList.begin(),
                                                          chests->invadeTSList.end(),
                                                          [&](const auto& r) { return r.Is(chest); }),
                                           chests->invadeTSList.end());
            if (entities) EntityExtension::HideEntity(*entities, chest);
        } else {
            chest->SetNumTxt(left);
        }
        return;
    }
    // Resolved again through the reference, since a chest may have gone while the form was open.
    for (const auto& ref : treasureEntityLst)
        if (TreasureEntity* t = ref.Get(); t && entities) EntityExtension::HideEntity(*entities, t);
    if (chests) chests->treasuresList.clear();
    LeaveAsWon();
}

// ---------------------------------------------------------------- UITreasure

void UITreasure::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kInfoPanel))
        b->OnClick().Add([this] { FormWidgets::SetShown(Widget(kInfoPanel), false); });
    if (auto* b = Widget(kButton))
        b->OnClick().Add([this] {
            PlayUISound(TapSound);
            OnReceive();
        });
    // The three grids serve as position templates: CellPositions reads their children's local
    // positions, so they need not be visible.
    for (const WidgetPath& w : std::initializer_list<WidgetPath>{kGrid01, kGrid02, kGrid03, kReward})
        FormWidgets::SetShown(Widget<engine::GameObject>(w), false);
}

std::vector<glm::vec3> UITreasure::CellPositions(int totalNum) const {
    // Another count returns that many zero points; max keeps a negative count from turning into a
    // huge size.
    const WidgetPath* layout = totalNum == 3   ? &kGrid01
                               : totalNum == 5 ? &kGrid02
                               : totalNum == 7 ? &kGrid03
                                               : nullptr;
    if (!layout) return std::vector<glm::vec3>(size_t(std::max(totalNum, 0)), glm::vec3(0.f));
    std::vector<glm::vec3> out;
    if (auto* t = Widget<engine::GameObject>(*layout))
        for (size_t i = 0; i < t->transform()->ChildCount(); ++i)
            out.push_back(t->transform()->Child(i)->localPosition());
    return out;
}

void UITreasure::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    FormWidgets::SetShown(Widget(kInfoPanel), false);
    entity = ChestOf(userData);
    TreasureEntity* chest = entity.Get();
    // Shared ownership keeps this record for OnReceive even if the chest goes away or is given
    // another one.
    m_data = chest ? chest->SaveData() : nullptr;
    treasureLst.clear();
    // Takes a copy of the list, so OnReceive can prune it without touching the controller's own.
    if (VictoryControl* chests = VictoryControl::Existing(); chests && m_data)
        treasureLst = m_data->isBoss ? chests->treasuresList : chests->invadeTSList;
    if (auto* bg = Widget<engine::GameObject>(kBG)) {
        engine::Transform* t = bg->transform();
        // Starts at zero size on the chest's screen point, then slides and grows into place, so
        // the panel seems to come out of the chest.
        t->SetPosition(TreasurePay::StartPoint(chest));
        t->SetLocalScale(glm::vec3(0.f));
        platform::Tweens::LocalMove(t, glm::vec3(0.f, 200.f, 0.f), 0.2f);
        platform::Tweens::Scale(t, 1.f, 0.5f);
    }
    isClose = false;
    for (const auto& cell : rewardList)
        if (engine::GameObject* o = cell.Get()) engine::Destroy(o);
    rewardList.clear();
    if (!m_data) {
        engine::Log::Error("UITreasure: opened without a chest record");
        return;
    }
    auto* grid = Widget<engine::GameObject>(kGrid);
    auto* layout = grid ? grid->Get<engine::GridLayout>() : nullptr;
    // An active layout would override positions set by hand, so it is switched back on just for
    // counts that have no template.
    if (layout) layout->SetEnabled(false);
    const std::vector<glm::vec3> positions = CellPositions(m_data->totalNum);
    if (layout && m_data->totalNum != 3 && m_data->totalNum != 5 && m_data->totalNum != 7)
        layout->SetEnabled(true);
    auto* tmpl = Widget<engine::GameObject>(kReward);
    // totalNum picks the template, but the entries decide the number of cells. With 3 positions
    // and 4 entries, the fourth cell starts from zero plus the vertical scatter.
    const size_t cells = m_data->debrisList.size() + m_data->itemIdDic.size();
    for (size_t j = 0; j < cells && tmpl && grid; ++j) {
        engine::GameObject* cell = engine::Clone(*tmpl, grid, false);
        cell->SetActive(true);
        glm::vec3 at = j < positions.size() ? positions[j] : glm::vec3(0.f);
        at.y += float(engine::Rng::Int(-20, 20));
        cell->transform()->SetLocalPosition(at);
        if (auto* b = cell->Get<engine::Button>())
            b->OnClick().Add([this] { FormWidgets::SetShown(Widget(kInfoPanel), true); });
        rewardList.emplace_back(cell);
    }
}

void UITreasure::OnReceive() {
    // A second run would credit the bags twice, so the flag holds until the next OnOpen.
    if (isClose) return;
    isClose = true;
    Close();
    TimerTool::OpenOnce(0.3f, [] { FormTips::Sound(PaySound); });
    TreasureEntity* chest = entity.Get();
    if (!m_data) return;
    // Paid before RemoveTreasure, which may hide the chest or swap its record.
    TreasurePay::ReceiveItem(*m_data, chest);
    TreasurePay::ReceiveDebris(*m_data, chest);
    // Gone chests are pruned along with this one, so an empty list means that no chest noted at
    // opening is left to collect.
    treasureLst.erase(std::remove_if(treasureLst.begin(), treasureLst.end(),
                                     [&](const auto& r) { return !r.Get() || r.Is(chest); }),
                      treasureLst.end());
    if (VictoryControl* chests = VictoryControl::Existing()) chests->RemoveTreasure(chest);
    if (m_data->isBoss && treasureLst.empty()) LeaveAsWon();
}

} // namespace Moru
