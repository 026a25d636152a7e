#pragma once
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// A source of uniform draws in [0, 1). Tests swap in a scripted one.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    virtual double Next01() = 0;
    virtual void Seed(uint64_t seed) = 0;
};

// Plays back scripted draws, then falls back to a seeded stream.
class ScriptedRandom : public IRandomSource {
public:
    void Push(double draw) { m_Draws.push_back(draw); }
    double Next01() override;
    void Seed(uint64_t seed) override;

private:
    std::deque<double> m_Draws;
    uint64_t m_State = 0x9E3779B97F4A7C15ull;
};

// The one random stream of the engine.
class Rng {
public:
    static int Int(int minInclusive, int maxExclusive); // Int(a, a) == a
    static float Float(float minInclusive, float maxInclusive);
    static float Unit(); // [0, 1]
    static glm::vec2 InDisc();
    static void Seed(uint64_t seed);
    static void SetSource(std::shared_ptr<IRandomSource> source); // null restores the default
    static IRandomSource& Source();
    // A uniform draw among the elements of `range` that pass `keep`: the one drawn, null
    // when none passes. They are counted and then found again, with one draw and no list.
    template <class Range, class Keep> static auto PickWhere(Range& range, Keep&& keep) {
        using Found = decltype(&*std::begin(range));
        int present = 0;
        for (auto& e : range)
            present += keep(e) ? 1 : 0;
        if (present == 0) return Found(nullptr);
        int pick = Int(0, present);
        for (auto& e : range)
            if (keep(e) && pick-- == 0) return Found(&e);
        return Found(nullptr);
    }
};

struct Guid {
    static std::string New(); // random, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"
    static int32_t Hash(const std::string& text);
};

} // namespace engine
