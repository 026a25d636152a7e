/*
 * Holds small components that each try one engine feature and report through the log or the
 * screen. They are independent of each other: each sets itself up in OnStart, and those that need
 * it go on in OnUpdate or from a debug overlay button. Objects found or cloned at start are kept
 * as Ref handles and checked again before use, because they can be gone by then.
 * RegisterDevScriptTypes gives the components the names under which the type registry knows them.
 */
#include "meta/devtools/DevScripts.h"

#if ANT_DEVELOPER_TOOLS
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/Constant.h"
#include "core/Format.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Physics.h"
#include "engine/Rng.h"
#include "engine/Routine.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/TransformTweens.h"
#include "shell/forms/ComponentAutoBind.h"

namespace Moru {

// ---- TestMeshAni ----

void TestMeshAni::ReadFields(const engine::FieldReader& f) {
    // Each read passes the present value as its default, so a field left out of the document keeps
    // what the class set.
    m_EntityPath = f.String("_entity", m_EntityPath);
    _rowCount = f.Int("_rowCount", _rowCount);
    _collumnCount = f.Int("_collumnCount", _collumnCount);
    _space = f.Float("_space", _space);
    animConditionId = f.Int("animConditionId", animConditionId);
}

void TestMeshAni::OnStart() {
    // An entity that is already set wins; the path is only looked up when there is none.
    if (!_entity && !m_EntityPath.empty())
        if (engine::Transform* t = transform()->FindChild(m_EntityPath)) _entity = t->gameObject();
    engine::GameObject* original = _entity.Get();
    if (!original) {
        engine::Log::Error("TestMeshAni: no entity to lay out");
        return;
    }
    const glm::quat turned = glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 1.f, 0.f));
    for (int row = 0; row < _rowCount; ++row) {
        for (int column = 0; column < _collumnCount; ++column) {
            engine::GameObject* copy = engine::Clone(*original, gameObject());
            // Columns run along x and rows along z. With the default spacing of 0.8, row 2, column
            // 3 lands at (2.4, 0, 1.6), and the default 30 by 30 grid makes 900 copies.
            copy->transform()->SetLocalPosition({column * _space, 0.f, row * _space});
            copy->transform()->SetLocalRotation(turned);
            copy->SetActive(true);
            auto* anim = copy->FindInChildren<engine::MeshAnimator>(true);
            // A copy without an animator or clips stays in the grid but is not remembered, so Play
            // passes it over.
            if (!anim || anim->clips().empty()) continue;
            // Registering this object as listener is what brings the events added below to
            // CustomEvent.
            anim->AddListener(this);
            anim->OnClipFinished(
                [](const std::string& clip) { engine::Log::Debug(">>>>>>>>>>>animation finished:" + clip); });
            anim->AddCustomEvent("Attack", 0.1f, "CustomEvent", "接收到事件");
            anim->AddCustomEvent("Attack", 0.85f, "CustomEvent", "接收到0.85事件");
            const auto& clips = anim->clips();
            // The list was checked as non-empty above, so there is a clip to pick.
            anim->Play(clips[size_t(engine::Rng::Int(0, int(clips.size())))].name);
            m_Animators.emplace_back(anim);
        }
    }
}

void TestMeshAni::CustomEvent(const std::string& text) {
    engine::Log::Info(text);
}

void TestMeshAni::Play() {
    const auto& names = Constant::Ant::AniNames;
    // The negative test has to come first: cast to size_t, -1 would become a huge index.
    if (animConditionId < 0 || size_t(animConditionId) >= names.size()) {
        engine::Log::Error("TestMeshAni: no animation " + std::to_string(animConditionId));
        return;
    }
    for (auto& ref : m_Animators)
        if (engine::MeshAnimator* anim = ref.Get()) anim->Play(std::string(names[size_t(animConditionId)]));
}

void TestMeshAni::OnDebugOverlay() {
    if (engine::DebugGui::Button({20.f, 20.f, 150.f, 80.f}, "play")) Play();
}

// ---- SortTest ----

void SortTest::OnStart() {
    const std::vector<int> list = {2, 4, 5, 98, 3, 4, 68, 3, 684, 25, 48};
    // Sorting a copy keeps the original order for the second loop. The first loop logs 2, 3, 3, 4,
    // 4, 5, 25, 48, 68, 98, 684, with duplicates kept; the second starts 2, 4, 5, 98.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int v : sorted)
        engine::Log::Warn(std::to_string(v));
    for (int v : list)
        engine::Log::Info(Format("old:{0}", v));
}

