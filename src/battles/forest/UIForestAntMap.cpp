/*
 * Shows one forest map with its spots and leads from a spot to a battle or a ticket sweep. The
 * form loads or creates the map's record and hands each tile its spot; a tapped tile passes that
 * spot on to the popup, which starts the fight or spends a ticket. Tiles, popup and form share the
 * same saved records through shared pointers, so a change made by one is seen by the others. Two
 * cooldowns run side by side: one per swept spot, counted by its tile, and one for the free
 * tickets, counted by the form.
 */
#include "battles/forest/UIForestAntMap.h"

#include <algorithm>

#include "battles/forest/ForestFightSystem.h"
#include "battles/forest/ForestRules.h"
#include "battles/HuntingFightSystem.h"
#include "battles/occupy/OccupyCommon.h"
#include "battles/occupy/UIOccupyTips.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/DateTimeTool.h"
#include "engine/Screen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/ForestEvents.h"
#include "events/MetaEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveForestMapMgr.h"
#include "shell/GameMgr.h"
#include "shell/scenes/FightScenes.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "heroes/lineup/UIArrangeOpenData.h"
#include "save/records/FightRewardTypes.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/ForestRows.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

using namespace OccupyCommon;

namespace {

// The pointer refers to a member of the save root but shares ownership of the root, so the data
// stays valid as long as someone holds it. A loaded root is required, as its address is taken
// without a check.
std::shared_ptr<SaveForestMapData> ForestData() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    return std::shared_ptr<SaveForestMapData>(root, &root->forestMapData);
}

// Gives null when the UI service is missing or the form is not open, so callers fall back to their
// own map id or skip the step.
UIForestAntMap* OpenSpotForm() {
    auto* ui = framework::Svc<framework::UIService>();
    return ui ? dynamic_cast<UIForestAntMap*>(UIExtension::GetUIForm(*ui, UIFormId::UIForestAntMap))
              : nullptr;
}

void ForestRecord(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}

} // namespace

// ---------------------------------------------------------------- UIForestAnt

void UIForestAnt::OnCreate() {
    engine::GameObject* go = gameObject();
    m_Info = Find<engine::GameObject>(go, kInfo.path);
    m_CD = Find<engine::GameObject>(go, kCD.path);
    m_Name = Find<engine::Text>(go, kName.path);
    m_Time = Find<engine::Text>(go, kTime.path);
    m_Icon = Find<engine::Image>(go, kIcon.path);
    m_Preview = Find<engine::RawImage>(go, kPreview.path);
    for (const WidgetPath& w : {kIcon, kImage})
        if (auto* b = Find<engine::Button>(go, w.path)) b->OnClick().Add([this] { OnClick(); });
    if (m_Icon) SetShown(m_Icon->gameObject(), false);
}

void UIForestAnt::OnDestroyed() {
    HidePreview();
}

// A serial of 0 means that no preview is shown, which makes repeated calls harmless.
void UIForestAnt::HidePreview() {
    if (m_PreviewSerial == 0) return;
    if (UICameraControl* previews = UICameraControl::Existing()) previews->HideUIModel(m_PreviewSerial);
    m_PreviewSerial = 0;
}

// Binds a tile to a spot and redraws it. Null clears the binding and leaves the visuals alone.
void UIForestAnt::SetAntinfo(UIForestAntMap* owner, std::shared_ptr<SaveForestAntInfo> spot) {
    map = owner;
    info = std::move(spot);
    if (!info) return;
    // A cooldown that ran out while the form was closed is settled here. The refill must come
    // before the hero row is read below, or the tile would show the old kind.
    if (info->isCD && info->finishTime - GameDataUtils::GetCurDayTotalSecondsDouble() <= 0) {
        info->isCD = false;
        if (map) map->RefreshAnt(*info, 0, 0);
    }
    RefreshIsCD(info->isCD);
    const auto* row = RowOf<Rows::DRSpecialAnt>(info->antId);
    if (row && m_Icon) m_Icon->SetSpriteName(row->IconName02());
    SetText(m_Name.Get(), row ? Loc(row->Name()) : std::string());
    // The previous model is released before a new serial overwrites the old one, which is the only
    // handle for hiding it.
    HidePreview();
    // A fresh serial id each time, so a tile's hero and the captured one never share one.
    if (!info->isCD && row)
        if (UICameraControl* previews = UICameraControl::Existing()) {
            m_PreviewSerial = EntityExtension::GenerateSerialId();
            engine::RenderTexture* texture =
                previews->ShowUIModel(m_PreviewSerial, row->HighEntityId(), 0, 0);
            if (m_Preview && texture) m_Preview->texture = engine::Ref<engine::Texture>(texture);
        }
}

