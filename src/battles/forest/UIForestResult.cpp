/*
 * Settles a forest fight on screen and in the save. On opening, the victory form looks up the
 * table row of the spot it was given, grants a whole hero or fragments, shows the matching panel
 * and, unless the spot form is open, puts the spot to rest. A hero passes from FallAnt through
 * SetInfo to SetStarNum, and the serial number of its 3D preview is kept until OnClose gives it
 * back. The defeat form grants nothing and only leads the player out. Both forms let a single
 * click through, with a flag that OnOpen resets.
 */
#include "battles/forest/UIForestResult.h"

#include <any>

#include "battles/forest/ForestRules.h"
#include "battles/occupy/OccupyCommon.h"
#include "battles/occupy/UIOccupyTips.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "shell/scenes/FightScenes.h"
#include "heroes/hatch/UIFragment.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveForestMapData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "tables/rows/ForestRows.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

using namespace OccupyCommon;

// ---------------------------------------------------------------- UIForestVictory

void UIForestVictory::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // Both panel backgrounds close the form, so it does not matter which of the two OnOpen shows.
    for (const WidgetPath& w : {kBG01, kBG02})
        if (auto* b = Widget<engine::Button>(w)) b->OnClick().Add([this] { OnCloseClick(); });
    // The order counts: index i is star i + 1, and SetInfo and SetStarNum compare that index with
    // a number of stars.
    for (const WidgetPath& w : {kStar1, kStar2, kStar3, kStar4, kStar5})
        m_Stars.emplace_back(Widget<engine::GameObject>(w));
    m_Fragment = Widget<engine::GameObject>(kFragment);
    SetShown(m_Fragment.Get(), false);
}

void UIForestVictory::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    info = nullptr;
    isClose = false;
    // The pointer form of any_cast gives null for a payload of another type, so such a call ends
    // in the logged return below instead of an exception.
    const auto* spot = std::any_cast<std::shared_ptr<SaveForestAntInfo>>(&userData);
    forestInfo = spot ? *spot : nullptr;
    const auto* row = forestInfo ? RowOf<Rows::DRForestAntMap>(forestInfo->areaId) : nullptr;
    if (!row) {
        engine::Log::Error("UIForestVictory: no area row for the spot");
        return;
    }
    auto& root = SavePlayerMgr::Root();
    auto& forest = root.forestMapData;
    // The first-capture flag is read here and again for the two soldier flags, so it must not be
    // cleared before both reads.
    if (ForestRules::Captures(row->FallAnt(), forest.isFirstEnter)) {
        FallAnt();
        SetShown(Widget<engine::GameObject>(kBG01), true);
        SetShown(Widget<engine::GameObject>(kBG02), false);
        if (forest.isFirstEnter) {
            root.soldierJoinCatch = false;
            root.soldierJoinFight = false;
        }
        forest.isFirstEnter = false;
    } else {
        FallFragment(*row);
        SetShown(Widget<engine::GameObject>(kBG01), false);
        SetShown(Widget<engine::GameObject>(kBG02), true);
    }
    // A quick capture (its spot form still open) has put the spot to rest itself.
    if (OccupyCommon::IsOpen(UIFormId::UIForestAntMap)) return;
    forestInfo->isCD = true;
    forestInfo->isDefeat = true;
    // This is a point in time, not a duration: at second 1000 with a CD of 600 the stored value is
    // 1600.
    forestInfo->finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + row->CD();
}

void UIForestVictory::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Zero means that no preview was requested. Resetting the serial keeps a second close from
    // hiding it again.
    if (m_PreviewSerial != 0)
        if (UICameraControl* previews = UICameraControl::Existing()) previews->HideUIModel(m_PreviewSerial);
    m_PreviewSerial = 0;
    UGuiForm::OnClose(isShutdown, userData);
}

void UIForestVictory::FallAnt() {
    SetInfo(SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(forestInfo->antId, 1, true));
}

void UIForestVictory::FallFragment(const Rows::DRForestAntMap& dr) {
    engine::GameObject* grid = Widget<engine::GameObject>(kFragmentGrid);
    // Clears the tiles of an earlier opening. Counting down keeps the remaining indices valid
    // while children go, and the template must survive because the tiles below are cloned from it.
    if (grid)
        for (size_t i = grid->transform()->ChildCount(); i-- > 0;) {
            engine::GameObject* child = grid->transform()->Child(i)->gameObject();
            if (child != m_Fragment.Get()) engine::Destroy(child);
        }
    // The star count comes from the first entry of the spot's list, or is 0 when the list is
    // empty.
    const int best = forestInfo->antInfoList.empty() ? 0 : forestInfo->antInfoList.front()->starNum;
    const auto* hero = RowOf<Rows::DRSpecialAnt>(forestInfo->antId);
    if (!hero) return;
    for (const ForestRules::FragmentDrop& drop : ForestRules::FallFragments(dr, best)) {
        // The fragment is requested before the widgets are checked, so a missing grid or template
        // costs the tile but not the request.
        auto fragment = SaveSpecialAntMgr::Instance().GetFragment(*hero, drop.grade, drop.count);
        if (!grid || !m_Fragment) continue;
        engine::GameObject* copy = engine::Clone(*m_Fragment.Get(), grid, false);
        SetShown(copy, true);
        if (auto* item = copy->Get<UIFragmentAnt>()) item->SetInfo(fragment);
        copy->transform()->SetLocalScale(glm::vec3(0.f));
        platform::Tweens::Scale(copy->transform(), glm::vec3(1.f), 0.8f).Ease(platform::Ease::OutBack);
    }
}

