/*
 * Runs the main screen: the currency bar on top, the tab bar below, the side panels with the task
 * tip, and the switch that rests the colony during fights. UIMain and UIMainLow find or add their
 * panel components in OnInit and then call Bind with the form's root; a panel has no widgets until
 * then. After that, events drive the panels: handlers re-read the save managers and rewrite
 * labels, and subscription members are dropped on close, disable or destroy. Taps mostly record a
 * name and open a form, while the tab bar also tracks which large form is current. Each form
 * stores itself in GameUIMgr in OnOpen, and UIMainHelper reaches both forms through it.
 */
#include "colony/ui/MainForms.h"

#include <algorithm>

#include "colony/rooms/RoomSoldierSystem.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/RoomCalls.h"
#include "colony/ui/UIHatchEggButton.h"
#include "colony/ui/MainScreenServices.h"
#include "combat/fighters/MonsterSystem.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WaitRule.h"
#include "engine/ui/Layout.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/HeroFightEvents.h"
#include "events/MetaEvents.h"
#include "events/PlantEvents.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/AssetEvents.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "platform/Task.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveForestMapMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveTaskData.h"
#include "save/records/SaveWelfareMgrs.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/SystemMgr.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/forms/UIExtension.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/rows/TaskRows.h"

namespace Moru {

namespace {

// Item ids as ItemChangeEventArgs carries them. ItemChange switches on these three, and OnEnabled
// replays them to fill the labels.
constexpr int kPlant = 410, kMeat = 411, kDiamond = 412;

// A missing button is skipped, so a layout without that widget merely loses the click. Handlers
// add up: calling this twice for one button runs both functions on a tap.
void OnClick(engine::Button* button, std::function<void()> fn) {
    if (button) button->OnClick().Add(std::move(fn));
}

void ComingSoon() {
    if (auto* ui = framework::Svc<framework::UIService>())
        UIExtension::OpenLittleTipUI(*ui, FormTips::Text("25150"),
                                     {0.f, 0.5f * float(engine::Screen::Height()), 0.f}, 3.f);
}

// A box whose form is not built yet says so instead of failing to open it.
void OpenMainForm(UIFormId id, framework::UserData data = {}) {
    // The template check comes first, so a form without one shows the tip and its data is dropped.
    if (!UIExtension::HasFormTemplate(int(id))) return ComingSoon();
    if (GameUIMgr* ui = GameUIMgr::Instance()) {
        // A refused open is logged and not reported back, so callers that record the tap do so
        // whether or not the form appeared.
        if (!ui->OpenUI(id, std::move(data)))
            engine::Log::Warn(std::string("main screen: ") + std::string(EnumName(id)) + " did not open");
    }
}

bool Unlocked(SystemType type) {
    return SaveSystemMgr::Instance().IsUnlockState(type);
}

// Registration is tried at bind time. If no SystemMgr exists at that moment, the object stays
// unregistered by this code.
void Register(SystemType type, engine::GameObject* obj) {
    if (SystemMgr* mgr = SystemMgr::Existing(); mgr && obj) mgr->RegisterSystem(type, obj);
}

// Binds a badge to its red-point node; it stays hidden until the red points show it.
void MainBadge(engine::GameObject* object, const char* key, engine::Button* button = nullptr,
               engine::Text* text = nullptr) {
    if (!object) return;
    // Hide first, then Init: in the reverse order a badge that Init had just shown would be hidden
    // again.
    object->SetActive(false);
    Port<IRedPoints>::Get().Init(key, "", object, button, text);
}

// The tracked forms of the tab bar, by the asset name they open from.
UIFormId TabOfAsset(const std::string& assetName) {
    // Cuts the folder and the extension: "a/b/UIStore.prefab" becomes "UIStore". With no slash,
    // find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept; with no dot
    // nothing is cut off the end.
    std::string name = assetName.substr(assetName.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    // The asset name can't be turned into an id by spelling alone, because UISpecialAntNew maps to
    // UISpecialAnt and UIStore to UIShop. A new tab form needs a row here, or OnFormOpened won't
    // highlight it.
    static const std::pair<const char*, UIFormId> tabs[] = {
        {"UIPlantCollection", UIFormId::UIPlantCollection},
        {"UIWar", UIFormId::UIWar},
        {"UISpecialAntHatch", UIFormId::UISpecialAntHatch},
        {"UISpecialAntNew", UIFormId::UISpecialAnt},
        {"UIStore", UIFormId::UIShop},
        {"UIColony", UIFormId::UIColony}};
    for (const auto& [asset, id] : tabs)
        if (name == asset) return id;
    // Here Undefined means that the asset is not a tab. Elsewhere in the tab bar the same value
    // stands for the hall, so callers must test for it before using the result.
    return UIFormId::Undefined;
}

// The plant food lying on the hall's pile, not yet banked.
IdleNum HallPlantPile() {
    const auto& world = SaveWorldMgr::Instance().SaveData();
    // A world that isn't loaded and a record without a plant entry both read as zero.
    const IdleNum* pile = world ? world->roomHall.allCollectsNumDic.TryGet(HallFoodType::plant) : nullptr;
    return pile ? *pile : IdleNum();
}

// A missing image gives the zero vector, which a caller can't tell apart from an icon that really
// sits at the origin.
glm::vec3 PosOf(const engine::Ref<engine::Image>& image) {
    return image ? image->transform()->position() : glm::vec3(0.f);
}

void StartMusic() {
    auto* sound = framework::Svc<framework::SoundService>();
    if (!sound) return;
    SoundExtension::Mute(*sound, "Music", false);
    SoundExtension::PlayMusic(*sound, 1);
}

// Receives the tips that UITopPanel fires on item and CE changes, among others. It passes on just
// the tip type; the port decides what follows.
void AskSideTip(GameTipsEventArgs& args) {
    if (args.isFinish) return;
    Port<ISideTips>::Get().GetTipsCondition(args.tipType);
}

// Both main form variants follow fights and side tips while open and start the music.
void OpenMainFormListeners(EventSubscriptions& subs) {
    // Clearing first keeps a second open from doubling the handlers.
    subs.Clear();
    subs.Subscribe<EnterFightEventArgs>([](EnterFightEventArgs&) { MainFormFight::OnEnterFight(); });
    subs.Subscribe<ExitFightSceneEventArgs>([](ExitFightSceneEventArgs&) { MainFormFight::OnExitFight(); });
    subs.Subscribe<GameTipsEventArgs>(AskSideTip);
    StartMusic();
}

// A label is set only when its text changed.
void SetChangedText(engine::Text* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

} // namespace

// ---------------------------------------------------------------- UITopPanel

void UITopPanel::Bind(engine::GameObject* root) {
    foodImg = WidgetPart(root, kFoodImg, this);
    meatImg = WidgetPart(root, kMeatImg, this);
    diamond = WidgetPart(root, kDiamondImg, this);
    m_FoodTxt = WidgetPart(root, kFoodTxt, this);
    m_FoodRoteTxt = WidgetPart(root, kFoodRateTxt, this);
    m_MeatFoodTxt = WidgetPart(root, kMeatTxt, this);
    m_MeatRoteTxt = WidgetPart(root, kMeatRateTxt, this);
    m_DiamondTxt = WidgetPart(root, kDiamondTxt, this);
    m_CETxt = WidgetPart(root, kCETxt, this);
    m_HeadTxt = WidgetPart(root, kHeadText, this);
    // The tap is recorded before the form opens, so it counts even if the form is refused.
    OnClick(WidgetPart(root, kCEBtn, this), [] {
        Port<IGameRecord>::Get().NormalRecord("Main_CEButton");
        OpenMainForm(UIFormId::UINumerical);
    });
    // Meat, food and diamond taps record themselves and play a sound but open no form.
    OnClick(WidgetPart(root, kMeatBtn, this), [] {
        Port<IGameRecord>::Get().NormalRecord("Main_MeatButton");
        FormTips::UISound(10003);
    });
    OnClick(WidgetPart(root, kFoodBtn, this), [] {
        Port<IGameRecord>::Get().NormalRecord("Main_TopFoodButton");
        FormTips::UISound(10003);
    });
    OnClick(WidgetPart(root, kDiamondBtn, this), [] {
        Port<IGameRecord>::Get().NormalRecord("Main_TopDiamond");
        FormTips::UISound(10003);
    });
    m_Bound = true;
    // The component can be enabled before it has its widgets, and OnEnabled returns early in that
    // case. Setting m_Bound and then running OnEnabled here makes up for the skipped call.
    if (IsActiveAndEnabled()) OnEnabled();
}

void UITopPanel::OnEnabled() {
    if (!m_Bound) return;
    // OnEnabled can run from Bind as well as from the engine; clearing first leaves a single set
    // of handlers.
    m_Subs.Clear();
    m_Subs.Subscribe<ItemChangeEventArgs>([this](ItemChangeEventArgs& e) { ItemChange(e.itemId); });
    m_Subs.Subscribe<SoldierNumChangeEventArgs>([this](SoldierNumChangeEventArgs&) { CEChangeEvent(); });
    m_Subs.Subscribe<CEChangeEventArgs>([this](CEChangeEventArgs&) { CEChangeEvent(); });
    m_Subs.Subscribe<OfflineNumChangeEventArgs>(
        [this](OfflineNumChangeEventArgs&) { OfflineNumChangeEvent(); });
    m_Subs.Subscribe<PlantUpgradeEventAgrs>([this](PlantUpgradeEventAgrs&) { OfflineNumChangeEvent(); });
    // The offline food rate counts the workers at the plants: every new share of the work
    // ants (a hatched worker, the automatic assignment, the ant form) may change it.
    m_Subs.Subscribe<AntAssignEventArgs>([this](AntAssignEventArgs&) { OfflineNumChangeEvent(); });
    // The other hall foods don't feed the food rate, so their changes are dropped here.
    m_Subs.Subscribe<HallFoodChangeEventArgs>([this](HallFoodChangeEventArgs& e) {
        if (e.hallFoodType == HallFoodType::plant) HallPileChanged();
    });
    // The rate record starts afresh on enabling, because pile changes made while the panel was
    // disabled went unseen.
    m_Delivered.clear();
    // The pile as it lies now is the baseline. With 500 already there, a first change to 520
    // counts 20; without the baseline the old 500 would show up as a burst of income.
    m_LastPile = HallPlantPile();
    // RateSpan measures from this moment, so a panel shown for ten seconds doesn't spread its
    // deliveries over the whole window.
    m_ShownSince = engine::Time::time;
    m_NextRefresh = m_ShownSince + 1.f;
    m_Subs.Subscribe<RebornWorldAfterEventArgs>(
        [this](RebornWorldAfterEventArgs&) { RebornWorldAfterEvent(); });
    if (m_HeadTxt) m_HeadTxt->SetText("Lv." + std::to_string(SavePlayerMgr::Instance().WorldId()));
    // Sends the three ids through ItemChange to fill the labels. This also runs the queen and
    // upgrade tip checks once, just as a real change would.
    for (int id : {kPlant, kMeat, kDiamond})
        ItemChange(id);
    CEChangeEvent();
    OfflineNumChangeEvent();
}

void UITopPanel::OnDisabled() {
    m_Subs.Clear();
}

// The amount comes from the bag and not from the event, so a repeated or late event still shows
// the current number. Ids other than the three currencies fall through to the default and change
// nothing.
void UITopPanel::ItemChange(int itemId) {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    switch (itemId) {
    case kPlant:
        if (m_FoodTxt) m_FoodTxt->SetText(bag.GetPlant().ToString());
        RoomCalls::QueenCanTips();
        // Every change, a fall too, may make an upgrade affordable elsewhere.
        FireEventNow<GameTipsEventArgs>(this, GameTipsType::Upgrade, false);
        return;
    case kMeat:
        RoomCalls::QueenCanTips();
        if (m_MeatFoodTxt) m_MeatFoodTxt->SetText(bag.GetMeat().ToString());
        return;
    case kDiamond:
        if (m_DiamondTxt) m_DiamondTxt->SetText(std::to_string(bag.GetDiamond()));
        return;
    default:
        return;
    }
}

void UITopPanel::CEChangeEvent() {
    RoomSoldierSystem* soldiers = RoomSoldierSystem::Existing();
    // Without a soldier system the total is zero, and the label shows that rather than keeping an
    // old value.
    const IdleNum total = soldiers ? soldiers->GetCETotal() : IdleNum();
    if (m_CETxt) m_CETxt->SetText(total.ToString());
    GameMgr* game = GameMgr::Instance();
    // The label has been updated by now; just the kill-monster tip is held back while a fight
    // runs.
    if (game && game->isFighting) return;
    // The comparison is strict: a total equal to the current highest CE gives no tip.
    if (MonsterSystem* monsters = MonsterSystem::Existing(); monsters && total > monsters->GetCurHighestCE())
        FireEventNow<GameTipsEventArgs>(this, GameTipsType::KillMonster, false);
}

// Refreshes both rates, not the offline number alone. The meat rate is the offline formula as it
// stands, while the food rate is also measured from deliveries in FoodRateText.
void UITopPanel::OfflineNumChangeEvent() {
    ShowFoodRate();
    if (!m_MeatRoteTxt) return;
    // The text is built in a member, so repeated refreshes can reuse its buffer.
    m_MeatRateString = "+";
    EquationUtility::GetOfflineMeatNum().AppendString(m_MeatRateString);
    m_MeatRateString += "/s";
    SetChangedText(m_MeatRoteTxt.Get(), m_MeatRateString);
}

void UITopPanel::ShowFoodRate() {
    if (!m_FoodRoteTxt) return;
    FoodRateText(m_FoodRateString);
    SetChangedText(m_FoodRoteTxt.Get(), m_FoodRateString);
}

// A tap on the pile banks it and empties the record: a smaller amount is a new pile.
void UITopPanel::HallPileChanged() {
    const IdleNum pile = HallPlantPile();
    // Works out what arrived since the last event. From 100 to 130 adds 30. After a tap the pile
    // reads 0, which is below 130, so 0 is added; a next pile of 12 then adds 12. If 12 is the
    // first value seen after the tap, it counts in full as well.
    const IdleNum added = pile >= m_LastPile ? pile - m_LastPile : pile;
    m_LastPile = pile;
    // Zero amounts aren't stored, so banking the pile leaves no entry. The time goes with the
    // amount because deliveries age out of the window one by one.
    if (added > IdleNum()) m_Delivered.emplace_back(engine::Time::time, added);
    OfflineNumChangeEvent();
}

// Sums the deliveries that are still inside the window. The age is tested here too, because
// OnUpdate prunes the queue just once a second and HallPileChanged can ask in between.
IdleNum UITopPanel::DeliveredInWindow() const {
    IdleNum sum;
    for (const auto& [at, amount] : m_Delivered)
        if (at > engine::Time::time - kRateWindow) sum = sum + amount;
    return sum;
}

float UITopPanel::RateSpan() const {
    // The lower bound keeps the division from blowing up right after enabling, when the elapsed
    // time is near zero; the upper bound matches the stretch DeliveredInWindow covers. std::clamp
    // needs kRateMinSpan to be no larger than kRateWindow.
    return std::clamp(engine::Time::time - m_ShownSince, kRateMinSpan, kRateWindow);
}

void UITopPanel::FoodRateText(std::string& out) const {
    const IdleNum delivered = DeliveredInWindow();
    // The larger of the measured and the formula rate is shown. With 600 delivered over a span of
    // 60 seconds the measured rate is 10, which beats a formula value of 4; with no deliveries the
    // 4 would show.
    const IdleNum rate = std::max(delivered / RateSpan(), EquationUtility::GetOfflineFoodNum());
    out.clear();
    // A zero rate falls through to the decimal form at the end: 3 delivered over 30 seconds prints
    // +0.1/s, and nothing delivered prints +0/s.
    if (rate > IdleNum()) {
        out += '+';
        rate.AppendString(out);
        out += "/s";
        return;
    }
    // An early colony brings in less than one a second, and a big number keeps no part
    // of one: what came in is a small whole amount here.
    AppendFormat(out, "+{0:0.#}/s", delivered.Value() / RateSpan());
}

void UITopPanel::OnUpdate() {
    if (!m_Bound || engine::Time::time < m_NextRefresh) return;
    // Once a second, so the rate falls as deliveries leave the window.
    m_NextRefresh = engine::Time::time + 1.f;
    const float oldest = engine::Time::time - kRateWindow;
    // Entries are appended with the current time, so the queue is ordered from old to new and the
    // loop can stop at the first young one. The test is the exact opposite of the one in
    // DeliveredInWindow, so an entry dropped here was no longer counted there.
    while (!m_Delivered.empty() && m_Delivered.front().first <= oldest)
        m_Delivered.pop_front();
    ShowFoodRate();
}

// Writes the labels straight from the bag instead of calling ItemChange, so a rebirth doesn't run
// the tip checks.
void UITopPanel::RebornWorldAfterEvent() {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    if (m_FoodTxt) m_FoodTxt->SetText(bag.GetPlant().ToString());
    if (m_MeatFoodTxt) m_MeatFoodTxt->SetText(bag.GetMeat().ToString());
    if (m_DiamondTxt) m_DiamondTxt->SetText(std::to_string(bag.GetDiamond()));
}

// ---------------------------------------------------------------- UIBottomPanel

void UIBottomPanel::Bind(engine::GameObject* root) {
    // The order here fixes the indices used throughout this panel: 0 shop, 1 food, 2 hatch, 3 war,
    // 4 colony, 5 special ant, 6 hall. Moving an entry means changing the tables below and
    // ButtonOf as well.
    const DeclaredWidget<WidgetKind::Button>* paths[] = {&kShopBtn,   &kFoodBtn,       &kHatchBtn, &kWarBtn,
                                                         &kColonyBtn, &kSpecialAntBtn, &kHallBtn};
    // The loop runs to the size of m_Buttons, so that array must not be longer than the list of
    // paths.
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        m_Buttons[i] = WidgetPart(root, *paths[i], this);
    m_SelectedBg = WidgetPart(root, kSelectedBg, this);
    struct Tab {
        size_t button;
        const char* log;
        UIFormId id;
    };
    // Each row ties a button index to its record name and form. The hall has no form of its own:
    // its Undefined makes OpenUI close the current form and stop there.
    const Tab tabs[] = {{2, "Main_SpecialHatch", UIFormId::UISpecialAntHatch},
                        {0, "Main_Shop", UIFormId::UIShop},
                        {5, "Main_SpecialAnt", UIFormId::UISpecialAnt},
                        {1, "Main_Food", UIFormId::UIPlantCollection},
                        {6, "Main_Hall", UIFormId::Undefined},
                        {3, "Main_War", UIFormId::UIWar}};
    // The row is captured by value because the table is a local that is gone when a tap comes; the
    // record names are literals and outlive it.
    for (const Tab& t : tabs)
        if (m_Buttons[t.button])
            m_Buttons[t.button]->OnClick().Add([this, t] {
                Port<IGameRecord>::Get().NormalRecord(t.log);
                OpenUI(t.id);
            });
    // The colony button stays out of the table: a tap shows a tip at the touch point and records
    // itself, without switching tabs.
    if (m_Buttons[4])
        m_Buttons[4]->OnClick().Add([] {
            FormTips::AtTouch("25153", 0.35f, 2.5f);
            Port<IGameRecord>::Get().NormalRecord("Main_Colony");
        });
    const std::pair<size_t, SystemType> features[] = {{0, SystemType::Shop},   {2, SystemType::SpecialHatch},
                                                      {1, SystemType::Food},   {5, SystemType::SpecialAnt},
                                                      {4, SystemType::Colony}, {3, SystemType::War}};
    // The button's parent is registered, not the button. BottomButton::Refresh relies on this when
    // it looks for a child called "Button" under the registered object. The hall has no feature
    // type and isn't registered.
    for (auto [i, type] : features)
        if (m_Buttons[i]) Register(type, m_Buttons[i]->gameObject()->parent());
    // The hatch and special ant badges carry a number, so their text goes along; the other badges
    // are plain marks.
    MainBadge(WidgetPart(root, kHatchBadge, this), "hatchMainBtn", nullptr,
              WidgetPart(root, kHatchBadgeNum, this));
    MainBadge(WidgetPart(root, kSpecialAntBadge, this), "specialAnt", nullptr,
              WidgetPart(root, kSpecialAntBadgeNum, this));
    MainBadge(WidgetPart(root, kWarBadge, this), "war");
    MainBadge(WidgetPart(root, kFoodBadge, this), "foodMainBtn");
    MainBadge(WidgetPart(root, kShopBadge, this), "shopMainBtn");
    // Subscribed in Bind and dropped in OnDestroyed, so the bar keeps track of the open form even
    // while it is disabled.
    m_Subs.Clear();
    m_Subs.Subscribe<framework::OpenUIFormSuccessEventArgs>(
        [this](const void* s, framework::OpenUIFormSuccessEventArgs& e) { OnFormOpened(s, e); });
    m_Subs.Subscribe<framework::CloseUIFormCompleteEventArgs>(
        [this](const void* s, framework::CloseUIFormCompleteEventArgs& e) { OnFormClosed(s, e); });
    m_Subs.Subscribe<framework::CloseUIFormWhileLoadingEventArgs>(
        [this](const void* s, framework::CloseUIFormWhileLoadingEventArgs& e) { OnLoadingClosed(s, e); });
    m_Subs.Subscribe<framework::OpenUIFormFailureEventArgs>(
        [this](const void* s, framework::OpenUIFormFailureEventArgs& e) { OnLoadingClosed(s, e); });
}

void UIBottomPanel::OnDestroyed() {
    m_Subs.Clear();
}

// Undefined stands for the hall and has a button; an id outside the tab bar gives null, and
// SetHighLight then leaves the marker where it was.
engine::Button* UIBottomPanel::ButtonOf(UIFormId id) const {
    switch (id) {
    case UIFormId::UISpecialAntHatch:
        return m_Buttons[2].Get();
    case UIFormId::UISpecialAnt:
        return m_Buttons[5].Get();
    case UIFormId::UIPlantCollection:
        return m_Buttons[1].Get();
    case UIFormId::UIWar:
        return m_Buttons[3].Get();
    case UIFormId::UIShop:
        return m_Buttons[0].Get();
    case UIFormId::UIColony:
        return m_Buttons[4].Get();
    case UIFormId::Undefined:
        return m_Buttons[6].Get();
    default:
        return nullptr;
    }
}

void UIBottomPanel::SetHighLight(UIFormId id) {
    // The flag lets the first call through even if curHighlightUIFormId already equals the id at
    // that point; otherwise the marker might not be placed at the start.
    if (m_HighlightSet && curHighlightUIFormId == id) return;
    m_HighlightSet = true;
    curHighlightUIFormId = id;
    engine::Button* button = ButtonOf(id);
    if (!m_SelectedBg || !button) return;
    m_SelectedBg->gameObject()->SetActive(true);
    // Starting at 0.3 alpha gives the fade below something to show; otherwise a marker left at
    // full alpha would jump to the new tab without one.
    m_SelectedBg->color = glm::vec4(1.f, 1.f, 1.f, 0.3f);
    engine::Transform* bg = m_SelectedBg->transform();
    glm::vec3 p = bg->position();
    // Just x follows the button, so the marker keeps the height and depth it was laid out with.
    p.x = button->transform()->position().x;
    bg->SetPosition(p);
    platform::Tweens::ImageAlpha(m_SelectedBg.Get(), 1.f, 0.35f);
}

namespace {
// Opens a tab's form in the background of OpenUI. The bar comes as a Ref by value, so the task
// holds its own handle, and it is tested after each wait because the panel may be destroyed in the
// meantime.
platform::Task<void> OpenTab(engine::Ref<UIBottomPanel> self, UIFormId id) {
    co_await platform::Tasks::EndOfFrame();
    if (!self) co_return;
    self->opening = true;
    framework::UIFormLogic* form = nullptr;
    // If the open throws or no GameUIMgr exists, form stays null and control still reaches the
    // line that releases the bar.
    try {
        if (GameUIMgr* ui = GameUIMgr::Instance()) form = co_await ui->OpenUIAsync(id);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("tab bar: ") + std::string(EnumName(id)) +
                           " failed to open: " + e.what());
    }
    if (!self) co_return;
    // A failed open leaves the bar usable.
    self->opening = false;
    if (!form) co_return;
    // OnFormOpened may have stored the same form already. Setting both fields here also covers a
    // form outside the "Middle" group or one whose asset name TabOfAsset doesn't know.
    self->curUIForm = engine::Ref<framework::UIFormLogic>(form);
    self->curUIFormId = id;
}
} // namespace

// Switches tabs: closes the tracked form, moves the marker, then starts OpenTab. A tap on the
// current tab does nothing, which also holds for the hall when no tab is open, and taps are
// ignored while a form is loading.
void UIBottomPanel::OpenUI(UIFormId id) {
    if (opening || id == curUIFormId) return;
    if (curUIForm) {
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(curUIForm.Get());
        // With the reference gone, a close event that arrives later no longer matches in
        // OnFormClosed, so it can't move the marker back to the hall while the new tab loads.
        curUIForm.Reset();
    }
    // The hall is what remains when the tab form is closed, so there is nothing to load.
    if (id == UIFormId::Undefined) {
        curUIForm.Reset();
        curUIFormId = UIFormId::Undefined;
        SetHighLight(UIFormId::Undefined);
        return;
    }
    // The marker moves at the tap, before the form has loaded. When the form arrives, OnFormOpened
    // asks for the same highlight and SetHighLight returns early.
    SetHighLight(id);
    platform::Tasks::Run(OpenTab(engine::Ref<UIBottomPanel>(this), id), "tab switch");
}

void UIBottomPanel::OnFormOpened(const void*, framework::OpenUIFormSuccessEventArgs& args) {
    // The big forms share the "Middle" group, which holds one form at a time.
    if (args.groupName != "Middle" || !args.form) return;
    // The form is tracked even if it was opened from somewhere other than the tab bar, so a later
    // switch to another tab closes it.
    curUIForm = engine::Ref<framework::UIFormLogic>(args.form->Logic());
    const UIFormId id = TabOfAsset(args.assetName);
    // For a form that is no tab, the current id and the marker stay as they were.
    if (id == UIFormId::Undefined) return;
    curUIFormId = id;
    SetHighLight(id);
}

// Other forms close too, so the serial id must match the tracked form before the bar returns to
// the hall. This is the path taken when a tab's form closes itself instead of being replaced
// through OpenUI.
void UIBottomPanel::OnFormClosed(const void*, framework::CloseUIFormCompleteEventArgs& args) {
    if (!curUIForm || !curUIForm->Form() || curUIForm->Form()->SerialId() != args.serialId) return;
    curUIForm.Reset();
    curUIFormId = UIFormId::Undefined;
    opening = false;
    SetHighLight(UIFormId::Undefined);
}

// Serves both the closed-while-loading and the failure event, hence the base argument type. It
// acts just while a tab is loading, so a failure at another time leaves the tracked form alone.
void UIBottomPanel::OnLoadingClosed(const void*, framework::GameEventArgs&) {
    // The form being opened from the tab never arrives: the bar must not stay locked.
    if (!opening) return;
    opening = false;
    curUIForm.Reset();
    curUIFormId = UIFormId::Undefined;
}

// Finds the feature that this lock button stands for. The locks left in a group are matched in
// order with the group's locked features: the first remaining lock takes the lowest order index,
// the second the next. The answer changes as features unlock, so callers ask again each time.
std::optional<SystemType> BottomButton::Awaited() const {
    SystemMgr* mgr = SystemMgr::Existing();
    if (!mgr) return std::nullopt;
    auto at = std::find_if(mgr->bottomLockObjDic.begin(), mgr->bottomLockObjDic.end(),
                           [this](const auto& slot) { return slot.second.Get() == gameObject(); });
    if (at == mgr->bottomLockObjDic.end()) return std::nullopt;
    // Slots 0 to 2 are the first group, from 3 the second.
    const auto inGroup = [first = at->first <= 2](int slot) { return (slot <= 2) == first; };
    // The second group starts at slot 3, so ranks are counted from there.
    const int start = at->first <= 2 ? 0 : 3;
    int open = 0;
    for (const auto& [slot, unlocked] : mgr->bottomLockStateDic)
        if (unlocked && inGroup(slot)) ++open;
    // For slot 5 with one unlocked slot in its group, the rank is 5 - 3 - 1 = 1, the second locked
    // feature. For slot 3 in the same state it is -1: an opened feature has taken that lock's
    // place, and there is nothing to await.
    const int rank = at->first - start - open;
    if (rank < 0) return std::nullopt;
    std::vector<std::pair<int, SystemType>> locked;
    for (const auto& [type, obj] : mgr->systemObjDic) {
        // Registered features whose object has no BottomButtonBg are not part of the bar and are
        // passed over.
        const auto* bg = obj ? obj->Get<BottomButtonBg>() : nullptr;
        if (!bg || !inGroup(bg->orderIndex)) continue;
        // A slot without a recorded state is not taken for locked; it must be listed and false.
        auto state = mgr->bottomLockStateDic.find(bg->orderIndex);
        if (state != mgr->bottomLockStateDic.end() && !state->second)
            locked.emplace_back(bg->orderIndex, type);
    }
    // The pairs sort by order index first, so the rank picks by place in the bar and not by the
    // order of systemObjDic.
    std::sort(locked.begin(), locked.end());
    // There can be more locks than locked features; the surplus ones await nothing.
    if (size_t(rank) >= locked.size()) return std::nullopt;
    return locked[size_t(rank)].second;
}

// Copies the awaited feature's label onto the first child of this lock. If a widget or text is
// missing, the old label stays.
void BottomButton::Refresh() {
    const std::optional<SystemType> awaited = Awaited();
    SystemMgr* mgr = SystemMgr::Existing();
    if (!awaited || !mgr) return;
    // The name the feature's own button will show.
    engine::GameObject* feature = mgr->systemObjDic[*awaited].Get();
    engine::GameObject* button = feature ? feature->FindChild("Button") : nullptr;
    engine::GameObject* lock = gameObject()->Child(0);
    if (!button || !lock) return;
    const auto names = button->FindAllInChildren<engine::Text>(true);
    const auto labels = lock->FindAllInChildren<engine::Text>(true);
    if (!names.empty() && !labels.empty()) labels.front()->SetText(names.front()->text());
}

void BottomButton::OnStart() {
    if (auto* button = gameObject()->Get<engine::Button>())
        button->OnClick().Add([this] {
            // Asked at the tap and not at start, because an unlock in between can shift which
            // feature this lock stands for. With nothing awaited the coming-soon tip is shown
            // instead.
            const std::optional<SystemType> awaited = Awaited();
            if (!awaited) return ComingSoon();
            if (auto* ui = framework::Svc<framework::UIService>())
                UIExtension::OpenLittleTipUI(*ui, FormTips::LockedText(*awaited),
                                             {0.f, 0.5f * float(engine::Screen::Height()), 0.f}, 3.f);
        });
    // Sets the label once now; after that each unlock event sets it again, since the ranks may
    // have moved.
    Refresh();
    m_Subs.Subscribe<UnlockSystemEventArgs>([this](UnlockSystemEventArgs&) { Refresh(); });
}

void BottomButton::OnDestroyed() {
    m_Subs.Clear();
}

// ---------------------------------------------------------------- UIMain

void UIMain::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    engine::GameObject* root = gameObject();
    if (engine::GameObject* top = Widget<engine::GameObject>(kTopPanel)) {
        // A panel component already in the layout is reused, so the object doesn't end up with two
        // of them.
        topPanel = engine::Ref<UITopPanel>(top->Get<UITopPanel>() ? top->Get<UITopPanel>()
                                                                  : top->AddComponent<UITopPanel>());
        // The resting place is saved before an animation can move the panel. SetUIAniStyle
        // computes its targets from it.
        topOriPos = top->transform()->localPosition();
    }
    if (engine::GameObject* bottom = Widget<engine::GameObject>(kBottomPanel)) {
        bottomPanel =
            engine::Ref<UIBottomPanel>(bottom->Get<UIBottomPanel>() ? bottom->Get<UIBottomPanel>()
                                                                    : bottom->AddComponent<UIBottomPanel>());
        underOriPos = bottom->transform()->localPosition();
    }
    // Both panels bind from the form's root and not from their own object, since the widget paths
    // start there.
    if (topPanel) topPanel->Bind(root);
    if (bottomPanel) bottomPanel->Bind(root);
    m_CustomSub.Subscribe<CustomUIOpenCloseEventAgrs>([](CustomUIOpenCloseEventAgrs&) {});
}

void UIMain::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (GameUIMgr* ui = GameUIMgr::Instance()) {
        // UIMainHelper finds the form through this field, so until OnOpen has run its calls have
        // no effect on this form.
        ui->uiMain = engine::Ref<framework::UIFormLogic>(this);
        ArchiveMgr* archive = ArchiveMgr::Existing();
        // The boost popup and the queue of start popups need three things: no guide running, the
        // start popups not finished yet, and the shop unlocked.
        if (!GameEntry::IsGuide() && archive && !archive->isGameStartPopupFinish &&
            Unlocked(SystemType::Shop)) {
            OpenMainForm(UIFormId::UIMainBoostPopup);
            ui->GameStartPopupEnqueue();
        }
    }
    OpenMainFormListeners(m_OpenSubs);
}