// ---- AgentMoveTest ----

namespace {
// The line is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary would dangle after the first wait.
engine::Routine LogLater(float seconds, std::string line) {
    co_await engine::Seconds(seconds);
    engine::Log::Info(line);
}
engine::Routine CarryLater(float seconds, engine::Ref<engine::Animator> animator) {
    co_await engine::Seconds(seconds);
    // Resolved only after the wait, since the animator may have been destroyed meanwhile.
    if (engine::Animator* a = animator.Get()) a->SetBool("IsTogetherCarry", true);
}
} // namespace

void AgentMoveTest::OnStart() {
    engine::StartRoutine(this, LogLater(2.f, ">>>>>>>>>Start move"));
    // The position is set before the agent is enabled, so enabling it finds the object already in
    // place.
    transform()->SetPosition({-4.300443f, 27.1f, 2.17f});
    m_Agent = gameObject()->Get<engine::NavAgent>();
    if (engine::NavAgent* agent = m_Agent.Get()) agent->SetEnabled(true);
    // Each child animator gets its own random delay of up to 1.5 seconds, so that the carry
    // animations do not all start in step.
    for (auto* animator : gameObject()->FindAllInChildren<engine::Animator>(false))
        engine::StartRoutine(this, CarryLater(engine::Rng::Float(0.f, 1.5f), engine::Ref(animator)));
}

void AgentMoveTest::OnUpdate() {
    if (!engine::Input::ReleasedThisFrame()) return;
    engine::NavAgent* agent = m_Agent.Get();
    engine::Camera* camera = engine::Cameras::Main();
    if (!agent || !camera) return;
    engine::RayHit hit;
    // Only the "Land" layer is tested. A tap that misses it changes nothing, and the agent keeps
    // its earlier destination.
    if (engine::Physics::RayCast(camera->ScreenRay(engine::Input::PointerPosition()),
                                 engine::Physics::kUnlimited, engine::Layers::Mask({"Land"}), hit))
        agent->SetDestination(hit.point);
}

// ---- AngleTest ----

