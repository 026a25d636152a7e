/*
 * Fills and animates one hero card. InitUI and SetInfo store the record and draw it through
 * FillCommon, while the SetArrange calls swap the flat picture for a rendered preview and reuse
 * the level label for the CE value. OnCreate must have run first, since it looks up the widgets
 * the other methods use and notes the resting height of the "up" badge. Later changes to the
 * record do not reach the card until its owner calls a fill method again.
 */
#include "heroes/growth/UISpecial.h"

#include "core/CommonUtility.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "formulas/EquationUtility.h"
#include "framework/Framework.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/RedPointHelper.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveSpecialAntData.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/UIGreySystem.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {

// Null means the type has no badge of its own; the caller then leaves the present sprite in place.
const char* ClassBadge(SpecialAntType type) {
    switch (type) {
    case SpecialAntType::ShortTank:
        return "SpecialAnt/icon_gongjixing_2";
    case SpecialAntType::RemoteTank:
        return "SpecialAnt/icon_yuanchengxing_2";
    case SpecialAntType::Garrison:
        return "SpecialAnt/icon_zhushouxing_3";
    default:
        return nullptr;
    }
}

// The two halves of the quality frame: the card's own image and the badge's parent.
std::pair<const char*, const char*> QualityFrame(QualityType quality) {
    // Both names are set or both are null, so FillCommon needs to test only the first.
    switch (quality) {
    case QualityType::Rare:
        return {"SpecialAnt/di_kapai_lvse_1", "SpecialAnt/di_kapai_lvse_2"};
    case QualityType::Epic:
        return {"SpecialAnt/di_kapai_zise_1", "SpecialAnt/di_kapai_zise_2"};
    case QualityType::Legend:
        return {"SpecialAnt/di_kapai_chengse_1", "SpecialAnt/di_kapai_chengse_2"};
    default:
        return {nullptr, nullptr};
    }
}

// Gives the children in layout order, so index 0 is the first star to appear. A null grid gives an
// empty list.
std::vector<engine::Transform*> StarImages(engine::GameObject* grid) {
    std::vector<engine::Transform*> out;
    if (!grid) return out;
    for (size_t i = 0; i < grid->transform()->ChildCount(); ++i)
        out.push_back(grid->transform()->Child(i));
    return out;
}

// The "up" badge's resting height is its anchor y; the bob moves it 9.5 up and back.
constexpr float UpBadgeBob = 9.5f;
constexpr int StarUpSoundId = 10117;

} // namespace

void UISpecial::OnCreate() {
    engine::GameObject* root = gameObject();
    icon = WidgetPart(root, kIcon);
    rawImage = WidgetPart(root, kRawImage);
    lvTxt = WidgetPart(root, kLvTxt);
    starGrid = WidgetPart<engine::GameObject>(root, kStarGrid);
    antTypeImg = WidgetPart(root, kAntType);
    button = WidgetPart(root, kButton);
    nameTxt = WidgetPart(root, kNameTxt);
    SelectObj = WidgetPart(root, kSelect);
    redPointObj = WidgetPart<engine::GameObject>(root, kRedPoint);
    upRedPointObj = WidgetPart<engine::GameObject>(root, kRedPointUp);
    NumberTF = WidgetPart<engine::GameObject>(root, kNumber);
    antNumberTxt = WidgetPart(root, kNumberTxt);
    StarUpAni = WidgetPart<engine::GameObject>(root, kStarUpAni);
    lockMash = WidgetPart<engine::GameObject>(root, kLockMask);
    // Read once, before a bob can have moved the badge. Read later, it could catch the badge in
    // mid-air and shift its resting height.
    if (upRedPointObj)
        if (auto* rect = upRedPointObj->Get<engine::RectTransform>()) upRedPointY = rect->anchorPos().y;
    if (button) {
        engine::Ref<UISpecial> self(this);
        // The action is looked up at click time, so OnClickEvent may set or replace it after this
        // listener was added.
        button->OnClick().Add([self] {
            if (UISpecial* card = self.Get(); card && card->clickBackAction) card->clickBackAction();
        });
    }
}

void UISpecial::OnStart() {
    // The animation rows are needed only while ShowStarUpAni plays.
    if (StarUpAni) StarUpAni->SetActive(false);
}

void UISpecial::OnDisabled() {
    // A reused card never carries a stale badge.
    IsRedPoint(false);
    IsUpRedPoint(false);
}

