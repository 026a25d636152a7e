/*
 * Plays the reveal of one hero as a timed chain of tweens over widgets looked up beforehand. Bind
 * has to run first, because ShowSpeicalAnt works on the references it stores. ShowSpeicalAnt fills
 * in the texts, puts everything in its start pose and hands over to a completion callback, which
 * schedules the remaining steps on one sequence. QualityLook and ClassKey turn enum values into
 * colours and dictionary keys, while SetStarNum needs no bound state and can serve as the caller's
 * starRow.
 */
#include "heroes/hatch/HeroReveal.h"

#include "core/CommonUtility.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Framework.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/records/SaveSpecialAntData.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {

// The bound widgets are the text or grid inside a row, but the whole row slides in, so the reveal
// animates their parents.
engine::GameObject* ParentOf(engine::Component* c) {
    return c ? c->gameObject()->parent() : nullptr;
}
engine::GameObject* ParentOf(engine::GameObject* o) {
    return o ? o->parent() : nullptr;
}

// Hidden, at local x 100 and z 0: the start of a row sliding in.
void PrepareRow(engine::GameObject* row) {
    if (!row) return;
    row->SetActive(false);
    glm::vec3 p = row->transform()->localPosition();
    // Only x is tweened back to 0 later, so the layout's y has to be kept here.
    row->transform()->SetLocalPosition({100.f, p.y, 0.f});
}

} // namespace

void HeroReveal::Bind(engine::GameObject* form) {
    antBG = WidgetPart<engine::GameObject>(form, kAntBG);
    antInfo = WidgetPart<engine::GameObject>(form, kInfo);
    newObj = WidgetPart<engine::GameObject>(form, kNewObj);
    rawImage = WidgetPart(form, kRawImage);
    nameTxt = WidgetPart(form, kNameTxt);
    txt = WidgetPart<engine::GameObject>(form, kCaption);
    starGrid = WidgetPart<engine::GameObject>(form, kStarGrid);
    antMsgTxt = WidgetPart(form, kMsgTxt);
    typeTxt = WidgetPart(form, kTypeTxt);
    qualityTxt = WidgetPart(form, kQualityTxt);
}

// The colour is hex digits without the '#', which ShowSpeicalAnt puts in front; an empty key makes
// it skip the dictionary lookup.
std::pair<std::string, std::string> HeroReveal::QualityLook(QualityType quality) {
    switch (quality) {
    case QualityType::Rare:
        return {"4ea0f8", "76004"};
    case QualityType::Epic:
        return {"c056fd", "76005"};
    case QualityType::Legend:
        return {"ff9519", "76006"};
    case QualityType::Myth:
        return {"", "76007"};
    default:
        return {"", ""};
    }
}

std::string HeroReveal::ClassKey(SpecialAntType type) {
    switch (type) {
    case SpecialAntType::ShortTank:
        return "76013";
    case SpecialAntType::RemoteTank:
        return "76014";
    case SpecialAntType::Garrison:
        return "76015";
    default:
        return "";
    }
}

void HeroReveal::SetStarNum(engine::GameObject* grid, int s) {
    if (!grid) return;
    // Each band of five starts again at one image: 5 lights five, 6 lights one, 7 gives (6 % 5) +
    // 1 = 2. From 81 on the count is s - 10, so 81 gives 71, which lights every child of a shorter
    // row.
    const int lit = s - 1 > 79 ? s - 10 : ((s - 1) % 5) + 1;
    const char* sprite = s <= 5    ? "SpecialAnt/icon_xingxing"
                         : s <= 10 ? "SpecialAnt/icon_zuanshi"
                                   : "SpecialAnt/icon_chaojizuanshi";
    engine::Transform* t = grid->transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        engine::GameObject* star = t->Child(i)->gameObject();
        // Zero or a negative star number hides the whole row.
        const bool shown = s > 0 && int(i) < lit;
        star->SetActive(shown);
        if (shown)
            if (auto* image = star->Get<engine::Image>()) image->SetSpriteName(sprite);
    }
}

