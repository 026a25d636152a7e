/*
 * Runs the hall from scene start to banking. BuildScene binds the save record first, then requests
 * either the spider web or the hall model, and the food pile entity, whose callbacks fill in the
 * references later. Deliveries enter through AddMine or AddFood, which add to the saved totals and
 * refresh the pile. CollectFood schedules one BankStep per filled pile, and that step moves the
 * amount to the bag and clears the totals. Since entities arrive by callback, code that uses them
 * checks the reference first.
 */
#include "colony/rooms/RoomHallSystem.h"

#include <memory>

#include "colony/rooms/RoomDecorations.h"
#include "colony/rooms/SundriesEntity.h"
#include "combat/effects/AnimationSystem.h"
#include "core/CommonUtility.h"
#include "core/CommonUtils.h"
#include "core/TimerTool.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "shell/forms/IconFlyCompoment.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

void RoomHallSystem::BuildScene(std::function<void(int)> callBack) {
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->roomHall;
    GenerateSpiderWeb();
    auto* entities = framework::Svc<framework::EntityService>();
    if (entities) {
        const int serialId = EntityExtension::GenerateSerialId();
        // The flag is entered as false before the request, so the callback can only turn it true
        // afterwards.
        m_FinishLoadAssets[serialId] = false;
        engine::Ref<RoomHallSystem> self(this);
        EntityExtension::ShowEntityCallBack(
            *entities,
            [self, serialId](framework::Entity* shown) {
                auto* hall = self.Get();
                if (!hall) return;
                // Set even when the entity failed to show, so a null result does not leave this
                // flag false.
                hall->m_FinishLoadAssets[serialId] = true;
                if (shown) hall->hallFoodEntity = dynamic_cast<HallFoodEntity*>(shown->Logic());
            },
            std::make_shared<CommonData>(serialId, HallFoodEntity::EntityId));
    }
    // Comes last, when the flags of the web and the pile have been entered.
    StartWaitLoad(std::move(callBack));
}

void RoomHallSystem::GenerateSpiderWeb() {
    // The web stands in place of the hall model: while firstRoomLock is set, no model is requested
    // here and entity stays empty.
    if (!m_SaveData->firstRoomLock) {
        GenerateItem();
        return;
    }
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    spiderWebId = EntityExtension::GenerateSerialId();
    m_FinishLoadAssets[spiderWebId] = false;
    auto web = std::make_shared<SundriesData>(spiderWebId, SpiderWebEntityId);
    web->SetPosition({1.85f, 17.82f, 3.64f});
    engine::Ref<RoomHallSystem> self(this);
    const int id = spiderWebId;
    EntityExtension::ShowSundries(
        *entities,
        [self, id](framework::Entity*) {
            if (auto* hall = self.Get()) hall->m_FinishLoadAssets[id] = true;
        },
        web);
}

void RoomHallSystem::GenerateItem() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    entityId = EntityExtension::GenerateSerialId();
    engine::Ref<RoomHallSystem> self(this);
    // Unlike the web and the pile, the model gets no load flag, so loading can finish without it;
    // DisplayHallItem copes by trying again.
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* shown) {
            auto* hall = self.Get();
            if (hall && shown) hall->entity = dynamic_cast<RoomHallEntity*>(shown->Logic());
        },
        std::make_shared<RoomHallData>(entityId, RoomHallEntity::EntityId));
}

void RoomHallSystem::AddFood(int modelCount, const IdleNum& foodNum, HallFoodType hallFoodType) {
    int& count = m_SaveData->allModelCountDic[hallFoodType];
    count += modelCount;
    IdleNum& amount = m_SaveData->allCollectsNumDic[hallFoodType];
    amount = amount + foodNum;
    // Listeners receive the new total, not the increase: 4 models plus a delivery of 1 sends 5.
    FireEvent<HallFoodChangeEventArgs>(this, count, hallFoodType);
    if (HallFoodEntity* pile = hallFoodEntity.Get()) pile->RefreshFood(count, hallFoodType);
}

bool RoomHallSystem::HallFoodTypeOfItem(int itemId, HallFoodType& type) {
    // Walks the enum by number, so the mine kinds must stay contiguous from mine1_Fire to
    // mine5_Physical. On a miss, type is left unwritten.
    for (int k = int(HallFoodType::mine1_Fire); k <= int(HallFoodType::mine5_Physical); ++k)
        if (CommonUtility::GetItemIdByHallFoodType(static_cast<HallFoodType>(k)) == itemId) {
            type = static_cast<HallFoodType>(k);
            return true;
        }
    return false;
}

