// The art set: every sprite name the tables, the templates, the scenes and the code use is
// in the sprite collection, each sprite lies inside its atlas page (whose file is a PNG of
// the size the collection says), and every model a renderer names is there and reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "ContentSupport.h"
#include "combat/effects/HPFlyEffect.h"
#include "core/IdleNum.h"
#include "engine/App.h"
#include "engine/Model.h"
#include "engine/SpriteAtlas.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kArtGameMain = fs::path(ANT_CONTENT_DIR) / "Assets" / "GameMain";
// Relative to the content folder. The atlas is given this path as it stands, after SetContentDir,
// while the page test joins it to ANT_CONTENT_DIR itself to read the raw JSON.
constexpr const char* kCollection = "Assets/GameMain/SpriteCollection/SpriteCollection.asset";

// Called first in each art test, because the sprite and model lookups go through static state. The
// content folder is set before the collection is opened, since the collection's path is relative
// to it.
void UseCollection() {
    engine::App::SetContentDir(ANT_CONTENT_DIR);
    engine::SpriteAtlas::Use(kCollection);
}

// Every match of a pattern's first group in the files under a folder with these endings.
std::set<std::string> Scan(const fs::path& root, const std::regex& pattern,
                           std::initializer_list<const char*> ends) {
    // A set, so a name used in many files is looked up once and reported once.
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().string();
        bool wanted = false;
        // Compares the tail of the path with each ending. The length check comes first because the
        // subtraction is unsigned and would wrap on a path shorter than the ending. "Foo.prefab"
        // matches ".prefab" from position 10 - 7 = 3, but "Foo.prefab.meta" does not match.
        for (const char* e : ends)
            wanted = wanted || (name.size() >= std::strlen(e) &&
                                name.compare(name.size() - std::strlen(e), std::string::npos, e) == 0);
        if (!wanted) continue;
        const std::string text = Content::ReadFile(name);
        // The iterator keeps references into text and pattern, so both must be named objects that
        // outlive the loop. Empty captures, such as a field written as "", are dropped because
        // they name nothing.
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            if ((*it)[1].length() > 0) out.insert((*it)[1]);
    }
    return out;
}

// Sprite names of the table cells whose columns hold icons.
std::set<std::string> TableSprites() {
    std::set<std::string> out;
    // A cell counts as a sprite name only with a folder of plain letters and at least one slash:
    // "Item/gem_1" matches, while "12", "gem" and an empty cell do not.
    const std::regex name(R"(^[A-Za-z]+(/[A-Za-z0-9_]+)+$)");
    for (const auto& entry : fs::directory_iterator(kArtGameMain / "DataTables")) {
        const std::string text = Content::ReadFile(entry.path().string());
        std::vector<std::vector<std::string>> lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::vector<std::string> cells;
            std::string line = text.substr(start, end - start);
            size_t a = 0;
            // Splits the line at tabs and keeps empty cells, so that a cell's index stays equal to
            // its column: "a", tab, tab, "b" gives three cells with an empty one in the middle.
            while (true) {
                size_t b = line.find('\t', a);
                cells.push_back(line.substr(a, b == std::string::npos ? std::string::npos : b - a));
                if (b == std::string::npos) break;
                a = b + 1;
            }
            lines.push_back(cells);
            start = end + 1;
        }
        // A file without a "#" first cell, or with fewer than two lines, is not read as a table.
        if (lines.size() < 2 || lines[0].empty() || lines[0][0] != "#") continue;
        for (size_t col = 0; col < lines[0].size(); ++col) {
            if (lines[0][col].find("Icon") == std::string::npos) continue;
            for (size_t r = 2; r < lines.size(); ++r)
                if (col < lines[r].size() && std::regex_match(lines[r][col], name)) out.insert(lines[r][col]);
        }
    }
    return out;
}

