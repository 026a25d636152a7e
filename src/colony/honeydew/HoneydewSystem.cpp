/*
 * Shows honeydew drops, creates new ones and pays them out. Room drops come from ProduceHoneydew,
 * while land drops come from a routine that tries again at each interval; both kinds put a record
 * into the save and pass it to ShowEntity. Entity and save share that one record, so a state set
 * on the drop is saved without copying. Drops that were marked for collection are handed to
 * HoneydewCollectSystem as soon as they are shown. ReceiveHoneydew ends the path: it credits the
 * bag, removes the record and plays the farewell before the entity is hidden.
 */
#include "colony/honeydew/HoneydewSystem.h"

#include <algorithm>
#include <cmath>

#include "colony/honeydew/HoneydewCollectSystem.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "shell/scenes/PointMgr.h"
#include "colony/ui/MainForms.h"
#include "core/TimerTool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Renderer.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/ui/UiMath.h"
#include "shell/forms/IconFlyCompoment.h"
#include "platform/TransformTweens.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "save/records/RecordServices.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

// ---- the drop ----

void HoneydewEntity::OnInit(const framework::UserData& userData) {
    EntityMoru::OnInit(userData);
    if (engine::Camera* cam = engine::Cameras::Main()) cameraTF = cam->transform();
    engine::Transform* self = transform();
    // Either child may be missing from the model; its reference then stays empty and the setters
    // below skip it.
    if (engine::Transform* image = self->FindChild("Image")) collectTips = image->gameObject();
    if (engine::Transform* label = self->FindChild("Text (TMP)"))
        numTxt = label->gameObject()->Get<engine::WorldText>();
}

void HoneydewEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityMoru::OnUpdate(elapseSeconds, realElapseSeconds);
    engine::Transform* cam = cameraTF.Get();
    engine::Camera* main = engine::Cameras::Main();
    // Takes the camera's own viewing direction instead of the direction towards the camera, so
    // drops at the edge of the view are turned exactly like those in the middle.
    if (cam && cam->gameObject()->IsActiveInTree() && main)
        transform()->SetRotation(engine::Quat::LookRotation(main->transform()->forward()));
}

void HoneydewEntity::SetNumTxt(int num) {
    if (engine::WorldText* label = numTxt.Get()) {
        label->text = "x" + std::to_string(num);
        label->gameObject()->SetActive(true);
    }
    // The amount takes the place of the collect mark: a drop that is paid out no longer offers
    // itself for collection.
    if (engine::GameObject* tips = collectTips.Get()) tips->SetActive(false);
}

void HoneydewEntity::SetCollectTips(CollectType collectType) {
    if (engine::GameObject* tips = collectTips.Get()) tips->SetActive(collectType != CollectType::None);
}

// ---- the drops of the world ----

namespace {
// The engine's point equality: within a hair of each other.
bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
    // The limit is on the squared length: 1e-10 means points less than 0.00001 units apart.
    return engine::Vec::SqrMagnitude(a - b) < 1e-10f;
}
} // namespace

void HoneydewSystem::BuildScene(std::function<void(int)> callBack) {
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->saveHoneydewData;
    // Copies: a drop restored as waiting may be collected before the loop is done.
    const auto rooms = m_SaveData->infoList;
    const auto lands = m_SaveData->landInfoList;
    for (const auto& info : rooms)
        if (info) ShowEntity(info, true);
    for (const auto& info : lands)
        if (info) ShowEntity(info, true);
    // Drops appear now and then in play: one is made with the scene, so the first of
    // them reads and copies no template then.
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::Prewarm(*entities, HoneydewEntity::EntityId, 1);
    if (callBack) callBack(1);
}

void HoneydewSystem::DelayStart() {
    engine::StartRoutine(this, UpdateHoneydew());
}

engine::Routine HoneydewSystem::UpdateHoneydew() {
    PointMgr* points = PointMgr::Instance();
    // The places are read once, when the routine starts, and serve every later pass.
    const std::vector<glm::vec3> landPositions =
        points ? points->GetHoneydewPos(true, RoomType::None) : std::vector<glm::vec3>{};
    // A land drop's save record is new in play: room for one on every place, made now.
    engine::KeepSharedAhead<SaveHoneydewInfo>(int(landPositions.size()));
    // Waiting before the loop keeps the first pass from coming right at the start of the scene.
    co_await engine::Seconds(LandInterval);
    while (true) {
        LandDropPass(landPositions);
        co_await engine::Seconds(LandInterval);
    }
}

