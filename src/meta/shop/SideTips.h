#pragma once
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ui/MainScreenServices.h"
#include "combat/ui/UIBuffInfo.h"
#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace Moru {

class SaveGameTipsData;
class SaveSoldierAntDataBase;
class SoldierBaseEntity;

namespace Rows {
class DRGameTips;
}

// The tip form's argument: the hint and whether the player has done what it asks.
struct GameTipsData {
    int id = 0;
    bool isFinsih = false;
};

// clang-format off
#define MORU_UI_SIDE_TIP_WIDGETS(W)                                                                          \
    W(kTipsButton, "TipsButton", Button)                                                                     \
    W(kTipsIcon, "TipsButton/Icon", Image)                                                                   \
    W(kFirstPos, "FirstPos", Rect)                                                                           \
    W(kSecondPos, "SecondPos", Rect)                                                                         \
    W(kBuffInfo, "BuffInfo", Button)                                                                         \
    W(kBuffIcon, "BuffInfo/Icon", Image)                                                                     \
    W(kBuffNum, "BuffInfo/NumTxt", Text)                                                                     \
    W(kBuffTime, "BuffInfo/TimeTxt", Text)
// clang-format on

// The strip of the left panel: at most two hint buttons picked from the tips table when
// the game asks for a kind of hint, and below them the running item boosts. Remembers in
// the save how often each hint was shown and whether the player has done what it asked.
class UISideTip : public engine::ComponentT<UISideTip>, public ISideTips, public IBuffRowOwner {
public:
    MORU_FORM_WIDGETS(MORU_UI_SIDE_TIP_WIDGETS);
    static constexpr float RowSpacing = 150.f;
    static constexpr float StartCoolDown = 60.f;
    static constexpr float ShowCoolDown = 45.f;
    static constexpr float ArrangeDelay = 1.f;

    int buffNum = 0;
    int gameTipsNum = 0;
    engine::Ref<engine::Transform> firstPos, secondPos;
    engine::Ref<engine::GameObject> tipsBtn;
    bool isArrange = false;
    std::vector<int> tempIdList;
    std::vector<engine::Ref<engine::GameObject>> btnList;
    std::vector<GameTipsType> tipsList;
    std::shared_ptr<SaveGameTipsData> gameTipsData;
    engine::Ref<engine::GameObject> buffInfo;
    std::map<BuffType, engine::Ref<UIBuffInfo>> buffDic;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

    // A request for a hint of a kind.
    void GetTipsCondition(GameTipsType type) override;
    void RemoveUIbuff(UIBuffInfo* row) override;

    void ArrangeCondition();
    // Whether a hint about a room may be offered now.
    bool TwoCondition(int id, RoomType roomType) const;
    void DisplayGameTips(int id);
    void RefreshUIBuffPos();

private:
    void MandatoryTips(GameTipsType type, bool& shown);
    void OnTipTapped(int id, engine::GameObject* button);
    void MoveToSlot(engine::GameObject* button, engine::Transform* slot, float seconds);
    void MarkDone(const std::function<bool(const Rows::DRGameTips&)>& rule);
    void AddBuff(BuffType type, int buffId, int cd);
    static std::vector<const Rows::DRGameTips*> Rows();
    static const Rows::DRGameTips* Row(int id);
    EventSubscriptions m_Subs;
};

// clang-format off
#define MORU_UI_GAME_TIPS_WIDGETS(W)                                                                         \
    W(kPanel, "Panel", Rect)                                                                                 \
    W(kMsg, "Panel/Msg", Text)                                                                               \
    W(kName, "Panel/NameTxt", Text)                                                                          \
    W(kButton01, "Panel/Button01", Button)                                                                   \
    W(kButton02, "Panel/Button02", Button)                                                                   \
    W(kReward, "Panel/Button02/reward", Image)                                                               \
    W(kRewardNum, "Panel/Button02/NumTxt", Text)                                                             \
    W(kButton03, "Panel/Button03", Button)                                                                   \
    W(kButton03Num, "Panel/Button03/NumTxt", Text)
// clang-format on

// The tip form (207): what a hint means, and once done its small reward; the dead-soldier
// hint brings soldiers back instead.
class UIGameTips : public engine::ComponentT<UIGameTips, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_GAME_TIPS_WIDGETS);
    static constexpr float MoveTime = 0.5f;
    static constexpr float ReviveShare = 0.8f;

    GameTipsData data;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void Refresh();
    // The dead soldiers picked to come back, in pick order.
    const std::vector<std::shared_ptr<SaveSoldierAntDataBase>>& Picked() const { return m_Picked; }

private:
    void SoldierBranch();
    void ClaimReward();
    void ReviveSoldiers();
    // Slides the panel out to the left, then closes the form.
    void SlideOut();
    std::vector<std::shared_ptr<SaveSoldierAntDataBase>> m_Picked;
    std::vector<engine::Ref<SoldierBaseEntity>> m_Shown;
    glm::vec3 m_PanelHome{0.f};
    bool m_Closing = false;
};

} // namespace Moru