void UIForestVictory::SetInfo(std::shared_ptr<SaveSpecialAntInfo> hero) {
    info = std::move(hero);
    if (!info) return;
    if (UICameraControl* previews = UICameraControl::Existing())
        if (const auto* row = RowOf<Rows::DRSpecialAnt>(info->Id)) {
            // The serial is stored before the preview is requested, so OnClose can hide it even if
            // no texture comes back.
            m_PreviewSerial = EntityExtension::GenerateSerialId();
            engine::RenderTexture* texture =
                previews->ShowUIModel(m_PreviewSerial, row->HighEntityId(), 0, 0);
            if (auto* raw = Widget<engine::RawImage>(kRawImage); raw && texture)
                raw->texture = engine::Ref<engine::Texture>(texture);
        }
    std::string colour, quality, type;
    // A grade not listed here leaves quality empty, and the text lookup further down is then
    // skipped. The type switch works the same way.
    switch (info->qualityType) {
    case QualityType::Rare:
        colour = "4ea0f8", quality = "76004";
        break;
    case QualityType::Epic:
        colour = "c056fd", quality = "76005";
        break;
    case QualityType::Legend:
        colour = "ff9519", quality = "76006";
        break;
    case QualityType::Myth:
        quality = "76007";
        break;
    default:
        break;
    }
    switch (int(info->antType)) {
    case 1:
        type = "76013";
        break;
    case 2:
        type = "76014";
        break;
    case 3:
        type = "76015";
        break;
    default:
        break;
    }
    const auto* row = RowOf<Rows::DRSpecialAnt>(info->Id);
    const std::string name = row ? Loc(row->Name()) : std::string();
    SetText(Widget<engine::Text>(kMsg), Loc("80021") + Format("<color=#{0}>{1}</color>", colour, name));
    SetText(Widget<engine::Text>(kQuality),
            Format("<color=#{0}>{1}</color>", colour, quality.empty() ? std::string() : Loc(quality)));
    SetText(Widget<engine::Text>(kType), Format("{0}", type.empty() ? std::string() : Loc(type)));
    for (size_t i = 0; i < m_Stars.size(); ++i)
        SetShown(m_Stars[i].Get(), int(i) < info->starNum);
    SetStarNum(info->starNum);
}

void UIForestVictory::SetStarNum(int starNum) {
    const auto [sprite, lit] = UIOccupyInsect::StarRule(starNum);
    // With lit at 3, indices 0 to 2 are shown with the sprite, while 3 and 4 are hidden and keep
    // their old one.
    for (size_t i = 0; i < m_Stars.size(); ++i) {
        engine::GameObject* star = m_Stars[i].Get();
        SetShown(star, int(i) < lit);
        if (auto* image = star ? star->Get<engine::Image>() : nullptr; image && int(i) < lit)
            image->SetSpriteName(sprite);
    }
}

void UIForestVictory::OnCloseClick() {
    // A second click while the form is closing must not leave the fight twice.
    if (isClose) return;
    isClose = true;
    Close();
    FightScenes::Leave(framework::EventMode::Queued, this, CampType::Player);
    // An open spot form is returned to as it stands. Otherwise the previews are cleared first and
    // the form is opened for the saved map.
    if (OccupyCommon::IsOpen(UIFormId::UIForestAntMap)) return;
    if (UICameraControl* previews = UICameraControl::Existing()) previews->HideAllUIModel();
    OccupyCommon::OpenForm(UIFormId::UIForestAntMap, SavePlayerMgr::Root().forestMapData.mapId);
}

// ---------------------------------------------------------------- UIForestDefeat

void UIForestDefeat::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    auto wire = [this](const WidgetPath& w, std::function<void()> fn) {
        if (auto* b = Widget<engine::Button>(w)) b->OnClick().Add(std::move(fn));
    };
    wire(kHome, [this] { OnHome(); });
    wire(kGoTo01, [this] { Goto(UIFormId::UISpecialAnt); });
    wire(kGoTo02, [this] { Goto(UIFormId::UISpecialAnt); });
    wire(kGoTo03, [this] { Goto(UIFormId::UISpecialAntHatch); });
}

void UIForestDefeat::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The cast matches the exact type only, so callers must pass an IFight* and not a pointer to
    // their own fight class.
    const auto* fight = std::any_cast<IFight*>(&userData);
    iFight = fight ? *fight : nullptr;
    isPuase = false;
}

void UIForestDefeat::OnHome() {
    // Goto shares this flag, so the first button pressed decides and later presses do nothing.
    if (isPuase) return;
    isPuase = true;
    Close();
    LeaveBattleHome(this);
}

void UIForestDefeat::Goto(UIFormId formId) {
    if (isPuase) return;
    isPuase = true;
    Close();
    LeaveBattleThenOpen(this, formId);
}

} // namespace Moru
