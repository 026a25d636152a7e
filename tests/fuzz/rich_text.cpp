// The markup of every label: colour, size, bold and italic tags and inline sprites.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/TextMarkup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    std::string shown;
    for (const engine::RichRun& run : engine::ParseRichText(raw)) {
        // A run is a sprite or some text, never neither.
        FUZZ_CHECK(run.IsSprite() ? run.text.empty() : !run.text.empty());
        if (run.size) FUZZ_CHECK(*run.size > 0.f);
        if (run.color)
            for (int i = 0; i < 4; ++i)
                FUZZ_CHECK((*run.color)[i] >= 0.f && (*run.color)[i] <= 1.f);
        shown += run.text;
    }
    // Tags only ever take characters away, and the visible text is the runs' text.
    FUZZ_CHECK(shown.size() <= raw.size());
    FUZZ_CHECK(engine::PlainText(raw) == shown);
    if (raw.find('<') == std::string_view::npos) FUZZ_CHECK(shown == raw);
    (void)engine::ParseColor(raw);
    return 0;
}
