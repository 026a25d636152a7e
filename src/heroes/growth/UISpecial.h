/*
 * Declares the hero card with its widget paths and the state its fill methods share. An owner
 * fills it either as a list card, through InitUI or SetInfo, or as a line-up card, through the
 * SetArrange calls, and then adds selection, count and badges separately. Widget references are
 * looked up once in OnCreate and tested before use, so one class serves layouts with different
 * parts. Clicks go to the action given to OnClickEvent unless Init has replaced the button's
 * listeners.
 */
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

// The star images of both animation rows.
// clang-format off
#define MORU_UI_SPECIAL_WIDGETS(W)                                                                           \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kRawImage, "RawImage", RawImage)                                                                       \
    W(kLvTxt, "LvTxt", Text)                                                                                 \
    W(kStarGrid, "StarGrid", Rect)                                                                           \
    W(kStar1, "StarGrid/Star1", Image)                                                                       \
    W(kStar2, "StarGrid/Star2", Image)                                                                       \
    W(kStar3, "StarGrid/Star3", Image)                                                                       \
    W(kStar4, "StarGrid/Star4", Image)                                                                       \
    W(kStar5, "StarGrid/Star5", Image)                                                                       \
    W(kFrame, "Frame", Image)                                                                                \
    W(kAntType, "Frame/AntType", Image)                                                                      \
    W(kRaiseCount, "Frame/AntType/NumTxt", Text)                                                             \
    W(kButton, "Button", Button)                                                                             \
    W(kNameTxt, "NameTxt", Text)                                                                             \
    W(kSelect, "Select", Object)                                                                             \
    W(kRedPoint, "RedPoint", Image)                                                                          \
    W(kRedPointUp, "RedPointUp", Image)                                                                      \
    W(kNumber, "Number", Rect)                                                                               \
    W(kNumberTxt, "Number/NumTxt", Text)                                                                     \
    W(kStarUpAni, "StarUpAni", Rect)                                                                         \
    W(kPreStarGridAni, "StarUpAni/PreStarGridAni", Rect)                                                     \
    W(kStarGridAni, "StarUpAni/StarGridAni", Rect)                                                           \
    W(kArrow, "StarUpAni/Arrow", Image)                                                                      \
    W(kLockMask, "lockMask", Image)                                                                          \
    W(kPreStar1, "StarUpAni/PreStarGridAni/Star1", Image)                                                    \
    W(kPreStar2, "StarUpAni/PreStarGridAni/Star2", Image)                                                    \
    W(kPreStar3, "StarUpAni/PreStarGridAni/Star3", Image)                                                    \
    W(kPreStar4, "StarUpAni/PreStarGridAni/Star4", Image)                                                    \
    W(kPreStar5, "StarUpAni/PreStarGridAni/Star5", Image)                                                    \
    W(kNowStar1, "StarUpAni/StarGridAni/Star1", Image)                                                       \
    W(kNowStar2, "StarUpAni/StarGridAni/Star2", Image)                                                       \
    W(kNowStar3, "StarUpAni/StarGridAni/Star3", Image)                                                       \
    W(kNowStar4, "StarUpAni/StarGridAni/Star4", Image)                                                       \
    W(kNowStar5, "StarUpAni/StarGridAni/Star5", Image)
// clang-format on