void UIMain::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_OpenSubs.Clear();
    UGuiForm::OnClose(isShutdown, userData);
}

// Moves the bars for OutAll and BackAll; other styles are ignored here. If either panel is missing
// neither one moves, so the bars don't part.
void UIMain::SetUIAniStyle(MainUIAniStyle style) {
    engine::Transform* top = topPanel ? topPanel->transform() : nullptr;
    engine::Transform* bottom = bottomPanel ? bottomPanel->transform() : nullptr;
    if (!top || !bottom) return;
    if (style == MainUIAniStyle::OutAll) {
        // Targets are measured from the saved resting place, not from where the panel is now, so a
        // repeated OutAll doesn't push the bars further out.
        platform::Tweens::LocalMoveY(top, topOriPos.y + 300.f, 1.f).Ease(platform::Ease::OutCirc);
        platform::Tweens::LocalMoveY(bottom, underOriPos.y - 300.f, 1.f).Ease(platform::Ease::OutCirc);
    } else if (style == MainUIAniStyle::BackAll) {
        platform::Tweens::LocalMoveY(top, topOriPos.y, 1.f).Ease(platform::Ease::InOutBack);
        platform::Tweens::LocalMoveY(bottom, underOriPos.y, 1.f).Ease(platform::Ease::InOutBack);
    }
}

