/*
 * Starts reward icon flights and recycles the objects that play them. The public calls turn their
 * arguments into an IconFlyData and record the flight, then Fly takes a pooled object or loads the
 * asset's template and registers a clone. Both ways meet in Launch, which parents, shows,
 * initialises and plays the object. When the flight ends, its callback goes through Hide, which
 * deactivates the object and returns it to the pool of its asset name.
 */
#include "shell/forms/IconFlyCompoment.h"

#include <algorithm>

#include "core/CommonUtility.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/UIForm.h"
#include "shell/AssetUtility.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

// ---- IconFlyObject ----

std::unique_ptr<IconFlyObject> IconFlyObject::Create(IconCurveFlyBase* target) {
    auto obj = std::make_unique<IconFlyObject>();
    obj->m_Fly = target;
    return obj;
}

// The fly object may already have been destroyed with its scene, so the reference is checked
// before its game object is destroyed.
void IconFlyObject::Release(bool isShutdown) {
    (void)isShutdown;
    if (IconCurveFlyBase* fly = m_Fly.Get()) engine::Destroy(fly->gameObject());
}

// ---- IconFlyCompoment ----

void IconFlyCompoment::OnStart() {
    if (engine::GameObject* go = gameObject()->FindChild("IconInstances"))
        m_Canvas = go->Get<engine::Canvas>();
}

// Falls back in steps: the canvas cached by OnStart, then the child of that name even if it has no
// canvas, then the service's own object. A flight therefore has a parent even before OnStart has
// run.
engine::GameObject* IconFlyCompoment::CanvasObject() {
    if (engine::Canvas* canvas = m_Canvas.Get()) return canvas->gameObject();
    engine::GameObject* go = gameObject()->FindChild("IconInstances");
    return go ? go : gameObject();
}

framework::ObjectPoolOf<IconFlyObject>* IconFlyCompoment::GetPool(const std::string& assetName,
                                                                  int capacity) {
    auto* pools = framework::Svc<framework::ObjectPool>();
    if (!pools) return nullptr;
    if (auto* pool = pools->GetPool<IconFlyObject>(assetName)) return pool;
    // The capacity counts only here, when the pool is first made; an existing pool keeps its own.
    return &pools->CreatePool<IconFlyObject>(assetName, capacity);
}

void IconFlyCompoment::Hide(const std::string& assetName, IconFlyBase* fly) {
    if (!fly) return;
    fly->Hide();
    auto* curve = dynamic_cast<IconCurveFlyBase*>(fly);
    auto* pool = GetPool(assetName, PoolCapacity);
    // The in-use check keeps an object that is already back in the pool from being returned twice.
    if (curve && pool && pool->IsInUse(curve)) pool->Return(curve);
}

void IconFlyCompoment::ShowFlyDebris(const std::string& assetName, const std::vector<IconData>& icons,
                                     const glm::vec3& endPos, bool overrideSroting) {
    // Recorded before the object is taken or loaded, so Flights also lists a flight whose asset
    // fails to load.
    m_Flights.push_back({assetName, icons.size(), endPos});
    Fly(assetName, IconFlyData(icons, endPos, FlyTime), overrideSroting);
}

void IconFlyCompoment::ShowConmon(const std::string& assetName, const std::string& iconName, int flyCount,
                                  float startX, float startY, float endX, float endY, float radiu,
                                  bool overrideSroting) {
    // A negative count is raised to 0 first, since converting it to size_t would ask for a huge
    // vector.
    std::vector<IconData> icons(size_t(std::max(0, flyCount)));
    for (IconData& icon : icons) {
        icon.iconPath = iconName;
        // The scatter is a square around the start: startX 400 with radiu 50 gives x from 350 to
        // 450. IconFlyDebris launches all its icons from the first one's point, so there the
        // scatter shifts the burst as a whole.
        icon.iconStartScreenPos = glm::vec3(startX + engine::Rng::Float(-radiu, radiu),
                                            startY + engine::Rng::Float(-radiu, radiu), 0.f);
    }
    ShowFlyDebris(assetName, icons, glm::vec3(endX, endY, 0.f), overrideSroting);
}

void IconFlyCompoment::ShowConmon(const std::string& assetName, const glm::vec3& startPos,
                                  const glm::vec3& endPos, float duration) {
    // The icon list stays empty and the start travels in startPos, which the base curve flight
    // reads. An IconFlyDebris would take the empty list as a finished flight.
    m_Flights.push_back({assetName, 0, endPos});
    Fly(assetName, IconFlyData(startPos, endPos, duration), false);
}