void RoomHallSystem::AddMine(int itemId, const IdleNum& num) {
    // The pile whose bag item is the one delivered, so a banked crystal is the crystal
    // that was mined (item 2005 is the electric pile, 2004 the physical one).
    HallFoodType type;
    if (!HallFoodTypeOfItem(itemId, type)) {
        engine::Log::Error("RoomHallSystem.AddMine: item " + std::to_string(itemId) + " is no crystal");
        return;
    }
    AddFood(1, num, type);
}

bool RoomHallSystem::CollectFood(bool noCheckRay) {
    auto* forms = GameUIMgr::Instance();
    if (!forms || !forms->HasMainForms()) return false;
    m_StartOffset = glm::vec3(0.f);
    // The ray is cast even with noCheckRay set, so hit is refreshed either way; the flag merely
    // lets a miss through.
    if (!CommonUtils::GetRayHitFromCamera(engine::Layers::ByName("HallFood"), hit) && !noCheckRay)
        return false;
    int delay = 0;
    engine::Ref<RoomHallSystem> self(this);
    for (int k = 0; k < SaveRoomHallData::FoodTypeCount; ++k) {
        const auto type = static_cast<HallFoodType>(k);
        const IdleNum* amount = m_SaveData->allCollectsNumDic.TryGet(type);
        // A kind with no entry or a zero amount gets no timer and takes no delay slot.
        if (!amount || !(*amount > IdleNum())) continue;
        m_StartOffset = glm::vec3(0.f, 1.f, 0.f);
        // The delay counts filled piles, not kinds: if kinds 0, 3 and 4 hold something, they are
        // banked after 0, 0.25 and 0.5 s.
        TimerTool::OpenOnce(float(delay) * 0.25f, [self, type] {
            if (auto* hall = self.Get()) hall->BankStep(type);
        });
        ++delay;
    }
    if (HallFoodEntity* pile = hallFoodEntity.Get()) pile->CloseUIFinger();
    // A tap on empty piles still closes the finger hint, but plays no sound and is not counted.
    if (delay == 0) return false;
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, CollectSoundId, nullptr);
    // Counts taps, not piles, and does so while later piles are still waiting for their timers.
    m_SaveData->collectCount += 1;
    FireEvent<CollectHallFoodEventArgs>(this);
    return true;
}

void RoomHallSystem::BankStep(HallFoodType type) {
    HallFoodEntity* pile = hallFoodEntity.Get();
    const glm::vec3 start = (pile ? pile->GetStartPos(type) : glm::vec3(0.f)) + m_StartOffset;
    // The amounts as they are now: what arrived since the tap is banked too.
    IdleNum& amount = m_SaveData->allCollectsNumDic[type];
    int& count = m_SaveData->allModelCountDic[type];
    if (auto* texts = AnimationSystem::Instance()) texts->CreateCollectFoodTxt(amount.ToString(), start, 1);
    if (auto* fly = GameEntry::IconFly()) fly->FlyHallColloct(GetFlyCount(count), start, type);
    SaveBagMgr::Instance().AddItem(CommonUtility::GetItemIdByHallFoodType(type), amount, true);
    if (pile) pile->RefreshFood(0, type);
    // amount and count refer to the saved entries themselves, so they are cleared last, after the
    // text, the flying icons and the bag have read them.
    amount = IdleNum();
    count = 0;
}

int RoomHallSystem::GetFlyCount(int modelCount) {
    // The first bound is inclusive and the others are not: 10 models give 5 icons, 11 give 10, 50
    // give 20 and 150 give 40.
    if (modelCount <= 10) return 5;
    if (modelCount < 50) return 10;
    if (modelCount < 100) return 20;
    if (modelCount < 150) return 30;
    return 40;
}

void RoomHallSystem::DisplayHallItem(const std::string& decorateName) {
    RoomHallEntity* model = entity.Get();
    if (!model) {
        engine::Log::Info("entity is null");
        engine::Ref<RoomHallSystem> self(this);
        // Tries again each second until the model has arrived; the lambda keeps its own copy of
        // the names for that time.
        TimerTool::OpenOnce(1.f, [self, decorateName] {
            if (auto* hall = self.Get()) hall->DisplayHallItem(decorateName);
        });
        return;
    }
    RoomDecorations::Grow(model->transform(), decorateName);
}

} // namespace Moru
