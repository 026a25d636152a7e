#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Texture.h"

namespace engine {

// The sprites of a collection asset: JSON naming its atlas pages (texture file and size)
// and each sprite's page, rectangle (x, y, width, height from the top left) and 9-slice
// border (left, bottom, right, top):
//   {"atlases": [{"texture": "Assets/.../Atlas0.png", "size": [1024, 1024]}],
//    "sprites": {"Item/icon_1": [0, x, y, w, h], "Common/panel": [0, x, y, w, h, l, b, r, t]}}
// The asset is read once. A name it does not hold, a name that would leave the content
// folder, and a rectangle outside its page are each logged once and answer a missing
// sprite (the magenta marker).
class SpriteAtlas {
public:
    // Reads the collection (once per path; the latest path named is the one looked in).
    static void Use(const std::string& collectionPath);
    // Starts reading and parsing a collection's text through `run` (which may run the job on
    // another thread), for the first Use of that path to take; Use checks and logs as ever.
    static void ReadAhead(const std::string& collectionPath,
                          const std::function<void(std::function<void()>)>& run);
    // The sprite of a name; `missing` set when there is none.
    static const Sprite& Find(const std::string& name);
    static bool Has(const std::string& name);
    static const std::vector<std::string>& Names();
    // Whether a name may be looked up at all: no empty, absolute, "." or ".." parts.
    static bool SafeName(std::string_view name);
    static void ResetForTests();

private:
    struct State;
    struct Text;
    static std::shared_ptr<Text> ReadText(const std::string& file);
    static State& S();
};

} // namespace engine
