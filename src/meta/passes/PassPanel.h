#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/Tween.h"
#include "save/platform/IapTypes.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UIFlyIconData.h"
#include "shell/forms/WidgetPart.h"
#include "tables/TableEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Moru {

// One step of a pass: its threshold and its free and premium reward cells.
struct PassStep {
    int id = 0;
    IdleNum threshold;
    std::string awardId, awardNum, superAwardId, superAwardNum;
};

// What a reward cell of a step pays and shows.
struct PassRewardCell {
    std::string icon;
    AwardType awardType = AwardType::BagItem;
    int itemId = 0;
};

// What makes one pass of the shared design: its table, its save manager, the progress it
// measures, its product, its analytics names, its reward kinds and when it is set up.
// The two passes are the two sources below; the panel, the rows and the purchase are
// written once on top of this.
class PassSource {
public:
    IapID product;
    float price;
    const char* claimName; // in "Pass_<name>_Claim_{0}" and "PassPremium_<name>_Claim_{0}"
    bool refreshOnShow;    // states re-evaluated and rows rebuilt at every showing
    float gridOffsetY;     // the step grid's end below (or past) its parent

    virtual std::vector<PassStep> Steps() const = 0;
    virtual IdleNum Progress() const = 0;
    virtual std::string ProgressText(const IdleNum& progress) const = 0;
    virtual TaskState State(int id, bool isSuper) const = 0;
    virtual void ChangeState(int id, bool isSuper, TaskState state) const = 0;
    virtual void RefreshRewardState() const = 0;
    virtual bool Unlocked() const = 0;
    virtual void SetUnlocked() const = 0;
    // A reward cell of the table: what it pays and its icon.
    virtual PassRewardCell Reward(const std::string& awardId) const = 0;
    // The icon of a summed premium reward in the buy panel.
    virtual std::string SumIcon(const std::string& awardId) const = 0;
    virtual void CheckRedPoint() const = 0;

    // The premium track bought: unlocked for good, reached steps claimable, the analytics
    // and the badges. The purchase's success callback and the product's grant both run it.
    void GrantPremium() const;
    // The premium rewards of every step summed by reward id, in order of first appearance;
    // amounts with "_" are added as big numbers, others as integers.
    std::vector<std::pair<std::string, std::string>> SummedPremium() const;
    // The fill of the first step not reached: the part of its own threshold that the
    // progress past the step before covers (of the first threshold for step 0); -1 when
    // every step is reached.
    static float PartialFill(const std::vector<PassStep>& steps, const IdleNum& progress);
    // The steps reached, counted from the first.
    static size_t Reached(const std::vector<PassStep>& steps, const IdleNum& progress);
    // An amount as shown: its big-number text when it holds "_", else as written.
    static std::string AmountText(const std::string& num);

    static const PassSource& Numerical();
    static const PassSource& AntCollect();
    // Registers both products' grants with the purchase wrapper, for paid purchases that
    // reach no waiting callback.
    static void RegisterGrants();

protected:
    PassSource(IapID product, float price, const char* claimName, bool refreshOnShow, float gridOffsetY)
        : product(product), price(price), claimName(claimName), refreshOnShow(refreshOnShow),
          gridOffsetY(gridOffsetY) {}
    ~PassSource() = default;
};

// clang-format off
#define MORU_PASS_REQUIRE_WIDGETS(W)                                                                         \
    W(kProgress, "ProgressBg/Progress", Image)                                                               \
    W(kCEText, "CE_Text", Text)                                                                              \
    W(kCommonFrame, "Common", Image)                                                                         \
    W(kCommonReward, "Common/Reward", Image)                                                                 \
    W(kCommonNum, "Common/NumTxt", Text)                                                                     \
    W(kCommonState, "Common/StateImg", Image)                                                                \
    W(kCommonFinish, "Common/Finish", Image)                                                                 \
    W(kCommonButton, "Common/Button", Button)                                                                \
    W(kSuperFrame, "Super", Image)                                                                           \
    W(kSuperReward, "Super/Reward", Image)                                                                   \
    W(kSuperNum, "Super/NumTxt", Text)                                                                       \
    W(kSuperState, "Super/StateImg", Image)                                                                  \
    W(kSuperFinish, "Super/Finish", Image)                                                                   \
    W(kSuperButton, "Super/Button", Button)
