/*
 * Shows short-lived feedback: world texts that rise and hide, interface numbers that float up,
 * widgets that bounce, and reward icons that pop before the reward is credited. Most world texts
 * take one path: a request is filled, ShowText hands it to the entity service, and a callback
 * places the shown entity and starts a sequence that ends by hiding it by id. Interface effects
 * work on clones instead, which are destroyed after a delay, so the original widgets stay as they
 * are. Rewards are credited from timers and tween ends, about 1.5 seconds after PlayReceiveReward,
 * not during the call.
 */
#include "combat/effects/AnimationSystem.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "combat/effects/Effect.h"
#include "combat/effects/RewardFlyViews.h"
#include "core/NumberParse.h"
#include "core/TimerTool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "formulas/StringMgr.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/SoundService.h"
#include "shell/ShellPorts.h"
#include "shell/forms/IconFlyCompoment.h"
#include "engine/KeptMemory.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveBagMgr.h"
#include "shell/GameEntry.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {

constexpr const char* TextChild = "Text (TMP)";

// Null when the root, the child or its text component is missing, so callers test the result
// before use.
engine::WorldText* ChildText(engine::Transform* root) {
    engine::Transform* child = root ? root->FindChild(TextChild) : nullptr;
    return child ? child->gameObject()->Get<engine::WorldText>() : nullptr;
}

// A big amount "a_b" of whole numbers is a x 10^b; a plain whole number is itself.
bool BagAmount(const std::string& num, int64_t& amount) {
    auto sep = num.find('_');
    if (sep == std::string::npos) {
        int32_t n = 0;
        if (!TryParseInt(num, n)) return false;
        amount = n;
        return true;
    }
    // Both halves must parse: "12_3" gives a = 12 and b = 3, so 12 x 1000 = 12000. The limit of 18
    // keeps the power of ten itself within int64_t, as 10^19 would not fit.
    int32_t a = 0, b = 0;
    if (!TryParseInt(num.substr(0, sep), a) || !TryParseInt(num.substr(sep + 1), b) || b < 0 || b > 18)
        return false;
    int64_t p = 1;
    for (int i = 0; i < b; ++i)
        p *= 10;
    amount = int64_t(a) * p;
    return true;
}

// How many icons fly for an amount, from 1 to 10: "3" gives 3, "250" gives 10, "0" gives 1. The
// "a_b" form counts as 10 without being parsed, and text that is not a number gives 1.
int FlyCount(const std::string& num) {
    if (num.find('_') != std::string::npos) return 10;
    int32_t n = 1;
    if (!TryParseInt(num, n)) n = 1;
    return std::clamp(n, 1, 10);
}

// Credits one reward. A bag item's amount is first written out as a plain number, so "5_3" reaches
// the bag as "5000"; the other award types pass their text on unchanged. A bag amount that cannot
// be read is logged and nothing is added.
void Grant(const UIFlyIconData& data) {
    if (data.awardType == AwardType::BagItem) {
        int64_t amount = 0;
        if (!BagAmount(data.num, amount)) {
            engine::Log::Error("reward amount is not a whole number or a_b of whole numbers: " + data.num);
            return;
        }
        SaveBagMgr::Instance().AddItem(data.itemId, std::to_string(amount), true);
        return;
    }
    Port<IAwardMgr>::Get().PutAward(data.awardType, data.num);
}

glm::vec2 ScreenAt(engine::GameObject* widget, const glm::vec3& world) {
    return engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(widget), world);
}

float ScreenW() {
    return float(engine::Screen::Width());
}
float ScreenH() {
    return float(engine::Screen::Height());
}

} // namespace

void AnimationSystem::OnStart() {
    // The texts the colony shows as its ants work, made while the scene starts rather than
    // in the frames of the first busy moments.
    if (auto* entities = framework::Svc<framework::EntityService>()) {
        const int rows[] = {CommonTxtEntityId, MushroomTxtEntityId, MeatTxtEntityId};
        for (int row : rows)
            EntityExtension::Prewarm(*entities, row, TextsReady);
        // And the memory of that many out at once: their requests and their sequences
        // (a rise and the hide).
        const int most = TextsReady * int(std::size(rows));
        engine::KeepSharedAhead<EffectData>(most, 0, 0);
        platform::Tweens::KeepSequencesAhead(most, 2);
    }
}

