#pragma once
#include <cstdint>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace Moru {

class UIBuffInfo;

// What holds the boost rows (the side strip of a higher room): it takes a row whose time
// has run out off its list.
class IBuffRowOwner {
public:
    virtual ~IBuffRowOwner() = default;
    virtual void RemoveUIbuff(UIBuffInfo* row) = 0;
};

// One running colony boost on the side panel: the item's icon, the strength and a
// countdown; a click explains the boost.
class UIBuffInfo : public engine::ComponentT<UIBuffInfo> {
public:
    BuffType buffType = BuffType::None;
    int64_t remainTime = 0;
    int64_t finishTime = 0;
    int64_t timeNow = 0;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextBase> numTxt;
    engine::Ref<engine::TextBase> timeTxt;
    // The owner's component, so a row outliving its strip stops asking it.
    engine::Ref<engine::Component> uiParent;

    void SetBuffInfo(IBuffRowOwner* panel, int buffId, BuffType type, float strength, float seconds);
    void OnUpdate() override;
    void ChangeTime(float seconds);
    void Destroy();
    // Opens the tips form with the boost's name and message.
    void OnClick();

    // The dictionary keys of a boost's name and message; empty for other kinds.
    struct TipKeys {
        const char* name;
        const char* msg;
    };
    static TipKeys KeysOf(BuffType type);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    IBuffRowOwner* m_Owner = nullptr;
    int m_ClickListener = 0;
};

// An empty scene system kept for the boost family; the colony starts it.
class BuffSystem : public SingletonOfMono<BuffSystem> {
public:
    void Init() {}
    void OnDestroyed() override {}
};

} // namespace Moru
