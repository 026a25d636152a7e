#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/Tween.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

class SaveSpecialAntData;
class SaveSpecialAntInfo;
class SaveStarCollectData;
class UISpecial;
class UISpecialAnt_new;

// The older star-up: two copies of one hero at the same star merge into one a star
// higher; the other copy goes, with the guard buffs it carried. Each merge adds star
// light. Lives on the roster's child "Star".
class UIStarUp_new : public engine::ComponentT<UIStarUp_new> {
public:
    // Below the panel's own object.
    static constexpr WidgetPath kBG{"BG", WidgetKind::Rect};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kGrid{"BG/Mask/ScrollView/Viewport/Content", WidgetKind::Rect};
    static constexpr WidgetPath kAnt{"BG/Ant", WidgetKind::Image};
    static constexpr WidgetPath kSelectImg{"BG/SelectImg", WidgetKind::Image};
    static constexpr WidgetPath kSelectImg2{"BG/SelectImg_2", WidgetKind::Image};
    static constexpr WidgetPath kNameTxt{"BG/TopInfo/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kQualityTxt{"BG/TopInfo/Quality/Text", WidgetKind::RichText};
    static constexpr WidgetPath kLeft{"BG/LeftButton", WidgetKind::Button};
    static constexpr WidgetPath kRight{"BG/RightButton", WidgetKind::Button};
    static constexpr WidgetPath kStarLightBtn{"StarLightProgress/StarLightBtn", WidgetKind::Button};
    static constexpr WidgetPath kStarLightBar{"StarLightProgress/StarLightBar", WidgetKind::Image};
    static constexpr WidgetPath kStarLightTxt{"StarLightProgress/StarLightTxt", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

    using HeroList = std::vector<std::shared_ptr<SaveSpecialAntInfo>>;

    // The merge animation, then the rebuild after it.
    static constexpr float MergeSeconds = 0.4f, RebuildSeconds = 0.2f;

    int needNum = 0;
    bool isAddAnt = false;
    engine::Ref<engine::GameObject> BG, grid, selectImg, selectImg2;
    engine::Ref<UISpecial> uiAnt;
    engine::Ref<engine::Text> nameTxt, StarLightTxt;
    engine::Ref<engine::RichText> qualityTxt;
    engine::Ref<engine::Image> StarLightBar;
    std::shared_ptr<SaveSpecialAntInfo> maxStarAnt, selectInfo;
    SaveSpecialAntData* specialAntData = nullptr;
    SaveStarCollectData* saveStarCollectData = nullptr;
    HeroList starAntList;
    UISpecialAnt_new* uiSpecialAnt = nullptr;
    std::vector<engine::Ref<UISpecial>> uiAntList;
    engine::Ref<UISpecial> selectUIAnt, selectUIAnt2;
    int nowStarLightNum = 0, nextStarLightNum = 50;
    bool isSynthesisAnt_Lock = false;
    bool isDotweenAni_Lock = false;
    std::vector<HeroList> SpecialAni_AntLists;
    bool isMax = false;
    // From the layout: the two-tap mode, where the copy tapped last is kept.
    bool isDoubleSelect = false;

    void OnStarUp(const std::vector<HeroList>& antLists, const std::shared_ptr<SaveSpecialAntInfo>& info);
    void SelectAnt(UISpecial* card, const std::shared_ptr<SaveSpecialAntInfo>& info);
    void CloseStarPanel();
    void OnSwitch_AniLists(bool isLeft);
    void BuildAntList();
    void AddStarNum();
    void RefreshStarItem();
    void RefreshStarLightBar();
    // The copies of the selected hero, best first (quality, star, level; the first found wins ties).
    HeroList SortAntList() const;
    // Light a merge adds, by the kept copy's quality.
    static int StarLightOf(const SaveSpecialAntInfo& kept);

    void OnCreate() override;
    void OnDisabled() override;

private:
    void SynthesisAnt_2(bool showResult);
    void Merge(bool showResult);
    void Mark(engine::GameObject* marker, UISpecial* card);
    platform::Sequence m_Merge, m_Rebuild;
};

} // namespace Moru
