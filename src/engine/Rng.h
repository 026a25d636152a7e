#pragma once
#include <cstdint>
#include <deque>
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
};

struct Guid {
    static std::string New(); // random, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"
    static int32_t Hash(const std::string& text);
};

} // namespace engine
