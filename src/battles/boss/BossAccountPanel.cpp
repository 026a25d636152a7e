/*
 * Fills the boss ranking panel by cloning hidden template rows into one scroll list, for the
 * damage board or for the reward brackets, above a fixed row for the player. SetUI is the way in:
 * it runs Init on first use, writes the captions, subscribes to the boss event and builds the
 * damage board. SetRank remembers the player's own record and SetReward looks up the player's
 * bracket with it, so the board has to be built before the brackets. Both begin with DestroyData,
 * because the two kinds of row share the list.
 */
#include "battles/boss/BossAccountPanel.h"

#include "battles/occupy/OccupyCommon.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "core/AsciiText.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "save/archive/SavePlayerMgr.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/RewardRows.h"

namespace Moru {

using namespace OccupyCommon;

namespace {

const char* kNoRank = "--";

// The save's total damage decides whether rank texts show a number or kNoRank; exactly zero counts
// as no damage.
bool HasOwnDamage() {
    return SavePlayerMgr::Root().saveBossBattleData.totalDamage > IdleNum::zero();
}

// An icon, frame or medal id outside the sprites that exist keeps the default sprite.
void SetNumberedSprite(engine::Image* image, const std::string& prefix, int id, int max) {
    // With max 3, id 3 gives the prefix plus "3", while 0 and 4 return here. On a row that is
    // filled a second time this leaves the sprite of the earlier fill in place.
    if (!image || id < 1 || id > max) return;
    image->SetSpriteName(prefix + std::to_string(id));
}

} // namespace

// ---- board row ----------------------------------------------------------------------------

std::optional<IdleNum> UIBossRankInfo::Harm(const std::string& text) {
    // The empty text and the exact text "0_0" are sorted out before parsing, so they give no log
    // entry; only a text that IdleNum rejects by throwing is logged.
    if (text.empty() || text == "0_0") return std::nullopt;
    try {
        return IdleNum(text);
    } catch (const std::exception&) {
        engine::Log::Error("BossAccountPanel: damage \"" + text + "\" is no big number");
        return std::nullopt;
    }
}

// Looks the widgets up below this row's own object, so every clone needs its own Init before SetUI
// or SetUserUI writes to it.
void UIBossRankInfo::Init() {
    engine::GameObject* go = gameObject();
    headIcon = Find<engine::Image>(go, kHeadIcon.path);
    headFrame = Find<engine::Image>(go, kHeadFrame.path);
    levelIcon = Find<engine::Image>(go, kLevelIcon.path);
    nameText = Find<engine::Text>(go, kName.path);
    LevelText = Find<engine::Text>(go, kLevelText.path);
    damageValue = Find<engine::Text>(go, kDamage.path);
    // Names are other players' text: shown as written, never as markup.
    if (engine::Text* name = nameText.Get()) name->richText = false;
}

// Medal and number exclude each other on screen. The number is written even while its text is
// hidden, so rank 2 with a medal shows icon 2 and still holds "2" in LevelText.
void UIBossRankInfo::ShowRank(int rankNum, bool medal) {
    SetShown(levelIcon.Get() ? levelIcon->gameObject() : nullptr, medal);
    SetShown(LevelText.Get() ? LevelText->gameObject() : nullptr, !medal);
    if (medal) SetNumberedSprite(levelIcon.Get(), "Rank/icon_paiming_", rankNum, Medals);
    SetText(LevelText.Get(), std::to_string(rankNum));
}

void UIBossRankInfo::SetUI(const BossRankInfo& info, int index) {
    (void)index;
    SetNumberedSprite(headIcon.Get(), "Rank/touxiang_", info.UserIconId, MaxIconId);
    SetNumberedSprite(headFrame.Get(), "Rank/kuang_touxiang_", info.UserIconFrameId, MaxIconId);
    SetText(nameText.Get(), info.UserName);
    // A damage text that reads as none is shown as zero. SetRank has already dropped such records,
    // so this covers other callers.
    SetText(damageValue.Get(), Harm(info.HarmRecord).value_or(IdleNum::zero()).ToString());
    ShowRank(info.RankNum, info.RankNum >= 1 && info.RankNum <= Medals);
    if (!HasOwnDamage()) SetText(LevelText.Get(), kNoRank);
}

// Builds the row from the save when no ranking record belongs to the player. No medal is asked
// for, so even rank 1 appears as a number here.
void UIBossRankInfo::SetUserUI() {
    const SavePlayerData& root = SavePlayerMgr::Root();
    const SaveUserBaseData& user = root.saveUserBaseData;
    SetNumberedSprite(headIcon.Get(), "Rank/touxiang_", user.headIcon, MaxIconId);
    SetNumberedSprite(headFrame.Get(), "Rank/kuang_touxiang_", user.headFrame, MaxIconId);
    SetText(nameText.Get(), user.userName.value_or(""));
    SetText(damageValue.Get(), root.saveBossBattleData.totalDamage.ToString());
    ShowRank(root.saveBossBattleData.userRank, false);
    // Has to follow ShowRank, which writes the saved rank into the same text.
    if (!HasOwnDamage()) SetText(LevelText.Get(), kNoRank);
}

// ---- bracket row --------------------------------------------------------------------------

void UIBossRewardInfo::Init() {
    engine::GameObject* go = gameObject();
    rankText = Find<engine::Text>(go, kRankText.path);
    items.clear();
    // A slot whose object is not found still takes its place in items, so reward i keeps belonging
    // to slot i.
    for (const WidgetPath& w : {kItem1, kItem2, kItem3, kItem4})
        items.emplace_back(Find<engine::GameObject>(go, w.path));
}

std::string UIBossRewardInfo::BracketText(const PvpNetSendSystem::RewardInfo& info) {
    // A bracket of one rank is tested first and prints a single number. In the other brackets a
    // MaxValue of -1 marks an open end.
    if (info.MinValue == info.MaxValue) return std::to_string(info.MinValue);
    return std::to_string(info.MinValue) + "~" +
           (info.MaxValue == -1 ? "End" : std::to_string(info.MaxValue));
}

void UIBossRewardInfo::SetUI(int index, const PvpNetSendSystem::RewardInfo& info) {
    (void)index;
    // SetBossReward only switches slots on, so all of them are hidden first; otherwise a bracket
    // with two rewards could leave slots three and four visible from an earlier fill.
    for (const auto& item : items)
        SetShown(item.Get(), false);
    SetBossReward(info);
    SetText(rankText.Get(), HasOwnDamage() ? BracketText(info) : kNoRank);
}

void UIBossRewardInfo::SetUserUI(const PvpNetSendSystem::RewardInfo& info) {
    SetText(rankText.Get(),
            HasOwnDamage() ? std::to_string(SavePlayerMgr::Root().saveBossBattleData.userRank) : kNoRank);
    SetBossReward(info);
}

// Reads three parallel lists separated by "|", where entry i of each describes the reward in slot
// i. Types "1|2", ids "10|20" and numbers "5|3" put item row 10 with "5" in the first slot and
// award row 20 with "3" in the second. The ids alone decide how many slots are shown.
void UIBossRewardInfo::SetBossReward(const PvpNetSendSystem::RewardInfo& info) {
    auto split = [](const std::string& list) {
        // The parts are views into the text passed in, not copies, so that text must outlive them.
        // An empty list gives no parts, which means no slots for an empty AwardId.
        return list.empty() ? std::vector<std::string_view>{} : Ascii::Split(list, "|", true);
    };
    const auto types = split(info.AwardType), ids = split(info.AwardId), nums = split(info.AwardNum);
    for (size_t i = 0; i < ids.size() && i < items.size(); ++i) {
        engine::GameObject* slot = items[i].Get();
        SetShown(slot, true);
        int type = 0, id = 0;
        // The slot is already visible at this point, so an entry with a missing or non-numeric
        // type or id keeps the icon and text the slot had. The size test must come first because
        // types may be shorter than ids.
        if (i >= types.size() || !TryParseInt(types[i], type) || !TryParseInt(ids[i], id)) continue;
        std::string icon;
        // The type picks the table in which the id is looked up; any other type leaves the slot's
        // icon and text untouched.
        if (type == 1) {
            if (const auto* row = RowOf<Rows::DRItem>(id)) icon = row->Icon();
        } else if (type == 2) {
            if (const auto* row = RowOf<Rows::DRAward>(id)) icon = row->IconName();
        } else {
            continue;
        }
        // An id without a table row leaves icon empty and keeps the sprite, but the amount below
        // is still written. A missing amount clears the text.
        if (auto* image = Find<engine::Image>(slot, "Icon"); image && !icon.empty())
            image->SetSpriteName(icon);
        SetText(Find<engine::Text>(slot, "Text (TMP)"),
                i < nums.size() ? std::string(nums[i]) : std::string());
    }
    // Surplus rewards are logged, not shown: five ids with four slots fill the slots and drop the
    // fifth.
    if (ids.size() > items.size())
        engine::Log::Error("UIBossRewardInfo: a bracket lists " + std::to_string(ids.size()) +
                           " rewards, shown " + std::to_string(items.size()));
}

// ---- panel --------------------------------------------------------------------------------

engine::GameObject* BossAccountPanel::Part(const WidgetPath& w) const {
    return Find<engine::GameObject>(gameObject(), w.path);
}

// Collects the panel's objects and adds the click and toggle handlers. It must run only once,
// since a second run would add the handlers again; SetUI guards this with m_Ready.
void BossAccountPanel::Init() {
    // The board list starts empty here, so records have to be placed after the first Init to be
    // shown.
    m_bossRankInfos.clear();
    m_List = Part(kList);
    // The header group has no path constant of its own, so it is reached as the parent of its
    // Ranking caption.
    topReward = Part(kRewardRanking) ? Part(kRewardRanking)->transform()->parent()->gameObject() : nullptr;
    topRank = Part(kBoardRanking) ? Part(kBoardRanking)->transform()->parent()->gameObject() : nullptr;
    // The second argument is a typed null pointer that only tells the lambda which row class to
    // find; it is never dereferenced.
    auto row = [this](const WidgetPath& w, auto* kind) {
        using Row = std::remove_pointer_t<decltype(kind)>;
        Row* r = Find<Row>(gameObject(), w.path);
        if (r) r->Init();
        return r;
    };
    m_userRewardInfo = row(kUserReward, static_cast<UIBossRewardInfo*>(nullptr));
    m_userRankInfo = row(kUserRank, static_cast<UIBossRankInfo*>(nullptr));
    m_rewardInfo = Part(kRewardTemplate);
    m_rankInfo = Part(kRankTemplate);
    // The templates lie inside the scroll list itself and would otherwise appear as extra rows.
    SetShown(m_rewardInfo.Get(), false);
    SetShown(m_rankInfo.Get(), false);
    if (auto* close = Find<engine::Button>(gameObject(), kCloseBtn.path))
        close->OnClick().Add([this] { OnClose(); });
    m_Group = Find<engine::ToggleGroup>(gameObject(), kTogglePanel.path);
    for (const WidgetPath& w : {kToggle01, kToggle02})
        if (auto* toggle = Find<engine::Toggle>(gameObject(), w.path)) {
            if (m_Group.Get()) toggle->SetGroup(m_Group.Get());
            toggle->OnChanged().Add([this](bool isOn) { OnToggle(isOn); });
        }
    m_Ready = true;
}

// Can be called each time the panel is shown: Init is skipped after the first time, BindEffect
// does not subscribe twice, and SetRank replaces the old rows.
void BossAccountPanel::SetUI() {
    if (!m_Ready) Init();
    m_BossRankInfo.reset();
    m_RewardInfo.reset();
    engine::GameObject* go = gameObject();
    SetText(Find<engine::Text>(go, kToggle01Text.path), Loc("51106"));
    SetText(Find<engine::Text>(go, kToggle02Text.path), Loc("11"));
    SetText(Find<engine::Text>(go, kBoardRanking.path), Loc("51104"));
    SetText(Find<engine::Text>(go, kBoardPlayer.path), Loc("51116"));
    SetText(Find<engine::Text>(go, kBoardDamage.path), Loc("51103"));
    SetText(Find<engine::Text>(go, kRewardRanking.path), Loc("51104"));
    SetText(Find<engine::Text>(go, kRewardReward.path), Loc("11"));
    BindEffect();
    SetRank();
}

void BossAccountPanel::SetRank() {
    DestroyData(true);
    m_BossRankInfo.reset();
    int ownId = 0;
    const auto& userId = SavePlayerMgr::Root().UserId;
    // Without a numeric user id no record is taken as the player's; the flag keeps the default
    // ownId of 0 from matching a record whose UserId is 0.
    const bool hasOwnId = userId && TryParseInt(*userId, ownId);
    for (const BossRankInfo& info : m_bossRankInfos) {
        if (!UIBossRankInfo::Harm(info.HarmRecord) || !m_rankInfo.Get() || !m_List.Get()) continue;
        engine::GameObject* copy = engine::Clone(*m_rankInfo.Get(), m_List.Get(), false);
        SetShown(copy, true);
        auto* row = copy->Get<UIBossRankInfo>();
        if (!row) continue;
        row->Init();
        row->SetUI(info, int(allRankInfo.size()) + 1);
        allRankInfo.emplace_back(row);
        // Only records that got a row can become the player's own. If several carry the same id,
        // the last one wins.
        if (hasOwnId && info.UserId == ownId) m_BossRankInfo = info;
    }
    SetUserRankInfo();
}

void BossAccountPanel::SetReward() {
    DestroyData(false);
    m_RewardInfo.reset();
    if (m_rewardInfos && m_rewardInfo.Get() && m_List.Get()) {
        int index = 0;
        for (const auto& bracket : *m_rewardInfos) {
            engine::GameObject* copy = engine::Clone(*m_rewardInfo.Get(), m_List.Get(), false);
            SetShown(copy, true);
            auto* row = copy->Get<UIBossRewardInfo>();
            if (!row) continue;
            row->Init();
            row->SetUI(++index, bracket);
            // Both ends are inclusive, so rank 3 falls into bracket 2 to 3. An open-ended bracket
            // with MaxValue -1 does not match here and is left to the fallback in
            // SetUserRewardInfo.
            if (m_BossRankInfo && bracket.MinValue <= m_BossRankInfo->RankNum &&
                m_BossRankInfo->RankNum <= bracket.MaxValue)
                m_RewardInfo = bracket;
            allRewardInfo.emplace_back(row);
        }
    }
    SetUserRewardInfo();
}

void BossAccountPanel::SetUserRankInfo() {
    if (UIBossRankInfo* own = m_userRankInfo.Get()) {
        if (m_BossRankInfo)
            own->SetUI(*m_BossRankInfo, 0);
        else
            own->SetUserUI();
    }
}

// Without a matched bracket the last one in the list supplies the rewards, and the rank text comes
// from the save. With no brackets at all the row is not filled.
void BossAccountPanel::SetUserRewardInfo() {
    UIBossRewardInfo* own = m_userRewardInfo.Get();
    if (!own) return;
    if (m_RewardInfo)
        own->SetUI(0, *m_RewardInfo);
    else if (m_rewardInfos && !m_rewardInfos->empty())
        own->SetUserUI(m_rewardInfos->back());
}

// Removes the rows of both kinds whatever isRank says, then uses isRank to choose which header and
// which player row are visible. The templates survive because only the recorded clones are
// destroyed.
void BossAccountPanel::DestroyData(bool isRank) {
    for (auto& row : allRankInfo)
        if (row.Get()) engine::Destroy(row->gameObject());
    for (auto& row : allRewardInfo)
        if (row.Get()) engine::Destroy(row->gameObject());
    allRankInfo.clear();
    allRewardInfo.clear();
    SetShown(topRank.Get(), isRank);
    SetShown(m_userRankInfo.Get() ? m_userRankInfo->gameObject() : nullptr, isRank);
    SetShown(topReward.Get(), !isRank);
    SetShown(m_userRewardInfo.Get() ? m_userRewardInfo->gameObject() : nullptr, !isRank);
}

void BossAccountPanel::OnToggle(bool isOn) {
    if (!isOn || !m_Group.Get()) return;
    for (engine::Toggle* t : m_Group->OnToggles()) {
        // These literals must equal the object names at the end of the kToggle01 and kToggle02
        // paths.
        const std::string& name = t->gameObject()->name();
        if (name == "Toggle01") DestroyData(true);
        if (name == "Toggle02") DestroyData(false);
    }
}

void BossAccountPanel::OnClose() {
    SetShown(gameObject(), false);
}

// The handlers capture this panel, so they are dropped when it is disabled; the next SetUI
// subscribes them again.
void BossAccountPanel::OnDisabled() {
    UnbindEffect();
}

void BossAccountPanel::BindEffect() {
    if (!m_UserInfos.Active())
        m_UserInfos.Subscribe<BossBattleEventArgs>(
            [this](BossBattleEventArgs& e) { DisplayBossBattleUserInfos(e); });
    if (!m_RewardInfos.Active())
        m_RewardInfos.Subscribe<BossBattleEventArgs>(
            [this](BossBattleEventArgs& e) { DisplayBossBattleRewardInfos(e); });
}

void BossAccountPanel::UnbindEffect() {
    m_UserInfos.Unsubscribe();
    m_RewardInfos.Unsubscribe();
}

// No ranking source fires the event yet: the handlers only keep the panel subscribed.
void BossAccountPanel::DisplayBossBattleUserInfos(BossBattleEventArgs& e) {
    (void)e;
}

void BossAccountPanel::DisplayBossBattleRewardInfos(BossBattleEventArgs& e) {
    (void)e;
}

} // namespace Moru