// The entity row of a mark is kept as text in the localization dictionary, so it depends on the
// dictionary that is loaded. A result of 0 means no usable id, and callers then show nothing.
int AnimationSystem::MarkEntityId(const std::string& key) {
    auto* dictionary = framework::Svc<framework::Localization>();
    std::string text = dictionary ? dictionary->GetString(key) : std::string();
    int32_t id = 0;
    if (!TryParseInt(text, id)) {
        engine::Log::Error("dictionary key \"" + key + "\" holds no entity id: \"" + text + "\"");
        return 0;
    }
    return id;
}

// Null when there is no entity service, so that callers stop before filling in a request nobody
// could show. Each request takes a fresh serial id.
std::shared_ptr<EffectData> AnimationSystem::TextRequest(int entityId) {
    if (!framework::Svc<framework::EntityService>()) return nullptr;
    return engine::MakeKeptShared<EffectData>(EntityExtension::GenerateSerialId(), entityId);
}

// Takes over the request and runs onShown once the entity is there. What the callback needs must
// be stored in the request beforehand, because the entity may appear after the caller's own
// arguments are gone.
void AnimationSystem::ShowText(std::shared_ptr<EffectData> data, TextShown onShown) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !data) return;
    // The request lives in the show's user data until its callback has run.
    const EffectData* request = data.get();
    // The raw pointer is taken before this call because data is moved away in the same argument
    // list. The callback holds only that pointer and does not own the request.
    EntityExtension::ShowEntityCallBack(
        *entities,
        [onShown, request](framework::Entity* entity) {
            // A failed show arrives as a null entity, and an entity with another logic than Effect
            // is left alone.
            if (!entity) return;
            if (auto* effect = entity->LogicAs<Effect>()) onShown(*effect, *request);
        },
        std::move(data));
}

void AnimationSystem::CreateCommonTxt(const std::string& numStr, const glm::vec3& pos, bool lookCamera) {
    auto data = TextRequest(CommonTxtEntityId);
    if (!data) return;
    data->dataStr = numStr;
    data->textAt = pos;
    data->faceCamera = lookCamera;
    ShowText(std::move(data), [](Effect& effect, const EffectData& d) {
        engine::Transform* tr = effect.transform();
        // The id is copied for the hide at the end of the sequence, which runs long after this
        // callback and its references have gone.
        int id = effect.Id();
        // The text starts 1 above the given point, rises 0.8 more in 0.7 s, rests for 0.5 s and is
        // hidden after 1.2 s.
        tr->SetPosition(d.textAt + glm::vec3(0.f, 1.f, 0.f));
        engine::WorldText* label = ChildText(tr);
        if (label) label->text = d.dataStr;
        auto rise = platform::Tweens::MoveY(tr, tr->position().y + 0.8f, 0.7f);
        // The step runs only while tr, the rise's target, lives; its label is found again
        // each step, as a handle to it would not fit in the callback's own room.
        if (d.faceCamera && label)
            rise.OnStep([tr] {
                engine::Camera* cam = engine::Cameras::Main();
                engine::WorldText* text = ChildText(tr);
                if (!cam || !text) return;
                engine::Transform* textTr = text->transform();
                // Looks along the camera's own direction, not at the camera's position, so the
                // text stays parallel to the screen even near its edges.
                textTr->LookAt(textTr->position() + cam->transform()->forward(), cam->transform()->up());
            });
        platform::Tweens::Sequence()
            .Append(rise)
            .AppendWait(0.5f)
            .AppendCall([id] { EntityExtension::HideShown(id); })
            .Target(tr);
    });
}

// The common body of the meat and mushroom texts, which differ only in their entity row. Position,
// angles, colour and depth choice all travel in the request.
void AnimationSystem::CreateGainTxt(int entityId, const std::string& numStr, const glm::vec3& pos,
                                    const glm::vec3& angles, const glm::vec4& color, bool zFixed) {
    auto data = TextRequest(entityId);
    if (!data) return;
    data->dataStr = numStr;
    data->textAt = pos;
    data->textAngles = angles;
    data->textColor = color;
    data->fixedDepth = zFixed;
    ShowText(std::move(data), [](Effect& effect, const EffectData& d) {
        engine::Transform* tr = effect.transform();
        int id = effect.Id();
        const glm::vec3& pos = d.textAt;
        // With fixed depth the z of the point is replaced and the text lifted a little: (2, 1, 5)
        // becomes (2, 1.3, 8.8). Otherwise the point is used as it is.
        tr->SetPosition(d.fixedDepth ? glm::vec3(pos.x, pos.y + 0.3f, 8.8f) : pos);
        tr->SetLocalEuler(d.textAngles);
        if (engine::WorldText* label = ChildText(tr)) {
            label->text = d.dataStr;
            label->color = d.textColor;
        }
        // MoveY takes an end height, not a distance, so the start position must be set before this
        // line reads it.
        platform::Tweens::Sequence()
            .Append(platform::Tweens::MoveY(tr, tr->position().y + 0.8f, 0.7f))
            .AppendWait(0.5f)
            .AppendCall([id] { EntityExtension::HideShown(id); })
            .Target(tr);
    });
}

