/*
 * Drives the boss event's form: it shows the total damage and the price of the next challenge,
 * takes payment and enters the fight. Counters and past results live in the save record, which the
 * handlers change directly, so the battle button has to be redrawn after a change that leaves the
 * form open. OnInit binds the buttons and prepares the sub-panels, OnOpen fills in the current
 * values, and a ranking event may later replace the damage text. The record panel rebuilds its
 * rows from the same save data when it is opened.
 */
#include "battles/boss/UIBossBattle.h"

#include "battles/boss/BossAccountPanel.h"
#include "battles/occupy/OccupyCommon.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "events/BossEvents.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveWelfareData.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTips.h"
#include "shell/scenes/FightScenes.h"

namespace Moru {

using namespace OccupyCommon;

namespace {

void BossRecord(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}

int Diamonds() {
    auto item = SaveBagMgr::Instance().GetItem(Constant::ItemId::diamond, false);
    // No item entry in the bag counts as zero diamonds.
    return item ? item->Num : 0;
}

std::string TotalText(const IdleNum& damage) {
    return Loc("51103") + "：<color=#f9b74b>" + damage.ToString() + "</color>";
}

} // namespace

// ---- record panel -------------------------------------------------------------------------

void UIBossBattleInfo::Init() {
    m_Recently = Find<engine::Text>(gameObject(), kRecently.path);
    m_Damage = Find<engine::Text>(gameObject(), kDamage.path);
}

void UIBossBattleInfo::SetUI(const BossBattleInfo& bossBattleInfo, int index) {
    SetText(m_Recently.Get(), std::to_string(index));
    SetText(m_Damage.Get(), Big(bossBattleInfo.battleDamage.value_or("")).ToString());
}

void BossRecordPanel::Init() {
    m_List = Find<engine::GameObject>(gameObject(), kList.path);
    m_Row = Find<engine::GameObject>(gameObject(), kRow.path);
    // The row in the layout serves only as a template: it stays hidden, and SetUI shows copies of
    // it.
    SetShown(m_Row.Get(), false);
    if (auto* close = Find<engine::Button>(gameObject(), kCloseBtn.path))
        close->OnClick().Add([this] { OnClose(); });
}

// Rebuilds the list from nothing on each opening, so records added since the last time appear and
// old rows do not pile up.
void BossRecordPanel::SetUI() {
    SetText(Find<engine::Text>(gameObject(), kRecentlyTitle.path), Loc("51117"));
    SetText(Find<engine::Text>(gameObject(), kDamageTitle.path), Loc("51102"));
    for (auto& row : m_Rows)
        if (row.Get()) engine::Destroy(row.Get());
    m_Rows.clear();
    // Checked after the old rows are gone, so a missing template or list leaves the panel empty
    // rather than outdated.
    if (!m_Row.Get() || !m_List.Get()) return;
    int index = 0;
    for (const auto& info : SavePlayerMgr::Root().saveBossBattleData.bossBattleInfos) {
        if (!info) continue;
        engine::GameObject* copy = engine::Clone(*m_Row.Get(), m_List.Get(), false);
        SetShown(copy, true);
        m_Rows.emplace_back(copy);
        if (auto* row = copy->Get<UIBossBattleInfo>()) {
            // A fresh copy has not looked up its labels yet, so Init must come before SetUI.
            row->Init();
            // The number rises only for rows that are filled, so gaps in the save do not show: a
            // record, a null and another record are numbered 1 and 2.
            row->SetUI(*info, ++index);
        }
    }
}

void BossRecordPanel::OnClose() {
    SetShown(gameObject(), false);
}

// ---- form ---------------------------------------------------------------------------------

std::string UIBossBattle::BattleText(int freeChallengeNum, int buyNum, const std::string& freeLabel) {
    // With 2 free challenges left the text is the label plus "(2/2)". With none left and one
    // purchase open it is the price and "(1/1)"; a buyNum below 1, negative included, reads as 0.
    if (freeChallengeNum >= 1) return freeLabel + "(" + std::to_string(freeChallengeNum) + "/2)";
    // Five spaces leave room for the price icon.
    return "     100 (" + std::to_string(buyNum >= 1 ? buyNum : 0) + "/1)";
}

void UIBossBattle::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // Shares ownership of the save root while pointing at its boss part, so the button handlers
    // can use the record as long as the form exists.
    saveBossBattleData = std::shared_ptr<SaveBossBattleData>(root, &root->saveBossBattleData);
    // A widget missing from the layout is passed over, and its action simply has no button.
    auto bind = [this](const WidgetPath& w, std::function<void()> fn) {
        if (auto* b = Widget<engine::Button>(w)) b->OnClick().Add(std::move(fn));
    };
    // Five free challenges at a press, for developers only.
    SetShown(Widget<engine::GameObject>(kDevButton), false);
#if ANT_DEVELOPER_TOOLS
    bind(kDevButton, [this] {
        saveBossBattleData->freeChallengeNum += 5;
        RefreshBattleButton();
    });
#endif
    SetShown(Widget<engine::GameObject>(kDes), false);
    int k = 0;
    for (const WidgetPath& w : {kSkill1, kSkill2, kSkill3, kSkill4, kSkill5}) {
        // Stored even when the button is missing, so that position k in m_Skills still belongs to
        // skill k.
        m_Skills.emplace_back(Widget<engine::Button>(w));
        // k is captured by value: each button keeps its own number from 0 to 4, whereas a
        // reference would outlive the local variable.
        bind(w, [this, k] { ShowSkill(k); });
        ++k;
    }
    bind(kBattle, [this] { OnBattle(); });
    bind(kHelpBtn, [this] { OnHelp(); });
    bind(kClose, [this] {
        Close();
        OccupyCommon::OpenForm(UIFormId::UIWar);
    });
    bind(kHelpClose, [this] { SetShown(Widget<engine::GameObject>(kHelp), false); });
    bind(kTicketClose, [this] { SetShown(Widget<engine::GameObject>(kTicket), false); });
    bind(kTicketBuy, [this] { OnBuyTicket(); });
    bind(kAccountBtn, [this] { OnAccount(); });
    bind(kRecordBtn, [this] { OnRecord(); });
    // Both panels are prepared once here, because Init adds click handlers and repeating it on
    // each opening would add them again.
    if (auto* panel = Widget<engine::GameObject>(kAccount))
        if (auto* account = panel->Get<BossAccountPanel>()) account->Init();
    if (auto* panel = Widget<engine::GameObject>(kRecord))
        if (auto* record = panel->Get<BossRecordPanel>()) record->Init();
    for (const WidgetPath& w : std::initializer_list<WidgetPath>{kHelp, kTicket, kAccount, kRecord})
        SetShown(Widget<engine::GameObject>(w), false);
}

