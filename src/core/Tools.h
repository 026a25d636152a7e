#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/CommonUtils.h"
#include "core/EnumInfo.h"
#include "core/MathUtils.h"

namespace Moru {

// The test whether the pointer is over the user interface (so taps on forms do not reach
// the world), with enum, device and vector helpers.
class Tools {
public:
    static bool IsPointerOverGameObject();
    // True only when exactly one widget lies under the point and it is named "ClickNoIgnore".
    static bool IsPointerOverGameObject(glm::vec2 screenPosition);

    template <class T> static T* GetOrAddComponet(engine::GameObject* go) {
        return CommonUtils::GetOrAddComponet<T>(go);
    }
    template <ReflectedEnum T> static T RandomRange(int min) { return CommonUtils::RandomRange<T>(min); }
    // Values in ascending order of value.
    template <ReflectedEnum T> static T GetEnumByIndex(int index) {
        return static_cast<T>(EnumEntries<T>.at(size_t(index)).value);
    }
    template <ReflectedEnum T> static int GetEnumLength() { return int(EnumEntries<T>.size()); }
    template <ReflectedEnum T> static std::vector<T> GetEnumValues() {
        std::vector<T> out;
        for (const auto& e : EnumEntries<T>)
            out.push_back(static_cast<T>(e.value));
        return out;
    }

    static glm::vec3 Bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
        return MathUtils::Bezier(p0, p1, p2, t);
    }
    static glm::vec3 GetMiddlePos(const glm::vec3& startPos, const glm::vec3& endPos, MiddlePosType type) {
        return MathUtils::GetMiddlePos(startPos, endPos, type);
    }
    static glm::vec3 RandomMiddlePos(const glm::vec3& startPos, const glm::vec3& endPos) {
        return MathUtils::RandomMiddlePos(startPos, endPos);
    }

    static std::string DeviceIdentifier();
    static std::string DeviceModel();
};

} // namespace Moru
