// The shared life cycle of the room family (RoomSystems.h).
#include "colony/ColonyPorts.h"
#include "colony/rooms/RoomProps.h"
#include "engine/Log.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

template <class TSystem, class TSave>
void RoomSystemBase<TSystem, TSave>::BuildScene(std::function<void(int)> callBack) {
    this->m_SaveData = &TSystem::RecordOf(*SaveWorldMgr::Instance().SaveData());
    OnBuildScene();
    if (callBack) callBack(1);
}

template <class TSystem, class TSave> void RoomSystemBase<TSystem, TSave>::DelayStart() {
    TSave* record = this->m_SaveData;
    if (!record) return;
    const RoomState state = record->roomState;
    if (state == RoomState::Digging) {
        StartDig(record->diggingPos);
        return;
    }
    if constexpr (TSystem::Start == RoomModelStart::ByState) {
        if (state == RoomState::DigFinish || state == RoomState::Upgrading ||
            state == RoomState::UpgradeFinish)
            ShowModel();
    } else {
        GameUIMgr* forms = GameUIMgr::Instance();
        if (forms && forms->JudgeJumpOfRoom(TSystem::Type)) ShowModel();
    }
}

template <class TSystem, class TSave> void RoomSystemBase<TSystem, TSave>::InitDig() {
    InitRoomDig(this->m_SaveData);
}

template <class TSystem, class TSave> void RoomSystemBase<TSystem, TSave>::StartDig(int digPosId) {
    if (this->m_SaveData) StartRoomDig(*this->m_SaveData, this, digPosId);
}

template <class TSystem, class TSave> void RoomSystemBase<TSystem, TSave>::RoomDigFinish(int digFloor) {
    TSave* record = this->m_SaveData;
    if (!record) return;
    record->saveRoomDigInfo.digFloor = digFloor;
    if (TSystem::ShowOnEveryDig || !record->canUse) ShowModel();
    record->canUse = true;
    Port<IGameRecord>::Get().NormalRecord(TSystem::DigFinishRecord);
    Port<IMapRoomDig>::Get().RoomDigFinish(TSystem::Type);
    AfterDigFinish();
}

template <class TSystem, class TSave> void RoomSystemBase<TSystem, TSave>::ShowModel() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    engine::Ref<TSystem> self(static_cast<TSystem*>(this));
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* shown) {
            if (TSystem* room = self.Get()) static_cast<RoomSystemBase*>(room)->OnModelShown(shown);
        },
        TSystem::ModelData(EntityExtension::GenerateSerialId(), TSystem::ModelEntityId));
}

} // namespace Moru