void HoneydewSystem::LandDropPass(const std::vector<glm::vec3>& landPositions) {
    // With 4 places and 4 land drops the pass ends here. Without any places it does so as well,
    // since 0 is not below 0.
    if (!m_SaveData || m_SaveData->landInfoList.size() >= landPositions.size()) return;
    // A draw above LandChance skips this pass, and the next try comes an interval later.
    if (engine::Rng::Int(0, 100) > LandChance) return;
    // A random one of the free places. The drops on land never outnumber the places.
    const auto isFree = [this](const glm::vec3& pos) {
        return std::none_of(m_SaveData->landInfoList.begin(), m_SaveData->landInfoList.end(),
                            [&pos](const auto& info) { return info && SamePoint(info->pos, pos); });
    };
    const glm::vec3* place = engine::Rng::PickWhere(landPositions, isFree);
    // No free place was found, so nothing is added.
    if (!place) return;
    // The list never needs more entries than there are places, so one reservation of that size
    // spares later passes any growth.
    m_SaveData->landInfoList.reserve(landPositions.size());
    auto info = engine::MakeKeptShared<SaveHoneydewInfo>();
    info->isLand = true;
    info->pos = *place;
    info->collectType = CollectType::None;
    info->percent = engine::Rng::Float(0.6f, 1.f);
    // The record joins the save before the entity is requested, so the drop is kept even if it
    // cannot be shown.
    m_SaveData->landInfoList.push_back(info);
    ShowEntity(info, false);
}

void HoneydewSystem::ShowEntity(std::shared_ptr<SaveHoneydewInfo> info, bool isInit) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !info) return;
    auto data =
        engine::MakeKeptShared<HoneydewData>(EntityExtension::GenerateSerialId(), HoneydewEntity::EntityId);
    data->info = std::move(info);
    // Carried along to StartCollect, where it suppresses the hint line for drops restored from the
    // save.
    data->isInit = isInit;
    // The request lives in the show's user data until its callback has run.
    const HoneydewData* request = data.get();
    EntityExtension::ShowEntityCallBack(
        *entities,
        [request](framework::Entity* shown) {
            const std::shared_ptr<SaveHoneydewInfo>& info = request->info;
            const bool isInit = request->isInit;
            auto* drop = shown ? dynamic_cast<HoneydewEntity*>(shown->Logic()) : nullptr;
            if (!drop) return;
            // The info has to be set before StartCollect is called below, which ignores a drop
            // without one.
            drop->info = info;
            drop->isClick = false;
            engine::Transform* t = drop->transform();
            // The drop pops up from nothing: it grows to 0.4 in 0.7 seconds, and OutBack carries
            // it slightly past that size before it settles.
            t->SetLocalScale(glm::vec3(0.f));
            platform::Tweens::Scale(t, 0.4f, 0.7f).Ease(platform::Ease::OutBack);
            t->SetPosition(info->pos);
            drop->SetCollectTips(info->collectType);
            // A drop saved as marked has to enter the collector's queue again, because that queue
            // holds entities and is rebuilt from these records.
            if (info->collectType != CollectType::None)
                if (HoneydewCollectSystem* collector = HoneydewCollectSystem::Existing())
                    collector->StartCollect(shown->Id(), isInit);
        },
        std::move(data));
}

void HoneydewSystem::ProduceHoneydew(bool isLand, RoomType roomType) {
    PointMgr* points = PointMgr::Instance();
    if (!points || !m_SaveData) return;
    const std::vector<glm::vec3> positions = points->GetHoneydewPos(isLand, roomType);
    // Only room drops are made here; a call for land adds nothing, as those come from
    // LandDropPass.
    if (positions.empty() || isLand) return;
    // Each call adds a drop at every position, whether or not one is already lying there.
    for (const glm::vec3& pos : positions) {
        auto info = std::make_shared<SaveHoneydewInfo>();
        info->pos = pos;
        info->isLand = false;
        info->collectType = CollectType::None;
        m_SaveData->infoList.push_back(info);
        ShowEntity(info, false);
    }
}

int HoneydewSystem::AmountOf(const SaveHoneydewInfo& info, int hondewNum) {
    // Halves go to the even neighbour (the default rounding mode).
    if (info.isLand) return int(std::nearbyint(info.percent * float(hondewNum)));
    return RoomDropAmount;
}