void UIForestAnt::RefreshIsCD(bool isCD) {
    SetShown(m_CD.Get(), isCD);
    SetShown(m_Info.Get(), !isCD);
}

// Starts the spot's cooldown. Its group is left in place until the refill, so the victory form
// opened by the sweep can still read what was beaten. Without an area row the cooldown lasts 0
// seconds and the next update refills the spot.
void UIForestAnt::SetSweepInCD() {
    if (!info) return;
    const auto* row = RowOf<Rows::DRForestAntMap>(info->areaId);
    info->isCD = true;
    info->finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + (row ? row->SweepCD() : 0);
    RefreshIsCD(true);
    HidePreview();
}

void UIForestAnt::OnClick() {
    if (!map || !info) return;
    if (UIForestAntPopup* p = map->Popup()) p->OpenPopup(this, info, map->Id());
}

void UIForestAnt::OnUpdate() {
    if (!info || !info->isCD) return;
    remainTime = info->finishTime - GameDataUtils::GetCurDayTotalSecondsDouble();
    std::string text;
    // Adding 0.9 before the cut to whole seconds rounds nearly always up: 4.2 seconds left gives
    // 5.1 and shows 5, so the display does not reach zero much too early.
    GameDataUtils::GetDownTimeStr(int64_t(remainTime + 0.9), text);
    SetText(m_Time.Get(), text);
    if (remainTime <= 0) {
        // The flag is cleared first, so the SetAntinfo call below finds no expired cooldown and
        // does not refill the spot a second time.
        info->isCD = false;
        if (map) map->RefreshAnt(*info, 0, 0);
        SetAntinfo(map, info);
    }
}

// ---------------------------------------------------------------- UIForestAntPopup

void UIForestAntPopup::OnCreate() {
    engine::GameObject* go = gameObject();
    m_Template = Find<engine::GameObject>(go, kAnt.path);
    m_Name = Find<engine::Text>(go, kName.path);
    m_CE01 = Find<engine::Text>(go, kCE01.path);
    m_CE02 = Find<engine::Text>(go, kCE02.path);
    m_Attack = Find<engine::Button>(go, kAttack.path);
    m_MopUp = Find<engine::Button>(go, kMopUp.path);
    m_Toggle = Find<engine::Toggle>(go, kToggle.path);
    m_MopUpImg = Find<engine::Image>(go, kMopUpImg.path);
    for (const WidgetPath& w : {kClosePanel, kClose})
        if (auto* b = Find<engine::Button>(go, w.path)) b->OnClick().Add([this] { Hide(); });
    // The map and spot index are read at the click, not at creation, because OpenPopup changes
    // them for each tile.
    if (auto* b = Find<engine::Button>(go, kOpenAnt.path))
        b->OnClick().Add([this] {
            auto data = std::make_shared<UIArrangeOpenData>();
            data->lastId = UIFormId::UIForestAntMap;
            data->lastOtherId01 = mapId;
            data->lastOtherId02 = posIndex;
            OccupyCommon::OpenForm(UIFormId::UISpecialAntArrange, data);
        });
    if (m_Toggle)
        m_Toggle->OnChanged().Add([](bool on) {
            if (on) FormTips::AtTouch("25139", -0.25f, 2.f);
        });
    // The template stays hidden; OpenPopup clones it into the same parent and shows the clones it
    // needs.
    SetShown(m_Template.Get(), false);
}

void UIForestAntPopup::Hide() {
    SetShown(gameObject(), false);
}

// Searches the save on each call, so the ticket count read through it is current. It gives null
// for a map without a record.
std::shared_ptr<SaveForestAntMapInfo> UIForestAntPopup::MapRecord() const {
    for (const auto& m : ForestData()->forestInfoList)
        if (m && m->mapId == mapId) return m;
    return nullptr;
}