void UIMain::DisplayTopPanel(bool show) {
    if (topPanel) topPanel->gameObject()->SetActive(show);
}

// Gives the position of a currency icon in the top bar. The zero vector means that this form has
// no icon for the award; UIMainLow answers for bag items.
glm::vec3 UIMain::GetButtonPos(AwardType awardType) const {
    if (!topPanel) return glm::vec3(0.f);
    switch (awardType) {
    case AwardType::FoodNum:
        return PosOf(topPanel->foodImg);
    case AwardType::MeatNum:
        return PosOf(topPanel->meatImg);
    case AwardType::Diamond:
        return PosOf(topPanel->diamond);
    default:
        return glm::vec3(0.f);
    }
}

// Plant and meat map onto the food and meat awards; the crystal types are handled by UIMainLow.
glm::vec3 UIMain::GetButtonPos(HallFoodType type) const {
    if (type == HallFoodType::plant) return GetButtonPos(AwardType::FoodNum);
    if (type == HallFoodType::meat) return GetButtonPos(AwardType::MeatNum);
    return glm::vec3(0.f);
}

// Same three icons as GetButtonPos, but a missing one gives null, which a caller can tell apart
// from a real result.
engine::GameObject* UIMain::GetButton(AwardType awardType) const {
    if (!topPanel) return nullptr;
    const engine::Ref<engine::Image>* image = awardType == AwardType::FoodNum   ? &topPanel->foodImg
                                              : awardType == AwardType::MeatNum ? &topPanel->meatImg
                                              : awardType == AwardType::Diamond ? &topPanel->diamond
                                                                                : nullptr;
    return image && *image ? (*image)->gameObject() : nullptr;
}

