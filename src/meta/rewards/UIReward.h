#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "platform/Task.h"
#include "save/records/FightRewardTypes.h"
#include "shell/forms/AwaitedForm.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollView;
} // namespace engine

namespace Moru {

class UIFragmentAnt;
class UISpecial;
class UITreasureReward;

// clang-format off
#define MORU_UI_REWARD_WIDGETS(W)                                                                            \
    W(kBG, "BG", Button)                                                                                     \
    W(kMask, "BG/Mask", ScrollView)                                                                          \
    W(kGrid01, "BG/Mask/Grid01", Rect)                                                                       \
    W(kGrid02, "BG/Mask/Grid02", Rect)                                                                       \
    W(kGrid03, "BG/Mask/Grid03", Rect)                                                                       \
    W(kTitleImage, "BG/Image", Image)                                                                        \
    W(kTitleText, "BG/TitleText", Text)                                                                      \
    W(kReward, "BG/Reward", Button)                                                                          \
    W(kFragment, "BG/UIFragmentAnt", Rect)                                                                   \
    W(kAnt, "BG/Ant", Rect)                                                                                  \
    W(kInfoPanel, "RewardInfoPanel", Button)                                                                 \
    W(kInfoIcon, "RewardInfoPanel/Icon", Image)                                                              \
    W(kInfoMsg, "RewardInfoPanel/Msg/Txt", Text)                                                             \
    W(kInfoName, "RewardInfoPanel/NameTxt", Text)                                                            \
    W(kInfoNum, "RewardInfoPanel/NumTxt", Text)
// clang-format on

// What the player received (427), shown after it was paid: page 1 the awards and bag
// items, page 2 hero fragments, page 3 heroes; empty pages are skipped. Taps wait half a
// second; a tap turns the page, the last one closes it, and with a fly target the page-1
// icons fly there first. Each opening reports once, after the caller's close action ran.
class UIReward : public engine::ComponentT<UIReward, UGuiForm>, public IAwaitedForm {
public:
    static constexpr float TouchDelay = 0.5f;
    static constexpr float FlyGap = 0.5f;
    MORU_FORM_WIDGETS(MORU_UI_REWARD_WIDGETS);

    std::shared_ptr<UIRewardData> rewardData;
    bool isClose = false;
    bool canTouch = false;
    int gridIndex = 1;
    std::vector<engine::Ref<UITreasureReward>> itemLst;
    std::vector<engine::Ref<UIFragmentAnt>> fragmentLst;
    std::vector<engine::Ref<UISpecial>> antLst;

    platform::Task<void> Completion() const override { return m_Done.Task(); }
    void OnTouch();
    void CloseReward();
    void ShowInfo(const UITreasureReward& cell);
    void HideInfo();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    // Shows the first page from `page` on that has entries; closes when none has.
    void ShowPageFrom(int page);
    bool ShowItems();
    bool ShowFragments();
    bool ShowHeroes();
    // Pages 2 and 3: one card per record, each popping in.
    template <class Cell, class Records, class Fill>
    bool ShowCards(int page, const Records& records, std::vector<engine::Ref<Cell>>& cells,
                   engine::GameObject* cellTemplate, Fill fill);
    void ShowGrid(int page, int cells, int minRows);
    void FlyItems();
    platform::CompletionSource<void> m_Done;
    engine::Ref<engine::GameObject> m_Grids[3];
    engine::Ref<engine::GameObject> m_Template, m_FragmentTemplate, m_AntTemplate, m_TitleImage, m_InfoPanel;
    engine::Ref<engine::ScrollView> m_Scroll;
    engine::Ref<engine::Image> m_InfoIcon;
    engine::Ref<engine::Text> m_TitleText, m_InfoMsg, m_InfoName, m_InfoNum;
};

} // namespace Moru
