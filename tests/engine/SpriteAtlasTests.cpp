// The sprite collection reader: pages and sprites taken, bad entries refused with a line
// naming them, the rest of the collection kept.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SpriteAtlas.h"
#include "support/Harness.h"

namespace {
using namespace engine;

struct AtlasFolder {
    AtlasFolder() { SpriteAtlas::ResetForTests(); }
    ~AtlasFolder() { SpriteAtlas::ResetForTests(); }
    // The collection text as "Atlas.asset" of a content folder of its own, read.
    void Use(const std::string& text) {
        harness::WriteFile(dir.File("Atlas.asset"), text);
        folders.UseContent(dir.Path());
        SpriteAtlas::Use("Atlas.asset");
    }
    harness::TempDir dir{"moru_atlas"};
    harness::Folders folders;
};

TEST(SpriteAtlasReader, GoodSpritesAreTakenInNameOrderAndBadOnesNamedInTheLog) {
    AtlasFolder atlas;
    LogCapture log;
    atlas.Use(R"({"atlases": [{"texture": "A.png", "size": [64, 32]}, {"texture": "B.png", "size": [8]}],
                  "sprites": {
                    "zeta": [0, 0, 0, 16, 16],
                    "alpha": [0, 16, 0, 16, 16, 1, 2, 3, 4],
                    "twice": [0, 0, 0, 4, 4], "twice": [0, 4, 4, 8, 8],
                    "outside": [0, 60, 0, 16, 16],
                    "no_page": [1, 0, 0, 4, 4],
                    "float_page": [0.0, 0, 0, 4, 4],
                    "short": [0, 0, 0, 4],
                    "../up": [0, 0, 0, 4, 4]}})");
    EXPECT_EQ(SpriteAtlas::Names(), (std::vector<std::string>{"alpha", "twice", "zeta"}));
    const Sprite& alpha = SpriteAtlas::Find("alpha");
    EXPECT_EQ(alpha.rect, glm::vec4(16, 0, 16, 16));
    EXPECT_EQ(alpha.border, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(SpriteAtlas::Find("zeta").border, glm::vec4(0.f));
    EXPECT_EQ(SpriteAtlas::Find("twice").rect, glm::vec4(4, 4, 8, 8)) << "the last of a repeated name";
    EXPECT_TRUE(log.Contains(LogType::Error, "atlas page 1 has no usable texture and size"));
    EXPECT_TRUE(log.Contains(LogType::Error, "sprite \"outside\" lies outside its texture"));
    for (const char* bad : {"no_page", "float_page", "short"})
        EXPECT_TRUE(
            log.Contains(LogType::Error, "sprite \"" + std::string(bad) + "\" has no page and rectangle"))
            << bad;
    EXPECT_TRUE(log.Contains(LogType::Error, "sprite name \"../up\" leaves the content folder"));
}

TEST(SpriteAtlasReader, ATextThatIsNoCollectionIsRefused) {
    for (const char* text : {"not json", "[]", R"({"atlases": {}})", R"({"sprites": {}})"}) {
        AtlasFolder atlas;
        LogCapture log;
        atlas.Use(text);
        EXPECT_TRUE(log.Contains(LogType::Error, "not a collection (no atlas list)")) << text;
        EXPECT_TRUE(SpriteAtlas::Names().empty()) << text;
    }
}

} // namespace