void UISpecial::FillCommon(int starNum) {
    // Without a record or a table row the card keeps its earlier look, antType included.
    const auto* row = saveInfo ? DTSpecialAntMgr::Instance().GetDataById(saveInfo->Id) : nullptr;
    if (!row) return;
    if (icon) icon->SetSpriteName(row->IconName());
    antType = saveInfo->antType;
    SetStarNum(starNum);
    if (antTypeImg) {
        // An unknown type or quality leaves the sprites as they are, so a card filled a second
        // time may still show the former ones.
        if (const char* badge = ClassBadge(antType)) antTypeImg->SetSpriteName(badge);
        const auto [card, half] = QualityFrame(saveInfo->qualityType);
        if (card) {
            if (auto* own = gameObject()->Get<engine::Image>()) own->SetSpriteName(card);
            // The second half of the frame sits on the badge's parent, which is reached through
            // the badge and not by a path of its own.
            if (engine::GameObject* parent = antTypeImg->gameObject()->parent())
                if (auto* image = parent->Get<engine::Image>()) image->SetSpriteName(half);
        }
    }
    if (nameTxt) {
        nameTxt->SetText(DictionaryText(row->Name()));
        nameTxt->color = glm::vec4(1.f);
        auto* outline = nameTxt->gameObject()->Get<engine::Outline>();
        // An existing outline is reused, so filling the card repeatedly does not stack outline
        // components.
        if (!outline) outline = nameTxt->gameObject()->AddComponent<engine::Outline>();
        outline->effectColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
    }
}

void UISpecial::InitUI(std::shared_ptr<SaveSpecialAntInfo> info, int starNum) {
    saveInfo = std::move(info);
    // SetInfo differs from InitUI in leaving this field and the lock state untouched.
    pageBothends = 0;
    FillCommon(starNum);
    ReFreshLV();
    SetLockState();
}

void UISpecial::SetInfo(std::shared_ptr<SaveSpecialAntInfo> saveData, int starNum) {
    saveInfo = std::move(saveData);
    ReFreshLV();
    FillCommon(starNum);
}

void UISpecial::SetStarNum(int starNum, bool /*isShowAni*/) {
    if (!starGrid) return;
    // A count of 0 stands for the record's own star number: with starNum 3 saved, passing 0 draws
    // 3 and passing 4 draws 4. Without a record, 0 is passed on as it is.
    const int stars = starNum == 0 && saveInfo ? saveInfo->starNum : starNum;
    CommonUtility::SetGridStarImage(starGrid->transform(), stars);
}

void UISpecial::ReFreshLV() {
    if (saveInfo) LvTxt(saveInfo->lv);
}

void UISpecial::LvTxt(int lv) {
    if (lvTxt) lvTxt->SetText(Format("Lv.{0}", lv));
}

void UISpecial::SetLockState() {
    if (!lockMash || !saveInfo) return;
    const bool locked = !saveInfo->unLockState;
    lockMash->SetActive(locked);
    // The grey state is set in both directions, so a card reused for an unlocked hero gets its
    // colours back.
    if (UIGreySystem* grey = UIGreySystem::Instance()) grey->SetImageGrey(gameObject(), locked);
}

void UISpecial::ShowPreview(int entityId, int playType) {
    if (starGrid) starGrid->SetActive(false);
    if (icon) icon->gameObject()->SetActive(false);
    // A new id is drawn for each preview, even when the layout has no raw image to show it in.
    serialId = EntityExtension::GenerateSerialId();
    if (!rawImage) return;
    rawImage->gameObject()->SetActive(true);
    UICameraControl* preview = UICameraControl::Instance();
    // No free preview slot: the image stays empty.
    rawImage->texture = preview ? preview->ShowUIModel(serialId, entityId, playType, 0) : nullptr;
}

void UISpecial::SetArrangeHeroInfo(std::shared_ptr<SaveSpecialAntInfo> info) {
    saveInfo = std::move(info);
    // A null record is stored all the same, but the label and preview of the earlier hero stay.
    if (!saveInfo) return;
    SetCE(EquationUtility::GetCE(saveInfo->ATK, saveInfo->DEF, saveInfo->HP));
    antType = saveInfo->antType;
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(saveInfo->Id);
    // Without a table row the preview is asked for entity 0.
    ShowPreview(row ? row->HighEntityId() : 0, 5);
}

void UISpecial::SetArrangeEnemyInfo(int entityID, const IdleNum& ce) {
    SetCE(ce);
    ShowPreview(entityID, 6);
}

void UISpecial::SetCE(const IdleNum& ce) {
    // Shares the label with LvTxt, so whichever of the two is called last decides what it reads.
    if (lvTxt) lvTxt->SetText(ce.ToString());
}

void UISpecial::SetRaiseCount(const SaveSpecialAntInfo& info) {
    if (auto* text = WidgetPart(gameObject(), kRaiseCount)) text->SetText(Format("{0}", info.developNum));
}

void UISpecial::SetSelect(bool select) {
    isSelect = select;
    if (SelectObj) SelectObj->SetActive(select);
}

void UISpecial::AntNumber(int count) {
    antNumber = count;
    if (!NumberTF) return;
    // A single hero shows no number: 1 hides the badge, 2 shows it with "2". The label's text is
    // left alone while hidden.
    NumberTF->SetActive(count >= 2);
    if (count >= 2 && antNumberTxt) antNumberTxt->SetText(Format("{0}", count));
}

