// The sprite collection reader: pages and sprites taken, bad entries refused with a line
// naming them, the rest of the collection kept.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/SpriteAtlas.h"
#include "support/Harness.h"

namespace {
using namespace engine;

// Gives a test an empty atlas and a content folder of its own. The atlas state is shared through
// static functions, so it is reset on both sides of a test; the destructor body runs before the
// members go, so the reset comes while the directory object still exists.
struct AtlasFolder {
    AtlasFolder() { SpriteAtlas::ResetForTests(); }
    ~AtlasFolder() { SpriteAtlas::ResetForTests(); }
    // The collection text as "Atlas.asset" of a content folder of its own, read.
    void Use(const std::string& text) {
        harness::WriteFile(dir.File("Atlas.asset"), text);
        folders.UseContent(dir.Path());
        SpriteAtlas::Use("Atlas.asset");
    }
    // Declared before folders, so it is destroyed after the object that was pointed at its path.
    harness::TempDir dir{"moru_atlas"};
    harness::Folders folders;
};

TEST(SpriteAtlasReader, GoodSpritesAreTakenInNameOrderAndBadOnesNamedInTheLog) {
    AtlasFolder atlas;
    LogCapture log;
    // An entry is page, x, y, width, height and, optionally, four border numbers. Page 1 is
    // refused for its one-number size, and no_page with it; outside reaches 60 + 16 = 76 on a page
    // 64 wide; float_page fails because its page index is written 0.0; short lacks a number.
    // Fractions, exponents and negative borders are accepted, as half shows: 1e1 is read as 10.
    atlas.Use(R"({"atlases": [{"texture": "A.png", "size": [64, 32]}, {"texture": "B.png", "size": [8]}],
                  "sprites": {
                    "zeta": [0, 0, 0, 16, 16],
                    "alpha": [0, 16, 0, 16, 16, 1, 2, 3, 4],
                    "half": [0, 0.5, 1e1, 2.25, 4, -1, 0, 0, 0],
                    "twice": [0, 0, 0, 4, 4], "twice": [0, 4, 4, 8, 8],
                    "outside": [0, 60, 0, 16, 16],
                    "no_page": [1, 0, 0, 4, 4],
                    "float_page": [0.0, 0, 0, 4, 4],
                    "short": [0, 0, 0, 4],
                    "../up": [0, 0, 0, 4, 4]}})");
    EXPECT_EQ(SpriteAtlas::Names(), (std::vector<std::string>{"alpha", "half", "twice", "zeta"}));
    EXPECT_EQ(SpriteAtlas::Find("half").rect, glm::vec4(0.5f, 10.f, 2.25f, 4.f));
    EXPECT_EQ(SpriteAtlas::Find("half").border, glm::vec4(-1.f, 0.f, 0.f, 0.f));
    const Sprite& alpha = SpriteAtlas::Find("alpha");
    EXPECT_EQ(alpha.rect, glm::vec4(16, 0, 16, 16));
    EXPECT_EQ(alpha.border, glm::vec4(1, 2, 3, 4));
    ASSERT_TRUE(alpha.texture);
    EXPECT_EQ(alpha.texture->name(), "A.png");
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

TEST(SpriteAtlasReader, NamesThatCouldLeaveTheContentFolderAreUnsafe) {
    // A backslash separates parts just as a slash does. A name is refused when it is empty, holds
    // a colon, or has a part that is empty, "." or ".."; dots inside a longer part, as in "..a",
    // are accepted.
    const std::pair<const char*, bool> cases[] = {
        {"Award/Item/icon_1", true},
        {"a", true},
        {"a.b/.c/d.", true},
        {"..a/b..", true},
        {"a\\b", true},
        {"", false},
        {"/a", false},
        {"\\a", false},
        {"a:b", false},
        {"a//b", false},
        {"a/", false},
        {"./a", false},
        {"a/.", false},
        {"..", false},
        {"a/../b", false},
        {"a\\..\\b", false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(SpriteAtlas::SafeName(name), safe) << name;
}

// A collection read ahead on another thread is what the first use of its path takes (even
// if the file changes meanwhile), with the same sprites and lines as one read by the use;
// a read ahead whose job never runs leaves the use to read the file itself.
TEST(SpriteAtlasReader, TheFirstUseTakesTheReadAheadOfItsPath) {
    const std::string before = R"({"atlases": [{"texture": "A.png", "size": [64, 32]}],
        "sprites": {"b": [0, 0, 0, 8, 8], "a": [0, 8, 0, 8, 8], "out": [0, 60, 0, 16, 16], "a": [0, 1, 1, 2, 2]}})";
    const std::string after =
        R"({"atlases": [{"texture": "A.png", "size": [64, 32]}], "sprites": {"c": [0, 0, 0, 4, 4]}})";
    struct Seen {
        std::vector<std::string> names, lines;
        glm::vec4 a{0.f};
    };
    // Writes one text, optionally reads it ahead, then replaces the file before the use, so the
    // names returned tell which text was taken: a and b from the first, c from the second.
    auto use = [&](bool ahead, bool runs) {
        AtlasFolder atlas;
        harness::WriteFile(atlas.dir.File("Atlas.asset"), before);
        atlas.folders.UseContent(atlas.dir.Path());
        std::vector<std::thread> threads;
        if (ahead)
            SpriteAtlas::ReadAhead("Atlas.asset", [&](std::function<void()> job) {
                // With runs false the job is dropped without being called.
                if (runs) threads.emplace_back(std::move(job));
            });
        // Joined before the file is rewritten, so a job that runs has read the first text.
        for (auto& t : threads)
            t.join();
        harness::WriteFile(atlas.dir.File("Atlas.asset"), after);
        // Starts after the read ahead has finished, so the lines it sees were logged by the use
        // itself.
        LogCapture log;
        SpriteAtlas::Use("Atlas.asset");
        Seen seen{SpriteAtlas::Names(), {}, SpriteAtlas::Find("a").rect};
        for (const LogEntry& e : log.Entries())
            seen.lines.push_back(e.message);
        return seen;
    };
    const Seen taken = use(true, true);
    EXPECT_EQ(taken.names, (std::vector<std::string>{"a", "b"}));
    // The repeated name takes its last entry on the read-ahead path too.
    EXPECT_EQ(taken.a, glm::vec4(1, 1, 2, 2));
    EXPECT_EQ(taken.lines,
              (std::vector<std::string>{
                  "sprite collection 'Atlas.asset': sprite \"out\" lies outside its texture A.png"}));
    const Seen dropped = use(true, false);
    EXPECT_EQ(dropped.names, (std::vector<std::string>{"c"}));
    const Seen direct = use(false, false);
    EXPECT_EQ(direct.names, dropped.names);
    EXPECT_EQ(direct.lines, dropped.lines);
}

// A second collection adds its sprites on its own pages; a name the first already holds
// keeps the first one's sprite.
TEST(SpriteAtlasReader, ALaterCollectionAddsOnlyNamesNotYetHeld) {
    AtlasFolder atlas;
    harness::WriteFile(atlas.dir.File("Second.asset"),
                       R"({"atlases": [{"texture": "B.png", "size": [16, 16]}],
                           "sprites": {"shared": [0, 1, 1, 2, 2], "added": [0, 0, 0, 8, 8]}})");
    atlas.Use(R"({"atlases": [{"texture": "A.png", "size": [64, 32]}],
                  "sprites": {"shared": [0, 0, 0, 4, 4], "zeta": [0, 0, 0, 4, 4]}})");
    SpriteAtlas::Use("Second.asset");
    // Names are sorted within a collection, not across the two: the added one follows zeta.
    EXPECT_EQ(SpriteAtlas::Names(), (std::vector<std::string>{"shared", "zeta", "added"}));
    EXPECT_EQ(SpriteAtlas::Find("shared").rect, glm::vec4(0, 0, 4, 4));
    EXPECT_EQ(SpriteAtlas::Find("shared").texture->name(), "A.png");
    // Page 0 counts within its own collection, so this is B.png and not the first page loaded.
    EXPECT_EQ(SpriteAtlas::Find("added").texture->name(), "B.png");
}

TEST(SpriteAtlasReader, ATextThatIsNoCollectionIsRefused) {
    for (const char* text : {"not json", "[]", R"({"atlases": {}})", R"({"sprites": {}})"}) {
        // New for each text, as is the log capture, so an error from an earlier text cannot
        // satisfy the check.
        AtlasFolder atlas;
        LogCapture log;
        atlas.Use(text);
        EXPECT_TRUE(log.Contains(LogType::Error, "not a collection (no atlas list)")) << text;
        EXPECT_TRUE(SpriteAtlas::Names().empty()) << text;
    }
}

} // namespace
