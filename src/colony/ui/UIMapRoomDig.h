#pragma once
#include <memory>

#include "colony/ColonyPorts.h"
#include "core/GameEnums.h"
#include "core/Singleton.h"

namespace Moru {

class SaveWorldData;

// The dig buttons of the nest map: the next dig position's room shows one, none shows
// while a room is dug, and a dug room shows its room button. The colony's systems reach
// it through Port<IMapRoomDig>, which it holds while it lives.
class UIMapRoomDig : public SingletonOfMono<UIMapRoomDig, SceneInstance::PlacedOnly>, public IMapRoomDig {
public:
    std::shared_ptr<SaveWorldData> saveData;

    // The first offered position not yet dug, or 0.
    static int NextDigPosition(const SaveWorldData& world);
    void DisPlayDisIcon() override;
    void SetDigButton();
    void RoomDigFinish(RoomType room) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;
};

} // namespace Moru