TEST(ArtContent, EverySpriteNameUsedAnywhereIsInTheCollection) {
    UseCollection();
    std::set<std::string> used = TableSprites();
    // A floor on the count, because a scan that finds nothing would leave the loop below with
    // nothing to reject and the test would pass without checking anything.
    EXPECT_GT(used.size(), 500u) << "the tables' icon cells are read";
    const std::regex field(R"re("(?:sprite|pressedSprite|disabledSprite)": "([^"]*)")re");
    for (const auto& n : Scan(kArtGameMain, field, {".prefab", ".scene"}))
        used.insert(n);
    for (const auto& n : Scan(fs::path(ANT_CONTENT_DIR) / "Builtin", field, {".json"}))
        used.insert(n);
    // The code's sprite literals: "Folder/leaf" in an atlas folder, the leaf not a widget name.
    const std::regex literal(
        R"re("((?:Award|Common|Gift|Item|RoomTips|SpecialAnt|Sprites|SuperReward|Train|Occupy|UI|Crystal|Mine|Plant|Tips|Task|Condition|Card|Nest|Debris)/(?:[A-Za-z0-9]+/)?[a-z][A-Za-z0-9_]*)")re");
    // The sources are looked for in the src folder next to the content folder. By the pattern,
    // "UI/btn_ok" and "Item/Sub/gem" are taken as sprites, while "UI/BtnOk" is passed over because
    // its last part starts with a capital.
    const std::set<std::string> code =
        Scan(fs::path(ANT_CONTENT_DIR).parent_path() / "src", literal, {".cpp", ".h"});
    EXPECT_GT(code.size(), 30u) << "the code's sprite names are read";
    used.insert(code.begin(), code.end());
    Violations v;
    for (const auto& n : used)
        if (!engine::SpriteAtlas::Has(n)) v.Add("sprite \"" + n + "\" is not in the collection");
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// A flying number writes one sprite per character of a big number's text: every name it can
// write, for each kind of number, each unit, digit and the point, is in the collection.
TEST(ArtContent, EverySpriteAFlyingNumberWritesIsInTheCollection) {
    UseCollection();
    using Moru::Core::Num::IdleNum;
    // 98765 and 43210 hold all ten digits between them, and 7 is a single-digit number. These
    // cover unit 0, so the loop below starts at unit 1 and runs up to UnitCount inclusive.
    std::vector<IdleNum> numbers = {IdleNum(98765.f, 0), IdleNum(43210.f, 0), IdleNum(7.f, 0)};
    for (int unit = 1; unit <= Moru::Core::Num::IdleNumTools::UnitCount; ++unit)
        numbers.push_back(IdleNum(123.45f, unit));
    std::set<std::string> names;
    const std::regex tag("<sprite name=([^>]*)>");
    for (const IdleNum& n : numbers)
        for (const std::string& text : {n.ToString(), n.ToStringOnePoint(), n.ToStringTwoPoint()})
            for (int type = 0; type <= int(Moru::FlyHpType::personBoss); ++type)
                for (bool lower : {false, true}) {
                    // The type loop ends at personBoss, so a kind with a higher value would not be
                    // covered until that bound is moved. The result is kept in a named string
                    // because the regex iterator points into it.
                    const std::string sprites = Moru::HpSpriteText(text, Moru::FlyHpType(type), lower);
                    for (std::sregex_iterator it(sprites.begin(), sprites.end(), tag), end; it != end; ++it)
                        names.insert((*it)[1]);
                }
    // Spot checks that the loops reached the intended cases: five names must have been written and
    // orange_dz must not. "red_" with nothing after the underscore counts as a name too, and so
    // has to be in the collection.
    EXPECT_TRUE(names.count("red_b_K") && names.count("green_b_t") && names.count("orange_dz") == 0 &&
                names.count("orange_z") && names.count("icon_baoji") && names.count("red_"))
        << "every kind of character is written";
    Violations v;
    for (const auto& n : names)
        if (!engine::SpriteAtlas::Has(n))
            v.Add("flying number sprite \"" + n + "\" is not in the collection");
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(ArtContent, EverySpriteLiesOnItsPageAndEveryPageIsAPictureOfItsSize) {
    UseCollection();
    // Parsed here independently of SpriteAtlas, so that what the atlas loaded can be compared with
    // what the file lists.
    const nlohmann::json doc =
        nlohmann::json::parse(Content::ReadFile((fs::path(ANT_CONTENT_DIR) / kCollection).string()));
    Violations v;
    for (const auto& page : doc["atlases"]) {
        const std::string bytes =
            Content::ReadFile((fs::path(ANT_CONTENT_DIR) / page["texture"].get<std::string>()).string());
        // The PNG signature, then the header chunk's width and height (big-endian).
        auto be32 = [&](size_t at) {
            // Reads past the end give 0, so a truncated file shows up as a size mismatch. Each
            // byte goes through uint8_t first, because a signed char of 0x80 or more would
            // otherwise sign-extend over the higher bytes. Bytes 00 00 04 00 give 1024.
            return at + 4 <= bytes.size()
                       ? (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
                             (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]))
                       : 0u;
        };
        // Eight signature bytes, then the first chunk's four-byte length and four-byte type, put
        // the width at offset 16 and the height at 20.
        if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || be32(16) != page["size"][0].get<uint32_t>() ||
            be32(20) != page["size"][1].get<uint32_t>())
            v.Add(page["texture"].get<std::string>() + " is not a PNG of its stated size");
    }
    // The reader refused nothing: each entry is a sprite.
    size_t entries = doc["sprites"].size();
    EXPECT_EQ(engine::SpriteAtlas::Names().size(), entries) << "some sprite was refused (see the log)";
    for (const auto& n : engine::SpriteAtlas::Names()) {
        const engine::Sprite& s = engine::SpriteAtlas::Find(n);
        // border.x and border.z share the width (rect.z), border.y and border.w the height
        // (rect.w). Borders that exactly fill the sprite are accepted: 10 + 10 on a width of 20
        // passes.
        if (s.border.x + s.border.z > s.rect.z || s.border.y + s.border.w > s.rect.w)
            v.Add("sprite \"" + n + "\" has borders wider than itself");
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(ArtContent, EveryModelARendererNamesIsThereAndReads) {
    UseCollection();
    // Fatal, unlike the checks below: with no folder set, the per-model results would say little
    // about the models themselves.
    ASSERT_FALSE(engine::Models::Folder().empty()) << "the collection names the models' folder";
    const std::regex field(R"re("mesh": "([^"]*)")re");
    const std::set<std::string> names = Scan(kArtGameMain, field, {".prefab", ".scene"});
    EXPECT_GT(names.size(), 100u);
    Violations v;
    for (const auto& n : names) {
        // Null covers both a missing and an unreadable model. A model that loads but has no faces
        // is reported separately.
        const engine::Model* m = engine::Models::Find(n);
        if (!m)
            v.Add("model \"" + n + "\" is not there or does not read");
        else if (m->faces.empty())
            v.Add("model \"" + n + "\" has no faces");
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

} // namespace
