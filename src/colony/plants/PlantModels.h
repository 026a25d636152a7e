#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "colony/IFood.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/Entity.h"
#include "shell/entities/EntityData.h"

namespace engine {
class FieldReader;
class Transform;
} // namespace engine

namespace platform {
class FracturedObject;
}

// The models that work ants (and hungry monsters) bite pieces off: the plants of the plant
// job and the crystals of the mines. A model object is shown again once every piece of
// its last showing is back (its carried pieces come home when their carry ends): each
// showing starts with every piece where the template put it and none taken, as a new
// copy of the template would.
namespace Moru {

// What a plant or crystal model is shown with: the scale a bitten piece takes.
class PlantData : public EntityData {
public:
    using EntityData::EntityData;
    float CarryScale() const { return m_CarryScale; }
    void SetCarryScale(float value) { m_CarryScale = value; }

private:
    float m_CarryScale = 1.f;
};

using FragmentList = std::vector<engine::Ref<IFragment>>;

// What every model shares: its show data, the bitten piece's scale, the grow-in, and
// where each piece belongs.
class PlantModelEntity : public framework::EntityLogic, public IFood, public IPieceKeeper {
public:
    std::shared_ptr<PlantData> m_UserData;

    // The pieces are found and their homes kept as the instance is made (a prewarmed copy's
    // first show in play then does none of it), or at OnInit for a model made otherwise.
    void OnMade() override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    // Shown again only with every piece back home.
    bool CanShowAgain() const override;
    void TakeBack(IFragment& piece) override;

    float GetCarryScale() override { return m_UserData ? m_UserData->CarryScale() : 1.f; }
    void CollectFinish() override {}
    // Only corpses are asked these two.
    float GetLv() override;
    bool IsExist(IFragment* foodFragment) override;

protected:
    // The model starts at half its scale and grows back in 0.8 s.
    void GrowIn();
    // A child's scale from `fraction` of itself back to full in 0.35 s (the crystals).
    void PopChild(const std::string& name, float fraction);
    // The reference point pieces are chosen by; the model itself when it has none.
    glm::vec3 MinPointPosition(const engine::Transform* minPoint) const;
    // Finds the model's pieces and keeps their homes (KeepPieces), once.
    virtual void PreparePieces() = 0;
    bool PiecesKept() const { return m_PiecesKept; }
    // Remembers where each piece belongs (once the pieces are collected).
    void KeepPieces(const FragmentList& pieces);
    // A showing after the first starts with nothing taken.
    virtual void ClearTaken() = 0;

private:
    // The model and every piece back as the template made them: place, pose, shown
    // state, no carry state and no tween left running on them.
    void RestorePieces();

    struct PieceHome {
        engine::Ref<IFragment> piece;
        engine::Ref<engine::Transform> parent;
        int sibling = 0;
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
        bool active = true;
    };
    struct PoseHome {
        engine::Ref<engine::Transform> transform;
        glm::vec3 scale{1.f};
    };
    std::vector<PieceHome> m_Homes;
    engine::Ref<engine::Transform> m_RootHome;
    glm::vec3 m_RootPosition{0.f};
    glm::quat m_RootRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 m_RootScale{1.f};
    PoseHome m_Popped;
    bool m_ShownBefore = false;
    bool m_PiecesKept = false;
};

// Pieces: every chunk of every fractured object below the model, handed out nearest to
// "MinPoint" first. Two callers may be handed the same piece.
class PlantFracturedEntity : public engine::ComponentT<PlantFracturedEntity, PlantModelEntity> {
public:
    FragmentList m_AllBlockLst;
    FragmentList m_AreadyDigBlockLst;
    engine::Ref<engine::Transform> m_MinPointTr;
    std::vector<engine::Ref<platform::FracturedObject>> fracturedObjects;
    engine::Ref<IFragment> foodBlock;
    engine::Ref<IFragment> targetBlock;
    float curSqrDistance = 0.f;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;

