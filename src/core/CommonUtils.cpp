/*
 * Finds active scene objects by tag and path, casts rays from the main camera through the pointer,
 * and offers small helpers for layers, interface hits and curves. A path lookup splits the path
 * once per tagged root and then walks the tree depth first with backtracking. The ray queries
 * check for a main camera themselves before they build the ray. The functions keep nothing between
 * calls except eventData, which IsClickUI overwrites.
 */
#include "core/CommonUtils.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/ui/EventSystem.h"

namespace Moru {
namespace {

// Without a '*', find returns npos and substr keeps the whole name. The result is a view into the
// argument, so the string behind it must outlive its use.
std::string_view BaseName(std::string_view name) {
    return name.substr(0, name.find('*'));
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        // Running one step past the end lets the last segment be stored by the same branch. "a/b"
        // gives "a" and "b"; an empty path gives one empty segment, not an empty list.
        if (i == path.size() || path[i] == '/') {
            out.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

} // namespace

engine::Transform* CommonUtils::GetTarget(const std::string& rootTag, const std::string& childPath) {
    for (engine::GameObject* root : engine::Query::FindAllByTag(rootTag)) {
        engine::Transform* tr = root ? root->transform() : nullptr;
        if (!tr) {
            engine::Log::Debug("Root Transform is null.");
            continue;
        }
        // The first root with a match wins, so the order of the tagged objects decides when
        // several of them contain the path.
        if (engine::Transform* found = FindActiveTransformRecursively(tr, SplitPath(childPath), 0)) {
            engine::Log::Debug("Active Transform found: " + found->gameObject()->name() +
                               " Id:" + std::to_string(found->gameObject()->InstanceId()));
            return found;
        }
        engine::Log::Debug("No active Transform found.");
    }
    return nullptr;
}

engine::Transform* CommonUtils::FindActiveTransformRecursively(engine::Transform* parent,
                                                               const std::vector<std::string>& paths,
                                                               size_t currentIndex) {
    // The recursion stops at the last segment and never gets here; only a direct call with an
    // empty path or an index past its end does, and it is answered with the parent itself.
    if (currentIndex >= paths.size()) return parent->gameObject()->IsActiveInTree() ? parent : nullptr;
    const std::string_view name = BaseName(paths[currentIndex]);
    const bool last = currentIndex + 1 == paths.size();
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* child = parent->Child(i);
        // An inactive child is skipped with its whole subtree, since nothing below it can be
        // active in the tree.
        if (!child || BaseName(child->gameObject()->name()) != name || !child->gameObject()->IsActiveInTree())
            continue;
        if (last) return child;
        // A dead end goes back to a later sibling of the same name.
        if (engine::Transform* found = FindActiveTransformRecursively(child, paths, currentIndex + 1))
            return found;
    }
    return nullptr;
}

engine::Ray CommonUtils::getRayFromCamera() {
    engine::Camera* cam = engine::Cameras::Main();
    // A default ray stands in when there is no main camera. It can't be told from a real one, so
    // callers should check for the camera first, as the two hit queries below do.
    if (!cam) return engine::Ray{};
    return cam->ScreenRay(engine::Input::PointerPosition());
}

bool CommonUtils::GetRayHitFromCamera(int layer, engine::RayHit& hit) {
    // The layer becomes a bit in a 32-bit mask, and shifting by a negative amount or by 32 and
    // more is undefined. On this early exit hit is left untouched.
    if (!engine::Cameras::Main() || layer < 0 || layer >= 32) return false;
    return engine::Physics::RayCast(getRayFromCamera(), engine::Physics::kUnlimited, 1u << layer, hit);
}

std::vector<engine::RayHit> CommonUtils::getAllRayHitFromCamera(bool maskFlag, int layerMask) {
    if (!engine::Cameras::Main()) return {};
    uint32_t mask = engine::Physics::kAllLayers;
    // Despite its name, layerMask is a layer index: 8 becomes the mask 256. An index out of range
    // selects no layer, and without maskFlag the value is ignored and all layers count.
    if (maskFlag) mask = layerMask >= 0 && layerMask < 32 ? 1u << layerMask : 0u;
    return engine::Physics::RayCastAll(getRayFromCamera(), engine::Physics::kUnlimited, mask);
}

// Lists direct children only, inactive ones included.
std::vector<engine::Transform*> CommonUtils::GetTransformChilds(engine::Transform* targetParent) {
    std::vector<engine::Transform*> out;
    for (size_t i = 0; i < targetParent->ChildCount(); ++i)
        out.push_back(targetParent->Child(i));
    return out;
}

void CommonUtils::ChangeLayer(engine::Transform* tr, const std::string& layerName, bool isChageAll) {
    const int layer = engine::Layers::ByName(layerName);
    if (layer < 0) {
        engine::Log::Info("Layer中不存在,请手动添加LayerName");
        return;
    }
    tr->gameObject()->SetLayer(layer);
    if (!isChageAll) return;
    // Goes one level down; grandchildren keep their layer.
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        tr->Child(i)->gameObject()->SetLayer(layer);
}

bool CommonUtils::IsClickUI(const std::vector<engine::Transform*>& ignoreTrArray) {
    if (!engine::EventSystem::Current()) return false;
    glm::vec2 position(0.f);
    const engine::RuntimePlatform platform = engine::App::platform;
    if (engine::App::isEditor) {
        position = engine::Input::PointerPosition();
    } else if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhone) {
        if (engine::Input::TouchCount() > 0) position = engine::Input::GetTouch(0).position;
    }
    eventData = engine::PointerEvent{};
    eventData.position = position;
    const std::vector<engine::WidgetHit> hits = engine::EventSystem::HitTestAll(position);
    if (hits.empty()) return false;
    // A single ignored transform among the hits makes the result false, even if other widgets were
    // hit too. A hit whose object is gone is passed over here.
    for (const engine::WidgetHit& hit : hits) {
        engine::GameObject* go = hit.object.Get();
        if (go &&
            std::find(ignoreTrArray.begin(), ignoreTrArray.end(), go->transform()) != ignoreTrArray.end())
            return false;
    }
    return true;
}

std::vector<glm::vec3> CommonUtils::getBezierPath(int count, const glm::vec3& startPos,
                                                  const glm::vec3& endPos, float height) {
    // The raised midpoint is a control point that the curve doesn't reach: from (0,0,0) to (4,0,0)
    // with height 2 it is (2,2,0), while the curve at t = 0.5 passes (2,1,0), half as high.
    const glm::vec3 center = (startPos + endPos) * 0.5f + glm::vec3(0.f, height, 0.f);
    std::vector<glm::vec3> out;
    // Starting at 1 leaves out the start position, and the last point is the end itself. A count
    // of 0 or less skips the loop, so there is no division by zero.
    for (int i = 1; i <= count; ++i)
        out.push_back(GetBezierPoint(float(i) / float(count), startPos, center, endPos));
    return out;
}

glm::vec3 CommonUtils::GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center,
                                      const glm::vec3& end) {
    const float u = 1.f - t;
    // The three weights add up to 1 for every t, so 0 gives start and 1 gives end. t isn't
    // clamped; values outside that range continue the curve beyond its ends.
    return u * u * start + 2.f * t * u * center + t * t * end;
}

} // namespace Moru
