/*
 * Plays the star-up result as one timed sequence and hands control back through a callback.
 * OnBreakStar stores the hero and callback, fills in the stat texts, zeroes the scales and starts
 * ShowTweenAni, whose last step calls ClosePanel. ClosePanel and OnDisabled both empty cb before
 * calling it, so one callback does not run twice. Missing widgets are skipped, and the sequence
 * runs on without their steps.
 */
#include "heroes/growth/UIBreakStar.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

namespace {

std::vector<engine::Transform*> ChildrenOf(engine::GameObject* grid) {
    std::vector<engine::Transform*> out;
    if (!grid) return out;
    for (size_t i = 0; i < grid->transform()->ChildCount(); ++i)
        out.push_back(grid->transform()->Child(i));
    return out;
}

void SetScale(engine::GameObject* o, float s) {
    if (o) o->transform()->SetLocalScale(glm::vec3(s));
}

} // namespace

// Counts 1 to 5 take the first sprite, 6 to 10 the second and 11 upward the third; zero or less
// also falls in the first.
const char* UIBreakStar::StarSprite(int starNum) {
    return starNum <= 5    ? "SpecialAnt/icon_xingxing"
           : starNum <= 10 ? "SpecialAnt/icon_zuanshi"
                           : "SpecialAnt/icon_chaojizuanshi";
}

void UIBreakStar::LightStars(engine::Transform* grid, int shown, const char* sprite) {
    if (!grid) return;
    for (size_t i = 0; i < grid->ChildCount(); ++i) {
        engine::GameObject* child = grid->Child(i)->gameObject();
        child->SetActive(int(i) < shown);
        if (int(i) < shown)
            if (auto* image = child->Get<engine::Image>()) image->SetSpriteName(sprite);
    }
}

// Star 7 lights (7 - 1) % 5 + 1 = 2 children with the second sprite. Taking 1 off first makes star
// 10 light five children rather than none.
void UIBreakStar::setGridStarImage(engine::Transform* grid, int starNum) {
    LightStars(grid, starNum <= 0 ? 0 : (starNum - 1) % 5 + 1, StarSprite(starNum));
}

void UIBreakStar::OnCreate() {
    engine::GameObject* root = gameObject();
    BG = WidgetPart<engine::GameObject>(root, kBG);
    ATKBox = WidgetPart<engine::GameObject>(root, kATKBox);
    DEFBox = WidgetPart<engine::GameObject>(root, kDEFBox);
    HPBox = WidgetPart<engine::GameObject>(root, kHPBox);
    StarUpAni = WidgetPart<engine::GameObject>(root, kStarUpAni);
    closeBtn = WidgetPart<engine::GameObject>(root, kClose);
    if (auto* b = WidgetPart(root, kClose)) b->OnClick().Add([this] { ClosePanel(); });
    for (auto* box : {ATKBox.Get(), DEFBox.Get(), HPBox.Get(), StarUpAni.Get()})
        SetScale(box, 0.f);
    if (BG) BG->SetActive(true);
    if (closeBtn) closeBtn->SetActive(false);
}

void UIBreakStar::OnDisabled() {
    // Hidden mid-sequence (the roster closed): the caller's callback still runs, so the
    // star the merge gave is always counted.
    if (!m_Sequence.IsActive()) return;
    // Killed first, so the sequence's closing step cannot call ClosePanel later. cb is emptied
    // before the call, so a callback that sets a new one does not lose it.
    m_Sequence.Kill();
    auto done = std::move(cb);
    cb = nullptr;
    if (done) done();
}

// Every part must start from zero here, because ShowTweenAni only scales towards the final sizes.
// BG is the parent of the others, so they stay invisible until it has grown.
void UIBreakStar::ResetScales() {
    for (auto* o : {ATKBox.Get(), DEFBox.Get(), HPBox.Get(), StarUpAni.Get(), BG.Get()})
        SetScale(o, 0.f);
    if (closeBtn) closeBtn->SetActive(false);
}