void UISpecial::IsRedPoint(bool shown) {
    engine::GameObject* badge = redPointObj.Get();
    if (!badge) return;
    engine::Transform* t = badge->transform();
    // The tween is halted before the badge is hidden or its animation is started anew.
    platform::Tweens::PauseTarget(t);
    if (!shown) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    RedPointHelper::PlayRedAni(badge, 2.f, 5, 1.2f);
}

bool UISpecial::IsRedPoint() const {
    return redPointObj && redPointObj->IsActiveInTree();
}

void UISpecial::IsUpRedPoint(bool shown) {
    engine::GameObject* badge = upRedPointObj.Get();
    if (!badge) return;
    auto* rect = badge->Get<engine::RectTransform>();
    platform::Tweens::PauseTarget(rect);
    badge->SetActive(shown);
    if (!shown || !rect) return;
    platform::Tweens::KillTarget(rect);
    // The bob starts from wherever the badge stands, so it is put back to its resting height
    // first. With a resting y of 20 it swings between 20 and 29.5 without drifting, however often
    // it is shown.
    rect->SetAnchorPos({rect->anchorPos().x, upRedPointY});
    platform::Tweens::AnchorPosY(rect, upRedPointY + UpBadgeBob, 0.85f).Loops(-1, platform::LoopType::Yoyo);
}

bool UISpecial::IsUpRedPoint() const {
    return upRedPointObj && upRedPointObj->IsActiveInTree();
}

void UISpecial::Init(std::function<void()> callBack) {
    if (!button) return;
    // This also drops the listener added in OnCreate, so an action set through OnClickEvent is no
    // longer called afterwards.
    button->OnClick().Clear();
    button->OnClick().Add(std::move(callBack));
}

void UISpecial::ShowStarUpAni() {
    if (!saveInfo || !StarUpAni) return;
    using FormWidgets::Below;
    auto* pre = WidgetPart<engine::GameObject>(StarUpAni.Get(), Below(kPreStarGridAni, kStarUpAni));
    auto* now = WidgetPart<engine::GameObject>(StarUpAni.Get(), Below(kStarGridAni, kStarUpAni));
    auto* arrow = WidgetPart(StarUpAni.Get(), Below(kArrow, kStarUpAni));
    if (!pre || !now) return;
    const int s = saveInfo->starNum;
    // Both are hidden while the rows are prepared, so no half-built state is seen; the normal grid
    // comes back at the end of the sequence.
    StarUpAni->SetActive(false);
    if (starGrid) starGrid->SetActive(false);
    // The record must already hold the new star number: the first row shows one star fewer, the
    // second the present count.
    CommonUtility::SetGridStarImage(pre->transform(), s - 1);
    CommonUtility::SetGridStarImage(now->transform(), s);
    const glm::vec3 preScale = pre->transform()->localScale();
    // Only the width is collapsed, so the old row unfolds sideways when the sequence scales x to
    // 1.
    pre->transform()->SetLocalScale({0.f, preScale.y, preScale.z});
    if (arrow) arrow->SetFill(0.f);
    // Stars run in groups of five, and k is the place within the group: 5 gives 5, 6 gives 1 and 7
    // gives 2.
    const int k = ((s - 1) % 5) + 1;
    auto stars = StarImages(now);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (int(i) < k) stars[i]->SetLocalScale(glm::vec3(5.f));
        // All stars start hidden; the sequence turns on the first k, and the rest stay off.
        stars[i]->gameObject()->SetActive(false);
    }
    StarUpAni->SetActive(true);
    // A sequence still running from an earlier call would move the same transforms and hide the
    // rows too early.
    m_StarUpSequence.Kill();
    m_StarUpSequence = platform::Tweens::Sequence();
    m_StarUpSequence.Append(platform::Tweens::ScaleX(pre->transform(), 1.f, 0.2f));
    if (arrow) m_StarUpSequence.Append(platform::Tweens::ImageFill(arrow, 1.f, 0.2f));
    // Stars land one after another, shrinking from 5 to 1 with a sound each. With k = 2 and an
    // arrow the whole run takes 0.2 + 0.2 + 2 * 0.3 + 0.5 = 1.5 seconds.
    for (int i = 0; i < k && i < int(stars.size()); ++i) {
        engine::Ref<engine::GameObject> star(stars[size_t(i)]->gameObject());
        m_StarUpSequence.Append(platform::Tweens::Scale(stars[size_t(i)], 1.f, 0.3f)
                                    .OnStart([star] {
                                        // The star appears only when its own step begins; shown
                                        // earlier, it would wait on screen at five times its size.
                                        if (star) star->SetActive(true);
                                    })
                                    .OnComplete([] { FormTips::Sound(StarUpSoundId); }));
    }
    m_StarUpSequence.AppendWait(0.5f);
    engine::Ref<UISpecial> self(this);
    m_StarUpSequence.AppendCall([self] {
        UISpecial* card = self.Get();
        if (!card) return;
        if (card->starGrid) card->starGrid->SetActive(true);
        if (card->StarUpAni) card->StarUpAni->SetActive(false);
    });
}

} // namespace Moru