// Fills the popup for one spot and can run many times on the same object, so list items are reused
// and the button handlers replaced.
void UIForestAntPopup::OpenPopup(UIForestAnt* tile, std::shared_ptr<SaveForestAntInfo> spot, int map) {
    if (!spot) return;
    SetShown(gameObject(), true);
    mapId = map;
    info = std::move(spot);
    forestAnt = tile;
    engine::GameObject* grid = m_Template ? m_Template->transform()->parent()->gameObject() : nullptr;
    // Items whose objects are gone are dropped before the count below, which would otherwise take
    // them for usable ones.
    std::erase_if(uiAntLst, [](const auto& r) { return !r; });
    // The pool grows and does not shrink. With two items and a group of five, three clones are
    // added; a later group of three shows three and leaves two hidden.
    while (grid && uiAntLst.size() < info->antInfoList.size()) {
        engine::GameObject* copy = engine::Clone(*m_Template.Get(), grid, false);
        auto* item = copy->Get<UIOccupyInsect>();
        if (!item) item = copy->AddComponent<UIOccupyInsect>();
        uiAntLst.emplace_back(item);
    }
    for (const auto& item : uiAntLst)
        SetShown(item->gameObject(), false);
    const auto* row = RowOf<Rows::DRSpecialAnt>(info->antId);
    SetText(m_Name.Get(), row ? Loc(row->Name()) : std::string());
    IdleNum power;
    // Also bounded by the pool, which can be smaller than the group when there is no template to
    // clone.
    for (size_t i = 0; i < info->antInfoList.size() && i < uiAntLst.size(); ++i) {
        const auto& wild = info->antInfoList[i];
        SetShown(uiAntLst[i]->gameObject(), true);
        uiAntLst[i]->SetInfo(*wild);
        power = power + EquationUtility::GetCE(wild->ATK, wild->DEF, wild->HP);
    }
    SetText(m_CE01.Get(), EquationUtility::GetCETotal().ToString());
    SetText(m_CE02.Get(), power.ToString());
    UIForestAntMap* form = OpenSpotForm();
    // The index is one-based, with 0 when the form or tile is not found.
    posIndex = form ? form->GetIndex(tile) : 0;
    ForestRecord(Format("Forest_SelectAnt_{0}_{1}", form ? form->Id() : mapId, posIndex));
    if (m_Attack) {
        // Without the clear, each opening would add another handler, and one click would start the
        // attack several times.
        m_Attack->OnClick().Clear();
        m_Attack->OnClick().Add([this] { OnAttack(); });
    }
    const auto record = MapRecord();
    if (m_MopUpImg) {
        const std::string sprite = ForestRules::TicketSpriteOf(info->mapId);
        if (!sprite.empty()) m_MopUpImg->SetSpriteName(sprite);
    }
    if (m_MopUp) {
        // Sweeping is offered only for a spot already marked as defeated, and the button can be
        // pressed only with at least one ticket on the map's record.
        SetShown(m_MopUp->gameObject(), info->isDefeat);
        m_MopUp->SetInteractable(record && record->ticket >= 1);
        m_MopUp->OnClick().Clear();
        m_MopUp->OnClick().Add([this] { OnMopUp(); });
    }
    // Uses the silent setter because the change handler added in OnCreate would show its tip
    // whenever the popup opened with the flag on.
    if (m_Toggle) m_Toggle->SetOnSilently(SavePlayerMgr::Root().soldierJoinCatch);
}

// Starts the battle unless one is already running. At least one hero in the fight list is enough;
// otherwise soldiers must be able to go alone.
void UIForestAntPopup::OnAttack() {
    if (ForestFightSystem::instance() || !info) return;
    const auto& heroes = SavePlayerMgr::Root().specialAntData.antInfoList;
    const bool lineUp =
        std::any_of(heroes.begin(), heroes.end(), [](const auto& h) { return h && h->isFightLst; });
    if (!lineUp) {
        // Soldiers alone need three things, checked in this order, each with its own tip: no hunt
        // under way, at least one follower, and the join option switched on.
        HuntingFightSystem* hunt = HuntingFightSystem::Existing();
        SoldierSystem* soldiers = SoldierSystem::Existing();
        if (hunt && hunt->isHunting) return FormTips::AtTouch("25132", -0.25f, 2.5f);
        if (!soldiers || soldiers->FollowLst()->empty()) return FormTips::AtTouch("25133", -0.25f, 2.5f);
        if (!SavePlayerMgr::Root().soldierJoinCatch) return FormTips::AtTouch("25134", -0.25f, 2.5f);
    }
    Hide();
    // Must be set before the scene is entered, because ForestFightSystem::BuildScene takes its
    // spot from here.
    if (GameMgr* game = GameMgr::Existing()) game->willFightForestAntInfo = info;
    const auto* map = RowOf<Rows::DRForestMap>(mapId);
    FightScenes::Enter(framework::EventMode::Now, this, map ? map->SceneType() : SceneType::ForestAnt,
                       framework::UserData(info));
    UIForestAntMap* form = OpenSpotForm();
    ForestRecord(Format("Forest_Capture_{0}_{1}", form ? form->Id() : mapId, posIndex));
}

