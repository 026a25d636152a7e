/*
 * Parses text into a generic JSON tree and answers requests for a run-time type with an exception.
 */
#include "save/archive/NetJsonHelper.h"

#include "engine/Log.h"
#include "framework/Setting.h"

namespace Moru {

nlohmann::ordered_json NetJsonHelper::ToObject(std::string_view json) {
    try {
        return nlohmann::ordered_json::parse(json.begin(), json.end());
    } catch (const nlohmann::ordered_json::parse_error& e) {
        engine::Log::Error(std::string("JSON (NetJsonHelper): ") + e.what());
        // Unlike a parsed "null", this value answers true to is_discarded(), so callers can tell
        // the two apart.
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    }
}

void NetJsonHelper::ToObject(const std::type_info&, std::string_view) {
    framework::ThrowTypeCannotBeRead();
}

} // namespace Moru