    IFragment* GetFoodFragment(int type) override;
    bool IsCollectFinish() override;
    void SetAreadyCollect(IFragment* fc) override;

protected:
    void PreparePieces() override;
    void ClearTaken() override;
};

// Where the biting of a clone model begins and which pieces lead on beyond their own
// neighbours: set on the model's template, by chunk name.
class PlantBlockLinks : public engine::ComponentT<PlantBlockLinks> {
public:
    std::string firstBlock;
    std::vector<std::string> connectionsStart;
    std::vector<std::string> connectionsEnd;
    void ReadFields(const engine::FieldReader& f) override;
};

// Pieces as above, eaten from m_FirstBlock outwards: each taken piece opens its
// neighbours (and at most one extra link) to the frontier. Ants ask in frontier order,
// monsters take the frontier piece nearest "MinPoint".
class PlantFracturedEntityClone : public engine::ComponentT<PlantFracturedEntityClone, PlantModelEntity> {
public:
    FragmentList m_AllBlockLst;
    FragmentList m_AreadyDigBlockLst;
    FragmentList m_WillDigBlockLst;
    FragmentList m_TargetBlockLst;
    int m_AreadyDigNum = 0;
    engine::Ref<engine::Transform> m_MinPointTr;
    std::vector<engine::Ref<platform::FracturedObject>> fracturedObjects;
    engine::Ref<IFragment> m_FirstBlock;
    FragmentList connectionsStart;
    FragmentList connectionsEnd;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;

    IFragment* GetFoodFragment(int type) override;
    bool IsCollectFinish() override;
    void SetAreadyCollect(IFragment* fc) override;

protected:
    void PreparePieces() override;
    void ClearTaken() override;

private:
    IFragment* RayOrderChoice();
    void AddLinks(IFragment* fc);
};

// Pieces handed out from a small pool (refilled up to five at a time in list order),
// nearest "MinPoint" first.
class PlantSplitEntity : public engine::ComponentT<PlantSplitEntity, PlantModelEntity> {
public:
    FragmentList m_AllBlockLst;
    FragmentList m_AreadyBlockLst;
    FragmentList m_TargetBlockLst;
    FragmentList m_RandomBlockLst;
    int areadyNum = 0;
    int randomNum = 5;
    int remainNum = 0;
    engine::Ref<engine::Transform> m_MinPoint;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;

    IFragment* GetFoodFragment(int type) override;
    bool IsCollectFinish() override;
    void SetAreadyCollect(IFragment* fc) override;

protected:
    // The pieces of this kind of model: its ready-made food blocks.
    virtual void CollectPieces();
    void PreparePieces() override;
    void ClearTaken() override;
};

// As the split model with fracture chunks for pieces; without "MinPoint" it has none.
class PlantSplitPluginEntity : public engine::ComponentT<PlantSplitPluginEntity, PlantSplitEntity> {
protected:
    void CollectPieces() override;
};

class AppleBlockEntity : public engine::ComponentT<AppleBlockEntity, PlantFracturedEntity> {};
class LeafBlockEntity : public engine::ComponentT<LeafBlockEntity, PlantFracturedEntity> {};
class PunkinBlockEntity : public engine::ComponentT<PunkinBlockEntity, PlantFracturedEntity> {};
class CornBlockEntity : public engine::ComponentT<CornBlockEntity, PlantSplitEntity> {};
class DrygrapesBlockEntity : public engine::ComponentT<DrygrapesBlockEntity, PlantSplitEntity> {};
class GrapesBlockEntity : public engine::ComponentT<GrapesBlockEntity, PlantSplitEntity> {};
class NutBlockEntity : public engine::ComponentT<NutBlockEntity, PlantSplitEntity> {};
class BananaEntity : public engine::ComponentT<BananaEntity, PlantSplitPluginEntity> {};
class MelonEntity : public engine::ComponentT<MelonEntity, PlantSplitPluginEntity> {};
class WatermelonEntity : public engine::ComponentT<WatermelonEntity, PlantSplitPluginEntity> {};

// A crystal of ready-made pieces whose "crystal_bing" pops in after the model.
class MineCrystalEntity : public engine::ComponentT<MineCrystalEntity, PlantSplitEntity> {
public:
    void OnShow(const framework::UserData& userData) override;
};

// A fractured crystal whose "Fractured Object" pops in after the model.
class MineCrystalFracturedEntity
    : public engine::ComponentT<MineCrystalFracturedEntity, PlantFracturedEntity> {
public:
    void OnShow(const framework::UserData& userData) override;
};

// A plain scene component of the peach prop; it is no model logic.
class PeachEntity : public engine::ComponentT<PeachEntity> {};

// Every model logic by the class name the entity table gives it, and the template
// components.
void RegisterPlantModelTypes();

} // namespace Moru