void AnimationSystem::CreateMeatTxt(const std::string& numStr, const glm::vec3& pos, const glm::vec3& angles,
                                    const glm::vec4& color, bool zFixed) {
    CreateGainTxt(MeatTxtEntityId, numStr, pos, angles, color, zFixed);
}

void AnimationSystem::CreateAddMushroomTxt(const std::string& numStr, const glm::vec3& pos,
                                           const glm::vec3& angles, const glm::vec4& color, bool zFixed) {
    CreateGainTxt(MushroomTxtEntityId, numStr, pos, angles, color, zFixed);
}

void AnimationSystem::CreateCollectFoodTxt(const std::string& numStr, const glm::vec3& startPos, int kind) {
    (void)kind;
    auto data = TextRequest(CommonTxtEntityId);
    if (!data) return;
    data->dataStr = numStr;
    data->textAt = startPos;
    ShowText(std::move(data), [](Effect& effect, const EffectData& d) {
        engine::Transform* tr = effect.transform();
        int id = effect.Id();
        tr->SetLocalEuler(glm::vec3(0.f));
        // Position and scale are set before the tweens are built, since the rise is reckoned from
        // the current height and the growth starts from 0.3.
        tr->SetPosition(d.textAt + glm::vec3(0.f, 0.f, 6.f));
        tr->SetLocalScale(glm::vec3(0.3f));
        if (engine::WorldText* label = ChildText(tr)) {
            // Only the label is turned half round; the root keeps its zero rotation.
            label->transform()->SetLocalEuler(glm::vec3(0.f, 180.f, 0.f));
            label->text = "+" + d.dataStr;
            label->color = glm::vec4(255.f, 255.f, 255.f, 255.f);
        }
        // Join runs the growth beside the rise: the scale reaches 1.8 after 0.7 s, the rise ends
        // at 1 s, and after a rest of 1.8 s the text is hidden at 2.8 s.
        platform::Tweens::Sequence()
            .Append(platform::Tweens::MoveY(tr, tr->position().y + 3.f, 1.f).Ease(platform::Ease::OutSine))
            .Join(platform::Tweens::Scale(tr, 1.8f, 0.7f).Ease(platform::Ease::OutSine))
            .AppendWait(1.8f)
            .AppendCall([id] { EntityExtension::HideShown(id); })
            .Target(tr);
    });
}

// Unlike the other texts this one does not go through ShowText: target, offset, direction and
// number kind are handed over in the request, and no tween is started here.
void AnimationSystem::CreateHpTxt(const std::string& numStr, const glm::vec3& offset, const glm::vec3& dir,
                                  FlyHpType flyHpType, engine::Transform* target) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    auto data = engine::MakeKeptShared<EffectData>(EntityExtension::GenerateSerialId(), HpTxtEntityId, 3.f,
                                                   target, offset);
    data->dataStr = numStr;
    data->dir = dir;
    data->flyHpType = flyHpType;
    // The number starts where it will rise from, also for a logic that takes no start point.
    if (target) data->SetPosition(target->position() + offset);
    // The callback is empty because nothing is left to set up once the entity is shown.
    EntityExtension::ShowEntityCallBack(
        *entities, [](framework::Entity*) {}, data);
}

