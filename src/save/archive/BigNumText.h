#pragma once
#include <optional>
#include <string>

#include "core/IdleNum.h"
#include "save/archive/NetJsonHelper.h"

namespace Moru {

// Writes the stored text of a big number ("12.5_2") into its "_S" twin, in the twin's own
// room (a save writes thousands of them).
void BigNumToText(const IdleNum& value, std::optional<std::string>& text);
// The big number of a twin: none, an empty text or a negative unit index is zero; a
// text that is no number is logged and read as zero.
IdleNum BigNumFromText(const std::optional<std::string>& text);

} // namespace Moru

// A big number without the never-serialised mark is written as {"Value":..,"Type":..};
// that form has no setters to read back, so reading it leaves zero and the twin carries
// the value.
template <> struct platform::json::Leaf<Moru::IdleNum> {
    static constexpr bool IsLeaf = true;
    static void Write(TextOut& out, const Moru::IdleNum& value) {
        out.Raw("{\"Value\":");
        out.Float(value.Value());
        out.Raw(",\"Type\":");
        out.Int(value.Type());
        out.Raw('}');
    }
    static void Read(const JsonNode&, Moru::IdleNum& value, ReadContext&, const PathFrame*) {
        value = Moru::IdleNum();
    }
};
