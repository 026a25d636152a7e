#pragma once
#include <memory>

#include "core/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// What ants bite off and carry: the pieces, the sources they come from, and the job
// controllers that hand pieces out.
namespace Moru {

class IFragment;

// What keeps a model's pieces between its showings: a piece whose carry is over goes
// back to it, so the same model can be shown again with every piece in place.
class IPieceKeeper {
public:
    virtual ~IPieceKeeper() = default;
    virtual void TakeBack(IFragment& piece) = 0;
};

// A piece that can be bitten off and carried: a soil chunk, a piece of a plant, a
// crystal or a corpse. Pieces are scene components; hold them through
// engine::Ref<IFragment>, which tells when the piece's object is gone.
class IFragment {
public:
    virtual ~IFragment() = default;
    virtual engine::Transform* GetTransform() = 0;
    // Null for a ready-made piece placed inside a model.
    virtual engine::GameObject* GetSceneObject() = 0;
    virtual CarryState carryState() const = 0;
    virtual void SetCarryState(CarryState value) = 0;
    virtual const std::shared_ptr<engine::Life>& LifeToken() const = 0;

    // The model the piece goes back to, or null (soil, corpses, or its model is gone).
    IPieceKeeper* Keeper() const { return m_KeeperLife && m_KeeperLife->alive ? m_Keeper : nullptr; }
    void SetKeeper(IPieceKeeper* keeper, const std::shared_ptr<engine::Life>& life) {
        m_Keeper = keeper;
        m_KeeperLife = life;
    }

private:
    IPieceKeeper* m_Keeper = nullptr;
    std::shared_ptr<engine::Life> m_KeeperLife;
};

// The carry of a piece is over (delivered, or its ant gone): it is hidden, and goes back
// to its keeper when it has one.
inline void EndCarry(IFragment* piece) {
    if (!piece) return;
    if (engine::GameObject* o = piece->GetSceneObject()) o->SetActive(false);
    if (IPieceKeeper* keeper = piece->Keeper()) keeper->TakeBack(*piece);
}

// The piece a scene object carries, or null.
inline IFragment* FragmentOn(const engine::GameObject* o) {
    if (!o) return nullptr;
    for (const auto& c : o->Components())
        if (auto* fc = dynamic_cast<IFragment*>(c.get())) return fc;
    return nullptr;
}

// A source whose pieces ants bite off: a corpse, a plant or crystal model.
class IFood {
public:
    virtual ~IFood() = default;
    // A piece not yet taken, or null when none is left.
    virtual IFragment* GetFoodFragment(int type) = 0;
    virtual bool IsCollectFinish() = 0;
    // Marks the piece taken; a second call changes nothing.
    virtual void SetAreadyCollect(IFragment* fc) = 0;
    virtual float GetCarryScale() = 0;
    // The source is used up.
    virtual void CollectFinish() = 0;
    virtual float GetLv() = 0;
    virtual bool IsExist(IFragment* foodFragment) = 0;
};

// A job controller whose ants bite pieces off a source.
class IFragmentCarry {
public:
    virtual ~IFragmentCarry() = default;
    // A piece for the ant at antTF to go for, or null.
    virtual IFragment* GetCarryFragment(engine::Transform* antTF, int type) = 0;
    virtual float GetCarryScale(IFragment* fc) = 0;
    virtual void SetAreadyCollect(IFragment* fc) = 0;
    // The job has a piece left to take.
    virtual bool CanCollect() = 0;
};

} // namespace Moru
