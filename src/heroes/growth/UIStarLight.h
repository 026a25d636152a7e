#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "platform/Tween.h"
#include "shell/forms/FormWidgets.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveStarCollectData;
namespace Rows {
class DRStarCollection;
}

// clang-format off
#define MORU_UI_STAR_LIGHT_ITEM_WIDGETS(W)                                                                   \
    W(kStarNumText, "StarNum_Text", Text)                                                                    \
    W(kProgress, "Progress", Image)                                                                          \
    W(kStarTextBG, "Progress/StarTextBG", Image)                                                             \
    W(kStarText, "Progress/StarTextBG/StarText", Text)                                                       \
    W(kLockMask, "LockMask", Image)                                                                          \
    W(kRedPoint, "RedPoint", Image)                                                                          \
    W(kGrid, "Grid", Rect)
// clang-format on

// The children of each reward slot under a row's "Grid".
// clang-format off
#define MORU_UI_STAR_LIGHT_SLOT_WIDGETS(W)                                                                   \
    W(kReward, "Reward", Image)                                                                              \
    W(kComplete, "Complete", Button)                                                                         \
    W(kFinish, "Finish", Object)                                                                             \
    W(kNumText, "NumText", Text)
// clang-format on
struct UIStarLightSlot {
    MORU_FORM_WIDGETS(MORU_UI_STAR_LIGHT_SLOT_WIDGETS);
};

// One milestone of the star light: its threshold, a bar of how far the total has come
// towards it, and its reward slots, each claimable once when the total reached it.
class UIStarLightItem : public engine::ComponentT<UIStarLightItem> {
public:
    // Below the row's own object.
    MORU_FORM_WIDGETS(MORU_UI_STAR_LIGHT_ITEM_WIDGETS);

    // One reward entry of a row, read from its "|"-lists: the award row, the bag item for a
    // bag-item award, and the amount as written.
    struct Reward {
        int awardId = 0;
        int itemId = 0;
        AwardType awardType = AwardType::FoodNum;
        std::string iconName;
        std::string amount;
    };
    // Entry j of the row; a malformed entry (or one whose award or item row is missing) is
    // logged and gives none.
    static std::optional<Reward> RewardAt(const Rows::DRStarCollection& row, size_t j);
    static size_t RewardCount(const Rows::DRStarCollection& row);

    int index = 0;
    engine::Ref<engine::GameObject> StarTextBG, lockMask, redPointObj;
    engine::Ref<engine::Text> StarText, StarNum_Text;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::GameObject> Grid;
    const Rows::DRStarCollection* itemData = nullptr;
    SaveStarCollectData* saveData = nullptr;
    bool Islock = true;

    void SetInfo(int previousStarNum, const Rows::DRStarCollection* row);
    // The claim of reward slot j of this row.
    void Claim(size_t j);
    static void OnClickEvent(engine::Button* button, std::function<void()> action);

    void IsRedPoint(bool shown);
    bool IsRedPoint() const;

    void OnCreate() override;

private:
    void Bind();
    bool m_Bound = false;
    void ShowSlotState(engine::GameObject* slot, TaskState state);
    void RefreshBadge();
};

// clang-format off
#define MORU_UI_STAR_LIGHT_WIDGETS(W)                                                                        \
    W(kBG, "BG", Rect)                                                                                       \
    W(kScrollView, "BG/Mask/ScrollView", ScrollView)                                                         \
    W(kViewport, "BG/Mask/ScrollView/Viewport", Rect)                                                        \
    W(kGrid, "BG/Mask/ScrollView/Viewport/Content", Rect)                                                    \
    W(kItemText, "BG/CE_Text", Text)                                                                         \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kRequireItem, "requireItem", Rect)
// clang-format on

// The star light rewards: every milestone of the star table as a row, the total against
// the next milestone in the header, the list scrolled to the first row with a reward left
// to claim. Lives on the older roster's child "StarLight".
class UIStarLight : public engine::ComponentT<UIStarLight> {
public:
    // Below the panel's own object.
    MORU_FORM_WIDGETS(MORU_UI_STAR_LIGHT_WIDGETS);

    // The list jumps to its top, waits, then glides to its target.
    static constexpr float ScrollDelaySeconds = 0.2f, ScrollSeconds = 0.5f;

    engine::Ref<engine::GameObject> BG, Grid, requireItem, closeBtn;
    engine::Ref<engine::ScrollView> ScrollView;
    engine::Ref<engine::Text> itemText;
    SaveStarCollectData* saveData = nullptr;
    std::vector<engine::Ref<UIStarLightItem>> itemList;
    // Where the last filling moves the list to (vertical normalised position).
    float scrollTarget = 0.f;

    void OnStarLight();
    void ClosePanel();
    // (i - 1) / n for the first row with a slot not yet claimed, at position i from 0; 0
    // for the first row and when everything is claimed.
    static float ScrollTarget(const std::vector<const Rows::DRStarCollection*>& rows,
                              const SaveStarCollectData& save);
    // The text before a star light total (its key used as a pattern when it holds "{0}").
    static std::string TotalText(int total);

    void OnCreate() override;
    void OnDisabled() override;

private:
    void Bind();
    bool m_Bound = false;
    platform::Sequence m_Scroll;
};

} // namespace Moru