// ---------------------------------------------------------------- UILeftPanel

void UILeftPanel::Bind(engine::GameObject* root) {
    m_TimeTxt = WidgetPart(root, kTimeTxt, this);
    m_NetGiftBtn = WidgetPart(root, kNetGift, this);
    m_GiftEff = WidgetPart(root, kNetGiftEff, this);
    uiSideTip = WidgetPart<engine::GameObject>(root, kSideTip);
    OnClick(WidgetPart(root, kAdsButton, this), [] {
        Port<IGameRecord>::Get().NormalRecord("Main_AdsButton");
        OpenMainForm(UIFormId::UIDoubleAdsView);
    });
    OnClick(WidgetPart(root, kBoost, this), [] { OpenMainForm(UIFormId::UIMainBoostPopup); });
    // GiftID is read at the tap, through this, so the form opens with whichever gift the button
    // shows by then.
    OnClick(WidgetPart(root, kNetGift, this), [this] {
        Port<IGameRecord>::Get().NormalRecord("Main_GiftBtn");
        OpenMainForm(UIFormId::UIBuyNetGift, framework::UserData(GiftID));
    });
    if (m_NetGiftBtn) Register(SystemType::Gift, m_NetGiftBtn->gameObject());
    if (auto b = WidgetPart(root, kBoost, this)) Register(SystemType::BoostGift, b->gameObject());
    if (auto b = WidgetPart(root, kAdsButton, this)) Register(SystemType::Ads, b->gameObject());
}

