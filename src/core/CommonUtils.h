#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/EnumInfo.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/Rng.h"
#include "engine/Transform.h"
#include "engine/ui/PointerEvents.h"

namespace Moru {

// Scene lookups for guide steps, component helpers, rays from the main camera through
// the pointer, and a few layer and curve helpers.
class CommonUtils {
public:
    static inline engine::PointerEvent eventData;

    // The first active transform at childPath ('/'-separated) below an active object
    // tagged rootTag. Segments and child names compare by their part before the first
    // '*', so "Item*3" matches the segment "Item*".
    static engine::Transform* GetTarget(const std::string& rootTag, const std::string& childPath);
    static engine::Transform* FindActiveTransformRecursively(engine::Transform* parent,
                                                             const std::vector<std::string>& paths,
                                                             size_t currentIndex);

    template <class T> static T* GetOrAddComponet(engine::GameObject* go) {
        if (T* existing = go->Get<T>()) return existing;
        return go->AddComponent<T>();
    }

    // The ray from the main camera through the pointer, against colliders on one layer.
    static bool GetRayHitFromCamera(int layer, engine::RayHit& hit);
    static std::vector<engine::RayHit> getAllRayHitFromCamera(bool maskFlag, int layerMask);
    static engine::Ray getRayFromCamera();
    static std::vector<engine::Transform*> GetTransformChilds(engine::Transform* targetParent);
    static void ChangeLayer(engine::Transform* tr, const std::string& layerName, bool isChageAll);

    // A random value of T from the index min up to the number of values, in value order.
    template <ReflectedEnum T> static T RandomRange(int min) {
        const auto& entries = EnumEntries<T>;
        const int index = engine::Rng::Int(min, int(entries.size()));
        return static_cast<T>(entries[size_t(index)].value);
    }

    // Whether the user-interface ray hits anything but the ignored transforms.
    static bool IsClickUI(const std::vector<engine::Transform*>& ignoreTrArray = {});

    // count points of the quadratic curve from start to end over the midpoint raised by
    // height, at t = i / count for i = 1 .. count.
    static std::vector<glm::vec3> getBezierPath(int count, const glm::vec3& startPos, const glm::vec3& endPos,
                                                float height);
    static glm::vec3 GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center,
                                    const glm::vec3& end);
};

} // namespace Moru
