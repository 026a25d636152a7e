#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/RewardCell.h"
#include "tables/rows/ColonyRows.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace Moru {

// clang-format off
#define MORU_UI_TREASURE_REWARD_WIDGETS(W)                                                                   \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kNum, "NumTxt", Text)                                                                                  \
    W(kName, "NameTxt", Text)                                                                                \
    W(kMsg, "Msg", Rect)                                                                                     \
    W(kMsgText, "Msg/Txt", Text)
// clang-format on

// One reward cell: the icon, "x" and the amount, and the name and description an info
// panel shows. The cell's own button runs the one action given to OnClick.
class UITreasureReward : public engine::ComponentT<UITreasureReward>, public IRewardCell {
public:
    MORU_FORM_WIDGETS(MORU_UI_TREASURE_REWARD_WIDGETS);

    std::string IconName, NumStr, NameStr, MsgStr;

    void SetRewardInfo(AwardType type, int id, const std::string& num, int lv) override;
    void SetAward(int id, const std::string& num);
    void SetAwardName(const Rows::DRAward& row, const std::string& num);
    void SetItem(int id);
    void SetDiamond(int id, const std::string& num);
    void SetDebris(int id, int lv);
    void OnClick(std::function<void()> btnAction);

    void OnCreate() override;

private:
    void SetIcon(const std::string& sprite);
    void ShowTexts();
    // A row the tables lack: logged, and the cell shows nothing of an earlier reward.
    void Missing(const char* table, int id);
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Text> m_Num, m_Name, m_MsgText;
    engine::Ref<engine::GameObject> m_Msg;
};

} // namespace Moru
