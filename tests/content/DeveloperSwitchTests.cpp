// One switch for the developer tools: a developer type exists only in the developer build,
// no content outside the developer folder names one, and every source gates its tools on
// the one macro's value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/SceneDocument.h"
#include "content/ContentSupport.h"

namespace {

namespace fs = std::filesystem;

// Both values are spelled out, so a build without the definition fails here.
static_assert(ANT_DEVELOPER_TOOLS == 0 || ANT_DEVELOPER_TOOLS == 1);

struct TypeCase {
    const char* name;
    bool developer; // only in the developer build; else in every build
};
const TypeCase kTypes[] = {
    {"Moru.SearchPathTest", true},
    {"Moru.HitToCreate", true},
    {"Moru.GuideTest", true},
    {"Moru.FpsTool", true},
    {"Moru.FPSDisplay", true},
    {"Moru.TestMeshAni", true},
    {"Moru.SortTest", true},
    {"Moru.AgentMoveTest", true},
    {"Moru.AngleTest", true},
    {"moruhaus.AutoBindTest", true},
    {"Moru.TestJson", true},
    {"Moru.PdTest", true},
    {"Moru.UITestBossPanel", true},
    // Content may attach these anywhere.
    {"Moru.AutoDestroy", false},
    {"Moru.AnimationEventTool", false},
    {"Moru.SetAnimSpeedTool", false},
};

// On the game as the content tests compose it, without a reset: the other tests of this
// program share that composition.
TEST(DeveloperSwitch, DeveloperTypesAreRegisteredOnlyInTheDeveloperBuild) {
    Content::Get();
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::ComponentTypes::Get().Has(c.name), !c.developer || ANT_DEVELOPER_TOOLS == 1);
    }
}

fs::path SourceRoot() {
    return fs::path(ANT_CONTENT_DIR).parent_path();
}

// Component type names of a scene or template document, at any depth.
void TypesIn(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (const auto& c : *it)
                if (c.is_object() && c.contains("type") && c["type"].is_string()) out.insert(c["type"]);
        for (const auto& [key, value] : node.items())
            TypesIn(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node)
            TypesIn(value, out);
    }
}

// "file: type" for every developer type a document under root names.
std::vector<std::string> DeveloperTypesUnder(const fs::path& root, const fs::path& skip) {
    std::set<std::string> developer;
    for (const TypeCase& c : kTypes)
        if (c.developer) developer.insert(c.name);
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (!skip.empty() && p.string().rfind(skip.string(), 0) == 0) continue;
        const std::string ext = p.extension().string();
        if (!entry.is_regular_file() || (ext != ".prefab" && ext != ".scene" && ext != ".json")) continue;
        std::ifstream in(p);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        std::set<std::string> types;
        TypesIn(doc, types);
        for (const auto& t : types)
            if (developer.count(t)) out.push_back(fs::relative(p, root).string() + ": " + t);
    }
    return out;
}

TEST(DeveloperContent, NoDocumentOutsideTheDeveloperFolderNamesADeveloperType) {
    const fs::path content(ANT_CONTENT_DIR);
    const fs::path developer = content / "Developer";
    EXPECT_EQ(DeveloperTypesUnder(content, developer), std::vector<std::string>{});
    // The check sees the types it looks for: the developer folder's own templates name them.
    const std::vector<std::string> own = DeveloperTypesUnder(developer, {});
    EXPECT_NE(std::find(own.begin(), own.end(),
                        "Assets/GameMain/Prefabs/UI/UITestBossPanel.prefab: Moru.UITestBossPanel"),
              own.end());
}

// A line that gates code on the developer switch in any other way than by its value, or on
// the release macro, which is no switch of ours.
bool OtherGate(const std::string& line) {
    std::string t = line;
    t.erase(0, t.find_first_not_of(" \t"));
    if (t.empty() || t[0] != '#') return false;
    if (t.find("NDEBUG") != std::string::npos) return true;
    if (t.find("ANT_DEVELOPER_TOOLS") == std::string::npos) return false;
    return t.rfind("#ifdef", 0) == 0 || t.rfind("#ifndef", 0) == 0 || t.find("defined") != std::string::npos;
}

TEST(DeveloperContent, SourcesGateTheirToolsOnTheSwitchsValueOnly) {
    std::vector<std::string> found;
    for (const char* folder : {"src", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (OtherGate(line))
                    found.push_back(fs::relative(entry.path(), SourceRoot()).string() + ":" +
                                    std::to_string(n) + ": " + line);
        }
    EXPECT_EQ(found, std::vector<std::string>{});
    EXPECT_TRUE(OtherGate("#ifdef ANT_DEVELOPER_TOOLS"));
    EXPECT_TRUE(OtherGate("  #if defined(ANT_DEVELOPER_TOOLS)"));
    EXPECT_TRUE(OtherGate("#ifndef NDEBUG"));
    EXPECT_FALSE(OtherGate("#if ANT_DEVELOPER_TOOLS"));
}

} // namespace
