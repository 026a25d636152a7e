#pragma once
#include <map>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Moru {

class UIBuffInfo;

// The side panel that lists the running colony boosts, one row each. The reward forms'
// issue brings its opening and row making; what the rows need of it is here.
class UISideTip : public engine::ComponentT<UISideTip> {
public:
    static constexpr float RowSpacing = 90.f;

    std::map<BuffType, engine::Ref<UIBuffInfo>> m_BuffInfos;

    // Destroys the row's object, forgets it and lays out the remaining rows again.
    void RemoveUIbuff(UIBuffInfo* row);
    // The rows from the top, one spacing apart, in buff-type order.
    void LayoutRows();
};

} // namespace Moru
