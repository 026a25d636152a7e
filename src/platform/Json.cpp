#include "platform/Json.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"

namespace platform::json {
namespace {
std::string WithPoint(std::string text) {
    // The shortest form of a whole number has neither '.' nor exponent; the save text
    // marks every float as one ("3.0").
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}
} // namespace

std::string FloatText(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return WithPoint(std::string(buf, r.ptr));
}

std::string DoubleText(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return WithPoint(std::string(buf, r.ptr));
}

Json FloatValue(float value) {
    if (!std::isfinite(value)) return Json(double(value)); // printed as null by the writer
    // Widen through the float's shortest decimal text: the double nearest to that text
    // prints back as the same digits.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return Json(d);
}

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> Parse(std::string_view text, std::string_view context) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        engine::Log::Error("JSON" + (context.empty() ? std::string() : " (" + std::string(context) + ")") +
                           ": " + e.what());
        return std::nullopt;
    }
}

namespace detail {
void LogError(const std::string& path, const std::string& what) {
    engine::Log::Error("JSON " + (path.empty() ? std::string("value") : path) + ": " + what);
}

std::string Describe(const Json& j) {
    std::string text = Dump(j);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(j.type_name()) + " " + text;
}

bool ParseInteger(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
} // namespace detail

} // namespace platform::json