void UILeftPanel::ShowUIEff(bool show) {
    if (m_GiftEff) m_GiftEff->SetActive(show);
}

// If the tip strip or its FirstPos child is missing, the panel's own position is used.
glm::vec3 UILeftPanel::GetSideFirstPos() const {
    if (engine::GameObject* strip = uiSideTip.Get())
        if (engine::GameObject* first = strip->FindChild("FirstPos")) return first->transform()->position();
    return transform()->position();
}

// Without save data a gift counts as not bought and stays on offer.
bool UILeftPanel::Bought(int giftId) {
    auto& gifts = SaveNetGiftMgr::Instance().saveData;
    return gifts && gifts->GetStates(giftId);
}

void UILeftPanel::OnStart() {
    engine::StartRoutine(this, CountDown());
    const bool unlocked = Unlocked(SystemType::Gift);
    if (m_NetGiftBtn) m_NetGiftBtn->gameObject()->SetActive(unlocked);
    // Picks the lowest gift not yet bought and stops as soon as GiftID is set: with gift 1 bought
    // and gift 2 not, GiftID becomes 2.
    for (int id = 1; id <= 3 && GiftID == 0; ++id)
        if (!Bought(id)) GiftID = id;
    // Zero here means that the three gifts are bought. The button is hidden, and a wait of zero
    // keeps OnUpdate from rotating.
    if (GiftID == 0) {
        if (m_NetGiftBtn) m_NetGiftBtn->gameObject()->SetActive(false);
        waitGiftTime = 0.f;
        return;
    }
    // Remembered so that OnUpdate can tell whether a rotation really ended on another gift.
    oldGiftId = GiftID;
    ShowGift(false);
}

// GiftID must be 1 to 3 here, as it indexes both lists from zero; a GiftID of 0 would wrap to a
// huge index.
void UILeftPanel::ShowGift(bool animate) {
    // The wait restarts before the image is checked, so the rotation goes on even without an
    // image.
    waitGiftTime = giftWaitTimeList[size_t(GiftID - 1)];
    auto* image = m_NetGiftBtn ? m_NetGiftBtn->gameObject()->Get<engine::Image>() : nullptr;
    const std::string sprite = giftImgUrlList[size_t(GiftID - 1)];
    if (!image) return;
    if (!animate) {
        image->SetSpriteName(sprite);
        return;
    }
    // The sprite is swapped when the fade-out has finished, while the image is invisible. The
    // tweens outlive this call, so the image is held by Ref and tested before use.
    engine::Ref<engine::Image> ref(image);
    platform::Tweens::ImageAlpha(image, 0.f, GiftFadeTime).OnComplete([ref, sprite] {
        if (!ref) return;
        ref->SetSpriteName(sprite);
        platform::Tweens::ImageAlpha(ref.Get(), 1.f, GiftFadeTime);
    });
}

// Rotates the offered gift. waitGiftTime counts down to the next step, and zero or less means the
// rotation is stopped. With gifts 2 and 3 bought and gift 1 shown, it steps to 2, then 3, then
// back to 1, finds no change and skips the fade.
void UILeftPanel::OnUpdate() {
    if (!Unlocked(SystemType::Gift) || waitGiftTime <= 0.f) return;
    waitGiftTime -= engine::Time::dt;
    if (waitGiftTime > 0.f) return;
    // Counts bought gifts met in a row. Three means a full round without one left to offer, so the
    // button goes away and the rotation stops.
    if (findNetGiftTime >= 3) {
        if (m_NetGiftBtn) m_NetGiftBtn->gameObject()->SetActive(false);
        waitGiftTime = -1.f;
        return;
    }
    // Steps 1, 2, 3 and back to 1.
    GiftID = GiftID % 3 + 1;
    if (Bought(GiftID)) {
        ++findNetGiftTime;
        // A bought gift is passed after a tenth of a second instead of its full display time; the
        // button keeps the earlier image meanwhile.
        waitGiftTime = 0.1f;
        return;
    }
    findNetGiftTime = 0;
    const bool changed = GiftID != oldGiftId;
    oldGiftId = GiftID;
    ShowGift(changed);
}

void UILeftPanel::OnEnabled() {
    // A purchase cuts the wait short so the bought gift soon leaves the button. If it was the last
    // one, three steps of 0.1 seconds follow the first 0.05, and the button hides after roughly a
    // third of a second.
    m_BuyGift.Subscribe<BuyGiftEventArgs>([this](BuyGiftEventArgs&) { waitGiftTime = 0.05f; });
}