glm::vec2 AngleTest::Rotate(glm::vec2 v, float degrees) {
    // The standard 2D rotation: (1, 0) turned by 90 degrees gives (0, 1), up to rounding.
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec2 AngleTest::RectIntersect(glm::vec4 rect, glm::vec2 dir) {
    const glm::vec2 centre{rect.x, rect.y};
    // Scales dir until it reaches the nearer side. For a rectangle (0, 0, 4, 2) and dir (1, 1),
    // the half sizes are 2 and 1, so tx is 2, ty is 1, and the result is (1, 1). dir need not have
    // unit length, because a longer one yields smaller factors.
    const float hw = rect.z / 2.f, hh = rect.w / 2.f;
    if (dir.x == 0.f && dir.y == 0.f) return centre;
    // The nearer of the two sides the ray meets.
    const float tx = dir.x != 0.f ? hw / std::abs(dir.x) : INFINITY;
    // A zero component gets an infinite factor, so the minimum picks the other axis and nothing is
    // divided by zero.
    const float ty = dir.y != 0.f ? hh / std::abs(dir.y) : INFINITY;
    return centre + dir * std::min(tx, ty);
}

void AngleTest::OnStart() {
    auto find = [&](const char* path) {
        engine::Transform* t = transform()->FindChild(path);
        return engine::Ref<engine::GameObject>(t ? t->gameObject() : nullptr);
    };
    m_Image = find("Panel/Image");
    m_Light = find("Panel/light");
    m_Target = find("Panel/Image (1)");
    // Seeds the last position, so the first update does not take the distance from the origin for
    // a movement.
    if (engine::GameObject* image = m_Image.Get()) m_LastImage = image->transform()->position();
}

void AngleTest::OnUpdate() {
    engine::GameObject* image = m_Image.Get();
    engine::GameObject* light = m_Light.Get();
    if (!image || !light) return;
    const glm::vec3 now = image->transform()->position();
    const glm::vec2 moved{now.x - m_LastImage.x, now.y - m_LastImage.y};
    m_LastImage = now;
    // With no movement the light keeps its last angle; atan2(0, 0) would otherwise swing it to
    // -90.
    if (moved.x == 0.f && moved.y == 0.f) return;
    // The 90 degrees are taken off so that a move straight up means no rotation: up gives 90 - 90
    // = 0, a move to the right gives 0 - 90 = -90.
    const float angle = glm::degrees(std::atan2(moved.y, moved.x)) - 90.f;
    light->transform()->SetLocalEuler({0.f, 0.f, angle});
}

void AngleTest::Play() {
    engine::GameObject* target = m_Target.Get();
    if (!target) return;
    // The target's position is read once, so both objects fly to where it stood at the click.
    // While the image travels, OnUpdate sees it move and turns the light.
    const glm::vec3 to = target->transform()->position();
    for (auto& ref : {m_Image, m_Light})
        if (engine::GameObject* o = ref.Get()) platform::Tweens::Move(o->transform(), to, 3.f);
}

void AngleTest::OnDebugOverlay() {
    if (engine::DebugGui::Button({20.f, 20.f, 150.f, 80.f}, "play")) Play();
}

// ---- TestJson ----

void TestB::OnSerializing() {
    engine::Log::Info("TestB OnSerializing");
}
void TestB::OnSerialized() {
    engine::Log::Info("TestB OnSerialized");
}
void TestB::OnDeserializing() {
    engine::Log::Info("TestB OnDeserializing");
}
void TestB::OnDeserialized() {
    engine::Log::Info("TestB OnDeserialized");
}

std::string TestJson::Describe(const TestB& b) {
    return Format("id:{0} name:{1} age:{2} sex:{3} level:{4} testC:{5} testcName:{6} ", b.id, b.name, b.age,
                  b.sex, b.level, b.testC.id, b.testC.name);
}

void TestJson::OnStart() {
    TestB written;
    written.id = 1;
    written.name = "worker";
    written.age = 3;
    written.sex = "female";
    written.level = 12;
    written.testC = {7, "soldier"};
    // The hooks are called by hand around the write, and again around the read below, so the log
    // shows their order.
    written.OnSerializing();
    // Marked fields stay out, as the game's records leave theirs out.
    const std::string text = platform::json::Write(written, platform::json::NonSerialized);
    written.OnSerialized();
    engine::Log::Info(text);

    TestB read;
    read.OnDeserializing();
    // Reads with the same NonSerialized mask as the write, so both sides agree on which fields are
    // left out.
    const platform::json::ReadResult r =
        platform::json::Read(text, read, platform::json::NonSerialized, "TestB");
    read.OnDeserialized();
    // The closing hook has run by now whatever the result; only the description depends on a
    // usable read. A full round trip logs id:1 name:worker age:3 sex:female level:12 testC:7
    // testcName:soldier.
    if (!r.Usable()) return;
    engine::Log::Info(Describe(read));
}

void RegisterDevScriptTypes() {
    engine::ComponentTypes::Register<TestMeshAni>("Moru.TestMeshAni");
    engine::ComponentTypes::Register<SortTest>("Moru.SortTest");
    engine::ComponentTypes::Register<AgentMoveTest>("Moru.AgentMoveTest");
    engine::ComponentTypes::Register<AngleTest>("Moru.AngleTest");
    engine::ComponentTypes::Register<TestJson>("Moru.TestJson");
    engine::ComponentTypes::Register<PdTest>("Moru.PdTest");
    engine::ComponentTypes::Register<moruhaus::AutoBindTest>("moruhaus.AutoBindTest");
}

} // namespace Moru

namespace moruhaus {

void AutoBindTest::OnStart() {
    auto* tool = gameObject()->Get<Moru::ComponentAutoBindTool>();
    if (!tool) {
        engine::Log::Error("AutoBindTest: no auto-bind tool");
        return;
    }
    // The numbers are positions in the tool's bind list, so reordering that list in the scene
    // means changing them here too.
    m_Button = tool->GetBindComponent<engine::Button>(0);
    m_Text = tool->GetBindComponent<engine::Text>(1);
    m_Image = tool->GetBindComponent<engine::Image>(2);
    m_Image2 = tool->GetBindComponent<engine::Image>(3);
    m_Image3 = tool->GetBindComponent<engine::Image>(4);
    if (engine::Button* button = m_Button.Get())
        button->OnClick().Add([this] {
            // Counted before the text and image are looked up, so clicks add up even when either
            // is gone. An image that starts visible is hidden by the first click and shown by the
            // second.
            ++clicks;
            if (engine::Text* text = m_Text.Get())
                text->SetText("点击了按钮" + std::to_string(clicks) + "次");
            if (engine::Image* image = m_Image.Get())
                image->gameObject()->SetActive(!image->gameObject()->IsActiveSelf());
        });
}

} // namespace moruhaus
#endif