void UIBossBattle::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Opening again without a disable in between must not subscribe a second time, or each ranking
    // event would be handled twice.
    if (!m_Ranking.Active())
        m_Ranking.Subscribe<BossBattleEventArgs>([this](BossBattleEventArgs& e) { OnRanking(e); });
    for (const WidgetPath& w : std::initializer_list<WidgetPath>{kAccountBtn, kRecordBtn, kDuration, kRank})
        SetShown(Widget<engine::GameObject>(w), false);
    // Starts with the locally saved total; OnRanking overwrites it when the player's own rank
    // arrives.
    if (auto* text = Widget<engine::RichText>(kDamage))
        text->SetText(TotalText(saveBossBattleData->totalDamage));
    RefreshBattleButton();
    if (UICameraControl* previews = UICameraControl::Existing()) {
        // The serial is kept so that OnClose can hide this same preview model.
        m_PreviewSerial = EntityExtension::GenerateSerialId();
        engine::RenderTexture* texture = previews->ShowUIModel(m_PreviewSerial, PreviewEntity, 7, 0);
        if (auto* raw = Widget<engine::RawImage>(kBossImage); raw && texture)
            raw->texture = engine::Ref<engine::Texture>(texture);
    }
}

void UIBossBattle::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Zero means no preview was requested. It is set back afterwards, so closing twice does not
    // hide the model twice.
    if (m_PreviewSerial != 0)
        if (UICameraControl* previews = UICameraControl::Existing()) previews->HideUIModel(m_PreviewSerial);
    m_PreviewSerial = 0;
    UGuiForm::OnClose(isShutdown, userData);
}

void UIBossBattle::OnDisabled() {
    m_Ranking.Unsubscribe();
}

void UIBossBattle::OnAccount() {
    engine::GameObject* panel = Widget<engine::GameObject>(kAccount);
    SetShown(panel, true);
    if (auto* account = panel ? panel->Get<BossAccountPanel>() : nullptr) account->SetUI();
}

void UIBossBattle::OnRecord() {
    engine::GameObject* panel = Widget<engine::GameObject>(kRecord);
    SetShown(panel, true);
    if (auto* record = panel ? panel->Get<BossRecordPanel>() : nullptr) record->SetUI();
}

// Adds one fight's damage to the total and appends it to the history, which BossRecordPanel lists
// in this order.
void UIBossBattle::OnResults(const IdleNum& damageValue) {
    saveBossBattleData->totalDamage = saveBossBattleData->totalDamage + damageValue;
    auto info = std::make_shared<BossBattleInfo>();
    // Kept as text, which UIBossBattleInfo::SetUI turns back into a number for display.
    info->battleDamage = damageValue.ToStringFormat();
    saveBossBattleData->bossBattleInfos.push_back(std::move(info));
}

// Handles only the player's own rank and ignores other ranking actions. The damage and rank texts
// change together: when the record is rejected, the rank stays as it was too.
void UIBossBattle::OnRanking(BossBattleEventArgs& e) {
    if (e.actionId != BossBattleEventArgs::OwnRankAction) return;
    const std::string& harm = e.bossRankInfo.HarmRecord;
    const std::optional<IdleNum> damage = UIBossRankInfo::Harm(harm);
    // A record that cannot be read changes nothing; a zero one shows zero.
    if (!damage && !harm.empty() && harm != "0_0") return;
    if (auto* text = Widget<engine::RichText>(kDamage))
        text->SetText(TotalText(damage.value_or(IdleNum::zero())));
    if (auto* text = Widget<engine::RichText>(kRank))
        text->SetText(Loc("51104") + "：<color=#f9b74b>" + std::to_string(e.bossRankInfo.RankNum) +
                      "</color>");
}