// The mark grows from half to full size while it drifts up and to the side for 0.55 s, then rests
// 0.2 s and is hidden after 0.75 s.
void AnimationSystem::CreateDodgeEff(const glm::vec3& pos) {
    int row = MarkEntityId("70001");
    if (row == 0) return;
    auto data = TextRequest(row);
    if (!data) return;
    data->textAt = pos;
    ShowText(std::move(data), [](Effect& effect, const EffectData& d) {
        engine::Transform* tr = effect.transform();
        int id = effect.Id();
        const glm::vec3& pos = d.textAt;
        tr->SetPosition(pos);
        tr->SetLocalScale(glm::vec3(0.5f));
        // The end point is counted from the stored start, so the drift is the same for every
        // position.
        platform::Tweens::Sequence()
            .Append(platform::Tweens::Scale(tr, 1.f, 0.55f).Ease(platform::Ease::OutSine))
            .Join(platform::Tweens::Move(tr, pos + glm::vec3(0.906f, 2.265f, 0.f), 0.55f)
                      .Ease(platform::Ease::OutCubic))
            .AppendWait(0.2f)
            .AppendCall([id] { EntityExtension::HideShown(id); })
            .Target(tr);
    });
}

void AnimationSystem::CreateimmunityEff(engine::Transform* target) {
    if (!target) return;
    int row = MarkEntityId("70002");
    if (row == 0) return;
    auto data = TextRequest(row);
    if (!data) return;
    // The position is copied now and the target itself is not kept, so the callback does not
    // depend on the target still being alive. The mark therefore does not follow a moving target.
    data->textAt = target->position();
    ShowText(std::move(data), [](Effect& effect, const EffectData& d) {
        engine::Transform* tr = effect.transform();
        int id = effect.Id();
        const glm::vec3& pos = d.textAt;
        tr->SetPosition(pos);
        // Starts with no width and half height, so the mark unfolds sideways while it grows to
        // full size and rises.
        tr->SetLocalScale(glm::vec3(0.f, 0.5f, 0.f));
        platform::Tweens::Sequence()
            .Append(platform::Tweens::Scale(tr, 1.f, 0.55f).Ease(platform::Ease::OutSine))
            .Join(platform::Tweens::MoveY(tr, pos.y + 1.51f, 0.55f).Ease(platform::Ease::OutCubic))
            .AppendWait(0.2f)
            .AppendCall([id] { EntityExtension::HideShown(id); })
            .Target(tr);
    });
}

// Shrinks the widget with a punch, then adds a small second punch of 0.05 for the same time, so
// the whole bounce lasts twice the given time.
void AnimationSystem::UIShrinkRebound(engine::Transform* widget, float shrink, float time, int vibrato) {
    if (!widget) return;
    // The punches may start after a delay, when the widget could already be destroyed; the
    // reference is checked again before each one.
    engine::Ref<engine::Transform> ref(widget);
    auto punch = [ref, shrink, time, vibrato] {
        engine::Transform* w = ref.Get();
        if (!w) return;
        platform::Tweens::PunchScale(w, glm::vec3(-shrink), time, vibrato, 0.2f).OnComplete([ref, time] {
            if (engine::Transform* again = ref.Get())
                platform::Tweens::PunchScale(again, glm::vec3(-0.05f), time, 3, 1.f);
        });
    };
    // At exactly full size the punch can start at once. Any other scale means the widget may still
    // be in an earlier bounce, and punching from there would take a wrong size as the base.
    if (widget->localScale() == glm::vec3(1.f)) {
        punch();
        return;
    }
    // The old tweens must be stopped first, or they would go on changing the scale during the 0.1
    // s return to full size.
    platform::Tweens::KillTarget(widget);
    platform::Tweens::Scale(widget, 1.f, 0.1f).OnComplete(punch);
}