void UILeftPanel::OnDisabled() {
    m_BuyGift.Unsubscribe();
}

// Runs without end and reads the buff anew each second, so an extended or ended buff shows up at
// the next tick without an event.
engine::Routine UILeftPanel::CountDown() {
    co_await engine::Seconds(1.f);
    while (true) {
        auto buff = SaveBuffMgr::Instance().GetBuff(BuffType::AdsDoubleReward);
        totalTime = buff ? buff->CD : 0;
        if (m_TimeTxt) {
            std::string text;
            // No buff and a time below one both show zeros; the formatter is used from one
            // upwards.
            if (totalTime < 1)
                text = "00:00:00";
            else
                GameDataUtils::GetDownTimeStr(totalTime, text);
            m_TimeTxt->SetText(text);
        }
        co_await engine::Seconds(1.f);
    }
}

// ---------------------------------------------------------------- UIRightPanel

void UIRightPanel::Bind(engine::GameObject* root) {
    bagBtn = WidgetPart(root, kBag, this);
    m_AntText = WidgetPart(root, kAntText, this);
    OnClick(WidgetPart(root, kDig, this), [] {
        // A tap on the locked feature gives a tip at the touch point and isn't recorded; the
        // record belongs to a real open.
        if (Unlocked(SystemType::DigMine)) {
            OpenMainForm(UIFormId::UIBlindBox);
            Port<IGameRecord>::Get().NormalRecord("Main_Dig");
        } else {
            FormTips::TextAtTouch(Format(FormTips::Text("20300"), 3), 0.2f, 3.f);
        }
    });
    OnClick(WidgetPart(root, kForest, this), [] {
        GameUIMgr* ui = GameUIMgr::Instance();
        // JudgeJump decides whether the forest may be entered; on a refusal nothing is opened or
        // recorded.
        if (!ui || !ui->JudgeJump(SystemType::ForestMap, true)) return;
        SaveForestMapMgr* forest = SaveForestMapMgr::Instance();
        // Without saved map data the id is 0, which leads to UIForestMap. Any other id opens that
        // map directly and goes along as the form's data.
        const int mapId = forest && forest->MapData() ? forest->MapData()->mapId : 0;
        if (mapId == 0)
            OpenMainForm(UIFormId::UIForestMap);
        else
            OpenMainForm(UIFormId::UIForestAntMap, framework::UserData(mapId));
        Port<IGameRecord>::Get().NormalRecord("Main_Forest");
    });
    OnClick(WidgetPart(root, kIllustrated, this), [] {
        Port<IGameRecord>::Get().NormalRecord("Main_IllustratedBtn");
        OpenMainForm(UIFormId::UIIllustrated);
    });
    OnClick(WidgetPart(root, kBag, this), [] {
        OpenMainForm(UIFormId::UIBag);
        Port<IGameRecord>::Get().NormalRecord("Main_Bag");
    });
    OnClick(WidgetPart(root, kSignIn, this), [] {
        Port<IGameRecord>::Get().NormalRecord("Main_SignInBtn");
        OpenMainForm(UIFormId::UISignIn);
    });
    OnClick(WidgetPart(root, kAnt, this), [] {
        OpenMainForm(UIFormId::UIAntManagementCenter);
        Port<IGameRecord>::Get().NormalRecord("Main_AntManage");
    });
    m_Menu = WidgetPart<engine::GameObject>(root, kMenu, this);
    m_BtnGrid = WidgetPart<engine::GameObject>(root, kBtnGrid, this);
    m_Expand = WidgetPart(root, kExpand, this);
    m_ExpandBtn = WidgetPart(root, kExpandButton, this);
    auto forest = WidgetPart(root, kForest, this);
    // Kept as an object because OnStart switches it on or off by its unlock state.
    if (forest) m_Forest = engine::Ref<engine::GameObject>(forest->gameObject());
    if (forest) Register(SystemType::ForestMap, forest->gameObject());
    if (bagBtn) Register(SystemType::Bag, bagBtn->gameObject());
    if (auto b = WidgetPart(root, kSignIn, this)) Register(SystemType::SignIn, b->gameObject());
    if (auto b = WidgetPart(root, kAnt, this)) Register(SystemType::AntManage, b->gameObject());
    // The feature's object sits two levels above the expand button, so both parents must exist in
    // the layout.
    if (m_ExpandBtn)
        if (engine::GameObject* expand = m_ExpandBtn->gameObject()->parent())
            Register(SystemType::ExpandMenu, expand->parent());
    MainBadge(WidgetPart(root, kForestBadge, this), "forestMap01", forest);
    MainBadge(WidgetPart(root, kBagBadge, this), "bag");
    MainBadge(WidgetPart(root, kMenuBadge, this), "menu");
    // SetExpandMenu reads the row height from this layout; without one the height would be zero
    // and the opened menu would have no length.
    if (m_BtnGrid && !m_BtnGrid->Get<engine::GridLayout>()) m_BtnGrid->AddComponent<engine::GridLayout>();
    // Fills the count now, as the event reports just later changes.
    AntTotalChange();
}

void UIRightPanel::OnStart() {
    // The menu hangs on the War feature here, although ExpandMenu is the type registered for its
    // button.
    if (m_Menu) m_Menu->SetActive(Unlocked(SystemType::War));
    if (m_Forest) m_Forest->SetActive(Unlocked(SystemType::ForestMap));
    SetExpandMenu();
}

void UIRightPanel::SetExpandMenu() {
    if (!m_ExpandBtn) return;
    // Handlers on the expand button are dropped before one is added. With two toggles on it a tap
    // would open and fold the menu at once.
    m_ExpandBtn->OnClick().Clear();
    auto* layout = m_BtnGrid ? m_BtnGrid->Get<engine::GridLayout>() : nullptr;
    // Despite its name this is the height of one grid row: the cell's y size plus the y spacing.
    width = layout ? layout->cellSize.y + layout->spacing.y : 0.f;
    SetLength();
    m_ExpandBtn->OnClick().Add([this] {
        isExpand = !isExpand;
        SetLength();
        Port<IGameRecord>::Get().NormalRecord("Main_ExpandBtn");
        // The menu's red point is checked after SetLength, when the grid already has its new fold
        // state.
        Port<IRedPoints>::Get().CheckMainMenu();
    });
    Port<IRedPoints>::Get().CheckMainMenu();
}

// Sets the fold state from code; unlike a tap it records nothing and doesn't check the red points.
void UIRightPanel::SetExpandMenu(bool expand) {
    isExpand = expand;
    SetLength();
}

// Brings the arrow, the grid and the background in line with isExpand. Change isExpand first and
// call this afterwards, or the three keep their old state.
void UIRightPanel::SetLength() {
    if (m_ExpandBtn) m_ExpandBtn->transform()->SetLocalEuler(glm::vec3(0.f, 0.f, isExpand ? 180.f : 0.f));
    if (m_BtnGrid) m_BtnGrid->SetActive(isExpand);
    auto* rect = m_Expand ? m_Expand->gameObject()->Get<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const float buttons = m_BtnGrid ? float(m_BtnGrid->ChildCount()) : 0.f;
    glm::vec2 size = rect->sizeOffset();
    // The length assumes one button per row plus half a row of margin. With a row height of 120
    // and 5 buttons it is 120 * 5.5 = 660; folded, it is a fixed length.
    size.y = isExpand ? width * (buttons + 0.5f) : FoldedLength;
    rect->SetSizeOffset(size);
}

void UIRightPanel::AntTotalChange() {
    // Before the world is loaded there is nothing to count, and the label keeps its text.
    if (!m_AntText || !SaveWorldMgr::Instance().SaveData()) return;
    // The limit shown is one below GetMaxAntNum: with 12 ants and a maximum of 51 the label reads
    // 12/50.
    m_AntText->SetText(Format("{0}/{1}", SaveWorldMgr::Instance().GetTotalAntNum(),
                              SaveEggMgr::Instance().GetMaxAntNum() - 1));
}

void UIRightPanel::OnEnabled() {
    m_AntTotal.Subscribe<AntTotalChangeEventArgs>([this](AntTotalChangeEventArgs&) { AntTotalChange(); });
}

void UIRightPanel::OnDisabled() {
    m_AntTotal.Unsubscribe();
}

// ---------------------------------------------------------------- UIMainLow

