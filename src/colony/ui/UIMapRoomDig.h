#pragma once
#include <memory>

#include "core/GameEnums.h"
#include "core/Singleton.h"

namespace Moru {

class SaveWorldData;

// The dig buttons of the nest map: the next dig position's room shows one, none shows
// while a room is dug, and a dug room shows its room button.
class UIMapRoomDig : public SingletonOfMono<UIMapRoomDig, SceneInstance::PlacedOnly> {
public:
    std::shared_ptr<SaveWorldData> saveData;

    // The first offered position not yet dug, or 0.
    static int NextDigPosition(const SaveWorldData& world);
    void DisPlayDisIcon();
    void SetDigButton();
    void RoomDigFinish(RoomType room);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;
};

} // namespace Moru
