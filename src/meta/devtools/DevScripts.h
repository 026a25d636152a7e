#pragma once
// Scenes a developer builds by hand to try one engine feature at a time; only developer
// builds have them.
#if ANT_DEVELOPER_TOOLS
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/MeshAnimator.h"
#include "engine/Ref.h"
#include "platform/Json.h"

namespace engine {
class GameObject;
class Image;
class NavAgent;
class Text;
class Button;
} // namespace engine

namespace Moru {

// A grid of copies of an entity, each playing a random clip of its baked-mesh animator.
class TestMeshAni : public engine::ComponentT<TestMeshAni>, public engine::MeshAnimEventListener {
public:
    engine::Ref<engine::GameObject> _entity; // the entity asset copied
    int _rowCount = 30;
    int _collumnCount = 30;
    float _space = 0.8f;
    int animConditionId = 0; // into the constant list of animation names
    std::vector<engine::Ref<engine::MeshAnimator>> m_Animators;

    void OnStart() override;
    void OnDebugOverlay() override;
    void ReadFields(const engine::FieldReader& f) override;
    void CustomEvent(const std::string& text) override;
    // The "play" button: the clip named for animConditionId on every copy.
    void Play();

private:
    std::string m_EntityPath; // below this object, from a scene document
};

// Sorts a fixed list and logs it, then the list as it was.
class SortTest : public engine::ComponentT<SortTest> {
public:
    void OnStart() override;
};

// An agent carrying things together with its children; a tap on the land sends it there.
class AgentMoveTest : public engine::ComponentT<AgentMoveTest> {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::NavAgent> m_Agent;
};

// Turns "Panel/light" along the way "Panel/Image" moves; "play" moves both onto
// "Panel/Image (1)".
class AngleTest : public engine::ComponentT<AngleTest> {
public:
    void OnStart() override;
    void OnUpdate() override;
    void OnDebugOverlay() override;
    void Play();

    // v turned by degrees, counter-clockwise.
    static glm::vec2 Rotate(glm::vec2 v, float degrees);
    // Where a ray from the rectangle's centre along dir leaves the rectangle (x, y, width,
    // height, centred on (x, y)); the centre for no direction.
    static glm::vec2 RectIntersect(glm::vec4 rect, glm::vec2 dir);

private:
    engine::Ref<engine::GameObject> m_Image, m_Light, m_Target;
    glm::vec3 m_LastImage{0.f};
};

// Parts the developer put in the test data sets' JSON, each a record of our visitor.
struct TestA {
    int id = 0;
    std::string name;
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("name", name);
    }
};

struct TestC {
    int id = 0;
    std::string name;
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("name", name);
    }
};

struct TestB : TestA {
    int age = 0;
    std::string sex;
    int level = 0;
    TestC testC;
    template <class V> void FieldList(V& v) {
        v("age", age);
        v("sex", sex);
        v("level", level);
        v("testC", testC);
        TestA::FieldList(v);
    }
    // Logged around writing and reading, as the data class's own hooks.
    void OnSerializing();
    void OnSerialized();
    void OnDeserializing();
    void OnDeserialized();
};

// Writes a TestB to JSON, reads it back and logs what came back.
class TestJson : public engine::ComponentT<TestJson> {
public:
    void OnStart() override;
    static std::string Describe(const TestB& b);
};

// Nothing: a scene slot a developer fills while trying something.
class PdTest : public engine::ComponentT<PdTest> {};

void RegisterDevScriptTypes();

} // namespace Moru

namespace moruhaus {

// Binds its parts through the auto-bind tool; the button counts its clicks in the text
// and shows or hides the first image.
class AutoBindTest : public engine::ComponentT<AutoBindTest> {
public:
    void OnStart() override;
    int clicks = 0;

private:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Image> m_Image2;
    engine::Ref<engine::Image> m_Image3;
};

} // namespace moruhaus
#endif
