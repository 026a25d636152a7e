// Dig markers in the soil: reached by the ants' layer only, and for good.
#include "combat/CombatTestSupport.h"

#include "combat/steering/SearchCube.h"
#include "engine/Collider.h"

using namespace combattest;

namespace {

class SearchMarkerTest : public CombatTest {};

TEST_F(SearchMarkerTest, OnlyTheAntsLayerMarksItAndTheMarkStays) {
    struct Case {
        const char* name;
        int layer;
        bool reached;
    };
    // The rows differ in the layer alone, so the layer must decide whether the marker is reached.
    const Case cases[] = {{"an ant, in and out twice", 10, true}, {"another layer", 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* marker = engine::GameObject::Create("SearchCube");
        auto* box = marker->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(1.f));
        box->SetTrigger(true);
        auto* cube = marker->AddComponent<Moru::SearchCube>();
        auto* visitor = engine::GameObject::Create("Visitor");
        visitor->SetLayer(c.layer);
        // The visitor starts well clear: the box ends at x 0.5 and the sphere of radius 0.3 sits
        // at x 5.
        visitor->transform()->SetPosition({5, 0, 0});
        visitor->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        // Two visits, each ending outside. A flag that followed presence would be down again when
        // it is read, and one that toggled would be back where it began.
        for (int pass = 0; pass < 2; ++pass) {
            visitor->transform()->SetPosition({0, 0, 0});
            Frames(3);
            visitor->transform()->SetPosition({5, 0, 0});
            Frames(3);
        }
        EXPECT_EQ(cube->isSearch, c.reached);
        engine::Destroy(marker);
        engine::Destroy(visitor);
        // The frame lets both objects go before the next case builds its own at the same place.
        Frames(1);
    }
}

} // namespace
