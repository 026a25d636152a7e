#include "engine/SpriteAtlas.h"

#include <algorithm>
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

// A collection read and checked on any thread: everything Use needs but the shared state
// (textures, which take instance ids, the sprite table and the log), so the main thread
// only registers what this found.
struct SpriteAtlas::Text {
    struct Page {
        std::string texture;
        int width = 0, height = 0;
        bool usable = false;
    };
    enum class Fault { None, Unsafe, NoShape, Outside };
    struct Refused {
        std::string name;
        Fault fault;
        int page;
    };
    bool read = false;
    bool listed = false; // has an atlas list
    bool hasFolder = false;
    std::string folder;
    std::vector<Page> pages;
    // By name, the last of a repeated name, as the collection has always been read. The
    // sprites lack only their texture, set with its page by Use.
    std::vector<Refused> refused;
    std::map<std::string, Sprite, std::less<>> sprites;
    std::vector<std::pair<Sprite*, int>> pageOf;
    std::vector<std::string> names;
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
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // One pass: every part between separators is non-empty and neither "." nor "..", and
    // no character is a colon. A collection checks some thousand names.
    size_t partStart = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : '/';
        if (c == ':') return false;
        if (c != '/' && c != '\\') continue;
        const size_t length = i - partStart;
        if (length == 0 || (length <= 2 && name[partStart] == '.' && name[i - 1] == '.')) return false;
        partStart = i + 1;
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
    // Whole numbers (nearly all of a collection's) by the cheaper integer read: an int in
    // range rounds to the same float as its double does.
    if (int whole = 0; IntOf(&n, whole)) {
        out = float(whole);
        return true;
    }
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
    std::string text, error;
    JsonDoc doc;
    t->read = file::ReadAll(file, text, error);
    if (!t->read || !doc.Parse(text, error)) return t;
    const JsonNode* atlases = doc.Member(doc.Root(), "atlases");
    t->listed = atlases && atlases->kind == JsonNode::Array;
    if (!t->listed) return t;
    if (const JsonNode* folder = doc.Member(doc.Root(), "modelFolder"); IsString(folder)) {
        t->hasFolder = true;
        t->folder = std::string(folder->text);
    }
    for (const JsonNode* page = doc.First(*atlases); page; page = doc.Next(*page)) {
        const JsonNode* tex = doc.Member(*page, "texture");
        const JsonNode* size = doc.Member(*page, "size");
        Text::Page& p = t->pages.emplace_back();
        p.usable = IsString(tex) && SafeName(tex->text) && size && size->kind == JsonNode::Array &&
                   size->count == 2 && IntOf(doc.First(*size), p.width) &&
                   IntOf(doc.Next(*doc.First(*size)), p.height);
        if (p.usable) p.texture = std::string(tex->text);
    }
    const JsonNode* sprites = doc.Member(doc.Root(), "sprites");
    if (!sprites || sprites->kind != JsonNode::Object) return t;
    // By name, the last of a repeated name: sorted in a list (stable, so a repeat's last
    // comes last among its equals) rather than a map of a thousand nodes.
    std::vector<std::pair<std::string_view, const JsonNode*>> byName;
    byName.reserve(sprites->count);
    for (const JsonNode* m = doc.First(*sprites); m; m = doc.Next(*m))
        byName.emplace_back(m->key, m);
    std::stable_sort(byName.begin(), byName.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    t->pageOf.reserve(byName.size());
    t->names.reserve(byName.size());
    for (size_t i = 0; i < byName.size(); ++i) {
        if (i + 1 < byName.size() && byName[i + 1].first == byName[i].first) continue;
        const auto& [key, cell] = byName[i];
        std::string name(key);
        float v[9] = {0.f};
        int page = -1;
        const bool shaped = cell->kind == JsonNode::Array && (cell->count == 5 || cell->count == 9) &&
                            IntOf(doc.First(*cell), page) &&
                            Numbers(doc, doc.Next(*doc.First(*cell)), cell->count - 1, v);
        const Text::Page* p =
            shaped && page >= 0 && size_t(page) < t->pages.size() && t->pages[size_t(page)].usable
                ? &t->pages[size_t(page)]
                : nullptr;
        const glm::vec4 rect{v[0], v[1], v[2], v[3]};
        Text::Fault fault = Text::Fault::None;
        if (!SafeName(name))
            fault = Text::Fault::Unsafe;
        else if (!p)
            fault = Text::Fault::NoShape;
        else if (rect.x < 0.f || rect.y < 0.f || rect.z <= 0.f || rect.w <= 0.f ||
                 rect.x + rect.z > float(p->width) || rect.y + rect.w > float(p->height))
            fault = Text::Fault::Outside;
        if (fault != Text::Fault::None) {
            t->refused.push_back({std::move(name), fault, p ? page : -1});
            continue;
        }
        // Sorted names: a hint at the end places each without a search.
        Sprite& sp = t->sprites.try_emplace(t->sprites.end(), name)->second;
        sp.rect = rect;
        sp.border = {v[4], v[5], v[6], v[7]};
        t->pageOf.emplace_back(&sp, page);
        t->names.push_back(name);
        sp.name = std::move(name);
    }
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
    if (!read->listed) {
        Log::Error(where + ": not a collection (no atlas list)");
        return;
    }
    if (read->hasFolder) {
        if (SafeName(read->folder))
            Models::SetFolder(read->folder);
        else
            Log::Error(where + ": the model folder leaves the content folder; refused");
    }
    const size_t first = s.pages.size();
    for (const Text::Page& page : read->pages) {
        if (!page.usable) {
            Log::Error(where + ": atlas page " + std::to_string(s.pages.size() - first) +
                       " has no usable texture and size");
            s.pages.push_back(nullptr);
            continue;
        }
        s.pages.push_back(std::make_unique<Texture>(page.texture, page.width, page.height));
    }
    for (const Text::Refused& cell : read->refused) {
        switch (cell.fault) {
        case Text::Fault::Unsafe:
            Log::Error(where + ": sprite name \"" + cell.name + "\" leaves the content folder; refused");
            break;
        case Text::Fault::NoShape:
            Log::Error(where + ": sprite \"" + cell.name + "\" has no page and rectangle");
            break;
        case Text::Fault::Outside:
            Log::Error(where + ": sprite \"" + cell.name + "\" lies outside its texture " +
                       s.pages[first + size_t(cell.page)]->name());
            break;
        case Text::Fault::None:
            break;
        }
    }
    for (const auto& [sprite, page] : read->pageOf)
        sprite->texture = Ref<Texture>(s.pages[first + size_t(page)].get());
    if (s.sprites.empty()) {
        s.sprites = std::move(read->sprites);
        s.names = std::move(read->names);
        return;
    }
    // A sprite an earlier collection named stays.
    for (auto& [name, sprite] : read->sprites)
        if (s.sprites.try_emplace(name, std::move(sprite)).second) s.names.push_back(name);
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
