/*
 * Shows the player the next world's output factors and, on confirmation, moves the save there.
 * OnOpen looks up the row for the current world plus one and clones a hidden template for each of
 * its factors; OnClose destroys those clones. Cancelling goes through CloseUI, while OnSure first
 * checks that the next scene exists, then closes the forms, changes the player record and fires
 * the world-change events in a fixed order.
 */
#include "meta/tasks/UIRebornTipView.h"

#include <utility>

#include "core/Constant.h"
#include "core/Format.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/WorldEvents.h"
#include "framework/UIService.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {

void UIRebornTipView::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* cancel = Widget(kCancel)) cancel->OnClick().Add([this] { CloseUI(); });
    if (auto* sure = Widget(kSure)) sure->OnClick().Add([this] { OnSure(); });
    FormWidgets::SetShown(Widget<engine::GameObject>(kReward), false);
}

// The title is written before the row check, so a world without output factors still gets a title
// but an empty grid. Rows are appended to m_Rows, so OnClose has to run between two openings or
// the list would show twice.
void UIRebornTipView::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    const int next = SavePlayerMgr::Instance().WorldId() + 1;
    dRRebornAddition = DTRebornAdditionMgr::Instance().GetDataById(next);
    FormWidgets::SetText(Widget(kTitle), FormTips::Text("98305") + std::to_string(next));
    engine::GameObject* tmpl = Widget<engine::GameObject>(kReward);
    engine::GameObject* grid = Widget<engine::GameObject>(kRewardGrid);
    FormWidgets::SetShown(tmpl, false);
    if (!dRRebornAddition) {
        engine::Log::Error(Format("UIRebornTipView: world {0} has no output factors", next));
        return;
    }
    if (!tmpl || !grid) return;
    const Rows::DRRebornAddition& row = *dRRebornAddition;
    const std::pair<int, float> factors[] = {{Constant::ItemId::plant, row.Plant()},
                                             {Constant::ItemId::meat, row.Meat()},
                                             {Constant::ItemId::Mine1_Fire, row.MineFire()},
                                             {Constant::ItemId::Mine2_Ice, row.MineIce()},
                                             {Constant::ItemId::Mine3_Poison, row.MinePoison()},
                                             {Constant::ItemId::Mine5_Physical, row.MinePhysical()},
                                             {Constant::ItemId::Mine4_Electric, row.MineElectric()}};
    for (const auto& [itemId, factor] : factors) {
        engine::GameObject* copy = engine::Clone(*tmpl, grid, false);
        // The template was hidden above and the copy is made from it, so the copy has to be
        // switched on.
        copy->SetActive(true);
        m_Rows.emplace_back(copy);
        const auto* item = DTItemMgr::Instance().GetDataById(itemId);
        // Widget paths start at the form, as in "Bg/Reward/Name". A copy is itself the Reward
        // node, so the first two parts are dropped and "Name" is looked up under it.
        FormWidgets::SetText(WidgetPart(copy, FormWidgets::Below(kRewardName, 2)),
                             item ? FormTips::Text(item->Name()) : std::string());
        if (auto* image = WidgetPart(copy, FormWidgets::Below(kRewardImage, 2)); image && item)
            image->SetSpriteName(item->Icon());
        FormWidgets::SetText(WidgetPart(copy, FormWidgets::Below(kRewardNum, 2)),
                             ToText(factor) + FormTips::Text("98304"));
    }
}

void UIRebornTipView::OnClose(bool isShutdown, const framework::UserData& userData) {
    // A row object may already be gone, in which case its reference gives null and is skipped.
    for (auto& row : m_Rows)
        if (engine::GameObject* go = row.Get()) engine::Destroy(go);
    m_Rows.clear();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIRebornTipView::CloseUI() {
    Port<IGameRecord>::Get().NormalRecord("UIRebornTipView_Close");
    if (auto* ui = framework::Svc<framework::UIService>())
        if (auto* task = UIExtension::GetUIForm(*ui, UIFormId::UITask)) {
            // The manager closes the task form when there is one; otherwise the UI service does it
            // directly.
            if (GameUIMgr* mgr = GameUIMgr::Instance())
                mgr->CloseUI(task);
            else
                UIExtension::CloseUIForm(*ui, task);
        }
    Close();
}

void UIRebornTipView::OnSure() {
    auto& player = SavePlayerMgr::Instance();
    const int next = player.WorldId() + 1;
    const auto* scene = DTSceneMgr::Instance().GetDataById(next);
    // Checked before anything is touched: without a scene row both forms stay open and the world
    // stays as it was.
    if (!scene) {
        engine::Log::Error("DRScene is null");
        return;
    }
    const SceneType sceneType = scene->SceneEType();
    CloseUI();
    Port<IGameRecord>::Get().NormalRecord(Format("Task_NextWorld_{0}", next));
    // The player record moves on before the events, so their handlers already read the new world
    // id.
    player.SetWorldId(next);
    player.SaveData()->AntColonyLv += 1;
    // Each is fully handled before the next: the save switches worlds, the managers
    // re-point, then the tasks are rebuilt.
    FireEventNow<RebornWorldStartEventArgs>(this);
    FireEventNow<RebornWorldOfSaveEventArgs>(this);
    FireEventNow<RebornWorldAfterEventArgs>(this);
    // Asked for last, once the save and the tasks belong to the new world.
    FireEvent<FightSceneChangeEventArgs>(this, framework::UserData{}, sceneType);
}

} // namespace Moru