// Floats a copy of the label, and of the icon if there is one, upwards. Without a parent the
// copies go beside the label, under the label's own parent.
void AnimationSystem::NumbersFlyUp(engine::TextBase* label, engine::Image* icon, const std::string& text,
                                   engine::Transform* parent, float xOffset) {
    if (!label) return;
    if (!parent) parent = label->transform()->parent();
    const float H = ScreenH(), W = ScreenW();
    engine::GameObject* labelCopy =
        engine::Clone(*label->gameObject(), parent ? parent->gameObject() : nullptr);
    // The label may be either kind of text, so the copy is searched for plain text first and rich
    // text second.
    auto* copyText = labelCopy->Get<engine::Text>();
    engine::TextBase* t =
        copyText ? static_cast<engine::TextBase*>(copyText) : labelCopy->Get<engine::RichText>();
    if (t) {
        t->fontSize = int(float(label->fontSize) * 1.2f);
        t->SetText(text);
    }
    // With the pivot at the left middle, the copy is placed by its left edge and texts of
    // different lengths start at the same point.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(labelCopy->transform()))
        rect->SetPivot({0.f, 0.5f});
    // The label's world position is turned into the parent's space because it is set as a local
    // position below. Distances are given for a 1080 x 1920 screen and scaled: on a height of 2400
    // the lift of 30 becomes 37.5.
    glm::vec3 at =
        (parent ? parent->WorldToLocal(label->transform()->position()) : label->transform()->position()) +
        glm::vec3(xOffset, 30.f * H / 1920.f, 0.f);
    labelCopy->transform()->SetLocalPosition(at);
    float rise = 20.f * H / 1920.f;
    platform::Tweens::LocalMoveY(labelCopy->transform(), at.y + rise, 0.5f);
    // The copy outlives its 0.5 s rise by another half second, so the number can be read at rest.
    engine::Destroy(labelCopy, 1.f);
    if (icon) {
        engine::GameObject* iconCopy =
            engine::Clone(*icon->gameObject(), parent ? parent->gameObject() : nullptr);
        // The icon starts from the text's point moved left by 50 design units, scaled by the
        // width, and rises by the same amount, so the two move as a pair.
        glm::vec3 iconAt = at - glm::vec3(50.f * W / 1080.f, 0.f, 0.f);
        iconCopy->transform()->SetLocalPosition(iconAt);
        platform::Tweens::LocalMoveY(iconCopy->transform(), iconAt.y + rise, 0.5f);
        engine::Destroy(iconCopy, 1.f);
    }
}

// The adjustable form: the caller sets the time, offset, rise, colour and lifetime. Offset and
// rise are in units of a 1080 x 1920 screen. A destroyTime shorter than time cuts the rise off.
void AnimationSystem::NumbersFlyUp(engine::TextBase* label, const std::string& text, float time,
                                   const glm::vec3& offset, float rise, const glm::vec4& color,
                                   float destroyTime, engine::Transform* parent) {
    if (!label) return;
    if (!parent) parent = label->transform()->parent();
    const float H = ScreenH(), W = ScreenW();
    engine::GameObject* copy = engine::Clone(*label->gameObject(), parent ? parent->gameObject() : nullptr);
    engine::TextBase* t = copy->Get<engine::Text>();
    if (!t) t = copy->Get<engine::RichText>();
    if (t) {
        t->alignment = engine::TextAlign::MiddleLeft;
        t->fontSize = int(float(label->fontSize) * 1.3f);
        t->SetText(text);
        // A colour with all four parts 0 stands for "not given" and becomes opaque green.
        t->color = color == glm::vec4(0.f) ? glm::vec4(0.f, 1.f, 0.f, 1.f) : color;
    }
    glm::vec3 at =
        (parent ? parent->WorldToLocal(label->transform()->position()) : label->transform()->position()) +
        glm::vec3(offset.x * W / 1080.f, offset.y * H / 1920.f, 0.f);
    copy->transform()->SetLocalPosition(at);
    platform::Tweens::LocalMoveY(copy->transform(), at.y + rise * H / 1920.f, time);
    engine::Destroy(copy, destroyTime);
}

