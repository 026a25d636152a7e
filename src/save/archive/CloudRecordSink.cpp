/*
 * Forwards record writes to one process-wide sink, looked up anew on each write.
 */
#include "save/archive/CloudRecordSink.h"

namespace Moru {
namespace {
std::shared_ptr<ICloudRecordSink>& Sink() {
    static std::shared_ptr<ICloudRecordSink> s;
    return s;
}
} // namespace

// Installing null returns the game to the offline state, where Write gives false.
void CloudRecordSink::Install(std::shared_ptr<ICloudRecordSink> sink) {
    Sink() = std::move(sink);
}

bool CloudRecordSink::Write(const std::string& collection, const std::string& key, const std::string& json) {
    if (!Sink()) return false;
    Sink()->Write(collection, key, json);
    return true;
}

} // namespace Moru
