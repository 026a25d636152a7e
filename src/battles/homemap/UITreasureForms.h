#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class GameObject;
}

namespace Moru {

class SaveTreasureData;
class TreasureEntity;

// Paying a chest's record out: items into the bag, fragments into the fragment bag,
// with at most five flying icons per entry from the chest's place on screen.
namespace TreasurePay {
constexpr int MaxIcons = 5;
// The icons one count flies.
inline int IconsOf(int count) {
    return count < 0 ? 0 : count > MaxIcons ? MaxIcons : count;
}
void ReceiveItem(const SaveTreasureData& data, TreasureEntity* chest);
void ReceiveDebris(const SaveTreasureData& data, TreasureEntity* chest);
// The chest's screen point, or the screen centre once it is gone.
glm::vec3 StartPoint(TreasureEntity* chest);
} // namespace TreasurePay

// clang-format off
#define MORU_UI_TREASURE_TIPS_WIDGETS(W)                                                                     \
    W(kBG01, "BG01", Button)                                                                                 \
    W(kOpenAll, "BG01/Button01", Button)                                                                     \
    W(kOpenOnce, "BG01/Button02", Button)                                                                    \
    W(kIcon, "BG01/Image/Icon", Image)                                                                       \
    W(kNumTxt, "BG01/Image/NumTxt", Text)                                                                    \
    W(kBG02, "BG02", Rect)                                                                                   \
    W(kGrid, "BG02/Mask/Grid", Rect)                                                                         \
    W(kReward, "BG02/Reward", Button)                                                                        \
    W(kReceive, "BG02/Button", Button)                                                                       \
    W(kInfoPanel, "BG02/RewardInfoPanel", Button)                                                            \
    W(kMsgIcon, "BG02/RewardInfoPanel/Icon", Image)                                                          \
    W(kMsgTxt, "BG02/RewardInfoPanel/Msg/Txt", Text)                                                         \
    W(kMsgNameTxt, "BG02/RewardInfoPanel/NameTxt", Text)                                                     \
    W(kMsgNumTxt, "BG02/RewardInfoPanel/NumTxt", Text)
// clang-format on

// The chest tips (420): the closed chest with its kind and stack count; open one leads
// to the opening form, open all lists every chest concerned and pays them at once.
class UITreasureTips : public engine::ComponentT<UITreasureTips, UGuiForm> {
public:
    static constexpr int TapSound = 10003;
    MORU_FORM_WIDGETS(MORU_UI_TREASURE_TIPS_WIDGETS);

    engine::Ref<TreasureEntity> entity;
    bool isInvade = false;
    bool isBossFirstKill = false;
    bool isClose = false;
    std::vector<engine::Ref<engine::GameObject>> rewardList;
    std::vector<std::shared_ptr<SaveTreasureData>> dataLst;
    std::vector<engine::Ref<TreasureEntity>> treasureEntityLst;

    static const char* IconOf(int type);

    void OpenOnce();
    void OpenAll();
    void OnClickReceive();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void ClearCells();
    engine::GameObject* AddCell(engine::GameObject* grid);
};

// clang-format off
#define MORU_UI_TREASURE_WIDGETS(W)                                                                          \
    W(kBG, "BG", Rect)                                                                                       \
    W(kGrid, "BG/Grid", Rect)                                                                                \
    W(kGrid01, "BG/Grid (1)", Rect)                                                                          \
    W(kGrid02, "BG/Grid (2)", Rect)                                                                          \
    W(kGrid03, "BG/Grid (3)", Rect)                                                                          \
    W(kInfoPanel, "BG/RewardInfoPanel", Button)                                                              \
    W(kMsgIcon, "BG/RewardInfoPanel/Icon", Image)                                                            \
    W(kMsgTxt, "BG/RewardInfoPanel/Msg/Txt", Text)                                                           \
    W(kMsgNameTxt, "BG/RewardInfoPanel/NameTxt", Text)                                                       \
    W(kMsgNumTxt, "BG/RewardInfoPanel/NumTxt", Text)                                                         \
    W(kReward, "BG/Reward", Button)                                                                          \
    W(kButton, "BG/Button", Button)
// clang-format on

// The chest opening (305): the contents burst out of the chest as cells, and the button
// pays them and hands the chest back; the last fight chest leaves the fight.
class UITreasure : public engine::ComponentT<UITreasure, UGuiForm> {
public:
    static constexpr int TapSound = 10003;
    static constexpr int PaySound = 10011;
    MORU_FORM_WIDGETS(MORU_UI_TREASURE_WIDGETS);

    engine::Ref<TreasureEntity> entity;
    std::shared_ptr<SaveTreasureData> m_data;
    std::vector<engine::Ref<TreasureEntity>> treasureLst;
    bool isClose = false;
    std::vector<engine::Ref<engine::GameObject>> rewardList;

    // The cell positions for a count of entries: the children of the template laid out
    // for 3, 5 or 7; none for another count (the grid lays those out itself).
    std::vector<glm::vec3> CellPositions(int totalNum) const;

    void OnReceive();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

} // namespace Moru
