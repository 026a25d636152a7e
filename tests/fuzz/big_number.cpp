// Number texts (every float cell, setting and saved number goes through them) and the
// big number's stored text ("1.5_2"). An input is one or two texts, one a line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "fuzz/FuzzCheck.h"
#include "platform/Json.h"
#include "save/archive/BigNumText.h"

namespace {

using Moru::Core::Num::IdleNum;

// Zero is all fields 0; otherwise V1 1..999, V2 and V3 0..999 and a power of 0 or more.
bool Normal(const IdleNum& n) {
    if (n.V1 == 0) return n.T1 == 0 && n.V2 == 0 && n.V3 == 0;
    return n.V1 >= 1 && n.V1 <= 999 && n.V2 >= 0 && n.V2 <= 999 && n.V3 >= 0 && n.V3 <= 999 && n.T1 >= 0;
}

// The Parse form throws exactly where the TryParse form answers false, with the same value.
template <class T, class Try, class Parse>
std::optional<T> Agree(std::string_view text, Try tryParse, Parse parse) {
    T tried{};
    const bool ok = tryParse(text, tried);
    try {
        const T parsed = parse(text);
        FUZZ_CHECK(ok);
        FUZZ_CHECK(parsed == tried || (parsed != parsed && tried != tried));
    } catch (const Moru::FormatException&) {
        FUZZ_CHECK(!ok);
    } catch (const Moru::OverflowException&) {
        FUZZ_CHECK(!ok);
    }
    return ok ? std::optional<T>(tried) : std::nullopt;
}

void NumberTexts(std::string_view text) {
    using namespace Moru;
    Agree<float>(
        text, [](std::string_view t, float& v) { return TryParseFloat(t, v); }, &ParseFloat);
    Agree<double>(
        text, [](std::string_view t, double& v) { return TryParseDouble(t, v); }, &ParseDouble);
    Agree<int32_t>(
        text, [](std::string_view t, int32_t& v) { return TryParseInt(t, v); }, &ParseInt);
    Agree<int64_t>(
        text, [](std::string_view t, int64_t& v) { return TryParseInt64(t, v); }, &ParseInt64);
    bool b;
    (void)TryParseBool(text, b);
    // The save reader's own number forms.
    int64_t i;
    uint64_t u;
    double d;
    (void)platform::json::ParseInt64(text, i);
    (void)platform::json::ParseUInt64(text, u);
    if (platform::json::ParseDouble(text, d)) FUZZ_CHECK(!std::isinf(d));
}

IdleNum BigNumber(std::string_view text) {
    // As a start reads a saved twin: never throws, always a normal number.
    const IdleNum fromSave = Moru::BigNumFromText(std::string(text));
    FUZZ_CHECK(Normal(fromSave));
    IdleNum n;
    try {
        n = IdleNum(text);
    } catch (const Moru::FormatException&) {
        return fromSave;
    } catch (const Moru::OverflowException&) {
        return fromSave;
    }
    FUZZ_CHECK(Normal(n));
    // The stored form reads back to a number whose stored form is the same.
    const std::string stored = n.ToStringFormat();
    const IdleNum back(stored);
    FUZZ_CHECK(Normal(back));
    FUZZ_CHECK(back.ToStringFormat() == stored);
    (void)n.ToString();
    (void)n.ToStringOnePoint();
    (void)n.ToStringTwoPoint();
    // The parts of "value_power" also make a number through the float constructor.
    const size_t cut = text.find('_');
    float value;
    int32_t power;
    if (cut != std::string_view::npos && Moru::TryParseFloat(text.substr(0, cut), value) &&
        Moru::TryParseInt(text.substr(cut + 1), power)) {
        const IdleNum fromFloat(value, power);
        FUZZ_CHECK(Normal(fromFloat));
        // Below one group's worth nothing can lift a power under zero back up.
        if (power < 0 && !(value >= 1000.f)) FUZZ_CHECK(fromFloat == IdleNum());
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t eol = input.find('\n');
    const std::string_view first = input.substr(0, eol);
    const std::string_view second =
        eol == std::string_view::npos ? std::string_view() : input.substr(eol + 1);
    NumberTexts(first);
    const IdleNum a = BigNumber(first);
    if (eol == std::string_view::npos) return 0;
    NumberTexts(second);
    const IdleNum b = BigNumber(second);
    // What the game does with amounts it read keeps them normal.
    const IdleNum sum = a + b, difference = a - b, product = a * b;
    FUZZ_CHECK(Normal(sum) && Normal(difference) && Normal(product));
    // At the top power a carry has nowhere to go: the power stays and the digits shift, by
    // the rule the edge-case table pins, so order is only asked of sums below it.
    constexpr int kTop = std::numeric_limits<int>::max() - 2;
    if (a.T1 < kTop && b.T1 < kTop) FUZZ_CHECK(sum >= a && sum >= b);
    FUZZ_CHECK(difference <= a);
    float f;
    if (Moru::TryParseFloat(second, f)) {
        FUZZ_CHECK(Normal(a * f));
        FUZZ_CHECK(Normal(a / f));
    }
    return 0;
}
