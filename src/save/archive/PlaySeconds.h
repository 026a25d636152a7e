#pragma once
#include "platform/Json.h"

namespace Moru {

// Seconds of play summed frame by frame. A float total of frame-sized steps rounds every
// step up from 2^18 s and stops growing at 2^19 s (145.6 h), so the total is a double;
// the save text keeps the single-precision number it has always held.
class PlaySeconds {
public:
    PlaySeconds() = default;
    PlaySeconds(double seconds) : m_Seconds(seconds) {}
    operator double() const { return m_Seconds; }
    PlaySeconds& operator+=(double seconds) {
        m_Seconds += seconds;
        return *this;
    }

private:
    double m_Seconds = 0.0;
};

} // namespace Moru

template <> struct platform::json::Leaf<Moru::PlaySeconds> {
    static constexpr bool IsLeaf = true;
    static void Write(TextOut& out, const Moru::PlaySeconds& value) { out.Float(float(double(value))); }
    // Read as the float it is written as: the same range rule and the same errors.
    static void Read(const JsonNode& n, Moru::PlaySeconds& value, ReadContext& ctx, const PathFrame* at) {
        float seconds = float(double(value));
        ReadValue(n, seconds, ctx, at);
        value = seconds;
    }
};
