#pragma once
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/forms/FormWidgets.h"

namespace engine {
class Button;
class FadeGroup;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace Moru {

struct BlindBoxInfo;
class BlindBoxClearPanel;

// clang-format off
#define MORU_UI_BLIND_BOX_INFO_WIDGETS(W)                                                                    \
    W(kStone, "Stone/icon_shikuai", Image)                                                                   \
    W(kDebris, "Stone/Debris", FadeGroup)                                                                    \
    W(kFinger, "Finger", Image)                                                                              \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kNum, "Icon/Text", Text)
// clang-format on

// One stone cell of the blind box grid: a tap spends points and breaks it, the prize is
// drawn when the debris has faded, paid and shown, then the cell rests as an empty hole,
// or as the exit hole that leads a layer down.
class UIBlindBoxInfo : public engine::ComponentT<UIBlindBoxInfo> {
public:
    MORU_FORM_WIDGETS(MORU_UI_BLIND_BOX_INFO_WIDGETS);
    static constexpr float StoneTime = 0.02f;
    static constexpr float FadeTime = 0.5f;
    static constexpr float ShowTime = 0.5f;
    static constexpr float BombTime = 0.5f;

    engine::Ref<engine::Image> stoneTrans;
    engine::Ref<engine::FadeGroup> stoneDebrisTrans;
    engine::Ref<engine::Image> fingerTrans;
    engine::Ref<BlindBoxClearPanel> blindBoxClearPanel;
    engine::Ref<engine::Button> digBtn;
    engine::Ref<engine::Image> boxIcon;
    engine::Ref<engine::Text> ItemNum;
    std::shared_ptr<BlindBoxInfo> m_blindBoxInfo;
    int m_index = 0;
    // (item id, cell id) of a dug special prize.
    std::function<void(int, int)> SpecailAwardAction;
    // (prize type, item id, cell position) once a prize has been shown.
    std::function<void(int, int, glm::vec3)> PlayEventAction;
    bool isDig = false;

    void Init(BlindBoxClearPanel* clearPanel);
    void SetUI(std::shared_ptr<BlindBoxInfo> info, int index);
    void OnClickDigBtn();
    void PlayBoomEffect();
    void PlayBoxBreakEffect();
    void PlayItemEffect(int itemType, int itemId);
    std::shared_ptr<BlindBoxInfo> DigReward();
    void GetReward(const std::shared_ptr<BlindBoxInfo>& info);
    void ShowItem();

private:
    engine::Routine BreakSequence();
    engine::Routine ShowSequence(int itemType, int itemId);
    engine::Routine BombSequence();
    void Tip(const char* key);
    bool m_Bound = false;
};

} // namespace Moru
