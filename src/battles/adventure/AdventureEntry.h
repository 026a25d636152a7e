#pragma once
#include <string>

#include "battles/adventure/ActivityBase.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Moru {

class SaveAdventureData;

// The daily rule of the adventure, shared by its two entries: one try a day, used up by
// a loss or by a completed run of that day.
namespace AdventureDay {
// The day has turned since the last start (an empty day counts as new).
bool IsNewDay(const SaveAdventureData& data);
// The record at a day's turn: a run that ended on an earlier day (or a run carried over
// from one that has since ended) is reset; a run still going is marked as carried over.
void RollOver(SaveAdventureData& data);
// Whether a run may start or go on now; a refusal shows its tip.
bool GoplayAndTip(const SaveAdventureData& data);
// Today's try is still open.
bool CanPlay(const SaveAdventureData& data);
// A start: today's date and no loss, then the adventure scene.
void Start(SaveAdventureData& data, const void* sender, const char* analyticsEvent);
// The time to the next local midnight as "hh:mm:ss".
std::string ToMidnight();
} // namespace AdventureDay

// The adventure's entry among the war form's activities.
class AdventureActivity : public engine::ComponentT<AdventureActivity, ActivityBase> {
public:
    SaveAdventureData* saveData = nullptr;

    void ClickGo() override;
    void ClickGoDis() override;
    void ClickLockBtn() override;
    bool GoplayAndTip();
    engine::Routine TimeDown();

    void OnEnabled() override;
};

// clang-format off
#define MORU_ADVENTURE_BTN_WIDGETS(W)                                                                        \
    W(kTimeTxt, "TimeTxt", Text)                                                                             \
    W(kEnter, "EnterButton", Button)
// clang-format on

// A stand-alone way into the adventure with its own time text.
class AdventureBtn : public engine::ComponentT<AdventureBtn> {
public:
    MORU_FORM_WIDGETS(MORU_ADVENTURE_BTN_WIDGETS);

    engine::Ref<engine::Text> timeTxt;
    SaveAdventureData* saveAdventureData = nullptr;

    void OnClick();
    engine::Routine TimeDown();

    void OnCreate() override;
    void OnEnabled() override;
};

} // namespace Moru