void IconFlyCompoment::Fly(const std::string& assetName, const IconFlyData& data, bool overrideSorting) {
    auto* pool = GetPool(assetName, PoolCapacity);
    // A missing pool, nothing to take, or an object whose component is gone all fall through to
    // loading the asset.
    if (pool)
        if (IconFlyObject* obj = pool->Take())
            if (IconCurveFlyBase* fly = obj->Fly()) {
                Launch(assetName, fly, data, overrideSorting);
                return;
            }
    auto* resources = framework::Svc<framework::ResourceService>();
    if (!resources) return;
    // The load may finish after this component is gone, so the callback holds a reference and
    // checks it instead of using this.
    engine::Ref<IconFlyCompoment> self(this);
    framework::LoadAssetCallbacks callbacks;
    callbacks.success = [self, assetName, overrideSorting](const std::string&,
                                                           const std::shared_ptr<framework::Asset>& asset,
                                                           float, const framework::UserData& userData) {
        IconFlyCompoment* me = self.Get();
        auto* tpl = dynamic_cast<framework::TemplateAsset*>(asset.get());
        const auto* flyData = std::any_cast<IconFlyData>(&userData);
        if (!me || !tpl || !flyData) return;
        engine::GameObject* go = engine::Clone(tpl->Root(), me->CanvasObject(), false);
        auto* fly = go->Get<IconCurveFlyBase>();
        auto* pool = me->GetPool(assetName, PoolCapacity);
        if (!fly || !pool) {
            engine::Log::Error("icon fly: asset " + assetName + " holds no fly object");
            engine::Destroy(go);
            return;
        }
        // In the pool before it plays: an empty flight hands it back at once.
        auto& obj = pool->Register(IconFlyObject::Create(fly), true);
        obj.Initialize(assetName, fly);
        me->Launch(assetName, fly, *flyData, overrideSorting);
    };
    callbacks.failure = [assetName](const std::string&, framework::LoadResourceStatus status,
                                    const std::string& error, const framework::UserData&) {
        engine::Log::Warn("icon fly: " + assetName + " did not load (" + framework::StatusText(status) +
                          ") " + error);
    };
    // The flight data goes along as user data and the success callback reads it back by type, so
    // it must be passed as an IconFlyData.
    resources->Load(AssetUtility::GetIconflyAsset(assetName), framework::AssetType::Template, 0,
                    std::move(callbacks), data);
}

// Expects an object already taken from, or registered in, the pool of assetName, because the end
// callback returns it there. Init has to come before Play: it stores the points, the icons and the
// end callback that the started routine uses.
void IconFlyCompoment::Launch(const std::string& assetName, IconCurveFlyBase* fly, const IconFlyData& data,
                              bool overrideSorting) {
    engine::GameObject* go = fly->gameObject();
    go->transform()->SetParent(CanvasObject()->transform(), false);
    fly->Show();
    engine::Ref<IconFlyCompoment> self(this);
    engine::Ref<IconCurveFlyBase> flyRef(fly);
    fly->Init(data, [self, assetName, flyRef] {
        if (IconFlyCompoment* me = self.Get()) me->Hide(assetName, flyRef.Get());
    });
    // Drawn above the forms.
    if (overrideSorting)
        if (auto* canvas = go->Get<engine::Canvas>()) canvas->ownSorting = true;
    fly->Play(data.duration, nullptr);
}

// Without a main form the world point stays at the origin and the camera null; a form that offers
// no counters still supplies its camera.
glm::vec3 IconFlyCompoment::CounterScreenPos(HallFoodType type) const {
    glm::vec3 world(0.f);
    const engine::Camera* camera = nullptr;
    if (GameUIMgr* ui = GameUIMgr::Instance())
        if (framework::UIFormLogic* main = ui->uiMain.Get()) {
            camera = engine::UiMath::CameraFor(main->gameObject());
            if (auto* counters = dynamic_cast<const IHallFoodCounters*>(main))
                world = counters->GetButtonPos(type);
        }
    return glm::vec3(engine::UiMath::WorldToScreen(camera, world), 0.f);
}

void IconFlyCompoment::FlyHallColloct(int count, const glm::vec3& startPos, HallFoodType hallFoodType) {
    const engine::Camera* camera = engine::Cameras::Main();
    const glm::vec3 start = camera ? camera->WorldToScreen(startPos) : glm::vec3(0.f);
    const glm::vec3 end = CounterScreenPos(hallFoodType);
    // The count is held to 0 to 10, so 37 flies 10 icons. A count of 0 still starts a flight, with
    // no icons.
    ShowConmon("IconFlyRewrad", "Award/" + CommonUtility::GetIconByHallFoodType(hallFoodType),
               std::clamp(count, 0, 10), start.x, start.y, end.x, end.y, 50.f, true);
}

void IconFlyCompoment::FlyOfflineColloct(int count, HallFoodType hallFoodType) {
    const float x = float(engine::Screen::Width()) * 0.5f, y = float(engine::Screen::Height()) * 0.5f;
    glm::vec3 end = CounterScreenPos(hallFoodType);
    // Food types with a value of 2 or more land left of their counter: an end x of 1200 becomes
    // 850.
    if (int(hallFoodType) >= 2) end.x -= 350.f;
    ShowConmon("IconFlyRewrad", "Award/" + CommonUtility::GetIconByHallFoodType(hallFoodType),
               std::clamp(count, 0, 10), x, y, end.x, end.y, 50.f, true);
}

} // namespace Moru
