#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/TreeValues.h"

namespace Moru {

// The older occupy mode that fights a whole stage as one run along a path, with scene
// items lying between the battle points. While it runs, the trees of its units reach it
// through instance().
class OccFightSystemCP : public engine::ComponentT<OccFightSystemCP, engine::Component> {
public:
    // The running mode, or null in every other battle.
    static OccFightSystemCP* instance() { return s_Instance.Get(); }

    // The scene items still lying on the path, in the order they were shown.
    platform::TransformListPtr itemLst = std::make_shared<platform::TransformList>();

    void OnStart() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<OccFightSystemCP> s_Instance;
};

} // namespace Moru
