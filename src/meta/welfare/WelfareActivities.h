#pragma once
#include <memory>

#include "battles/adventure/ActivityBase.h"

namespace Moru {

class SaveBlindBoxData;

// The dig-mine entry of the war form: locked until the feature opens, then the way
// into the blind box form. Its first showing on a new day starts the run afresh.
class DigMineActivity : public engine::ComponentT<DigMineActivity, ActivityBase> {
public:
    static constexpr int LockedTipNum = 3;
    std::shared_ptr<SaveBlindBoxData> saveData;

    void ClickGo() override;
    void ClickGoDis() override;
    void ClickLockBtn() override;

    void OnCreate() override;
    void OnEnabled() override;
};

// The dig-wave entry: it always looks locked; a tap says when it opens.
class DigWaveActivity : public engine::ComponentT<DigWaveActivity, ActivityBase> {
public:
    static constexpr int LockedTipNum = 30;

    void ClickGo() override;
    void ClickGoDis() override;
    void ClickLockBtn() override;

    void OnEnabled() override;
};

} // namespace Moru
