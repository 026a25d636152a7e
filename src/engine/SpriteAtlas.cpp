#include "engine/SpriteAtlas.h"

#include <charconv>
#include <exception>
#include <future>
#include <memory>

#include "engine/App.h"
#include "engine/AtomicFile.h"
#include "engine/JsonDoc.h"
#include "engine/Log.h"
#include "engine/Model.h"

namespace engine {

// A collection's text and its parse, made on any thread: the nodes point into the text.
struct SpriteAtlas::Text {
    std::string text;
    JsonDoc doc;
    bool read = false;
    bool parsed = false;
    // The sprites by name, the last of a repeated name, as the collection has always been read.
    std::map<std::string_view, const JsonNode*> cells;
};

struct SpriteAtlas::State {
    std::string path;
    std::map<std::string, std::shared_future<std::shared_ptr<Text>>> ahead; // by path, not yet used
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
    for (auto& [path, text] : S().ahead)
        text.wait();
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
bool IntOf(const JsonNode* n, int& out) {
    if (!n || n->kind != JsonNode::Number || !n->integral) return false;
    const auto r = std::from_chars(n->text.data(), n->text.data() + n->text.size(), out);
    return r.ec == std::errc() && r.ptr == n->text.data() + n->text.size();
}
bool FloatOf(const JsonNode& n, float& out) {
    if (n.kind != JsonNode::Number) return false;
    double d = 0.0;
    std::from_chars(n.text.data(), n.text.data() + n.text.size(), d);
    out = float(d);
    return true;
}
// Elements [from, from + count) of an array as floats; false when one is not a number.
bool Numbers(const JsonDoc& doc, const JsonNode* element, size_t count, float* out) {
    for (size_t i = 0; i < count; ++i, element = element ? doc.Next(*element) : nullptr)
        if (!element || !FloatOf(*element, out[i])) return false;
    return true;
}
bool IsString(const JsonNode* n) {
    return n && n->kind == JsonNode::String;
}
} // namespace

std::shared_ptr<SpriteAtlas::Text> SpriteAtlas::ReadText(const std::string& file) {
    auto t = std::make_shared<Text>();
    std::string error;
    t->read = file::ReadAll(file, t->text, error);
    t->parsed = t->read && t->doc.Parse(t->text, error);
    const JsonNode* sprites = t->parsed ? t->doc.Member(t->doc.Root(), "sprites") : nullptr;
    if (sprites && sprites->kind == JsonNode::Object)
        for (const JsonNode* m = t->doc.First(*sprites); m; m = t->doc.Next(*m))
            t->cells.insert_or_assign(m->key, m);
    return t;
}

void SpriteAtlas::ReadAhead(const std::string& path, const std::function<void(std::function<void()>)>& run) {
    State& s = S();
    if (s.read.count(path) || s.ahead.count(path) || !SafeName(path)) return;
    auto job = std::make_shared<std::packaged_task<std::shared_ptr<Text>()>>(
        [file = App::ContentDir() + "/" + path] { return ReadText(file); });
    s.ahead.emplace(path, job->get_future().share());
    run([job] { (*job)(); });
}

void SpriteAtlas::Use(const std::string& path) {
    State& s = S();
    s.path = path;
    if (!s.read.insert(path).second) return;
    const std::string where = "sprite collection '" + path + "'";
    if (!SafeName(path)) {
        Log::Error(where + ": the name leaves the content folder; refused");
        return;
    }
    std::shared_ptr<Text> read;
    if (auto it = s.ahead.find(path); it != s.ahead.end()) {
        try {
            read = it->second.get();
        } catch (const std::exception&) {
            // never ran (its thread went first): read here
        }
        s.ahead.erase(it);
    }
    if (!read) read = ReadText(App::ContentDir() + "/" + path);
    if (!read->read) {
        Log::Error(where + " cannot be read");
        return;
    }
    const JsonDoc& doc = read->doc;
    const JsonNode* atlases = read->parsed ? doc.Member(doc.Root(), "atlases") : nullptr;
    if (!atlases || atlases->kind != JsonNode::Array) {
        Log::Error(where + ": not a collection (no atlas list)");
        return;
    }
    if (const JsonNode* folder = doc.Member(doc.Root(), "modelFolder"); IsString(folder)) {
        if (SafeName(folder->text))
            Models::SetFolder(std::string(folder->text));
        else
            Log::Error(where + ": the model folder leaves the content folder; refused");
    }
    const size_t first = s.pages.size();
    for (const JsonNode* page = doc.First(*atlases); page; page = doc.Next(*page)) {
        const JsonNode* tex = doc.Member(*page, "texture");
        const JsonNode* size = doc.Member(*page, "size");
        int width = 0, height = 0;
        if (!IsString(tex) || !SafeName(tex->text) || !size || size->kind != JsonNode::Array ||
            size->count != 2 || !IntOf(doc.First(*size), width) ||
            !IntOf(doc.Next(*doc.First(*size)), height)) {
            Log::Error(where + ": atlas page " + std::to_string(s.pages.size() - first) +
                       " has no usable texture and size");
            s.pages.push_back(nullptr);
            continue;
        }
        s.pages.push_back(std::make_unique<Texture>(std::string(tex->text), width, height));
    }
    for (const auto& [key, cell] : read->cells) {
        const std::string name(key);
        float v[9] = {0.f};
        int page = -1;
        const bool shaped = cell->kind == JsonNode::Array && (cell->count == 5 || cell->count == 9) &&
                            IntOf(doc.First(*cell), page) &&
                            Numbers(doc, doc.Next(*doc.First(*cell)), cell->count - 1, v);
        if (!shaped) page = -1;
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
