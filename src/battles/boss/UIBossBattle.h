#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Moru {

class SaveBossBattleData;

// The personal boss event's form (457): the boss and its skills, the running damage
// total, the challenge button (a free challenge, else one bought for 100 diamonds) and
// the help panel.
class UIBossBattle : public engine::ComponentT<UIBossBattle, UGuiForm> {
public:
    static constexpr int Price = 100;
    static constexpr int PreviewEntity = 1509;

    static constexpr WidgetPath kDevButton{"BG/Button", WidgetKind::Button};
    static constexpr WidgetPath kDes{"BG/BossInfo/Des", WidgetKind::Image};
    static constexpr WidgetPath kDesTitle{"BG/BossInfo/Des/Title", WidgetKind::Text};
    static constexpr WidgetPath kDesText{"BG/BossInfo/Des/Des", WidgetKind::Text};
    static constexpr WidgetPath kSkill1{"BG/BossInfo/BossSkills/Skill1", WidgetKind::Button};
    static constexpr WidgetPath kSkill2{"BG/BossInfo/BossSkills/Skill2", WidgetKind::Button};
    static constexpr WidgetPath kSkill3{"BG/BossInfo/BossSkills/Skill3", WidgetKind::Button};
    static constexpr WidgetPath kSkill4{"BG/BossInfo/BossSkills/Skill4", WidgetKind::Button};
    static constexpr WidgetPath kSkill5{"BG/BossInfo/BossSkills/Skill5", WidgetKind::Button};
    static constexpr WidgetPath kBossImage{"BG/BossInfo/BossImage", WidgetKind::RawImage};
    static constexpr WidgetPath kDuration{"BG/Title/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kDamage{"BG/UserInfo/DamageValue", WidgetKind::RichText};
    static constexpr WidgetPath kRank{"BG/UserInfo/Rank", WidgetKind::RichText};
    static constexpr WidgetPath kBattle{"BG/BattleBtn", WidgetKind::Button};
    static constexpr WidgetPath kBattleText{"BG/BattleBtn/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kBattleIcon{"BG/BattleBtn/Icon", WidgetKind::Image};
    static constexpr WidgetPath kHelpBtn{"BG/HelpBtn", WidgetKind::Button};
    static constexpr WidgetPath kAccountBtn{"BG/AccountBtn", WidgetKind::Button};
    static constexpr WidgetPath kRecordBtn{"BG/RecordBtn", WidgetKind::Button};
    static constexpr WidgetPath kClose{"BG/CloseBtn", WidgetKind::Button};
    static constexpr WidgetPath kHelp{"BG/BossHelpPanel", WidgetKind::Rect};
    static constexpr WidgetPath kHelpText{"BG/BossHelpPanel/Info/Scroll View/Viewport/Content/Text (TMP)",
                                          WidgetKind::Text};
    static constexpr WidgetPath kHelpClose{"BG/BossHelpPanel/CloseBtn", WidgetKind::Button};
    static constexpr WidgetPath kTicket{"BG/BossTicketPanel", WidgetKind::Rect};
    static constexpr WidgetPath kTicketClose{"BG/BossTicketPanel/CloseBtn", WidgetKind::Button};
    static constexpr WidgetPath kTicketBuy{"BG/BossTicketPanel/BuyBtn", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    std::shared_ptr<SaveBossBattleData> saveBossBattleData;

    // The challenge button's text for a quota.
    static std::string BattleText(int freeChallengeNum, int buyNum, const std::string& freeLabel);
    void OnBattle();
    void ShowSkill(int index);
    void OnHelp();
    void OnBuyTicket();
    void RefreshBattleButton();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    std::vector<engine::Ref<engine::Button>> m_Skills;
    int m_PreviewSerial = 0;
    int m_BubbleTimer = 0;
};

} // namespace Moru
