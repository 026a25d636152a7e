/*
 * Declares the ranking panel and its two row components, together with the widget paths they look
 * up. BossAccountPanel owns the data and the flow, while UIBossRankInfo and UIBossRewardInfo each
 * draw one entry and serve both as cloned list rows and as the player's fixed row. The rows read
 * the save directly for the player's damage and rank, so their output depends on more than the
 * record passed in. A row needs Init before any of its fill methods, and the panel's SetUI takes
 * care of its own Init.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/IdleNum.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "events/BossEvents.h"
#include "events/EventSubscription.h"
#include "shell/forms/FormWidgets.h"

namespace engine {
class GameObject;
class Image;
class Text;
class ToggleGroup;
} // namespace engine

namespace Moru {

// clang-format off
#define MORU_UI_BOSS_RANK_INFO_WIDGETS(W)                                                                      \
    W(kHeadIcon, "Info/headIcon", Image)                                                                     \
    W(kHeadFrame, "Info/headFrame", Image)                                                                   \
    W(kLevelIcon, "Info/level/Icon", Image)                                                                  \
    W(kName, "Info/nameText", Text)                                                                          \
    W(kLevelText, "Info/level/Text", Text)                                                                   \
    W(kDamage, "Integral/Text", Text)
// clang-format on

// One row of the damage board: a ranked player, or the player's own row from the save.
class UIBossRankInfo : public engine::ComponentT<UIBossRankInfo> {
public:
    // Supplies the path constants, such as kHeadIcon, that Init looks up relative to the row, so
    // one set serves the clones and the player's row alike.
    MORU_FORM_WIDGETS(MORU_UI_BOSS_RANK_INFO_WIDGETS);

    // Medals are drawn for the first three ranks; the content has head and frame sprites
    // for ids 1 to MaxIconId.
    static constexpr int Medals = 3;
    static constexpr int MaxIconId = 8;

    // Ranking records come from outside: a damage text that is not a stored big number
    // (or is zero) reads as none, and such a record gets no row.
    static std::optional<IdleNum> Harm(const std::string& text);

    // Until this has run the references below are empty and a fill has no widgets to write to.
    void Init();
    // The index has no effect on the row; the rank shown comes from the record.
    void SetUI(const BossRankInfo& info, int index);
    void SetUserUI();

private:
    // The caller decides on the medal: SetUI asks for one at ranks 1 to Medals, SetUserUI never
    // does.
    void ShowRank(int rankNum, bool medal);
    engine::Ref<engine::Image> headIcon, headFrame, levelIcon;
    engine::Ref<engine::Text> nameText, LevelText, damageValue;
};

// clang-format off
#define MORU_UI_BOSS_REWARD_INFO_WIDGETS(W)                                                                    \
    W(kRankText, "Rank/Text", Text)                                                                          \
    W(kItem1, "Items/Item01", Rect)                                                                          \
    W(kItem2, "Items/Item02", Rect)                                                                          \
    W(kItem3, "Items/Item03", Rect)                                                                          \
    W(kItem4, "Items/Item04", Rect)                                                                          \
    W(kIcon1, "Items/Item01/Icon", Image)                                                                    \
    W(kIcon2, "Items/Item02/Icon", Image)                                                                    \
    W(kIcon3, "Items/Item03/Icon", Image)                                                                    \
    W(kIcon4, "Items/Item04/Icon", Image)                                                                    \
    W(kNum1, "Items/Item01/Text (TMP)", Text)                                                                \
    W(kNum2, "Items/Item02/Text (TMP)", Text)                                                                \
    W(kNum3, "Items/Item03/Text (TMP)", Text)                                                                \
    W(kNum4, "Items/Item04/Text (TMP)", Text)
// clang-format on

// One rank bracket with up to four rewards.
class UIBossRewardInfo : public engine::ComponentT<UIBossRewardInfo> {
public:
    // SetBossReward finds icon and amount by the child names "Icon" and "Text (TMP)" below each
    // slot, not through kIcon1 or kNum1, so renaming those objects means changing both places.
    MORU_FORM_WIDGETS(MORU_UI_BOSS_REWARD_INFO_WIDGETS);
    static constexpr int Slots = 4;

    void Init();
    // Writes the bracket's range as the rank text, whereas SetUserUI writes the player's own saved
    // rank beside the same rewards.
    void SetUI(int index, const PvpNetSendSystem::RewardInfo& info);
    void SetUserUI(const PvpNetSendSystem::RewardInfo& info);
    void SetBossReward(const PvpNetSendSystem::RewardInfo& info);
    // "1", "2~3", "4~End".
    static std::string BracketText(const PvpNetSendSystem::RewardInfo& info);

private:
    engine::Ref<engine::Text> rankText;
    // Holds the slots in display order; the position is the index into the bracket's reward lists.
    std::vector<engine::Ref<engine::GameObject>> items;
};

// clang-format off
#define MORU_BOSS_ACCOUNT_PANEL_WIDGETS(W)                                                                     \
    W(kTogglePanel, "Content/TogglePanel", Rect)                                                             \
    W(kToggle01, "Content/TogglePanel/Toggle01", Toggle)                                                     \
    W(kToggle02, "Content/TogglePanel/Toggle02", Toggle)                                                     \
    W(kToggle01Text, "Content/TogglePanel/Toggle01/Text (TMP)", Text)                                        \
    W(kToggle02Text, "Content/TogglePanel/Toggle02/Text (TMP)", Text)                                        \
    W(kBoardRanking, "Content/Top/Board/Ranking", Text)                                                      \
    W(kBoardPlayer, "Content/Top/Board/Player", Text)                                                        \
    W(kBoardDamage, "Content/Top/Board/Total damage", Text)                                                  \
    W(kRewardRanking, "Content/Top/Reward/Ranking", Text)                                                    \
    W(kRewardReward, "Content/Top/Reward/Reward", Text)                                                      \
    W(kScroll, "Content/Scroll View", ScrollView)                                                            \
    W(kList, "Content/Scroll View/Viewport/Content", Rect)                                                   \
    W(kUserReward, "Content/UIBossRewardInfo", Rect)                                                         \
    W(kRewardTemplate, "Content/Scroll View/Viewport/Content/UIBossRewardInfo", Rect)                        \
    W(kUserRank, "Content/UIBossRankInfo", Rect)                                                             \
    W(kRankTemplate, "Content/Scroll View/Viewport/Content/UIBossRankInfo", Rect)                            \
    W(kCloseBtn, "Content/CloseBtn", Button)
// clang-format on

// The boss event's ranking panel: the damage board and the reward brackets, each with
// the player's own row under the list. No ranking source exists yet: the lists stay as
// placed in them, and the player's rows come from the save.
class BossAccountPanel : public engine::ComponentT<BossAccountPanel> {
public:
    MORU_FORM_WIDGETS(MORU_BOSS_ACCOUNT_PANEL_WIDGETS);

    // Input for SetRank. It is cleared by Init, and a change becomes visible only when SetRank
    // runs again.
    std::vector<BossRankInfo> m_bossRankInfos;
    // Input for SetReward. Its order matters, because the last bracket stands in when none matches
    // the player's rank.
    std::optional<std::vector<PvpNetSendSystem::RewardInfo>> m_rewardInfos;
    // A copy of the player's record found by the last SetRank, empty if there was none. SetReward
    // reads it, and SetUI resets it together with m_RewardInfo.
    std::optional<BossRankInfo> m_BossRankInfo;
    std::optional<PvpNetSendSystem::RewardInfo> m_RewardInfo;
    // The clones now in the list, and only those, so that DestroyData can remove them without
    // touching the templates or the player's rows.
    std::vector<engine::Ref<UIBossRankInfo>> allRankInfo;
    std::vector<engine::Ref<UIBossRewardInfo>> allRewardInfo;

    void Init();
    void SetUI();
    // Rebuilds the damage board and looks up the player's record anew; SetReward does the same for
    // the brackets but relies on the record found here.
    void SetRank();
    void SetReward();
    void OnToggle(bool isOn);
    // True leaves the damage board's header and player row visible, false those of the rewards.
    // The list is empty afterwards in both cases.
    void DestroyData(bool isRank);
    void SetUserRankInfo();
    void SetUserRewardInfo();
    // Only hides the panel; rows, data and the finished Init stay for the next SetUI.
    void OnClose();
    void BindEffect();
    void UnbindEffect();

    void OnDisabled() override;

private:
    void DisplayBossBattleUserInfos(BossBattleEventArgs& e);
    void DisplayBossBattleRewardInfos(BossBattleEventArgs& e);
    engine::GameObject* Part(const WidgetPath& w) const;

    // Set at the end of Init and not reset, which keeps the handlers from being added twice.
    bool m_Ready = false;
    // Here m_rankInfo and m_rewardInfo are the row templates. Mind the similar names:
    // m_rewardInfos is the bracket list, m_RewardInfo the player's bracket and m_RewardInfos an
    // event subscription.
    engine::Ref<engine::GameObject> m_rankInfo, m_rewardInfo, topRank, topReward, m_List;
    engine::Ref<engine::ToggleGroup> m_Group;
    // The fixed rows outside the scroll list. They are refilled in place, not cloned, and stay
    // empty references if the content lacks them.
    engine::Ref<UIBossRankInfo> m_userRankInfo;
    engine::Ref<UIBossRewardInfo> m_userRewardInfo;
    // Two separate subscriptions to the same event type, one for each handler.
    EventSubscription m_UserInfos, m_RewardInfos;
};

} // namespace Moru
