#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/EnumInfo.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/Tween.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

class PanelEndlessTreasure;

#define MORU_TREASUER_TYPE_(X) X(Free, 0) X(Price, 1) X(Ad, 2)
MORU_DEFINE_ENUM(TreasuerType, MORU_TREASUER_TYPE_)

// clang-format off
#define MORU_ITEM_TREASURE_WIDGETS(W)                                                                        \
    W(kLock, "imgLock", Image)                                                                               \
    W(kItem1, "Layout/item1", Rect)                                                                          \
    W(kItem1Icon, "Layout/item1/imgIcon", Image)                                                             \
    W(kItem1Num, "Layout/item1/txtNum", Text)                                                                \
    W(kItem2, "Layout/item2", Rect)                                                                          \
    W(kItem2Icon, "Layout/item2/imgIcon", Image)                                                             \
    W(kItem2Num, "Layout/item2/txtNum", Text)                                                                \
    W(kItem3, "item3", Rect)                                                                                 \
    W(kItem3Icon, "item3/imgIcon", Image)                                                                    \
    W(kItem3Num, "item3/txtNum", Text)                                                                       \
    W(kFree, "btnFree", Button)                                                                              \
    W(kPrice, "btnPrice", Button)                                                                            \
    W(kAd, "btnAd", Button)                                                                                  \
    W(kMask, "Mask", Image)                                                                                  \
    W(kGou, "Gou", Image)                                                                                    \
    W(kArrowMask, "Arrow/imgMask", Image)                                                                    \
    W(kArrowHighLight, "Arrow/imgHightLight", Image)
// clang-format on

// One step of the ladder: its items, and how it is taken.
struct TreasureInfo {
    std::string itemID;  // item ids joined by "|"
    std::string itemNum; // counts joined by "|", entry i for item i
    float price = 0.f;
    TreasuerType treasureType = TreasuerType::Free;
};

// One step cell of the endless treasure.
class ItemTreasure : public engine::ComponentT<ItemTreasure> {
public:
    MORU_FORM_WIDGETS(MORU_ITEM_TREASURE_WIDGETS);
    static constexpr float PriceStep = 3.99f;

    TreasureInfo treasureInfo;
    int index = 0;
    std::vector<int> itemIds, itemNums;
    PanelEndlessTreasure* panel = nullptr;

    void OnInit(const TreasureInfo& info, int stepIndex);
    void RefreshInfo(PanelEndlessTreasure* owner);
    void SwithButton();
    void UpdateIcon();
    void RefreshUI();
    void ButtonOnff(bool on);
    void OnGetSucess();
    bool ButtonsOn() const { return m_On; }

    void OnDestroyed() override;

private:
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
    void Take();
    void ShakeLock(bool shake);
    bool m_On = false;
    platform::Tween m_Shake;
};

// The seventh store panel: six reward steps taken in order, free, by advert or by
// purchase; after the sixth the ladder starts again.
class PanelEndlessTreasure {
public:
    static constexpr int Steps = 6;
    static const std::array<TreasureInfo, Steps>& Infos();
    // Grants a step in the save: its items into the bag and the reward popup, the step
    // marked taken and the next made current (a new cycle after the last).
    static void GrantStep(int index);
    // What a purchase of the treasure product grants when no cell waits for it.
    static void GrantPaidStep();

    void OnInit(engine::GameObject* layout);
    void OnOpen();
    void RefreshAll();
    void TurnOnCurrent();
    ItemTreasure* Cell(int i) const {
        return i >= 0 && i < int(m_Cells.size()) ? m_Cells[size_t(i)].Get() : nullptr;
    }

private:
    std::vector<engine::Ref<ItemTreasure>> m_Cells;
    bool m_Inited = false;
};

} // namespace Moru
