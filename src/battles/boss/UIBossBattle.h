/*
 * Declares the personal boss event's form and two helpers for its fight records: a list panel and
 * a single row. Each class lists its child widgets in a macro of name, path and type, and
 * MORU_FORM_WIDGETS turns that list into the class's widget names. The form works through the
 * engine's lifecycle overrides plus handlers such as OnBattle and OnResults, while the two helpers
 * are set up by direct calls to Init and SetUI. The save is held through a shared pointer, and
 * engine objects are held through Ref.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
// Forward declarations are enough for the engine types, because this header only names them inside
// Ref members. A source file that calls their methods has to include the control headers itself.
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Moru {

// SaveBossBattleData may stay incomplete here because std::shared_ptr accepts an incomplete type,
// and the event and record types appear only as references.
class SaveBossBattleData;
class BossAccountPanel;
class BossBattleEventArgs;
struct BossBattleInfo;

// clang-format off
#define MORU_UI_BOSS_BATTLE_INFO_WIDGETS(W)                                                                    \
    W(kRecently, "Recently", Text)                                                                           \
    W(kDamage, "Damage", Text)
// clang-format on

// One past fight in the record panel: its number and its damage.
class UIBossBattleInfo : public engine::ComponentT<UIBossBattleInfo> {
public:
    // The paths in the table are relative to the component's own object, so renaming or moving a
    // node in the layout means changing its path in the table too.
    MORU_FORM_WIDGETS(MORU_UI_BOSS_BATTLE_INFO_WIDGETS);
    // Declared without override, unlike OnInit and OnOpen of the form below, so setting up a row
    // is an explicit call and not a lifecycle step.
    void Init();
    void SetUI(const BossBattleInfo& bossBattleInfo, int index);

private:
    engine::Ref<engine::Text> m_Recently, m_Damage;
};

// clang-format off
#define MORU_BOSS_RECORD_PANEL_WIDGETS(W)                                                                      \
    W(kRecentlyTitle, "Content/Top/Recently", Text)                                                          \
    W(kDamageTitle, "Content/Top/Damage", Text)                                                              \
    W(kScroll, "Content/Scroll View", ScrollView)                                                            \
    W(kList, "Content/Scroll View/Viewport/Content", Rect)                                                   \
    W(kRow, "Content/Scroll View/Viewport/Content/UIBossBattleInfo", Rect)                                   \
    W(kCloseBtn, "Content/CloseBtn", Button)
// clang-format on

// The list of the event's past fights, from the save.
class BossRecordPanel : public engine::ComponentT<BossRecordPanel> {
public:
    // The path of kRow lies under that of kList, so the row object is itself a child of the list.
    // Code that walks or clears the list's children will meet it along with the other rows.
    MORU_FORM_WIDGETS(MORU_BOSS_RECORD_PANEL_WIDGETS);
    void Init();
    void SetUI();
    void OnClose();

private:
    // A Ref can read as null when its object is gone, so test it before use, as the fight HUD does
    // with its own heads and images.
    engine::Ref<engine::GameObject> m_Row, m_List;
    std::vector<engine::Ref<engine::GameObject>> m_Rows;
};

// clang-format off
#define MORU_UI_BOSS_BATTLE_WIDGETS(W)                                                                        \
    W(kDevButton, "BG/Button", Button)                                                                       \
    W(kDes, "BG/BossInfo/Des", Image)                                                                        \
    W(kDesTitle, "BG/BossInfo/Des/Title", Text)                                                              \
    W(kDesText, "BG/BossInfo/Des/Des", Text)                                                                 \
    W(kSkill1, "BG/BossInfo/BossSkills/Skill1", Button)                                                      \
    W(kSkill2, "BG/BossInfo/BossSkills/Skill2", Button)                                                      \
    W(kSkill3, "BG/BossInfo/BossSkills/Skill3", Button)                                                      \
    W(kSkill4, "BG/BossInfo/BossSkills/Skill4", Button)                                                      \
    W(kSkill5, "BG/BossInfo/BossSkills/Skill5", Button)                                                      \
    W(kBossImage, "BG/BossInfo/BossImage", RawImage)                                                         \
    W(kDuration, "BG/Title/Text (TMP)", Text)                                                                \
    W(kDamage, "BG/UserInfo/DamageValue", RichText)                                                          \
    W(kRank, "BG/UserInfo/Rank", RichText)                                                                   \
    W(kBattle, "BG/BattleBtn", Button)                                                                       \
    W(kBattleText, "BG/BattleBtn/Text (TMP)", Text)                                                          \
    W(kBattleIcon, "BG/BattleBtn/Icon", Image)                                                               \
    W(kHelpBtn, "BG/HelpBtn", Button)                                                                        \
    W(kAccountBtn, "BG/AccountBtn", Button)                                                                  \
    W(kRecordBtn, "BG/RecordBtn", Button)                                                                    \
    W(kClose, "BG/CloseBtn", Button)                                                                         \
    W(kHelp, "BG/BossHelpPanel", Rect)                                                                       \
    W(kHelpText, "BG/BossHelpPanel/Info/Scroll View/Viewport/Content/Text (TMP)", Text)                      \
    W(kHelpClose, "BG/BossHelpPanel/CloseBtn", Button)                                                       \
    W(kAccount, "BG/BossAccountPanel", Rect)                                                                 \
    W(kRecord, "BG/BossRecordPanel", Rect)                                                                   \
    W(kTicket, "BG/BossTicketPanel", Rect)                                                                   \
    W(kTicketClose, "BG/BossTicketPanel/CloseBtn", Button)                                                   \
    W(kTicketBuy, "BG/BossTicketPanel/BuyBtn", Button)
// clang-format on

// The personal boss event's form (457): the boss and its skills, the running damage
// total, the challenge button (a free challenge, else one bought for 100 diamonds) and
// its help, record, ticket and ranking panels.
class UIBossBattle : public engine::ComponentT<UIBossBattle, UGuiForm> {
public:
    static constexpr int Price = 100;
    static constexpr int PreviewEntity = 1509;

    // The skill buttons are five fixed entries, kSkill1 to kSkill5. A boss with a sixth skill
    // would need another table entry as well as another node in the layout. The help, record,
    // ticket and account panels are children of this same form, so their paths also start at its
    // root.
    MORU_FORM_WIDGETS(MORU_UI_BOSS_BATTLE_WIDGETS);

    // Shared ownership: the record stays alive as long as the form or another holder keeps it. It
    // is null until assigned.
    std::shared_ptr<SaveBossBattleData> saveBossBattleData;

    // The challenge button's text for a quota.
    static std::string BattleText(int freeChallengeNum, int buyNum, const std::string& freeLabel);
    void OnBattle();
    void ShowSkill(int index);
    void OnHelp();
    void OnBuyTicket();
    void RefreshBattleButton();
    void OnAccount();
    void OnRecord();
    // A fight's damage into the total and the record list.
    void OnResults(const IdleNum& damageValue);
    // The player's own rank record from a ranking source.
    void OnRanking(BossBattleEventArgs& e);

    // These lifecycle overrides take the opener's data as untyped user data, so the opener and the
    // form must agree on the exact type stored in it.
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnDisabled() override;

private:
    // Filled at run time, so its size is not fixed by the type; check an index against it before
    // use.
    std::vector<engine::Ref<engine::Button>> m_Skills;
    int m_PreviewSerial = 0;
    int m_BubbleTimer = 0;
    // The handle is a member because Unsubscribe is called on it, which has to be possible from a
    // different method than the one that subscribed.
    EventSubscription m_Ranking;
};

} // namespace Moru
