#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/Json.h"

// The JSON form of the save records, for the local save and the cloud copy: the
// platform's record writer and reader with the save's two settings.
namespace Moru {

using platform::json::CloudIgnore;
using platform::json::NonSerialized;
using JsonReadResult = platform::json::ReadResult;

// Which marked members a JSON text leaves out.
struct JsonSettings {
    unsigned skip = NonSerialized;
};

// The cloud copy's settings: also leaves out members marked IgnoreSerialization.
struct JsonSettingsCustom {
    static constexpr JsonSettings Settings{NonSerialized | CloudIgnore};
};

// The game's JSON helper: one text form for every record.
class NetJsonHelper {
public:
    template <class T> static std::string ToJson(const T& value, JsonSettings settings = {}) {
        return platform::json::Write(value, settings.skip);
    }
    // Into a caller's string (its text replaced), so repeated saves reuse its room.
    template <class T> static void ToJson(const T& value, std::string& text, JsonSettings settings = {}) {
        platform::json::Write(value, text, settings.skip);
    }

    // A generic JSON value; a syntax error is logged and gives a discarded value.
    static nlohmann::ordered_json ToObject(std::string_view json);

    // Reads the text into an object that already holds its defaults (constructor
    // first, then the text, so members the text lacks keep them).
    template <class T>
    static JsonReadResult ReadInto(std::string_view json, T& target, JsonSettings settings = {},
                                   std::string_view context = {}) {
        return platform::json::Read(json, target, settings.skip, context);
    }

    // A new T read from the text; null for "null" and for a text that cannot be read.
    template <class T> static std::shared_ptr<T> ToObject(std::string_view json, JsonSettings settings = {}) {
        auto value = std::make_shared<T>();
        if (!ReadInto(json, *value, settings).Usable()) return nullptr;
        return value;
    }

    // Objects of a type named only at run time cannot be read.
    [[noreturn]] static void ToObject(const std::type_info& objectType, std::string_view json);
};

} // namespace Moru