// clang-format on

// One step row of a pass: its threshold, its segment of the progress bar, and the free
// and premium reward with their states and claim buttons.
class UINumericalRequire : public engine::ComponentT<UINumericalRequire> {
public:
    MORU_FORM_WIDGETS(MORU_PASS_REQUIRE_WIDGETS);

    int Id = 0;
    int index = 0; // 1-based place in the ladder
    engine::Ref<engine::Image> progressImg;
    IdleNum CE_Require;
    UIFlyIconData commonIconData, superIconData;
    const PassSource* source = nullptr;

    void SetCE_Require(const IdleNum& num);
    void SetCommonInfo(const std::string& iconName, int id, const std::string& Num, AwardType awardType,
                       int itemId);
    void SetSpuerInfo(const std::string& iconName, int id, const std::string& Num, AwardType awardType,
                      int itemId);
    void RefreshStateImg(TaskState state, bool isSuper);
    void OnClickToReceive(engine::Button* button, const UIFlyIconData& iconData, bool isSuper);
    void PlayAniEffect();

    void OnCreate() override;

private:
    struct Track {
        engine::Image *frame, *state, *reward;
        engine::Text* num;
        engine::Button* button;
        engine::Image* finish;
    };
    Track TrackOf(bool isSuper) const;
    void SetInfo(bool isSuper, const std::string& iconName, int id, const std::string& Num,
                 AwardType awardType, int itemId);
    void Claim(const UIFlyIconData& iconData, bool isSuper);
    void AfterPunch();
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
    std::vector<platform::Tween> m_Tweens;
};

// The row of the collection pass: the same row over the collection's source.
class UIAntCollectNumericalRequire
    : public engine::ComponentT<UIAntCollectNumericalRequire, UINumericalRequire> {};

// The widgets a pass panel works with, found by its owner in its own layout.
struct PassWidgets {
    engine::GameObject* grid = nullptr;
    engine::GameObject* buyTips = nullptr;
    engine::GameObject* tipsGrid = nullptr;
    engine::GameObject* tipsReward = nullptr;
    engine::GameObject* uiRequire = nullptr;
    engine::Text* ceText = nullptr;
    engine::Button* button = nullptr;   // opens the buy panel
    engine::Button* closeBuy = nullptr; // hides the buy panel
    engine::Button* buy = nullptr;      // buys the premium track
    engine::Text* priceText = nullptr;
};

// The panel of a pass, shared by the combat-power form and the collection view: the step
// rows, the progress sequence, the buy panel and the purchase.
class PassPanel {
public:
    PassPanel(const PassSource& source, engine::Component& owner) : m_Source(source), m_Owner(&owner) {}
    ~PassPanel();

    const PassSource& Source() const { return m_Source; }
    IdleNum CE;
    std::vector<engine::Ref<UINumericalRequire>> requireList;

    // Finds nothing itself: wires the buttons, writes the price, hides the templates and the
    // buy panel, and takes the grid's rows as they are.
    void SetUp(const PassWidgets& widgets);
    // Brings the rows to the table's step count (clones of the template, or rows dropped
    // from the front) and sizes the grid.
    void BuildRows();
    // An opening or showing: the progress read, its label, the buy button, the rows filled
    // and the progress played from empty.
    void Show();
    void RefreshProgress();
    void OpenBuyTips();
    void BuySpuerAward();
    const platform::Sequence& ProgressSequence() const { return m_Sequence; }

    // Sizes a grid for its children: its parent's height, grown by a row of cells for each
    // row past minCount x rowCount, then offsetY, from the given edge of the parent.
    static void ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount,
                                float offsetY, bool fromTop);
    static float ExtendedHeight(float parentHeight, float cellHeight, float spacing, int childCount,
                                int minCount, int rowCount, float offsetY);

private:
    void OnPurchased();
    const PassSource& m_Source;
    engine::Ref<engine::Component> m_Owner;
    PassWidgets m_W;
    platform::Sequence m_Sequence;
};

} // namespace Moru
