#pragma once
#include <memory>
#include <string>

namespace Moru {

// Where the managers' cloud writes go: one storage object per record (collection,
// key, the record's JSON text without the members left out of the cloud copy). The
// writes are started and not awaited. Until the game-server client installs a sink,
// nothing is sent and the game runs offline.
class ICloudRecordSink {
public:
    virtual ~ICloudRecordSink() = default;
    virtual void Write(const std::string& collection, const std::string& key, const std::string& json) = 0;
};

class CloudRecordSink {
public:
    static void Install(std::shared_ptr<ICloudRecordSink> sink);
    // False when no sink is installed (offline).
    static bool Write(const std::string& collection, const std::string& key, const std::string& json);
};

} // namespace Moru
