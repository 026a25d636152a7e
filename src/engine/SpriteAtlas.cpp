#include "engine/SpriteAtlas.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Model.h"

namespace engine {

struct SpriteAtlas::State {
    std::string path;
    std::set<std::string> read;
    std::vector<std::unique_ptr<Texture>> pages;
    std::map<std::string, Sprite, std::less<>> sprites;
    std::vector<std::string> names;
    std::map<std::string, Sprite, std::less<>> missing; // answered once each, logged once
};

SpriteAtlas::State& SpriteAtlas::S() {
    static State s;
    return s;
}

void SpriteAtlas::ResetForTests() {
    S() = State{};
}

bool SpriteAtlas::SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != name.npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == name.npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {
bool Numbers(const nlohmann::json& j, size_t from, size_t n, float* out) {
    for (size_t i = 0; i < n; ++i) {
        if (!j[from + i].is_number()) return false;
        out[i] = j[from + i].get<float>();
    }
    return true;
}
} // namespace

void SpriteAtlas::Use(const std::string& path) {
    State& s = S();
    s.path = path;
    if (!s.read.insert(path).second) return;
    const std::string where = "sprite collection '" + path + "'";
    if (!SafeName(path)) {
        Log::Error(where + ": the name leaves the content folder; refused");
        return;
    }
    std::ifstream in(App::ContentDir() + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        Log::Error(where + " cannot be read");
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object() || !doc.contains("atlases") || !doc["atlases"].is_array()) {
        Log::Error(where + ": not a collection (no atlas list)");
        return;
    }
    if (doc.contains("modelFolder") && doc["modelFolder"].is_string()) {
        const std::string folder = doc["modelFolder"].get<std::string>();
        if (SafeName(folder))
            Models::SetFolder(folder);
        else
            Log::Error(where + ": the model folder leaves the content folder; refused");
    }
    const size_t first = s.pages.size();
    for (const auto& page : doc["atlases"]) {
        const auto* tex = page.is_object() && page.contains("texture") ? &page["texture"] : nullptr;
        const auto* size = page.is_object() && page.contains("size") ? &page["size"] : nullptr;
        if (!tex || !tex->is_string() || !SafeName(tex->get<std::string>()) || !size || !size->is_array() ||
            size->size() != 2 || !(*size)[0].is_number_integer() || !(*size)[1].is_number_integer()) {
            Log::Error(where + ": atlas page " + std::to_string(s.pages.size() - first) +
                       " has no usable texture and size");
            s.pages.push_back(nullptr);
            continue;
        }
        s.pages.push_back(
            std::make_unique<Texture>(tex->get<std::string>(), (*size)[0].get<int>(), (*size)[1].get<int>()));
    }
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) return;
    for (const auto& [name, cell] : doc["sprites"].items()) {
        float v[9] = {0.f};
        const bool shaped = cell.is_array() && (cell.size() == 5 || cell.size() == 9) &&
                            cell[0].is_number_integer() && Numbers(cell, 1, cell.size() - 1, v);
        const int page = shaped ? cell[0].get<int>() : -1;
        Texture* t = page >= 0 && size_t(page) < s.pages.size() - first ? s.pages[first + size_t(page)].get()
                                                                        : nullptr;
        if (!SafeName(name)) {
            Log::Error(where + ": sprite name \"" + name + "\" leaves the content folder; refused");
            continue;
        }
        if (!shaped || !t) {
            Log::Error(where + ": sprite \"" + name + "\" has no page and rectangle");
            continue;
        }
        const glm::vec4 rect{v[0], v[1], v[2], v[3]};
        if (rect.x < 0.f || rect.y < 0.f || rect.z <= 0.f || rect.w <= 0.f ||
            rect.x + rect.z > float(t->width()) || rect.y + rect.w > float(t->height())) {
            Log::Error(where + ": sprite \"" + name + "\" lies outside its texture " + t->name());
            continue;
        }
        Sprite sp{name, Ref<Texture>(t), rect};
        sp.border = {v[4], v[5], v[6], v[7]};
        if (s.sprites.emplace(name, std::move(sp)).second) s.names.push_back(name);
    }
}

const Sprite& SpriteAtlas::Find(const std::string& name) {
    State& s = S();
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
    auto [it, fresh] = s.missing.try_emplace(name);
    if (fresh) {
        it->second.name = name;
        it->second.missing = true;
        Log::Warn(SafeName(name) ? "sprite \"" + name + "\" is not in the collection; the marker stands in"
                                 : "sprite name \"" + name + "\" leaves the content folder; refused");
    }
    return it->second;
}

bool SpriteAtlas::Has(const std::string& name) {
    return S().sprites.count(name) != 0;
}

const std::vector<std::string>& SpriteAtlas::Names() {
    return S().names;
}

} // namespace engine
