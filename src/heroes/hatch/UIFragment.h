#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

class SaveAntFragmentInfo;
class SaveSpecialAntFragmentData;

// The roster that hosts the fragment panel: it rebuilds its cards when the panel closes.
class IFragmentHost {
public:
    virtual ~IFragmentHost() = default;
    virtual void RefreshAnt() = 0;
};

// One fragment entry shown as an item: hero piece icon, name, count and star row.
class UIFragmentAnt : public engine::ComponentT<UIFragmentAnt> {
public:
    // Below the item's own object; "MsgTxt" may be missing.
    static constexpr WidgetPath kIcon{"Icon", WidgetKind::Button};
    static constexpr WidgetPath kNameTxt{"NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kNumTxt{"NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kStarGrid{"StarGrid", WidgetKind::Rect};
    static constexpr WidgetPath kStar1{"StarGrid/Star1", WidgetKind::Image};
    static constexpr WidgetPath kStar2{"StarGrid/Star2", WidgetKind::Image};
    static constexpr WidgetPath kStar3{"StarGrid/Star3", WidgetKind::Image};
    static constexpr WidgetPath kStar4{"StarGrid/Star4", WidgetKind::Image};
    static constexpr WidgetPath kStar5{"StarGrid/Star5", WidgetKind::Image};
    static constexpr WidgetPath kMsgTxt{"MsgTxt", WidgetKind::Text};
    static constexpr WidgetPath kRedPoint{"RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kRedPointTxt{"RedPoint/NumTxt", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameTxt, numTxt, msgTxt;
    engine::Ref<engine::GameObject> starGrid, redPointObj;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::PointerHooks> eventTrigger;
    std::shared_ptr<SaveAntFragmentInfo> info;

    const std::shared_ptr<SaveAntFragmentInfo>& Info() const { return info; }
    void SetInfo(std::shared_ptr<SaveAntFragmentInfo> entry);
    void SetStarNum(int stars);
    void SetRedPoint(bool shown, int count);
    void OnButtonEvent(std::function<void()> action);

    void OnCreate() override;
};

// The fragment panel of the hero roster: every fragment entry, ready ones first, and the
// synthesis that turns enough fragments into a hero.
class UIFragment : public engine::ComponentT<UIFragment> {
public:
    static constexpr WidgetPath kGrid{"BG01/Mask/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kTemplate{"BG01/UIFragmentAnt", WidgetKind::Image};
    static constexpr WidgetPath kClose{"BG01/Close", WidgetKind::Button};
    static constexpr WidgetPath kBG02{"BG02", WidgetKind::Button};
    static constexpr WidgetPath kPanelAnt{"BG02/Info/UIFragmentAnt", WidgetKind::Image};
    static constexpr WidgetPath kButton{"BG02/Info/Button", WidgetKind::Button};
    static constexpr WidgetPath kNumTxt{"BG02/Info/NumTxt", WidgetKind::RichText};
    static constexpr WidgetPath kMsg{"BG02/Msg", WidgetKind::Text};
    static constexpr WidgetPath kTips{"BG02/Tips", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

    int num = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> BG02, grid;
    engine::Ref<UIFragmentAnt> uiAnt, uiAnt02;
    engine::Ref<engine::RichText> numTxt;
    engine::Ref<engine::Text> msgTxt, tipsTxt;
    std::vector<engine::Ref<UIFragmentAnt>> uiAntList;
    SaveSpecialAntFragmentData* saveData = nullptr;
    IFragmentHost* uiSpecialAnt_new = nullptr;

    void SortFragment();
    void Refresh();
    static bool IsCanSyn(const SaveAntFragmentInfo& entry);
    static int SynNum(const SaveAntFragmentInfo& entry);
    // a ranks before b: synthesizable, then quality, star, count (higher first), id (lower).
    static bool RanksBefore(const SaveAntFragmentInfo& a, const SaveAntFragmentInfo& b);
    void OpenSynthetisePanel(UIFragmentAnt* item, std::shared_ptr<SaveAntFragmentInfo> entry);
    void OnSynthetise(UIFragmentAnt* item, std::shared_ptr<SaveAntFragmentInfo> entry);
    void GetSwapIndex(const std::shared_ptr<SaveAntFragmentInfo>& entry);

    void OnCreate() override;
    void OnEnabled() override;

private:
    void CountText(const SaveAntFragmentInfo& entry);
    void FloatTip(const std::string& text, const glm::vec4& colour);
};

} // namespace Moru
