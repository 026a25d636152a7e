/*
 * Drops chests, lets the player tap them and keeps the home ones in the save. Fight chests come
 * from FallingTreasure as separate objects in treasuresList; home chests come from
 * ShowInvadeTreasure or Restore, where one object per kind in invadeTSList stands for a stack of
 * saved records. A drop runs in stages, from a timer to an entity callback to CurveMove, and each
 * stage looks its objects up again because they may have gone. A tap opens the tips form, and
 * RemoveTreasure settles a chest once it has been paid.
 */
#include "battles/homemap/VictoryControl.h"

#include <algorithm>
#include <map>

#include "battles/homemap/TreasureEntity.h"
#include "combat/IFight.h"
#include "core/Format.h"
#include "core/MathUtils.h"
#include "core/TimerTool.h"
#include "core/Tools.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/UIForm.h"
#include "engine/RefRemap.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/input/InputComponent.h"
#include "shell/scenes/FightScenes.h"
#include "tables/managers/DTVictoryAwardMgr.h"

namespace Moru {

namespace {

// The loot row of each chest kind.
int AwardRowOf(TreasureType type) {
    switch (type) {
    case TreasureType::low:
        return 1;
    case TreasureType::middle:
        return 2;
    case TreasureType::high:
        return 3;
    }
    // Reached by a value outside the enum; GetTreasureData takes 0 to mean that there is no row to
    // draw from.
    return 0;
}

// Starts from zero, so the chest grows into view whatever scale it had before.
void ScaleTo(engine::Transform* t, float scale, float duration) {
    t->SetLocalScale(glm::vec3(0.f));
    platform::Tweens::Scale(t, scale, duration);
}

bool FormOpen(UIFormId id) {
    auto* ui = framework::Svc<framework::UIService>();
    return ui && UIExtension::HasUIForm(*ui, int(id));
}

// Returns a reference, so pushing or erasing through it edits the save itself.
std::vector<std::shared_ptr<SaveTreasureData>>& SavedChests() {
    return SavePlayerMgr::Root().invadeTSList;
}

} // namespace

int VictoryControl::GetEntityId(TreasureType type) {
    const int k = int(type);
    // The home entity ids are consecutive in enum order, so the enum's numbering must match them;
    // a value outside 0 to 2 gives 0.
    return k >= 0 && k <= 2 ? InvadeEntityId + k : 0;
}

std::shared_ptr<SaveTreasureData> VictoryControl::GetTreasureData(TreasureType type, bool isBoss) const {
    auto data = std::make_shared<SaveTreasureData>();
    data->type = type;
    data->isBoss = isBoss;
    // The draw also depends on insectType, which FallingTreasure sets before it drops its chests.
    if (const int row = AwardRowOf(type))
        DTVictoryAwardMgr::Instance().FallTreasure(*data, row, int(insectType));
    return data;
}

std::vector<TreasureEntity*> VictoryControl::LiveFightChests() const {
    std::vector<TreasureEntity*> out;
    for (const auto& ref : treasuresList)
        if (TreasureEntity* t = ref.Get(); t && t->gameObject()->IsActiveInTree()) out.push_back(t);
    return out;
}

// ---- restore ----

void VictoryControl::OnCreate() {
    ClaimInstance();
    Restore();
}

void VictoryControl::OnDestroyed() {
    ReleaseInstance();
}

void VictoryControl::Restore() {
    // One chest per kind, in the order of each kind's first record, counting its stack.
    std::vector<std::shared_ptr<SaveTreasureData>> firsts;
    std::map<int, int> counts;
    for (const auto& record : SavedChests()) {
        if (!record) continue;
        // The postfix increment makes the test true just for a kind's first record. Records low,
        // high, low give firsts low and high, with counts 2 and 1.
        if (counts[int(record->type)]++ == 0) firsts.push_back(record);
    }
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    // The callback may run after this controller is gone, so it holds a reference and checks it
    // instead of using this.
    engine::Ref<VictoryControl> self(this);
    for (const auto& first : firsts) {
        const int count = counts[int(first->type)];
        auto data = std::make_shared<TreasureData>(EntityExtension::GenerateSerialId(),
                                                   GetEntityId(first->type), first);
        // Count and position are copied now, so the callback does not depend on these locals.
        const glm::vec3 at = first->pos;
        EntityExtension::ShowEntityCallBack(
            *entities,
            [self, count, at](framework::Entity* e) {
                VictoryControl* s = self.Get();
                auto* chest = e ? e->LogicAs<TreasureEntity>() : nullptr;
                if (!s || !chest) return;
                chest->SetNumTxt(count);
                s->invadeTSList.emplace_back(chest);
                chest->transform()->SetPosition(at);
                ScaleTo(chest->transform(), 0.5f, 0.5f);
            },
            data);
    }
}

// ---- boss loot ----

int VictoryControl::Fall(TreasureType type, float chance, const std::string& countCell, int entityId,
                         const glm::vec3& pos) {
    // The upper bound of Int is exclusive, as its use for picking an index in RemoveTreasure
    // shows, so the roll runs from 0 to 100.
    if (!Drops(chance, engine::Rng::Int(0, 101))) return 0;
    const int count = DTVictoryAwardMgr::Draw(countCell);
    int shown = 0;
    for (int i = 0; i < count; ++i)
        if (ShowTreasure(pos, type, entityId)) ++shown;
    return shown;
}

void VictoryControl::FallingTreasure(InsectType type, const glm::vec3& pos, bool isFirstKill) {
    treasuresList.clear();
    // Must be set before the Fall calls below, because GetTreasureData reads it when it fills each
    // chest.
    insectType = type;
    if (isFirstKill)
        if (auto* ui = framework::Svc<framework::UIService>())
            UIExtension::OpenLittleTipUI(*ui, FormTips::Text("25107"),
                                         {0.f, float(engine::Screen::Height() / 2), 0.f}, 2.5f);
    int total = 0;
    // Each kind rolls on its own, so one kill can leave chests of several kinds. A first kill
    // reads its own chance and count columns.
    for (TreasureType kind : {TreasureType::low, TreasureType::middle, TreasureType::high}) {
        const Rows::DRVictoryAward* row = DTVictoryAwardMgr::Instance().GetDataById(AwardRowOf(kind));
        if (!row) {
            engine::Log::Error("VictoryControl: no loot row " + std::to_string(AwardRowOf(kind)));
            continue;
        }
        total += isFirstKill ? Fall(kind, row->FirstFall(), row->FirstCount(), row->EntityId(), pos)
                             : Fall(kind, row->Fall(), row->Count(), row->EntityId(), pos);
    }
    // Leaving the fight otherwise hangs on collecting the last chest. With none scheduled that
    // moment would not come, so a timer leaves instead.
    if (total == 0) {
        TimerTool::OpenOnce(NoLootExitDelay, [] {
            FightScenes::Leave(framework::EventMode::Queued, nullptr, framework::UserData(CampType::Player));
        });
        return;
    }
    // The player's units leave the field one by one while the chests are collected.
    if (!OwnerCtr) return;
    if (platform::TransformListPtr ants = OwnerCtr->GetAnts())
        for (const auto& entry : *ants) {
            // Copied as a reference because the timer fires 1 to 3 seconds later, when the unit
            // may be gone.
            engine::Ref<engine::Transform> unit = entry;
            TimerTool::OpenOnce(engine::Rng::Float(1.f, 3.f), [unit] {
                GameMgr* game = GameMgr::Existing();
                // Once the fight is over the timer does nothing, so a late one cannot hide a unit
                // outside it.
                if (engine::Transform* t = unit.Get(); t && game && game->isFighting)
                    t->gameObject()->SetActive(false);
            });
        }
}

// Draws the contents at once and the chest later. The return value is therefore known immediately,
// and Fall can tell whether loot is coming before a chest appears.
bool VictoryControl::ShowTreasure(const glm::vec3& position, TreasureType type, int entityId) {
    const glm::vec3 at(position.x, BossGroundY, position.z);
    std::shared_ptr<SaveTreasureData> data = GetTreasureData(type, true);
    // A starting value; CurveMove replaces it with the spot where the chest lands.
    data->pos = at;
    if (data->totalNum < 1) return false;
    engine::Ref<VictoryControl> self(this);
    // A random wait of up to half a second spreads out chests dropped by the same kill.
    TimerTool::OpenOnce(engine::Rng::Float(0.f, 0.5f), [self, data, entityId, at] {
        auto* entities = framework::Svc<framework::EntityService>();
        if (!self.Get() || !entities) return;
        EntityExtension::ShowEntityCallBack(
            *entities,
            [self, at](framework::Entity* e) {
                VictoryControl* s = self.Get();
                auto* chest = e ? e->LogicAs<TreasureEntity>() : nullptr;
                if (!s || !chest) return;
                // The chest joins the list when its entity is shown, so treasuresList is still
                // empty right after FallingTreasure returns if the timers have yet to fire.
                s->treasuresList.emplace_back(chest);
                const float r = engine::Rng::Float(2.f, 3.f);
                const int a = engine::Rng::Int(0, 360);
                const glm::vec3 dir = MathUtils::SetRotationMatrix(glm::vec3(1.f, 0.f, 0.f), float(a));
                s->Throw(*chest, at, 0.8f);
                // The speeds scale with r, so a throw takes about half a second whatever its
                // length; ShowInvadeTreasure works the same ratios through with numbers.
                engine::StartRoutine(
                    s, s->CurveMove(chest, dir, 4.f * r, 8.f * r, 4.f * r, 16.f * r, BossGroundY, false));
            },
            std::make_shared<TreasureData>(EntityExtension::GenerateSerialId(), entityId, data));
    });
    return true;
}

bool VictoryControl::ShowInvadeTreasure(const glm::vec3& position, TreasureType type,
                                        const glm::vec3& targetPos) {
    const glm::vec3 at(position.x, HomeGroundY, position.z);
    std::shared_ptr<SaveTreasureData> data = GetTreasureData(type, false);
    if (data->totalNum < 1) return false;
    engine::Ref<VictoryControl> self(this);
    TimerTool::OpenOnce(engine::Rng::Float(0.f, 0.5f), [self, data, type, at, targetPos] {
        VictoryControl* s = self.Get();
        if (!s) return;
        // Looked up when the timer fires, not when the drop is asked for, so a chest of the kind
        // that appeared in between is found. The new record then joins its stack without a second
        // object or a throw.
        for (const auto& ref : s->invadeTSList) {
            TreasureEntity* standing = ref.Get();
            if (!standing || !standing->SaveData() || standing->SaveData()->type != type) continue;
            auto& saved = SavedChests();
            saved.push_back(data);
            // Takes the standing chest's place, so Restore puts the stack back there whichever
            // record comes first.
            data->pos = standing->SaveData()->pos;
            standing->SetNumTxt(int(std::count_if(saved.begin(), saved.end(),
                                                  [&](const auto& d) { return d && d->type == type; })));
            return;
        }
        auto* entities = framework::Svc<framework::EntityService>();
        if (!entities) return;
        EntityExtension::ShowEntityCallBack(
            *entities,
            [self, at, targetPos](framework::Entity* e) {
                VictoryControl* v = self.Get();
                auto* chest = e ? e->LogicAs<TreasureEntity>() : nullptr;
                if (!v || !chest) return;
                chest->SetNumTxt(1);
                v->invadeTSList.emplace_back(chest);
                const float d = glm::distance(at, targetPos);
                // A zero distance would divide by zero. With a zero direction and zero speeds the
                // chest is already at ground height and settles on its first step.
                const glm::vec3 dir = d > 0.f ? (targetPos - at) / d : glm::vec3(0.f);
                v->Throw(*chest, at, 0.8f);
                // The ratios make the chest stop on the target. For d = 3 at ground height the
                // values are 12, 24, 12 and 48: up and down takes 2 * 12 / 48 = 0.5 s, and in that
                // time it covers 12 * 0.5 - 24 * 0.25 / 2 = 3 while the forward speed falls to 0.
                // Frame steps make this approximate.
                engine::StartRoutine(
                    v, v->CurveMove(chest, dir, 4.f * d, 8.f * d, 4.f * d, 16.f * d, HomeGroundY, true));
            },
            std::make_shared<TreasureData>(EntityExtension::GenerateSerialId(), GetEntityId(type), data));
    });
    return true;
}

void VictoryControl::Throw(TreasureEntity& chest, const glm::vec3& from, float scale) {
    chest.transform()->SetPosition(from);
    // One number serves as both the final scale and the seconds to reach it, so 0.8 means growing
    // to 0.8 over 0.8 seconds.
    ScaleTo(chest.transform(), scale, scale);
}

// Moves a chest along an arc, one step per frame, until it reaches groundY. The chest comes in as
// a reference and is resolved again after each wait, so the routine ends quietly if it goes away
// mid-flight.
engine::Routine VictoryControl::CurveMove(engine::Ref<TreasureEntity> chest, glm::vec3 dir, float speedH,
                                          float decH, float speedV, float gravity, float groundY,
                                          bool invade) {
    co_await engine::EndOfFrame();
    while (true) {
        co_await engine::EndOfFrame();
        TreasureEntity* c = chest.Get();
        if (!c) co_return;
        const float dt = engine::Time::dt;
        // Speeds change before the position does. A throw starts on the ground, so the first step
        // has to rise: with speedV 12 and gravity 48, a frame of 0.25 s or longer leaves no upward
        // speed and the chest lands at once.
        speedH -= decH * dt;
        speedV -= gravity * dt;
        engine::Transform* t = c->transform();
        t->SetPosition(t->position() + dir * (speedH * dt));
        t->SetPosition(t->position() + t->up() * (speedV * dt));
        glm::vec3 p = t->position();
        if (p.y > groundY) continue;
        // The last step usually ends below the ground, so the height is snapped back before the
        // position is recorded.
        p.y = groundY;
        t->SetPosition(p);
        if (const auto& record = c->SaveData()) {
            record->pos = p;
            // A new home chest enters the save here, with its resting place already in the record.
            // Fight chests pass false and stay out of the save.
            if (invade) {
                engine::Log::Debug(Format("data.pos: ({0}, {1}, {2})", p.x, p.y, p.z));
                SavedChests().push_back(record);
            }
        }
        co_return;
    }
}

// ---- taps and removal ----

void VictoryControl::OnUpdate() {
    TapTest();
}

void VictoryControl::TapTest() {
    InputComponent* input = GameEntry::Input();
    if (!input || !input->rayInput || !input->rayInput->IsMouseClick()) return;
    engine::Camera* cam = engine::Cameras::Main();
    const int layer = engine::Layers::ByName("Treasure");
    // A negative layer must stop here, since it cannot be used as a shift count for the mask
    // below.
    if (!cam || layer < 0) return;
    engine::RayHit hit;
    const glm::vec3 pointer = input->rayInput->GetMousePos();
    if (!engine::Physics::RayCast(cam->ScreenRay(glm::vec2(pointer)), TapDistance, 1u << layer, hit) ||
        !hit.transform)
        return;
    TreasureEntity* chest = nullptr;
    // The ray may hit a collider on a child object, so the search climbs the parents until it
    // meets the chest.
    for (engine::Transform* t = hit.transform; t && !chest; t = t->parent())
        chest = t->gameObject()->Get<TreasureEntity>();
    // While the tips form is open, further taps on chests are ignored.
    if (!chest || FormOpen(UIFormId::UITreasureTips)) return;
    FormTips::UISound(TapSound);
    FormTips::Open(UIFormId::UITreasureTips, engine::Ref<TreasureEntity>(chest));
}

// Settles a chest after UITreasure has paid it. A fight chest is dropped and hidden, and the
// search of the save then finds no record and returns. A home chest gives up its current record
// and either takes another of its kind or is hidden.
void VictoryControl::RemoveTreasure(TreasureEntity* ent) {
    if (!ent) return;
    auto* entities = framework::Svc<framework::EntityService>();
    auto fight =
        std::find_if(treasuresList.begin(), treasuresList.end(), [&](const auto& r) { return r.Is(ent); });
    if (fight != treasuresList.end()) {
        treasuresList.erase(fight);
        if (entities) EntityExtension::HideEntity(*entities, ent);
    }
    auto& saved = SavedChests();
    // Compares pointers, so the record held by the chest must be the same object as the one in the
    // save, not an equal copy.
    auto record = std::find(saved.begin(), saved.end(), ent->SaveData());
    if (record == saved.end()) return;
    // Read before the erase, which invalidates the iterator.
    const TreasureType type = (*record)->type;
    saved.erase(record);
    std::vector<std::shared_ptr<SaveTreasureData>> rest;
    for (const auto& d : saved)
        if (d && d->type == type) rest.push_back(d);
    if (rest.empty()) {
        invadeTSList.erase(std::remove_if(invadeTSList.begin(), invadeTSList.end(),
                                          [&](const auto& r) { return r.Is(ent); }),
                           invadeTSList.end());
        if (entities) EntityExtension::HideEntity(*entities, ent);
        return;
    }
    // With three records of a kind, taking one leaves two: the chest gets one of them at random,
    // shows x2, and the tips form opens again for it.
    ent->ChangeTreasureData(rest[size_t(engine::Rng::Int(0, int(rest.size())))]);
    ent->SetNumTxt(int(rest.size()));
    FormTips::Open(UIFormId::UITreasureTips, engine::Ref<TreasureEntity>(ent));
}

// ---- the chest entity ----

void TreasureEntity::OnInit(const framework::UserData& userData) {
    EntityMoru::OnInit(userData);
    engine::Transform* self = transform();
    // A child that is not found leaves a null reference here, which SetNumTxt then passes over.
    UITF = self->FindChild("UI");
    infoTF = UITF ? UITF->FindChild("Info") : nullptr;
    handerTF = UITF ? UITF->FindChild("Image") : nullptr;
    engine::Transform* num = infoTF ? infoTF->FindChild("NumTxt") : nullptr;
    numTxt = num ? num->gameObject()->Get<engine::WorldText>() : nullptr;
}

void TreasureEntity::OnShow(const framework::UserData& userData) {
    EntityMoru::OnShow(userData);
    // Takes the record from the entity data given to ShowEntityCallBack; user data of another type
    // leaves m_SaveData as it was.
    if (auto data = std::dynamic_pointer_cast<TreasureData>(EntityData::Of(userData)))
        m_SaveData = data->SaveData();
}

// Points the references found in OnInit at the clone's own children; otherwise a cloned chest
// would change the label of the one it was copied from.
void TreasureEntity::RemapReferences(const engine::CloneMap& map) {
    EntityMoru::RemapReferences(map);
    engine::RemapRef(UITF, map);
    engine::RemapRef(infoTF, map);
    engine::RemapRef(handerTF, map);
    engine::RemapRef(numTxt, map);
}

// Switches the chest from its image to the info panel with the stack count, even for a count of 1.
void TreasureEntity::SetNumTxt(int num) {
    if (engine::Transform* h = handerTF.Get()) h->gameObject()->SetActive(false);
    if (engine::Transform* i = infoTF.Get()) i->gameObject()->SetActive(true);
    if (engine::WorldText* t = numTxt.Get()) t->text = Format("x{0}", num);
}

} // namespace Moru
