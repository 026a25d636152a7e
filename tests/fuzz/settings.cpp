// The settings file's container: header, version, entry count, sorted name/value strings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/SettingDictionary.h"
#include "framework/SettingSerializer.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const framework::SettingSerializer serializer;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    framework::SettingDictionary settings;
    std::string error;
    if (!serializer.Deserialize(bytes, settings, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // Every value of a readable file goes through the typed readers the game uses.
    for (const auto& [name, value] : settings.Entries()) {
        (void)settings.GetBool(name);
        (void)settings.GetInt(name);
        (void)settings.GetFloat(name);
    }
    // What was read writes a file that reads back to the same entries and writes the
    // same bytes again.
    std::string written;
    FUZZ_CHECK(serializer.Serialize(settings, written));
    framework::SettingDictionary again;
    FUZZ_CHECK(serializer.Deserialize(written, again, error));
    FUZZ_CHECK(again.SameEntries(settings));
    std::string rewritten;
    FUZZ_CHECK(serializer.Serialize(again, rewritten));
    FUZZ_CHECK(rewritten == written);
    return 0;
}