// The small card that stands for one hero in every hero list. It shows what its owner
// asks for through its fill operations and never changes the record it shows. Parts
// marked optional may be missing from a layout; they are then skipped.
class UISpecial : public engine::ComponentT<UISpecial> {
public:
    // Below the card's own object.
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_WIDGETS);

    // Copied from the record when the card is filled; it does not follow later changes.
    SpecialAntType antType = SpecialAntType::None;
    // Kept even when the layout has no selection mark, so owners can read it in either case.
    bool isSelect = false;
    // Set to 0 by InitUI and left alone by SetInfo, so a value written by the owner survives the
    // latter.
    int pageBothends = 0;
    // Switched off by the preview calls, which show rawImage in its place.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::RawImage> rawImage;
    // Carries "Lv." and the level on a list card, and the bare CE value on a line-up card.
    engine::Ref<engine::Text> lvTxt;
    engine::Ref<engine::GameObject> starGrid;
    engine::Ref<engine::Image> antTypeImg;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::GameObject> SelectObj;
    engine::Ref<engine::GameObject> redPointObj;
    engine::Ref<engine::GameObject> upRedPointObj;
    // The last count given to AntNumber, kept also when it is below 2 and the badge is hidden.
    int antNumber = 0;
    engine::Ref<engine::GameObject> NumberTF;
    engine::Ref<engine::Text> antNumberTxt;
    // Shared with the owner and null until a fill method sets it. The methods that read it test it
    // first.
    std::shared_ptr<SaveSpecialAntInfo> saveInfo;
    engine::Ref<engine::GameObject> StarUpAni;
    engine::Ref<engine::GameObject> lockMash;
    // Belongs to the latest preview; each new preview overwrites it.
    int serialId = 0;
    // May be empty, in which case a click does nothing.
    std::function<void()> clickBackAction;
    // Anchor y of the "up" badge as laid out, the base its bob returns to.
    float upRedPointY = 0.f;

    // Full fill for a new hero, lock state included. A starNum of 0 takes the star count from the
    // record.
    void InitUI(std::shared_ptr<SaveSpecialAntInfo> info, int starNum);
    // Lighter refill that leaves the lock mask and the grey tint as they were.
    void SetInfo(std::shared_ptr<SaveSpecialAntInfo> saveData, int starNum);
    void SetStarNum(int starNum, bool isShowAni = false);
    void ReFreshLV();
    void LvTxt(int lv);
    void SetLockState();
    // Shows the hero as a preview with its CE value; the star grid and the flat icon are switched
    // off.
    void SetArrangeHeroInfo(std::shared_ptr<SaveSpecialAntInfo> info);
    // Needs no record, as entity and CE value are passed in. A record stored earlier stays in
    // saveInfo.
    void SetArrangeEnemyInfo(int entityID, const IdleNum& ce);
    void SetCE(const IdleNum& ce);
    // Reads the record passed in, not saveInfo, so it can be called on a card that has not been
    // filled.
    void SetRaiseCount(const SaveSpecialAntInfo& info);
    void SetSelect(bool select);
    // To be called after the record's star number has gone up. Does nothing without a record or
    // when one of the two animation rows is missing.
    void ShowStarUpAni();
    void AntNumber(int count);
    void IsRedPoint(bool shown);
    // Tells whether the badge is really on screen in the tree: it is false under a hidden parent
    // even if the badge itself is on.
    bool IsRedPoint() const;
    void IsUpRedPoint(bool shown);
    bool IsUpRedPoint() const;
    // Returned by reference, so it follows the next fill; copy the pointer to hold on to the
    // present hero.
    const std::shared_ptr<SaveSpecialAntInfo>& SaveInfo() const { return saveInfo; }
    // Replaces the earlier action rather than adding to it, so a reused card calls only its latest
    // owner.
    void OnClickEvent(std::function<void()> action) { clickBackAction = std::move(action); }
    // The fight line-up form's own click: every listener of the card's button goes.
    void Init(std::function<void()> callBack);

    void OnCreate() override;
    void OnStart() override;
    // Takes both badges off, so an owner that enables the card again has to set them anew.
    void OnDisabled() override;

private:
    // Draws what InitUI and SetInfo have in common; saveInfo must be set beforehand.
    void FillCommon(int starNum);
    void ShowPreview(int entityId, int playType);
    // Kept so that a repeated star-up can stop the one still playing.
    platform::Sequence m_StarUpSequence;
    bool m_Started = false;
};

} // namespace Moru
