/*
 * Turns a big number into its stored text and back, giving zero for text the parser rejects so
 * that loading can go on.
 */
#include "save/archive/BigNumText.h"

#include <exception>

#include "engine/Log.h"

namespace Moru {

void BigNumToText(const IdleNum& value, std::optional<std::string>& text) {
    if (!text) text.emplace();
    text->clear();
    value.AppendStoredForm(*text);
}

IdleNum BigNumFromText(const std::optional<std::string>& text) {
    if (!text || text->empty()) return IdleNum();
    // A negative unit index is no amount the game makes.
    auto bar = text->find('_');
    // "12.5_-1" has a minus right after its first underscore and returns zero unlogged; "12.5_"
    // fails the size test and goes on to the parser.
    if (bar != std::string::npos && bar + 1 < text->size() && (*text)[bar + 1] == '-') return IdleNum();
    try {
        return IdleNum(*text);
    } catch (const std::exception& e) {
        engine::Log::Error("Big number text '" + *text + "' cannot be read (" + e.what() + "); read as zero");
    } catch (...) {
        engine::Log::Error("Big number text '" + *text + "' cannot be read; read as zero");
    }
    return IdleNum();
}

} // namespace Moru
