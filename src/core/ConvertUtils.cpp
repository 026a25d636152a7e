/*
 * Turns separated text into booleans, vectors and key-value maps. The vector parsers cut the text
 * into views, then convert the pieces to floats; the array parser hands each of its pieces to
 * StringToVector3. Too few numbers throw, whereas a map item without a colon is logged and
 * skipped.
 */
#include "core/ConvertUtils.h"

#include "core/AsciiText.h"
#include "engine/Log.h"

namespace Moru {

namespace detail {

bool ParseBoolText(std::string_view text) {
    bool value = false;
    if (TryParseBool(text, value)) return value;
    throw FormatException("String '" + std::string(Ascii::Trim(text)) +
                          "' was not recognized as a valid Boolean.");
}

} // namespace detail

glm::vec3 ConvertUtils::StringToVector3(std::string_view str, char split, bool haveBrackets) {
    // Drops the outer characters without checking that they are brackets. The size test keeps
    // size() - 2 from wrapping around on text shorter than two characters.
    if (haveBrackets) str = str.size() >= 2 ? str.substr(1, str.size() - 2) : std::string_view();
    const auto parts = Ascii::Split(str, std::string_view(&split, 1), true);
    // Only a shortage is rejected; pieces after the third are ignored.
    if (parts.size() < 3) throw FormatException("A 3D vector needs three numbers: " + std::string(str));
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

glm::vec2 ConvertUtils::StringToVector2(std::string_view str, char split, bool haveBrackets) {
    if (haveBrackets) str = str.size() >= 2 ? str.substr(1, str.size() - 2) : std::string_view();
    const auto parts = Ascii::Split(str, std::string_view(&split, 1), true);
    if (parts.size() < 2) throw FormatException("A 2D vector needs two numbers: " + std::string(str));
    return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

std::optional<std::vector<glm::vec3>> ConvertUtils::StringToVector3Array(std::string_view str, char split,
                                                                         char vectorSplit) {
    if (str.empty()) return std::nullopt;
    std::vector<glm::vec3> out;
    // Brackets are always expected here, so "1,2,3" without them would lose its 1 and 3.
    for (std::string_view piece : Ascii::Split(str, std::string_view(&split, 1), true))
        out.push_back(StringToVector3(piece, vectorSplit, true));
    return out;
}

std::map<std::string, std::string> ConvertUtils::ToDictionary(std::string_view content, char splite,
                                                              char leftTirm, char rightTirm) {
    if (leftTirm != '\0') {
        if (size_t at = content.find(leftTirm); at != std::string_view::npos) content.remove_prefix(at + 1);
    }
    // Searches from the end, so in "{a:{1}}" only the outer closing brace goes and a maps to
    // "{1}".
    if (rightTirm != '\0') {
        if (size_t at = content.rfind(rightTirm); at != std::string_view::npos)
            content = content.substr(0, at);
    }
    std::map<std::string, std::string> out;
    for (std::string_view item : Ascii::Split(content, std::string_view(&splite, 1), true)) {
        const size_t colon = item.find(':');
        if (colon == std::string_view::npos) {
            engine::Log::Error("ToDictionary: the item '" + std::string(item) + "' has no ':'");
            continue;
        }
        // Splits at the first colon, so "a:1:2" gives a -> "1:2"; a repeated key keeps its last
        // value.
        out[std::string(item.substr(0, colon))] = std::string(item.substr(colon + 1));
    }
    return out;
}

} // namespace Moru