void UIBreakStar::OnBreakStar(const std::shared_ptr<SaveSpecialAntInfo>& info, bool maxStar,
                              std::function<void()> callback) {
    // Stops a sequence still running from an earlier show, whose last step would otherwise close
    // this one.
    m_Sequence.Kill();
    gameObject()->SetActive(true);
    selectInfo = info;
    isMaxStar = maxStar;
    cb = std::move(callback);
    // Closing through ClosePanel still runs the callback, so the caller is not left waiting when
    // there is no hero.
    if (!info) {
        engine::Log::Error("UIBreakStar: no hero to show");
        ClosePanel();
        return;
    }
    // The stats at the new star, by the same formulas the record is kept with.
    SaveSpecialAntInfo shown = *info;
    // Works on a copy, so the ATK, DEF and HP held in the hero's own record are not written here.
    SaveSpecialAntMgr::Instance().RecomputeStats(shown);
    const std::pair<const WidgetPath*, const IdleNum*> texts[] = {
        {&kATKTxt, &shown.ATK}, {&kDEFTxt, &shown.DEF}, {&kHPTxt, &shown.HP}};
    for (const auto& [path, value] : texts)
        if (auto* t = WidgetPart<engine::Text>(gameObject(), *path)) t->SetText(value->ToString());
    ResetScales();
    ShowTweenAni();
}

void UIBreakStar::ShowTweenAni() {
    if (!selectInfo) return;
    FormTips::Sound(OpenSoundId);
    // The star has already been raised, so s is the new count and s - 1 the old one shown in the
    // first row.
    const int s = selectInfo->starNum;
    engine::GameObject* pre = WidgetPart<engine::GameObject>(gameObject(), kPreStarGridAni);
    engine::GameObject* now = WidgetPart<engine::GameObject>(gameObject(), kStarGridAni);
    auto* arrow = WidgetPart(gameObject(), kArrow);
    if (StarUpAni) StarUpAni->SetActive(false);
    if (pre) {
        setGridStarImage(pre->transform(), s - 1);
        // Only x is flattened; y and z keep their values, and the ScaleX step later unfolds the
        // row sideways.
        const glm::vec3 sc = pre->transform()->localScale();
        pre->transform()->SetLocalScale({0.f, sc.y, sc.z});
    }
    if (now) setGridStarImage(now->transform(), s);
    if (arrow) arrow->SetFill(0.f);
    // Number of stars to animate, 1 to 5: s = 6 gives 1 and s = 10 gives 5. Adding 5 keeps the
    // remainder from going negative when s is below 1.
    const int k = ((s - 1) % 5 + 5) % 5 + 1;
    auto stars = ChildrenOf(now);
    // Hides the children that setGridStarImage has just lit, keeping their sprites. The first k
    // wait at five times their size, to shrink into place when their step comes.
    for (size_t i = 0; i < stars.size(); ++i) {
        if (int(i) < k) stars[i]->SetLocalScale(glm::vec3(5.f));
        stars[i]->gameObject()->SetActive(false);
    }
    if (StarUpAni) StarUpAni->SetActive(true);

    // The steps run one after another. With every widget present and three stars, the waits and
    // tweens add up to 3.0 seconds before the panel closes.
    m_Sequence = platform::Tweens::Sequence();
    m_Sequence.AppendWait(0.2f);
    if (BG) m_Sequence.Append(platform::Tweens::Scale(BG->transform(), 1.f, 0.2f));
    for (auto* box : {ATKBox.Get(), DEFBox.Get(), HPBox.Get()})
        if (box) m_Sequence.Append(platform::Tweens::Scale(box->transform(), 1.f, 0.2f));
    if (StarUpAni) m_Sequence.Append(platform::Tweens::Scale(StarUpAni->transform(), 2.f, 0.1f));
    m_Sequence.AppendWait(0.1f);
    if (pre) m_Sequence.Append(platform::Tweens::ScaleX(pre->transform(), 1.f, 0.2f));
    if (arrow) m_Sequence.Append(platform::Tweens::ImageFill(arrow, 1.f, 0.2f));
    for (int i = 0; i < k && i < int(stars.size()); ++i) {
        // The tween starts long after this loop has ended, so the star is held in a Ref and tested
        // at that moment.
        engine::Ref<engine::GameObject> star(stars[size_t(i)]->gameObject());
        m_Sequence.Append(platform::Tweens::Scale(stars[size_t(i)], 1.f, 0.3f).OnStart([star] {
            if (star) star->SetActive(true);
            FormTips::Sound(StarSoundId);
        }));
    }
    m_Sequence.AppendWait(0.5f);
    engine::Ref<UIBreakStar> self(this);
    m_Sequence.AppendCall([self] {
        if (self) self->ClosePanel();
    });
}

void UIBreakStar::ClosePanel() {
    // Killed before hiding, so that OnDisabled finds no active sequence and leaves the callback to
    // this method.
    m_Sequence.Kill();
    gameObject()->SetActive(false);
    // Taken first: the callback may start the panel again.
    auto done = std::move(cb);
    cb = nullptr;
    if (done) done();
}

} // namespace Moru