// Spends one ticket for a victory without a battle. The ticket is checked again here, since the
// button's state dates from the moment the popup opened.
void UIForestAntPopup::OnMopUp() {
    const auto record = MapRecord();
    if (!info || !record || record->ticket < 1) return;
    // The cooldown begins before the victory form opens, and that form gets the same spot record,
    // still with its group.
    if (UIForestAnt* tile = forestAnt.Get()) tile->SetSweepInCD();
    Hide();
    record->ticket -= 1;
    OccupyCommon::OpenForm(UIFormId::UIForestVictory, info);
    UIForestAntMap* form = OpenSpotForm();
    if (form) form->SetTicket(record->ticket);
    ForestData()->sweepCount += 1;
    FireEvent<ForestMapSweepEventArgs>(this);
    ForestRecord(Format("Forest_QuickCapture_{0}_{1}", form ? form->Id() : mapId, posIndex));
}

// ---------------------------------------------------------------- UIForestAntMap

void UIForestAntMap::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    mapData = ForestData();
    m_Num = Widget<engine::Text>(kNum);
    m_Time = Widget<engine::Text>(kTime);
    m_GiftTime = Widget<engine::Text>(kGiftTime);
    m_GiftImg = Widget<engine::Image>(kGiftImg);
    m_TicketIcon = Widget<engine::Image>(kTicketIcon);
    m_GiftTips = Widget<engine::GameObject>(kGiftTips);
    auto bind = [this](const WidgetPath& w, std::function<void()> fn) {
        if (auto* b = Widget<engine::Button>(w)) b->OnClick().Add(std::move(fn));
    };
    bind(kBuy, [this] { BuyTicket(); });
    bind(kMapButton, [this] { OnBackMap(); });
    bind(kMainButton, [this] { OnBackMain(); });
    bind(kGiftBtn, [this] { OpenTicketTips(); });
    bind(kReceive, [this] { ReceiveTicket(); });
    bind(kGiftTips, [this] {
        isOpenGift = false;
        SetShown(m_GiftTips.Get(), false);
    });
    SetShown(m_GiftTips.Get(), false);
    // The grid's child order fixes each tile's place in the list, and with it the area id in
    // InitForest and the index in GetIndex.
    if (engine::GameObject* grid = Widget<engine::GameObject>(kGrid))
        for (size_t i = 0; i < grid->transform()->ChildCount(); ++i)
            if (auto* tile = grid->transform()->Child(i)->gameObject()->Get<UIForestAnt>())
                forestAntList.emplace_back(tile);
    if (engine::GameObject* p = Widget<engine::GameObject>(kPopUp)) popup = p->Get<UIForestAntPopup>();
}

