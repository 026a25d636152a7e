#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
class TextBase;
} // namespace engine

namespace Moru {

// The tutorial's speech bubble: pages of one localised speech, typed a character at a
// time; a press finishes the page being typed and shows the next one.
class UITalkDialog : public engine::ComponentT<UITalkDialog> {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    std::deque<std::string> queMsg;
    bool isShowing = false;
    std::string nowMsg;
    engine::Ref<engine::TextBase> txt_Msg;
    engine::RoutineHandle txtCoroutine;
    std::function<void(int)> callBack;

    // msg: "|"-separated; part 2 picks the speaker ("0" the first head), part 3 is the
    // localisation key whose text holds the pages separated by "|". pos_x is not used.
    void StartDialog(bool isShow, std::function<void(int)> callBack, const std::string& msg, float pos_x,
                     float pos_y);
    void MouseClick();

    // Seconds per typed character.
    static constexpr float kTypeStep = 0.03f;

    void OnCreate() override;
    void OnEnabled() override;

private:
    void LoadMsg(const std::string& msg);
    void NextPage();
    engine::Routine TypePage(std::string page);
    void StopTyping();
};

} // namespace Moru
