/*
 * Turns uniform draws from one process-wide, replaceable source into ranged numbers, disc points
 * and GUID text. The numeric helpers go through Source(), so seeding or swapping it changes them
 * all, and each draw moves the shared stream on for later callers. The text hash uses no
 * randomness.
 */
#include "engine/Rng.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
class DefaultRandom : public IRandomSource {
public:
    double Next01() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_Gen); }
    void Seed(uint64_t seed) override { m_Gen.seed(seed); }

private:
    // The fixed seed makes unseeded runs draw the same sequence.
    std::mt19937_64 m_Gen{20261226};
};
std::shared_ptr<IRandomSource>& CurrentSource() {
    static std::shared_ptr<IRandomSource> s = std::make_shared<DefaultRandom>();
    return s;
}
} // namespace

double ScriptedRandom::Next01() {
    if (!m_Draws.empty()) {
        double d = m_Draws.front();
        m_Draws.pop_front();
        return d;
    }
    // splitmix64
    uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) / double(1ull << 53);
}
void ScriptedRandom::Seed(uint64_t seed) {
    // Queued draws survive a reseed and still play first.
    m_State = seed;
}

IRandomSource& Rng::Source() {
    return *CurrentSource();
}
void Rng::SetSource(std::shared_ptr<IRandomSource> source) {
    CurrentSource() = source ? std::move(source) : std::make_shared<DefaultRandom>();
}
void Rng::Seed(uint64_t seed) {
    Source().Seed(seed);
}

int Rng::Int(int a, int b) {
    // An empty or reversed range takes no draw, so the stream stays put.
    if (b <= a) return a;
    double d = Source().Next01();
    int v = a + int(std::floor(d * double(int64_t(b) - a)));
    // A scripted draw may be 1.0: Int(3, 7) would then give 7, and this makes it 6.
    return v >= b ? b - 1 : v;
}
float Rng::Float(float a, float b) {
    double d = Source().Next01();
    float v = float(a + (double(b) - a) * d);
    return v > b ? b : v;
}
float Rng::Unit() {
    return Float(0.f, 1.f);
}
glm::vec2 Rng::InDisc() {
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5. Radius is
    // drawn before angle.
    double r = std::sqrt(Source().Next01());
    double a = Source().Next01() * 2.0 * 3.14159265358979323846;
    return {float(r * std::cos(a)), float(r * std::sin(a))};
}

std::string Guid::New() {
    static const char* hex = "0123456789abcdef";
    std::string s = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : s) {
        if (c == 'x')
            c = hex[Rng::Int(0, 16)];
        else if (c == 'y')
            c = hex[8 + Rng::Int(0, 4)];
    }
    return s;
}
int32_t Guid::Hash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return int32_t(h);
}

} // namespace engine