// Loads the map whose number is passed in. A known map with spots is shown as saved, one without
// spots is filled, and an unknown one gets a new record.
void UIForestAntMap::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of the cast gives null for anything but an int, so such user data opens map
    // 0 instead of throwing.
    const int* m = std::any_cast<int>(&userData);
    id = m ? *m : 0;
    SetShown(Widget<engine::GameObject>(kBG01), id != 2 && id != 3);
    SetShown(Widget<engine::GameObject>(kBG02), id == 2);
    SetShown(Widget<engine::GameObject>(kBG03), id == 3);
    if (const std::string sprite = ForestRules::TicketSpriteOf(id); !sprite.empty() && m_TicketIcon)
        m_TicketIcon->SetSpriteName(sprite);
    ForestRecord(Format("Forest_Enter_{0}", id));
    itemId = ForestRules::TicketItemOf(mapData->mapId);

    mapInfo = nullptr;
    for (const auto& rec : mapData->forestInfoList)
        if (rec && rec->mapId == id) {
            mapInfo = rec;
            break;
        }
    if (mapInfo) {
        if (mapInfo->antInfoList.empty()) {
            InitForest(*mapInfo);
        } else {
            for (size_t i = 0; i < forestAntList.size() && i < mapInfo->antInfoList.size(); ++i)
                if (UIForestAnt* tile = forestAntList[i].Get())
                    tile->SetAntinfo(this, mapInfo->antInfoList[i]);
        }
    } else {
        // mapInfo is set before InitForest runs, because the refresh compares kinds against
        // mapInfo's spots. That keeps the kinds apart within a map that is still being filled.
        mapInfo = std::make_shared<SaveForestAntMapInfo>();
        mapInfo->mapId = id;
        InitForest(*mapInfo);
        mapData->forestInfoList.push_back(mapInfo);
        auto& bag = SaveBagMgr::Instance();
        const int count = bag.GetItem(itemId, true)->Num;
        // Tickets leave the bag only when the map took them.
        if (count > 0 && SaveForestMapMgr::Instance()->GetSweepTicket(itemId, count))
            bag.RemoveItem(itemId, count, true);
    }
    // The form keeps its own copy of the flag. OnUpdate compares it with the record's to notice
    // the moment the cooldown ends.
    isCD = mapInfo->isCD;
    if (popup) popup->Hide();
    FormWidgets::SetShown(m_Time.Get(), isCD);
    SetTicket(mapInfo->ticket);
    if (m_GiftImg) {
        engine::Transform* t = m_GiftImg->transform();
        // The running tween is stopped before the scale and rotation are reset, or it would
        // overwrite them on its next step. The pulse starts again only if a gift is waiting.
        platform::Tweens::KillTarget(t);
        t->SetLocalScale(glm::vec3(1.f));
        t->SetEuler(glm::vec3(0.f));
        if (!isCD) PulseGift();
    }
    // A purchase changes the record elsewhere, so the shown number is read from it again. OnClose
    // ends the subscription.
    m_BuySubscription.Subscribe<BuyItemEventArgs>([this](BuyItemEventArgs&) {
        if (mapInfo) SetTicket(mapInfo->ticket);
    });
}

void UIForestAntMap::PulseGift() {
    if (!m_GiftImg) return;
    // A loop count of -1 repeats without end, so the tween must be killed explicitly, as OnOpen
    // and ReceiveTicket do.
    platform::Tweens::PunchScale(m_GiftImg->transform(), glm::vec3(0.1f), 2.f, 3, 1.f).Loops(-1);
}

void UIForestAntMap::OnClose(bool isShutdown, const framework::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // A tile without a spot does nothing in its update, so closed forms count down and refill
    // nothing; the next OnOpen binds the spots again.
    for (const auto& tile : forestAntList)
        if (tile) tile->info = nullptr;
    if (UICameraControl* previews = UICameraControl::Existing()) previews->HideAllUIModel();
    m_BuySubscription.Unsubscribe();
}

// Changes the label only. The count itself lives in the map record and must be updated there by
// the caller.
void UIForestAntMap::SetTicket(int value) {
    SetText(m_Num.Get(), std::to_string(value));
}

// Passes on the current map's spots so that kinds do not repeat; before a map is set, an empty
// list stands in and no kind counts as held.
void UIForestAntMap::RefreshAnt(SaveForestAntInfo& info, int antId, int lv) {
    static const std::vector<std::shared_ptr<SaveForestAntInfo>> none;
    ForestRules::RefreshAnt(info, antId, lv, mapInfo ? mapInfo->antInfoList : none);
}

// Adds one spot per tile to the record and fills it. It appends without clearing, so it expects a
// record with no spots.
void UIForestAntMap::InitForest(SaveForestAntMapInfo& info) {
    for (size_t i = 0; i < forestAntList.size(); ++i) {
        auto spot = std::make_shared<SaveForestAntInfo>();
        spot->mapId = info.mapId;
        // Gives each map a block of six area ids: map 1 starts at 1, map 2 at 7 and map 3 at 13,
        // with the tile's position added.
        spot->areaId = 6 * id + int(i) - 5;
        info.antInfoList.push_back(spot);
        // On the first visit the spot of area 1 gets a fixed hero kind at level 1 instead of a
        // drawn one.
        if (mapData->isFirstEnter && spot->areaId == 1)
            RefreshAnt(*spot, 10101, 1);
        else
            RefreshAnt(*spot, 0, 0);
        if (UIForestAnt* tile = forestAntList[i].Get()) tile->SetAntinfo(this, spot);
    }
}