void UIMainLow::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    engine::GameObject* root = gameObject();
    if (engine::GameObject* right = Widget<engine::GameObject>(kRightPanel)) {
        rightPanel = engine::Ref<UIRightPanel>(
            right->Get<UIRightPanel>() ? right->Get<UIRightPanel>() : right->AddComponent<UIRightPanel>());
        // Saved before an animation runs, as the side panels slide relative to this place.
        sideOriPos = right->transform()->localPosition();
    }
    if (engine::GameObject* left = Widget<engine::GameObject>(kLeftPanel)) {
        leftPanel = engine::Ref<UILeftPanel>(left->Get<UILeftPanel>() ? left->Get<UILeftPanel>()
                                                                      : left->AddComponent<UILeftPanel>());
        leftOriPos = left->transform()->localPosition();
    }
    if (rightPanel) rightPanel->Bind(root);
    if (leftPanel) leftPanel->Bind(root);
    // The hatch-egg button opens the queen's lay-egg form.
    if (engine::GameObject* egg = Widget<engine::GameObject>(UIHatchEggButton::kButton)) {
        // The component is added just if the layout lacks it, while the click that opens the form
        // is added here in either case.
        if (!egg->Get<UIHatchEggButton>()) egg->AddComponent<UIHatchEggButton>();
        if (auto* b = egg->Get<engine::Button>())
            b->OnClick().Add([] { OpenMainForm(UIFormId::UIQueenLayEggs); });
    }
    m_TaskPanel = WidgetPart<engine::GameObject>(root, kTaskPanel, this);
    if (m_TaskPanel) taskOriPos = m_TaskPanel->transform()->localPosition();
    m_TaskTipButton = WidgetPart(root, kTaskTips, this);
    m_TaskTipsText = WidgetPart(root, kTaskTipsText, this);
    m_Finish = WidgetPart(root, kFinish, this);
    m_JumpArrow = WidgetPart(root, kJumpArrow, this);
    m_OpenTaskImg = WidgetPart(root, kOpenTaskImg, this);
    m_OpenTaskAni = WidgetPart(root, kOpenTaskAni, this);
    m_RewardGrid = WidgetPart<engine::GameObject>(root, kRewardGrid, this);
    m_RewardImg = WidgetPart(root, kRewardImg, this);
    m_TaskBar = WidgetPart(root, kBar, this);
    m_BarTxt = WidgetPart(root, kBarTxt, this);
    // The full bar width must be read before the first RefreshTaskTip, because that overwrites the
    // width with the current progress.
    if (m_TaskBar) taskBarOriWidth = m_TaskBar->sizeOffset().x;
    OnClick(WidgetPart(root, kOpenTaskBtn, this), [] {
        OpenMainForm(UIFormId::UITask);
        Port<IGameRecord>::Get().NormalRecord("Main_Task");
    });
    MainBadge(WidgetPart(root, kRedPoint, this), "TaskMainBtn", WidgetPart(root, kOpenTaskBtn, this));
    if (m_TaskTipButton) m_TaskTipButton->OnClick().Add([this] { OnTaskTip(); });
    if (m_TaskPanel) Register(SystemType::Task, m_TaskPanel.Get());
    // Both side panels give way while a custom form is open and come back when it closes.
    m_LifeSubs.Subscribe<CustomUIOpenCloseEventAgrs>([this](CustomUIOpenCloseEventAgrs& e) {
        const bool open = e.isOpen;
        if (rightPanel) rightPanel->gameObject()->SetActive(!open);
        if (leftPanel) leftPanel->gameObject()->SetActive(!open);
    });
    // Held for the form's life and not just while it is open, so a task that completes behind a
    // closed form still updates the tip.
    m_LifeSubs.Subscribe<TaskCompleteArgs>(
        [this](const void* s, TaskCompleteArgs& e) { OnTaskComplete(s, e); });
}

void UIMainLow::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->uiMainLow = engine::Ref<framework::UIFormLogic>(this);
    // Looked up anew on each open, since the world record may have been replaced since the last
    // one; with no main task entry it stays empty.
    taskData.reset();
    if (auto& world = SaveWorldMgr::Instance().SaveData()) {
        auto it = world->taskDataDic.find(TaskType::MainTask);
        if (it != world->taskDataDic.end()) taskData = it->second;
    }
    bool shown = false;
    // Goes back to the task that was shown last, provided it is still unfinished. Zero means none
    // was stored.
    if (taskData && taskData->curExecuteTipTaskID != 0)
        for (auto& t : taskData->unFinishTaskLst)
            if (t && t->Id == taskData->curExecuteTipTaskID) {
                SetFirstTask(t->Id);
                shown = true;
                break;
            }
    // The stored task is gone or was never set, so another one is chosen.
    if (!shown) SetNextTipTask();
    OpenMainFormListeners(m_OpenSubs);
}

void UIMainLow::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_OpenSubs.Clear();
    UGuiForm::OnClose(isShutdown, userData);
}

// Picks the task to show: the first complete one, so that its reward can be claimed, or else the
// front of the list.
void UIMainLow::SetNextTipTask() {
    if (!taskData || taskData->unFinishTaskLst.empty()) {
        // Forgets the stored id, so the next OnOpen doesn't search for a task that no longer
        // exists.
        if (taskData) taskData->curExecuteTipTaskID = 0;
        if (m_TaskTipsText) m_TaskTipsText->SetText(FormTips::Text("39022"));
        if (m_Finish) m_Finish->SetActive(false);
        if (m_JumpArrow) m_JumpArrow->SetActive(false);
        return;
    }
    for (auto& t : taskData->unFinishTaskLst)
        if (t && t->taskState == TaskState::Complete) {
            RefreshTaskTip(t);
            return;
        }
    RefreshTaskTip(taskData->unFinishTaskLst.front());
}

// An id that isn't among the unfinished tasks leaves the tip as it is.
void UIMainLow::SetFirstTask(int taskId) {
    if (!taskData) return;
    for (auto& t : taskData->unFinishTaskLst)
        if (t && t->Id == taskId) {
            RefreshTaskTip(t);
            return;
        }
}

// Draws the whole tip for one task and makes it the current one. The other methods choose a task
// and pass it here, so the text, bar, marks and stored id change together.
void UIMainLow::RefreshTaskTip(const std::shared_ptr<UserTaskInfo>& task) {
    if (!task) return;
    if (m_TaskTipButton) m_TaskTipButton->gameObject()->SetActive(true);
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRTaskMain>() : nullptr;
    // The row may be missing; then there is no jump arrow and the event below carries 0 as the
    // task type.
    const Rows::DRTaskMain* row = table ? table->GetDataRow(task->Id) : nullptr;
    currentTask = task;
    // Stored in the world's task data so that OnOpen can return to this task.
    if (taskData) taskData->curExecuteTipTaskID = task->Id;
    if (m_OpenTaskImg) m_OpenTaskImg->SetActive(false);
    if (m_OpenTaskAni) m_OpenTaskAni->SetActive(true);
    const bool complete = task->taskState == TaskState::Complete;
    if (m_Finish) m_Finish->SetActive(complete);
    bool canJump = false;
    // The arrow needs three things: a table row, a task still in the Show state, and a handler
    // that can jump. A complete task is claimed by the tap instead.
    if (row && task->taskState == TaskState::Show)
        if (const Rows::DRTaskHandler* handler = DTTaskMgr::Instance().GetTaskHandler(*row))
            canJump = handler->CanJump();
    if (m_JumpArrow) m_JumpArrow->SetActive(canJump);
    // If no task manager is installed the bar is empty and both texts are blank.
    ITaskMainMgr* tasks = Port<ITaskMainMgr>::Installed();
    const float progress = tasks ? tasks->GetTaskBar(task->Id, TaskType::MainTask) : 0.f;
    if (m_TaskBar) {
        glm::vec2 size = m_TaskBar->sizeOffset();
        // Progress beyond 1 is cut off so the bar doesn't outgrow its frame: on a width of 200,
        // 0.4 gives 80 and 1.7 gives 200.
        size.x = std::min(progress, 1.f) * taskBarOriWidth;
        m_TaskBar->SetSizeOffset(size);
    }
    std::string msg = tasks ? tasks->GetTaskMsg(task->Id, TaskType::MainTask) : std::string();
    // CompleteColor supplies the opening colour tag that the text added here closes.
    if (complete) msg = CompleteColor + msg + "</color>";
    if (m_TaskTipsText) m_TaskTipsText->SetText(msg);
    if (m_BarTxt)
        m_BarTxt->SetText(tasks ? tasks->GetProgMsg(task->Id, TaskType::MainTask, true) : std::string());
    // Fired last, when the tip and the stored id already belong to the new task.
    FireEvent<MainTaskRefreshEventAgrs>(this, task->Id, row ? row->ChildrenTaskTypeId() : 0, task->taskState);
}

