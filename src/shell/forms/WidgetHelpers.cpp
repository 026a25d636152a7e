/*
 * Small components for images and buttons that take their settings from the scene's fields. Two of
 * them count time in OnUpdate and swap an image's sprite when it runs out; the third shifts its
 * object once on creation, depending on the screen's shape.
 */
#include "shell/forms/WidgetHelpers.h"

#include "engine/GameObject.h"
#include "engine/SceneDocument.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace Moru {

void ImageAni::ReadFields(const engine::FieldReader& f) {
    sprites = f.Strings("sprites");
    duration = f.Float("duration", duration);
}

void ImageAni::OnCreate() {
    // An image assigned beforehand is kept; otherwise the one on the same object is used.
    if (!image) image = gameObject()->Get<engine::Image>();
}

void ImageAni::OnUpdate() {
    curTime -= engine::Time::dt;
    if (curTime > 0.f) return;
    // The index moves before the sprite is set, and the remainder wraps it: with three sprites the
    // first frame shows number 1, then come 2, 0, 1.
    ++index;
    curTime = duration;
    if (image && !sprites.empty()) image->SetSpriteName(sprites[size_t(index) % sprites.size()]);
}

void SpriteSwitchTool::ReadFields(const engine::FieldReader& f) {
    allSp = f.Strings("allSp");
    speed = f.Float("speed", speed);
    durationTime = f.Float("durationTime", durationTime);
}

void SpriteSwitchTool::OnStart() {
    curImg = gameObject()->Get<engine::Image>();
    if (curImg && !allSp.empty()) curImg->SetSpriteName(allSp[0]);
}

void SpriteSwitchTool::OnUpdate() {
    if (allSp.size() < 2 || !curImg) return;
    // The last sprite of the list is never reached.
    if (curIndex >= int(allSp.size()) - 1) curIndex = 0;
    timer += engine::Time::fixedDt;
    if (timer > durationTime) {
        timer = 0.f;
        // The index moves after the sprite is set, so the first switch repeats the sprite that
        // OnStart showed.
        curImg->SetSpriteName(allSp[size_t(curIndex)]);
        ++curIndex;
    }
}

void ButtonAdaptation::ReadFields(const engine::FieldReader& f) {
    offSetY = f.Int("offSetY", offSetY);
}

void ButtonAdaptation::OnCreate() {
    const float width = float(engine::Screen::Width());
    // The width test also keeps the division from a zero width. A 1536 x 2048 screen has ratio
    // 1.33 and is shifted; 1080 x 1920 has 1.78 and is left alone.
    if (width <= 0.f || float(engine::Screen::Height()) / width > 1.35f) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        glm::vec2 pos = rect->anchorPos();
        pos.y += float(offSetY);
        rect->SetAnchorPos(pos);
    }
}

} // namespace Moru