// Plays one reward icon: it pops up in 0.5 s, stands until 1 s, then fades for 0.5 s while smaller
// icons set off for the button of its award type. The reward is credited when the fade ends.
void AnimationSystem::FlyOne(const UIFlyIconData& data, engine::Transform* grid, engine::Image* templateImg) {
    engine::GameObject* img = engine::Clone(*templateImg->gameObject(), grid->gameObject());
    engine::Ref<engine::Image> image = img->Get<engine::Image>();
    engine::TextBase* label = img->FindInChildren<engine::Text>(true);
    if (!label) label = img->FindInChildren<engine::RichText>(true);
    engine::Ref<engine::TextBase> text = label;
    if (image) {
        image->SetSpriteName(data.iconName);
        // Starts fully transparent; the alpha tween below brings it in together with the growth.
        image->color = glm::vec4(1.f, 1.f, 1.f, 0.f);
    }
    if (text) text->SetText(StringMgr::GetAddNumStr(data.awardType, data.num));
    engine::Transform* tr = img->transform();
    tr->SetLocalScale(glm::vec3(0.f));
    platform::Tweens::Scale(tr, 1.f, 0.5f);
    // MoveY works in world space, so the height 200 units above the grid's origin is converted
    // from the grid's local space first.
    platform::Tweens::MoveY(tr, grid->LocalToWorld(glm::vec3(0.f, 200.f, 0.f)).y, 0.5f);
    if (image) platform::Tweens::ImageAlpha(image.Get(), 1.f, 0.5f);
    engine::Ref<engine::GameObject> imgRef(img);
    // The callback keeps checked references and its own copy of data, because the widgets can be
    // gone and the caller's list has ended by the time it runs.
    TimerTool::OpenOnce(1.f, [imgRef, image, text, data] {
        engine::GameObject* go = imgRef.Get();
        // The icon vanished before its fade, so there is no tween end to wait for and the reward
        // is credited here.
        if (!go) {
            Grant(data);
            return;
        }
        if (text) platform::Tweens::TextAlpha(text.Get(), 0.f, 0.5f);
        // The flying icons start 0.1 s into the fade, while the faded icon still exists, as its
        // position is their starting point. If it is gone, or there is no flying component, only
        // the flight is left out; crediting does not depend on it.
        TimerTool::OpenOnce(0.1f, [imgRef, data] {
            engine::GameObject* obj = imgRef.Get();
            IconFlyCompoment* fly = GameEntry::IconFly();
            if (!obj || !fly) return;
            // Start and end are both brought to screen points, because the icon and the button are
            // given in world positions.
            glm::vec2 start = ScreenAt(obj, obj->transform()->position());
            glm::vec3 buttonWorld(0.f);
            if (auto* ui = GameUIMgr::Instance())
                if (auto* top = dynamic_cast<ITopPanelView*>(ui->uiMain.Get()))
                    buttonWorld = top->GetButtonPos(data.awardType);
            glm::vec2 end = ScreenAt(obj, buttonWorld);
            // One entry per flying icon, all alike: an amount of "250" makes ten copies with the
            // same start.
            std::vector<IconData> icons(size_t(FlyCount(data.num)),
                                        IconData{data.iconName, glm::vec3(start, 0.f), glm::vec3(1.f)});
            fly->ShowFlyDebris("IconFlyRewrad", icons, glm::vec3(end, 0.f), true);
        });
        // Without an image there is nothing to fade, so a scale to the present size serves as a
        // plain 0.5 s wait and the completion step below still has a tween to hang on.
        auto fade = image ? platform::Tweens::ImageAlpha(image.Get(), 0.f, 0.5f)
                          : platform::Tweens::Scale(go->transform(), go->transform()->localScale(), 0.5f);
        fade.OnComplete([imgRef, data] {
            if (engine::GameObject* obj = imgRef.Get()) engine::Destroy(obj);
            Grant(data);
        });
    });
}

// Shows all rewards of the list at the same time. The sound is delayed by 1 s to fall together
// with the moment the icons begin to fade.
void AnimationSystem::PlayReceiveReward(const std::vector<UIFlyIconData>& list) {
    TimerTool::OpenOnce(1.f, [] {
        if (auto* sound = framework::Svc<framework::SoundService>())
            SoundExtension::PlaySound(*sound, ReceiveRewardSound, static_cast<EntityMoru*>(nullptr));
    });
    // Either part of the chain may be missing: the cast gives null for no lower HUD or one without
    // a reward grid, and both cases end in the branch without icons.
    IRewardGridView* hud = nullptr;
    if (auto* ui = GameUIMgr::Instance()) hud = dynamic_cast<IRewardGridView*>(ui->uiMainLow.Get());
    engine::Transform* grid = hud ? hud->RewardGrid() : nullptr;
    engine::Image* templateImg = hud ? hud->RewardImg() : nullptr;
    if (!grid || !templateImg) {
        // Without the lower HUD nothing can pop, but the rewards are still credited when
        // their icons would have landed.
        engine::Log::Warn("PlayReceiveReward: no reward grid, rewards are credited without icons");
        // The 1.5 s match FlyOne's own timing, 1 s until the fade and 0.5 s of fading.
        for (const UIFlyIconData& data : list)
            TimerTool::OpenOnce(1.5f, [data] { Grant(data); });
        return;
    }
    // Each call fills its own copy of the grid, so rewards received shortly after one another do
    // not share a layout.
    engine::GameObject* gridCopy =
        engine::Clone(*grid->gameObject(), grid->parent() ? grid->parent()->gameObject() : nullptr);
    for (const UIFlyIconData& data : list)
        FlyOne(data, gridCopy->transform(), templateImg);
    // Removes the copy well after the last icon has finished at about 1.5 s; destroying it sooner
    // would take its icons along before they are done.
    engine::Destroy(gridCopy, 3.f);
}

} // namespace Moru
