// The save text: the JSON of the player's whole record tree, read the way a start reads
// the save entry (the tree, then every record's decode step). The tree's pointer-held
// records are included whole, as the archive's reader does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "save/archive/NetJsonHelper.h"
#include "save/archive/SaveBaseArchiveData.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/SaveBuffData.h"
#include "save/records/SaveWorldData.h"

namespace {

// Reads a text as a start does and writes the tree back as a save does; false when the
// text is no usable save.
bool LoadAndSave(std::string_view text, std::string& saved, Moru::JsonReadResult& result) {
    auto root = std::make_shared<Moru::SavePlayerData>();
    result = Moru::NetJsonHelper::ReadInto(text, *root, {}, "OOOOOO1");
    if (!result.Usable()) return false;
    Moru::SaveRecordRegistry::Decode(nullptr);
    Moru::SaveRecordRegistry::Encode(nullptr);
    saved = Moru::NetJsonHelper::ToJson(*root);
    // The cloud copy walks the same tree with other members left out.
    (void)Moru::NetJsonHelper::ToJson(*root, Moru::JsonSettingsCustom::Settings);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string saved;
    Moru::JsonReadResult result;
    if (!LoadAndSave(text, saved, result)) {
        FUZZ_CHECK(result.status == Moru::JsonReadResult::Null || !result.message.empty());
        return 0;
    }
    // What a save writes, the next start reads without a complaint, and saving again
    // writes the same text: no value drifts from one session to the next.
    std::string again;
    FUZZ_CHECK(LoadAndSave(saved, again, result));
    FUZZ_CHECK(result.status == Moru::JsonReadResult::Ok);
    FUZZ_CHECK(again == saved);
    return 0;
}
