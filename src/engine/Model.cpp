/*
 * Reads JSON models on first request, checks them and keeps them in one function-local store. Find
 * answers from the store or reads the file and hands its text to Parse, which fills a Model and
 * calls itself for the nested plainer one. Failures are kept too, as null entries, so a bad name
 * costs one read and one message. The store owns what Find returns, and those pointers last until
 * ResetForTests. SetFolder does not touch names already looked up, so it belongs before the first
 * Find.
 */
#include "engine/Model.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SpriteAtlas.h"

namespace engine {

namespace {
struct ModelStore {
    std::string folder;
    std::map<std::string, std::unique_ptr<Model>, std::less<>> byName; // null: not there
};
ModelStore& Store() {
    static ModelStore s;
    return s;
}

// Takes exactly six hex digits and leaves out alone on failure. The digits are checked before
// std::stoul, which would otherwise throw on other text or accept a sign. "ff8000" gives 1,
// 128/255 (about 0.502), 0 and alpha 1.
bool ReadColor(const nlohmann::json& j, glm::vec4& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != s.npos) return false;
    const unsigned long v = std::stoul(s, nullptr, 16);
    out = {float((v >> 16) & 255) / 255.f, float((v >> 8) & 255) / 255.f, float(v & 255) / 255.f, 1.f};
    return true;
}
} // namespace

void Models::SetFolder(const std::string& folder) {
    Store().folder = folder;
}

const std::string& Models::Folder() {
    return Store().folder;
}

void Models::ResetForTests() {
    Store() = ModelStore{};
}

// Appends to m without clearing it, so m has to come in empty. On failure m may be partly filled;
// Find and the nested call both drop it then.
bool Models::Parse(const std::string& text, Model& m, std::string& error) {
    // The false turns parse exceptions off: malformed text yields a discarded value, which
    // is_object then rejects.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_array() || doc["frames"].empty() ||
        !doc.contains("faces") || !doc["faces"].is_array() || !doc.contains("colors") ||
        !doc["colors"].is_array()) {
        error = "not a model (frames, faces and colours)";
        return false;
    }
    for (const auto& c : doc["colors"]) {
        glm::vec4 v;
        if (!ReadColor(c, v)) {
            error = "a colour is not rrggbb";
            return false;
        }
        m.colors.push_back(v);
    }
    size_t count = 0;
    for (const auto& frame : doc["frames"]) {
        // count is still 0 at the first frame, which therefore sets the vertex count the later
        // ones must match: 24 numbers make 8 vertices.
        if (!frame.is_array() || frame.size() % 3 != 0 || (count && frame.size() / 3 != count)) {
            error = "frames differ in their vertex count";
            return false;
        }
        count = frame.size() / 3;
        std::vector<glm::vec3> points(count);
        for (size_t i = 0; i < frame.size(); ++i) {
            if (!frame[i].is_number()) {
                error = "a vertex is not a number";
                return false;
            }
            // Number 7 of a frame lands in vertex 2 (7 / 3), component y (7 % 3 = 1).
            points[i / 3][int(i % 3)] = frame[i].get<float>();
        }
        m.frames.push_back(std::move(points));
    }
    const auto& faces = doc["faces"];
    if (faces.size() % 4 != 0 || count > 65535) {
        error = "faces are not quadruples of vertex, vertex, vertex, colour";
        return false;
    }
    for (size_t i = 0; i < faces.size(); i += 4) {
        uint32_t v[4];
        for (size_t k = 0; k < 4; ++k) {
            if (!faces[i + k].is_number_unsigned()) {
                error = "a face index is not a whole number";
                return false;
            }
            v[k] = faces[i + k].get<uint32_t>();
        }
        // All frames share one vertex count, so this single check makes the indices valid in each
        // of them.
        if (v[0] >= count || v[1] >= count || v[2] >= count || v[3] >= m.colors.size()) {
            error = "a face names a vertex or colour that is not there";
            return false;
        }
        m.faces.push_back({uint16_t(v[0]), uint16_t(v[1]), uint16_t(v[2]), uint16_t(v[3])});
    }
    if (doc.contains("fps") && doc["fps"].is_number()) m.fps = doc["fps"].get<float>();
    for (const glm::vec3& v : m.frames[0])
        m.radius = std::max(m.radius, glm::length(v));
    if (doc.contains("lod")) {
        auto lod = std::make_shared<Model>();
        // The nested object goes back to text because Parse takes text. It passes the same checks
        // and may hold a plainer model of its own.
        if (!doc["lod"].is_object() || !Parse(doc["lod"].dump(), *lod, error)) {
            error = "its plainer model: " + error;
            return false;
        }
        m.lodPixels = doc["lod"].value("pixels", 0.f);
        lod->name = m.name;
        m.lod = std::move(lod);
    }
    return true;
}

const Model* Models::Find(const std::string& name) {
    ModelStore& s = Store();
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second.get();
    // The null slot goes in before anything can fail, so each early return below leaves the name
    // marked as not there. Parse never touches the store, so the reference still holds when the
    // model is moved in.
    auto& slot = s.byName[name];
    const std::string asset = (s.folder.empty() ? "" : s.folder + "/") + name + ".model";
    if (!SpriteAtlas::SafeName(asset)) {
        Log::Warn("model \"" + name + "\": the name leaves the content folder; refused");
        return nullptr;
    }
    std::ifstream in(App::ContentDir() + "/" + asset, std::ios::binary);
    if (!in) {
        Log::Warn("model \"" + name + "\" is not there (" + asset + "); a shaded box stands in");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto m = std::make_unique<Model>();
    m->name = name;
    std::string error;
    if (!Parse(text.str(), *m, error)) {
        Log::Error("model " + asset + ": " + error);
        return nullptr;
    }
    slot = std::move(m);
    return slot.get();
}

const Model& Models::Box() {
    static const Model box = [] {
        Model m;
        m.name = "box";
        std::vector<glm::vec3> v;
        // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (0.5,
        // -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
        m.frames.push_back(v);
        m.colors.push_back(glm::vec4(1.f));
        // Two triangles per side, wound counter-clockwise seen from outside.
        static constexpr uint16_t q[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        // Each quad is split along the diagonal from its first to its third corner: {0, 2, 3, 1}
        // becomes 0, 2, 3 and 0, 3, 1.
        for (auto& f : q) {
            m.faces.push_back({f[0], f[1], f[2], 0});
            m.faces.push_back({f[0], f[2], f[3], 0});
        }
        return m;
    }();
    return box;
}

} // namespace engine
