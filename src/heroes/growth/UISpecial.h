#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/IdleNum.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/Tween.h"
#include "shell/forms/FormWidgets.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveSpecialAntInfo;

// The small card that stands for one hero in every hero list. It shows what its owner
// asks for through its fill operations and never changes the record it shows. Parts
// marked optional may be missing from a layout; they are then skipped.
class UISpecial : public engine::ComponentT<UISpecial> {
public:
    // Below the card's own object.
    static constexpr WidgetPath kIcon{"Icon", WidgetKind::Image};
    static constexpr WidgetPath kRawImage{"RawImage", WidgetKind::RawImage};
    static constexpr WidgetPath kLvTxt{"LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kStarGrid{"StarGrid", WidgetKind::Rect};
    static constexpr WidgetPath kStar1{"StarGrid/Star1", WidgetKind::Image};
    static constexpr WidgetPath kStar2{"StarGrid/Star2", WidgetKind::Image};
    static constexpr WidgetPath kStar3{"StarGrid/Star3", WidgetKind::Image};
    static constexpr WidgetPath kStar4{"StarGrid/Star4", WidgetKind::Image};
    static constexpr WidgetPath kStar5{"StarGrid/Star5", WidgetKind::Image};
    static constexpr WidgetPath kFrame{"Frame", WidgetKind::Image};
    static constexpr WidgetPath kAntType{"Frame/AntType", WidgetKind::Image};
    static constexpr WidgetPath kRaiseCount{"Frame/AntType/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kButton{"Button", WidgetKind::Button};
    static constexpr WidgetPath kNameTxt{"NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kSelect{"Select", WidgetKind::Object};
    static constexpr WidgetPath kRedPoint{"RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kRedPointUp{"RedPointUp", WidgetKind::Image};
    static constexpr WidgetPath kNumber{"Number", WidgetKind::Rect};
    static constexpr WidgetPath kNumberTxt{"Number/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kStarUpAni{"StarUpAni", WidgetKind::Rect};
    static constexpr WidgetPath kPreStarGridAni{"StarUpAni/PreStarGridAni", WidgetKind::Rect};
    static constexpr WidgetPath kStarGridAni{"StarUpAni/StarGridAni", WidgetKind::Rect};
    static constexpr WidgetPath kArrow{"StarUpAni/Arrow", WidgetKind::Image};
    static constexpr WidgetPath kLockMask{"lockMask", WidgetKind::Image};
    // The star images of both animation rows.
    static constexpr WidgetPath kPreStar1{"StarUpAni/PreStarGridAni/Star1", WidgetKind::Image};
    static constexpr WidgetPath kPreStar2{"StarUpAni/PreStarGridAni/Star2", WidgetKind::Image};
    static constexpr WidgetPath kPreStar3{"StarUpAni/PreStarGridAni/Star3", WidgetKind::Image};
    static constexpr WidgetPath kPreStar4{"StarUpAni/PreStarGridAni/Star4", WidgetKind::Image};
    static constexpr WidgetPath kPreStar5{"StarUpAni/PreStarGridAni/Star5", WidgetKind::Image};
    static constexpr WidgetPath kNowStar1{"StarUpAni/StarGridAni/Star1", WidgetKind::Image};
    static constexpr WidgetPath kNowStar2{"StarUpAni/StarGridAni/Star2", WidgetKind::Image};
    static constexpr WidgetPath kNowStar3{"StarUpAni/StarGridAni/Star3", WidgetKind::Image};
    static constexpr WidgetPath kNowStar4{"StarUpAni/StarGridAni/Star4", WidgetKind::Image};
    static constexpr WidgetPath kNowStar5{"StarUpAni/StarGridAni/Star5", WidgetKind::Image};
    static const std::vector<WidgetPath>& WidgetPaths();

    SpecialAntType antType = SpecialAntType::None;
    bool isSelect = false;
    int pageBothends = 0;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::Text> lvTxt;
    engine::Ref<engine::GameObject> starGrid;
    engine::Ref<engine::Image> antTypeImg;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::GameObject> SelectObj;
    engine::Ref<engine::GameObject> redPointObj;
    engine::Ref<engine::GameObject> upRedPointObj;
    int antNumber = 0;
    engine::Ref<engine::GameObject> NumberTF;
    engine::Ref<engine::Text> antNumberTxt;
    std::shared_ptr<SaveSpecialAntInfo> saveInfo;
    engine::Ref<engine::GameObject> StarUpAni;
    engine::Ref<engine::GameObject> lockMash;
    int serialId = 0;
    std::function<void()> clickBackAction;
    float upRedPointY = 0.f;

    void InitUI(std::shared_ptr<SaveSpecialAntInfo> info, int starNum);
    void SetInfo(std::shared_ptr<SaveSpecialAntInfo> saveData, int starNum);
    void SetStarNum(int starNum, bool isShowAni = false);
    void ReFreshLV();
    void LvTxt(int lv);
    void SetLockState();
    void SetArrangeHeroInfo(std::shared_ptr<SaveSpecialAntInfo> info);
    void SetArrangeEnemyInfo(int entityID, const IdleNum& ce);
    void SetCE(const IdleNum& ce);
    void SetRaiseCount(const SaveSpecialAntInfo& info);
    void SetSelect(bool select);
    void ShowStarUpAni();
    void AntNumber(int count);
    void IsRedPoint(bool shown);
    bool IsRedPoint() const;
    void IsUpRedPoint(bool shown);
    bool IsUpRedPoint() const;
    const std::shared_ptr<SaveSpecialAntInfo>& SaveInfo() const { return saveInfo; }
    void OnClickEvent(std::function<void()> action) { clickBackAction = std::move(action); }
    // The fight line-up form's own click: every listener of the card's button goes.
    void Init(std::function<void()> callBack);

    void OnCreate() override;
    void OnStart() override;
    void OnDisabled() override;

private:
    void FillCommon(int starNum);
    void ShowPreview(int entityId, int playType);
    platform::Sequence m_StarUpSequence;
    bool m_Started = false;
};

} // namespace Moru