// The tap depends on the task's state: with no task it opens the task form, an unfinished task
// jumps to where it can be done, and a complete one is claimed.
void UIMainLow::OnTaskTip() {
    // The list is tested as well as currentTask, because SetNextTipTask leaves currentTask
    // pointing at the last task when the list runs out.
    if (!taskData || taskData->unFinishTaskLst.empty() || !currentTask) {
        OpenMainForm(UIFormId::UITask);
        Port<IGameRecord>::Get().NormalRecord("Main_Task");
        return;
    }
    ITaskMainMgr* tasks = Port<ITaskMainMgr>::Installed();
    if (currentTask->taskState != TaskState::Complete) {
        Port<IGameRecord>::Get().NormalRecord("Main_Task_Jump");
        if (tasks) tasks->TaskJump(currentTask->Id, TaskType::MainTask);
        return;
    }
    // Claiming can lead to another task being shown, which replaces currentTask. The copy keeps
    // the claimed task alive and its id right for the record below.
    const auto claimed = currentTask;
    if (tasks) tasks->ReceiveMainTask(claimed->Id, TaskType::MainTask, true, true);
    Port<IRedPoints>::Get().CheckTask(TaskType::MainTask);
    Port<IGameRecord>::Get().NormalRecord(
        Format("Task_Claim_{0}_{1}_{2}", claimed->Id, int(claimed->taskType), "A"));
}

void UIMainLow::OnTaskComplete(const void*, TaskCompleteArgs& args) {
    if (!args.taskInfo || args.taskInfo->taskType != TaskType::MainTask || !taskData) return;
    auto& list = taskData->unFinishTaskLst;
    // Tasks outside the unfinished list are ignored, so one that has already been removed doesn't
    // come back as the tip.
    if (std::find(list.begin(), list.end(), args.taskInfo) == list.end()) return;
    // The shown task is redrawn in whatever state it is. Another task takes over just if it is
    // complete and the shown one isn't, so a reward waiting to be claimed isn't pushed aside.
    const bool isShown = currentTask == args.taskInfo;
    const bool shownComplete = currentTask && currentTask->taskState == TaskState::Complete;
    if (isShown || (args.taskInfo->taskState == TaskState::Complete && !shownComplete))
        RefreshTaskTip(args.taskInfo);
}

bool UIMainLow::TaskSystemUnlocked() const {
    return Unlocked(SystemType::Task);
}

// Moves the side panels relative to their saved places and shows or hides the task panel. Here
// OutLeftRight acts like OutAll; the difference lies in what UIMainHelper tells UIMain.
void UIMainLow::SetUIAniStyle(MainUIAniStyle style) {
    engine::Transform* left = leftPanel ? leftPanel->transform() : nullptr;
    engine::Transform* right = rightPanel ? rightPanel->transform() : nullptr;
    switch (style) {
    case MainUIAniStyle::OutAll:
    case MainUIAniStyle::OutLeftRight:
        // A locked task panel is left alone. Without this test BackAll would show it before its
        // feature is unlocked.
        if (TaskSystemUnlocked() && m_TaskPanel) m_TaskPanel->SetActive(false);
        if (left) platform::Tweens::LocalMoveX(left, leftOriPos.x - 300.f, 1.f).Ease(platform::Ease::OutCirc);
        if (right)
            platform::Tweens::LocalMoveX(right, sideOriPos.x + 300.f, 1.f).Ease(platform::Ease::OutCirc);
        return;
    case MainUIAniStyle::BackAll:
        if (TaskSystemUnlocked() && m_TaskPanel) m_TaskPanel->SetActive(true);
        if (left) platform::Tweens::LocalMoveX(left, leftOriPos.x, 1.f).Ease(platform::Ease::InOutBack);
        if (right) platform::Tweens::LocalMoveX(right, sideOriPos.x, 1.f).Ease(platform::Ease::InOutBack);
        // Also brings back the gift effect that an earlier HideUIEff switched off.
        if (leftPanel) leftPanel->ShowUIEff(true);
        return;
    case MainUIAniStyle::HideUIEff:
        if (leftPanel) leftPanel->ShowUIEff(false);
        return;
    default:
        return;
    }
}

// Bag items are the one award with a place on this form; other types give the zero vector.
glm::vec3 UIMainLow::GetButtonPos(AwardType awardType) const {
    return awardType == AwardType::BagItem && rightPanel && rightPanel->bagBtn
               ? rightPanel->bagBtn->transform()->position()
               : glm::vec3(0.f);
}

glm::vec3 UIMainLow::GetButtonPos(HallFoodType type) const {
    // The range test relies on the crystal types standing next to each other in the enum. A type
    // added between the two ends would count as a crystal.
    const bool crystal = type >= HallFoodType::mine1_Fire && type <= HallFoodType::mine5_Physical;
    return crystal ? GetButtonPos(AwardType::BagItem) : glm::vec3(0.f);
}

engine::GameObject* UIMainLow::GetButton(AwardType awardType) const {
    return awardType == AwardType::BagItem && rightPanel && rightPanel->bagBtn
               ? rightPanel->bagBtn->gameObject()
               : nullptr;
}

engine::Transform* UIMainLow::RewardGrid() const {
    return m_RewardGrid ? m_RewardGrid->transform() : nullptr;
}
engine::Image* UIMainLow::RewardImg() const {
    return m_RewardImg.Get();
}

// ---------------------------------------------------------------- UIMainHelper

void UIMainHelper::DisplayTopPanel(bool show) {
    GameUIMgr* ui = GameUIMgr::Instance();
    // GameUIMgr holds the form by its base type, so the cast gives null if another form is stored
    // there or none is, and the call then does nothing.
    if (auto* main = ui ? dynamic_cast<UIMain*>(ui->uiMain.Get()) : nullptr) main->DisplayTopPanel(show);
}

void UIMainHelper::SetUIAniStyle(MainUIAniStyle style) {
    GameUIMgr* ui = GameUIMgr::Instance();
    auto* main = ui ? dynamic_cast<UIMain*>(ui->uiMain.Get()) : nullptr;
    auto* low = ui ? dynamic_cast<UIMainLow*>(ui->uiMainLow.Get()) : nullptr;
    // Both forms must be there. If one is missing, neither moves, so the top and side panels don't
    // end up in different states.
    if (!main || !low) return;
    switch (style) {
    case MainUIAniStyle::BackAll:
    case MainUIAniStyle::OutAll:
        low->SetUIAniStyle(style);
        main->SetUIAniStyle(style);
        return;
    // The sides slide out while the top and bottom bars come back, which also undoes an earlier
    // OutAll on them.
    case MainUIAniStyle::OutLeftRight:
        low->SetUIAniStyle(style);
        main->SetUIAniStyle(MainUIAniStyle::BackAll);
        return;
    case MainUIAniStyle::HideUIEff:
        low->SetUIAniStyle(style);
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- fights

namespace MainFormFight {

namespace {
// Runs fn once on the next notification of hooks, then drops itself.
void Once(engine::Hooks<engine::Scene*>& hooks, std::function<void()> fn) {
    // Add returns the id after the handler has been built, so the handler shares this cell and
    // reads it when it runs. The hooks are held by reference and must outlive the wait.
    auto id = std::make_shared<int>(0);
    *id = hooks.Add([&hooks, id, fn](engine::Scene*) {
        hooks.Remove(*id);
        fn();
    });
}
// The colony rests behind a battle: its camera rig is off and its ants stand still.
void SetColonyActive(bool on) {
    if (AntCameraRangeControl* cam = AntCameraRangeControl::Existing()) cam->gameObject()->SetActive(on);
    // StopAntAni takes the opposite sense: switching the colony off passes true.
    if (GameMgr* game = GameMgr::Existing()) game->StopAntAni(!on);
}
} // namespace

// Popups close first, then the loading view covers the screen. The colony is put to rest later, in
// the scene hook, so it stays active until the next scene has loaded.
void OnEnterFight() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseAllOfGroup("Popup", UIFormId::Undefined);
    if (LoadUICompoment* load = GameEntry::LoadUI())
        if (UILoadingView* view = load->OpenLoadingView()) view->Init("Loading scene {0}", [] {});
    // The scene passed by the hook isn't looked at: the first one loaded after this call counts as
    // the battle.
    Once(engine::Scenes::OnLoaded(), [] { SetColonyActive(false); });
}

// Mirrors OnEnterFight: camera and ants come back at the next scene unload, not at the event
// itself.
void OnExitFight() {
    Once(engine::Scenes::OnUnloaded(), [] { SetColonyActive(true); });
}

} // namespace MainFormFight

} // namespace Moru
