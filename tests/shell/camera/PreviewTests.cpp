/*
 * Checks that UICameraControl pairs each preview model with a free camera slot and hands back that
 * slot's render texture. The texture is returned at once, while the model arrives on a later frame
 * through the entity system, so the tests look at the slot first and call Frame() before they
 * touch the model. The fixture builds the table rows and the camera hierarchy in memory, and the
 * models in it are small logic classes registered under the names those rows use.
 */
#include "shell/ShellTestSupport.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityOther.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/HeroRows.h"

using namespace Moru;

namespace {

class PreviewModel : public engine::ComponentT<PreviewModel, EntityMoru>, public IUIModel {
public:
    // Keeps the id it was given, so a test can tell the entity row id (2001) from the serial id
    // (-1).
    void PrepareUIModel(int entityId) override { preparedFor = entityId; }
    int preparedFor = 0;
};

class AuraEffect : public engine::ComponentT<AuraEffect, EntityOther> {};

class Preview : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        EntityExtension::RegisterLogic<PreviewModel>("PreviewModel");
        EntityExtension::RegisterLogic<AuraEffect>("Effect");
        // The last column of row 2001, 1.5, is the scale the first test reads back from the shown
        // model.
        Fill<Rows::DREntity>({Row(2001, {"Model", "Model", "", "PreviewModel", "10", "1.5"}),
                              Row(47010, {"Aura", "Effect", "", "Effect", "80", "1"})});
        Fill<Rows::DRSpecialAnt>({Row(
            10101, {"1", "Epic", "Fire", "ShortTank", "Hall", "1_0", "1_0", "1_0", "",   "",   "",   "1",
                    "1", "1",    "",     "2001",      "2001", "n",   "m",   "i",   "i2", "i3", "i4", ""})});
        engine::GameObject* root = engine::GameObject::Create("UICamera");
        engine::GameObject* slots = engine::GameObject::Create("SpecialAnt", root);
        // Two slots with a camera each, so a third model shown at the same time finds none free.
        for (const char* name : {"Slot1", "Slot2"})
            engine::GameObject::Create("Camera", engine::GameObject::Create(name, slots))
                ->AddComponent<engine::Camera>();
        control = root->AddComponent<UICameraControl>();
    }
    // Turns a null texture into "none", so a refused show fails as a readable mismatch instead of
    // a crash.
    static std::string Name(const engine::RenderTexture* t) { return t ? t->name() : "none"; }
    PreviewModel* Model(int serialId) {
        auto* e = entities->GetEntity(serialId);
        return e ? e->LogicAs<PreviewModel>() : nullptr;
    }
    UICameraControl* control = nullptr;
};

TEST_F(Preview, ModelsTakeTheLowestFreeSlotAndArriveInTheirPose) {
    EXPECT_EQ(UICameraControl::Instance(), control);
    EXPECT_EQ(Name(control->ShowUIModel(-1, 2001, 3, 0)), "RenderTexture/SpecialAnt1");
    EXPECT_EQ(Name(control->ShowUIModel(-2, 2001, 9, 0)), "RenderTexture/SpecialAnt2");
    EXPECT_EQ(control->ShowUIModel(-3, 2001, 3, 0), nullptr); // every slot in use
    // Two requests for three calls: the refused model never reached the entity system.
    EXPECT_EQ(entities->Requests().size(), 2u);
    EXPECT_EQ(control->GetUIModel(-1), nullptr); // still loading
    Frame();
    PreviewModel* model = Model(-1);
    ASSERT_TRUE(model);
    EXPECT_EQ(control->GetUIModel(-1), model->transform());
    EXPECT_EQ(model->transform()->parent()->gameObject()->name(), "Slot1");
    EXPECT_EQ(model->transform()->localPosition(), glm::vec3(0, -0.34f, 2.5f));
    EXPECT_NEAR(engine::Quat::Angle(model->transform()->localRotation(), engine::Quat::Euler({0, -130, 0})),
                0.f, 0.01f);
    EXPECT_EQ(model->transform()->localScale(), glm::vec3(1.5f));
    EXPECT_EQ(model->preparedFor, 2001);
    EXPECT_EQ(model->GetAnimationInteger(), int(AnimConditionId::IdleId));
    EXPECT_EQ(Model(-2)->transform()->localPosition(), glm::vec3(0.1f, -0.3f, 2.3f)); // any other play type

    // Slot 2 is still held by -2, so the next model must get slot 1 back.
    control->HideUIModel(-1);
    EXPECT_FALSE(entities->HasEntity(-1));
    EXPECT_EQ(Name(control->ShowUIModel(-4, 2001, 3, 0)), "RenderTexture/SpecialAnt1");
}

TEST_F(Preview, AModelReleasedWhileLoadingFreesItsSlotAndIsHiddenWhenItArrives) {
    control->ShowUIModel(-1, 2001, 3, 0);
    // No frame has run since the show, so the model is still loading. Its slot has to be free at
    // once, or -2 would be given SpecialAnt2.
    control->HideUIModel(-1);
    EXPECT_EQ(Name(control->ShowUIModel(-2, 2001, 3, 0)), "RenderTexture/SpecialAnt1");
    control->ShowUIModel(-3, 2001, 3, 0);
    control->HideAllUIModel();
    EXPECT_FALSE(control->cameraParentTr->IsActiveSelf());
    EXPECT_TRUE(control->areadyUseCameraDic.empty());
    // Gives the abandoned loads time to arrive; none of the three may stay as a shown entity or
    // leave its callback waiting.
    Frame(2);
    for (int id : {-1, -2, -3})
        EXPECT_FALSE(entities->HasEntity(id)) << id;
    EXPECT_EQ(EntityExtension::PendingCallbackCount(), 0u);
    // The cameras come back with the next model, all slots free.
    EXPECT_EQ(Name(control->ShowUIModel(-5, 2001, 3, 0)), "RenderTexture/SpecialAnt1");
    EXPECT_TRUE(control->cameraParentTr->IsActiveSelf());
}

TEST_F(Preview, AnEpicHeroWearsItsAura) {
    const int hero = EntityExtension::GenerateSerialId();
    control->ShowUIModel(hero, 2001, 2, 10101);
    // Two frames leave time for the model and for the aura, which is an entity of its own parented
    // under the model.
    Frame(2);
    PreviewModel* model = Model(hero);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->transform()->ChildCount(), 2u); // its model child and the aura
    engine::Transform* aura = model->transform()->Child(1);
    ASSERT_TRUE(aura->gameObject()->Get<AuraEffect>());
    EXPECT_EQ(aura->localPosition(), glm::vec3(0, 0.4f, 0));
    EXPECT_EQ(aura->localScale(), glm::vec3(1.1f, 0.7f, 1.f));
    // Another play type shows no aura.
    const int other = EntityExtension::GenerateSerialId();
    // The same hero row 10101 with play type 3 in place of 2, so the play type alone accounts for
    // the missing aura.
    control->ShowUIModel(other, 2001, 3, 10101);
    Frame(2);
    ASSERT_TRUE(Model(other));
    EXPECT_EQ(Model(other)->transform()->ChildCount(), 1u);
}

} // namespace