void HeroReveal::ShowSpeicalAnt(const std::shared_ptr<SaveSpecialAntInfo>& info, bool isNew,
                                const std::function<void(int)>& starRow, std::function<void()> modelGrown,
                                std::function<void()> badgeStarted) {
    // On this early return none of the callbacks run, so a caller must not count on modelGrown to
    // continue.
    if (!info || !antBG) return;
    FormTips::Sound(RevealSoundId);
    antBG->SetActive(true);
    // The badge may still be showing from an earlier new hero.
    if (newObj) newObj->SetActive(false);

    // A hero without a table row is still revealed, with empty name and description and no model
    // texture.
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(info->Id);
    if (rawImage) {
        UICameraControl* preview = UICameraControl::Instance();
        const int serial = EntityExtension::GenerateSerialId();
        // No free preview slot: the image stays empty.
        rawImage->texture =
            preview && row ? preview->ShowUIModel(serial, row->HighEntityId(), 0, 0) : nullptr;
    }
    const auto [colour, qualityKey] = QualityLook(info->qualityType);
    if (nameTxt)
        nameTxt->SetText(Format("<color=#{0}>{1}</color>", colour, row ? DictionaryText(row->Name()) : ""));
    if (antMsgTxt) antMsgTxt->SetText(row ? DictionaryText(row->Msg()) : "");
    if (qualityTxt)
        qualityTxt->SetText(
            Format("<color=#{0}>{1}</color>", colour, qualityKey.empty() ? "" : DictionaryText(qualityKey)));
    const std::string classKey = ClassKey(info->antType);
    if (typeTxt) typeTxt->SetText(Format("{0}", classKey.empty() ? "" : DictionaryText(classKey)));
    // Called without a check, so starRow must not be empty; the other two callbacks may be.
    starRow(info->starNum);

    engine::Transform* model = rawImage ? rawImage->transform() : nullptr;
    if (model) model->SetLocalScale(glm::vec3(0.5f));
    if (antInfo) {
        antInfo->SetActive(false);
        // Width starts at full size, so the panel visibly unfolds only in height, from 0.8 to 1.
        antInfo->transform()->SetLocalScale({1.f, 0.8f, 0.f});
    }
    engine::GameObject* qualityRow = ParentOf(qualityTxt.Get());
    engine::GameObject* starRowObj = ParentOf(starGrid.Get());
    engine::GameObject* classRow = ParentOf(typeTxt.Get());
    for (engine::GameObject* r : {qualityRow, starRowObj, classRow})
        PrepareRow(r);
    if (antMsgTxt) {
        antMsgTxt->gameObject()->SetActive(false);
        antMsgTxt->transform()->SetLocalScale({0.5f, 0.5f, 0.f});
    }
    if (txt) txt->SetActive(false);

    using platform::Ease;
    namespace T = platform::Tweens;
    // The callbacks run after this method has returned, so they hold these references instead of
    // this object and test each one again before using it.
    engine::Ref<engine::GameObject> info_(antInfo.Get()), quality_(qualityRow), stars_(starRowObj),
        class_(classRow), msg_(antMsgTxt ? antMsgTxt->gameObject() : nullptr), caption_(txt.Get()),
        badge_(newObj.Get());
    auto grown = [=] {
        if (modelGrown) modelGrown();
        if (engine::GameObject* i = info_.Get()) {
            i->SetActive(true);
            T::Scale(i->transform(), 1.f, 0.2f).Ease(Ease::OutBack);
        }
        // Times count from the moment the model has grown. Each slide takes 0.2 s, so one row
        // settles just as the next starts; with the 0.5 s model tween, the caption appears 1.5 s
        // after the call.
        auto seq = T::Sequence();
        auto slideIn = [&seq](float at, engine::Ref<engine::GameObject> row) {
            seq.InsertCall(at, [row] {
                if (engine::GameObject* r = row.Get()) {
                    r->SetActive(true);
                    T::LocalMoveX(r->transform(), 0.f, 0.2f).Ease(Ease::OutBack);
                }
            });
        };
        slideIn(0.2f, quality_);
        slideIn(0.4f, stars_);
        slideIn(0.6f, class_);
        seq.InsertCall(0.8f, [msg_] {
            if (engine::GameObject* m = msg_.Get()) {
                m->SetActive(true);
                T::Scale(m->transform(), 1.f, 0.2f).Ease(Ease::OutBack);
            }
        });
        seq.InsertCall(1.0f, [caption_, badge_, isNew, badgeStarted] {
            if (engine::GameObject* c = caption_.Get()) c->SetActive(true);
            // For a hero already owned the reveal ends with the caption, and badgeStarted is not
            // called.
            if (!isNew) return;
            if (engine::GameObject* b = badge_.Get()) {
                b->SetActive(true);
                b->transform()->SetLocalScale(glm::vec3(0.f));
                T::Scale(b->transform(), 1.f, 0.5f).Ease(Ease::OutBack);
            }
            if (badgeStarted) badgeStarted();
        });
    };
    // Without a model image there is no tween to wait for, so grown, and with it modelGrown, runs
    // before this method returns.
    if (model)
        T::Scale(model, 1.f, 0.5f).Ease(Ease::OutBack).OnComplete(grown);
    else
        grown();
}

} // namespace Moru