namespace {
// Up to 10 honeydew icons from the drop's screen point to the bag button.
void FlyIcons(const glm::vec3& dropPos, int amount) {
    GameMgr* root = GameMgr::Existing();
    engine::Camera* cam = engine::Cameras::Main();
    IconFlyCompoment* fly = GameEntry::IconFly();
    // The icons are decoration only: the bag was credited before, so leaving them out loses
    // nothing.
    if ((root && root->isFighting) || !cam || !fly) return;
    const glm::vec3 screen = cam->WorldToScreen(dropPos);
    // A drop outside the view sends no icons, as they would start from beyond the screen's edge.
    if (screen.x < 0.f || screen.x > float(engine::Screen::Width()) || screen.y < 0.f ||
        screen.y > float(engine::Screen::Height()))
        return;
    // The bag button sits on the lower main form's right panel.
    glm::vec2 end(0.f);
    if (GameUIMgr* ui = GameUIMgr::Instance())
        if (auto* low = dynamic_cast<UIMainLow*>(ui->uiMainLow.Get()))
            end = engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(low->gameObject()),
                                                low->GetButtonPos(AwardType::BagItem));
    // The number of icons is capped, not the award: an amount of 25 still flies 10 icons.
    std::vector<IconData> icons(
        size_t(std::min(amount, 10)),
        IconData{"Award/icon_milu", glm::vec3(screen.x, screen.y, 0.f), glm::vec3(1.f)});
    fly->ShowFlyDebris("IconFlyDebris", icons, glm::vec3(end, 0.f), true);
}

// Takes info out of list; true when it was there.
bool TakeOut(std::vector<std::shared_ptr<SaveHoneydewInfo>>& list, const SaveHoneydewInfo* info) {
    // Compared by address, because two different drops may hold equal values.
    auto it = std::find_if(list.begin(), list.end(), [info](const auto& p) { return p.get() == info; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
} // namespace

void HoneydewSystem::ReceiveHoneydew(HoneydewEntity* entity) {
    if (!entity || !entity->info || !m_SaveData) return;
    if (auto* sound = framework::Svc<framework::SoundService>()) SoundExtension::PlayUISound(*sound, 10005);
    // The raw pointer stays valid after the record leaves the save's list, since the entity holds
    // a share of it.
    SaveHoneydewInfo* info = entity->info.get();
    const int amount = AmountOf(*info, SaveWorldMgr::Instance().SaveData()->roomHall.hondewNum);
    entity->SetNumTxt(amount);
    SaveBagMgr::Instance().AddItem(HoneydewItemId, amount, true);
    if (!info->isLand) Port<IGameRecord>::Get().NormalRecord("Collect_honeydew");

    engine::Transform* t = entity->transform();
    const glm::vec3 pos = t->position();
    // The target when there is no camera or when neither list holds the record: 2 units straight
    // up.
    glm::vec3 departure = pos + glm::vec3(0.f, 2.f, 0.f);
    engine::Camera* cam = engine::Cameras::Main();
    // The list that held the record chooses the flight. A land drop rises 250 pixels on the
    // screen, and keeping screen.z leaves it at the same depth.
    if (TakeOut(m_SaveData->landInfoList, info)) {
        if (cam) {
            const glm::vec3 screen = cam->WorldToScreen(pos);
            departure = cam->ScreenToWorld(glm::vec3(screen.x, screen.y + 250.f, screen.z));
        }
    } else if (TakeOut(m_SaveData->infoList, info)) {
        if (cam) {
            const glm::vec3 toCamera = cam->transform()->position() - pos;
            const float length =
                std::sqrt(toCamera.x * toCamera.x + toCamera.y * toCamera.y + toCamera.z * toCamera.z);
            // A room drop comes 5 units towards the camera and 2 up. With the camera 20 units
            // away, toCamera is scaled by 0.25. The length check avoids a division by zero when
            // both are at one point.
            if (length > 0.f) departure = pos + toCamera * (5.f / length) + glm::vec3(0.f, 2.f, 0.f);
        }
    }
    engine::Ref<HoneydewEntity> drop(entity);
    // Growing and moving run together for 0.7 seconds; the drop then stays a further second, so
    // that the amount can be read, before it is hidden.
    platform::Tweens::Sequence()
        .Append(platform::Tweens::Scale(t, 1.f, 0.7f))
        .Join(platform::Tweens::Move(t, departure, 0.7f))
        .OnComplete([drop, amount] {
            TimerTool::OpenOnce(1.f, [drop, amount] {
                // The entity may have been destroyed during the wait, and then the icons are left
                // out too.
                HoneydewEntity* d = drop.Get();
                if (!d) return;
                // Read before hiding, as the icons start from where the drop ended its flight and
                // not from where it lay.
                const glm::vec3 at = d->transform()->position();
                auto* entities = framework::Svc<framework::EntityService>();
                // The drop may have been hidden by other means in the meantime; hiding is then
                // skipped, but the icons still fly.
                if (entities && d->Owner() && entities->HasEntity(d->Id()))
                    EntityExtension::HideEntity(*entities, d);
                FlyIcons(at, amount);
            });
        });
}

} // namespace Moru