// Shows the price icon only when no free challenge is left, in the gap that BattleText leaves at
// the start of the price.
void UIBossBattle::RefreshBattleButton() {
    const auto& data = *saveBossBattleData;
    SetText(Widget<engine::Text>(kBattleText), BattleText(data.freeChallengeNum, data.buyNum, Loc("51105")));
    SetShown(Widget<engine::GameObject>(kBattleIcon), data.freeChallengeNum < 1);
}

// Pays for one challenge and enters the fight. Free challenges go first, then diamonds, as long as
// a purchase is left.
void UIBossBattle::OnBattle() {
    auto& data = *saveBossBattleData;
    // Tested before any payment, so an empty line-up costs nothing.
    if (SaveSpecialAntMgr::Instance().GetFightAntLst().empty())
        return FormTips::AtTouchPixels("25129", 300.f, 2.5f);
    if (data.freeChallengeNum >= 1) {
        data.freeChallengeNum -= 1;
    } else if (data.buyNum >= 1 && Diamonds() >= Price) {
        SaveBagMgr::Instance().UseItem(Constant::ItemId::diamond, Price);
        data.buyNum -= 1;
        BossRecord(Format("Activity_BossBattle_UseDiamond{0}", Price));
    } else {
        // A purchase still being open means the diamonds fell short; otherwise the purchases are
        // used up, which gets its own message.
        return FormTips::AtTouchPixels(data.buyNum >= 1 ? "25103" : "25154", 500.f, 2.5f);
    }
    // Entered while the form is still open, since the form is passed along as the sender; it
    // closes right after.
    FightScenes::Enter(framework::EventMode::Now, this, SceneType::PersonBoss, framework::UserData(1000));
    Close();
    BossRecord("Activity_BossBattle");
}

// Shows the bubble for one skill above its button and hides it after two seconds.
void UIBossBattle::ShowSkill(int index) {
    static const char* titles[] = {"51129", "51131", "51133", "51135", "51137"};
    static const char* texts[] = {"51130", "51132", "51134", "51136", "51138"};
    // Guards the two text tables and m_Skills, which hold five entries each.
    if (index < 0 || index > 4) return;
    engine::GameObject* bubble = Widget<engine::GameObject>(kDes);
    SetText(Widget<engine::Text>(kDesTitle), Loc(titles[index]));
    SetText(Widget<engine::Text>(kDesText), Loc(texts[index]));
    SetShown(bubble, true);
    if (engine::Button* skill = m_Skills[size_t(index)].Get(); skill && bubble) {
        // The first and last bubbles are moved 8 units in opposite directions; the three between
        // sit straight above their buttons.
        const float dx = index == 0 ? 8.f : index == 4 ? -8.f : 0.f;
        bubble->transform()->SetPosition(skill->transform()->position() + glm::vec3(dx, 10.f, 0.f));
    }
    // Each press takes a new number, and a timer hides the bubble only if its number is still the
    // latest. Press one skill and another a second later: the first timer holds 1, finds 2 and
    // does nothing, so the second bubble gets its full two seconds.
    const int shown = ++m_BubbleTimer;
    engine::Ref<UIBossBattle> self(this);
    TimerTool::OpenOnce(2.f, [self, shown] {
        UIBossBattle* form = self.Get();
        if (form && form->m_BubbleTimer == shown) SetShown(form->Widget<engine::GameObject>(kDes), false);
    });
}

void UIBossBattle::OnHelp() {
    SetShown(Widget<engine::GameObject>(kHelp), true);
    // Turns seconds into days for the text: 604800 / 86400 gives 7.
    std::string text = Loc("51100", Constant::Config::bossActiveInterval / 86400.f,
                           Constant::Config::bossActiveDuration / 86400.f);
    // The localized text carries line breaks as a backslash followed by n, and these become real
    // ones. The loop ends because a replacement never forms a new match.
    for (size_t at; (at = text.find("\\n")) != std::string::npos;)
        text.replace(at, 2, "\n");
    SetText(Widget<engine::Text>(kHelpText), text);
}

void UIBossBattle::OnBuyTicket() {
    auto& data = *saveBossBattleData;
    // Checked before anything is spent, so a refusal changes no counter and leaves the ticket
    // panel open.
    if (Diamonds() < Price) return FormTips::AtTouchPixels("25103", 500.f, 2.5f);
    SaveBagMgr::Instance().UseItem(Constant::ItemId::diamond, Price);
    data.buyNum -= 1;
    data.buyChallengeNum += 1;
    BossRecord(Format("Duse_Event_BossA_Ticket_{0}", Price));
    SetShown(Widget<engine::GameObject>(kTicket), false);
}

} // namespace Moru