int UIForestAntMap::GetIndex(const UIForestAnt* tile) const {
    for (size_t i = 0; i < forestAntList.size(); ++i)
        if (forestAntList[i].Get() == tile) return int(i) + 1;
    return 0;
}

// Takes the same one-based index that GetIndex returns. Out-of-range values and tiles without a
// spot are ignored.
void UIForestAntMap::OpenPopup(int index) {
    if (index < 1 || index > int(forestAntList.size())) return;
    UIForestAnt* tile = forestAntList[size_t(index - 1)].Get();
    if (tile && popup && tile->info) popup->OpenPopup(tile, tile->info, id);
}

void UIForestAntMap::BuyTicket() {
    OccupyCommon::OpenForm(UIFormId::UIBuyTips, itemId);
}

void UIForestAntMap::OpenTicketTips() {
    isOpenGift = true;
    SetShown(m_GiftTips.Get(), true);
    // During a cooldown the text is left to OnUpdate, which writes the remaining time while
    // isOpenGift is set.
    if (!isCD) SetText(m_GiftTime.Get(), "--");
    SetText(Widget<engine::Text>(kGiftNum), "x" + std::to_string(FreeTickets));
    if (const auto* item = RowOf<Rows::DRItem>(itemId)) {
        SetText(Widget<engine::Text>(kGiftName), Loc(item->Name()));
        if (auto* icon = Widget<engine::Image>(kGiftIcon)) icon->SetSpriteName(item->Icon());
    }
}

// Claims the free tickets once per cooldown; a claim during it only shows a tip.
void UIForestAntMap::ReceiveTicket() {
    if (!mapInfo) return;
    if (isCD) {
        FormTips::AtTouch("25143", 0.22f, 2.5f);
        return;
    }
    isCD = true;
    isOpenGift = false;
    SetShown(m_GiftTips.Get(), false);
    if (m_GiftImg) {
        engine::Transform* t = m_GiftImg->transform();
        t->SetEuler(glm::vec3(0.f));
        // Ends the endless pulse before the single claim punch, so the two do not both drive the
        // scale.
        platform::Tweens::KillTarget(t);
        platform::Tweens::PunchScale(t, glm::vec3(0.2f), 0.5f, 1, 1.f);
    }
    FormWidgets::SetShown(m_Time.Get(), true);
    // The record is updated before the label reads its ticket count on the next line, so the new
    // tickets show at once.
    if (SaveForestMapMgr* mgr = SaveForestMapMgr::Instance()) mgr->ReceiveTicket(*mapInfo);
    SetTicket(mapInfo->ticket);
    ForestRecord("QCTicket_Get");
    auto reward = std::make_shared<UIRewardData>();
    reward->itemDic[itemId] = std::to_string(FreeTickets);
    OccupyCommon::OpenForm(UIFormId::UIReward, reward);
}

void UIForestAntMap::OnBackMap() {
    mapData->mapId = 0;
    OccupyCommon::OpenForm(UIFormId::UIForestMap);
}

void UIForestAntMap::OnBackMain() {
    OccupyCommon::CloseForm(UIFormId::UIForestAntMap);
}

// Counts down the free-ticket cooldown. The form's flag being set while the record's is already
// clear marks its end, so the lines after the inner return run once and then the first check stops
// them.
void UIForestAntMap::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!isCD || !mapInfo) return;
    if (mapInfo->isCD) {
        remainTime = double(mapInfo->nextFinishTime - DateTimeTool::GetNowTimeStamp());
        std::string text;
        GameDataUtils::GetDownTimeStr(int64_t(remainTime), text);
        SetText(m_Time.Get(), text);
        if (isOpenGift) SetText(m_GiftTime.Get(), Loc("80020", text));
        return;
    }
    isCD = false;
    FormWidgets::SetShown(m_Time.Get(), false);
    PulseGift();
    if (isOpenGift) SetText(m_GiftTime.Get(), "--");
}

} // namespace Moru
