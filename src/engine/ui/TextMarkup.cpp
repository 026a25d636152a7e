/*
 * Turns label markup into styled runs. ParseRichText scans for '<' and '>' and hands what lies
 * between to ApplyTag, which changes a Style of open tags or yields a sprite run; the text
 * gathered so far then goes through Append in the style that held before the tag. A body ApplyTag
 * refuses stays in the pending text, so unknown markup is shown as written. PlainText runs the
 * same parser and joins the texts, so the two agree on what counts as a tag.
 */
#include "engine/ui/TextMarkup.h"

#include <algorithm>
#include <charconv>
#include <cctype>

namespace engine {
namespace {

// Returns -1 for a character that is no hex digit, which ParseColor tests by sign.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes of UTF-8 text.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Spaces outside the quotes go, those inside stay. The size test keeps a lone quote character from
// counting as both ends.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

// "name=value" -> value when the tag's name matches (case-insensitive).
std::optional<std::string_view> Value(std::string_view body, std::string_view name) {
    auto eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    // Only the tag's side is lowered, so callers must pass the name in lower case. Nothing is
    // trimmed before '=': "color =red" does not match "color".
    if (Lower(body.substr(0, eq)) != name) return std::nullopt;
    return Unquote(body.substr(eq + 1));
}

// What is open at one point of the text. Colours and sizes are stacks, so a closing tag brings
// back the enclosing value; bold and italic need only a depth.
struct Style {
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

void Append(std::vector<RichRun>& runs, const Style& st, std::string_view text) {
    if (text.empty()) return;
    RichRun r;
    if (!st.colors.empty()) r.color = st.colors.back();
    if (!st.sizes.empty()) r.size = st.sizes.back();
    r.bold = st.bold > 0;
    r.italic = st.italic > 0;
    // Joins text to the previous run when the style is equal, so "a<b></b>c" gives one run "ac". A
    // sprite run is not extended, since it must keep its place between texts.
    if (!runs.empty() && !runs.back().IsSprite() && runs.back().SameStyle(r)) {
        runs.back().text += text;
        return;
    }
    r.text = std::string(text);
    runs.push_back(std::move(r));
}

// Applies one tag; false when it is not a tag we understand (it is then text).
bool ApplyTag(std::string_view body, Style& st, std::vector<RichRun>& runs) {
    // Tag names are exact: "< b >" is text, as in "a < b > c".
    std::string lower = Lower(body);
    if (lower == "b") return ++st.bold, true;
    if (lower == "i") return ++st.italic, true;
    // A closing tag with nothing open returns false and so stays visible; this also keeps the
    // depth from going below zero.
    if (lower == "/b") return st.bold > 0 ? (--st.bold, true) : false;
    if (lower == "/i") return st.italic > 0 ? (--st.italic, true) : false;
    if (lower == "/color") return st.colors.empty() ? false : (st.colors.pop_back(), true);
    if (lower == "/size") return st.sizes.empty() ? false : (st.sizes.pop_back(), true);
    if (auto v = Value(body, "color")) {
        auto c = ParseColor(*v);
        // A bad value returns before the stack is touched, so the refused tag leaves no style
        // behind.
        if (!c) return false;
        st.colors.push_back(*c);
        return true;
    }
    if (auto v = Value(body, "size")) {
        float size = 0.f;
        auto r = std::from_chars(v->data(), v->data() + v->size(), size);
        // The whole value must be a number: "12" passes, "12px" stops at 'p' and is refused.
        // Writing !(size > 0) rather than size <= 0 refuses NaN as well.
        if (r.ec != std::errc() || r.ptr != v->data() + v->size() || !(size > 0.f)) return false;
        st.sizes.push_back(size);
        return true;
    }
    // The prefix with its space is seven characters, and something must follow it. The rest is
    // read as a single name=value pair, so everything after '=' belongs to the name.
    if (body.size() > 7 && Lower(body.substr(0, 7)) == "sprite ") {
        auto name = Value(Trim(body.substr(7)), "name");
        if (!name || name->empty()) return false;
        // A sprite takes the colour and size in force but not bold or italic. It goes into the
        // caller's list, which ParseRichText adds after the pending text.
        RichRun r;
        r.sprite = std::string(*name);
        if (!st.colors.empty()) r.color = st.colors.back();
        if (!st.sizes.empty()) r.size = st.sizes.back();
        runs.push_back(std::move(r));
        return true;
    }
    return false;
}

} // namespace

std::optional<glm::vec4> ParseColor(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text[0] == '#') {
        auto hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1 and is overwritten only by an eight-digit value. "#FF8000" gives 1,
        // 128/255, 0 and 1.
        float c[4] = {1.f, 1.f, 1.f, 1.f};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            int hi = Hex(hex[2 * i]), lo = Hex(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i] = float(hi * 16 + lo) / 255.f;
        }
        return glm::vec4(c[0], c[1], c[2], c[3]);
    }
    struct Named {
        const char* name;
        glm::vec4 color;
    };
    static const Named names[] = {
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 128 / 255.f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 165 / 255.f, 0, 1}},
        {"purple", {128 / 255.f, 0, 128 / 255.f, 1}},
        {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
        {"gray", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
        {"lime", {0, 1, 0, 1}},
        {"brown", {165 / 255.f, 42 / 255.f, 42 / 255.f, 1}},
    };
    std::string lower = Lower(text);
    for (auto& n : names)
        if (lower == n.name) return n.color;
    return std::nullopt;
}

std::vector<RichRun> ParseRichText(std::string_view raw) {
    std::vector<RichRun> runs;
    Style st;
    // textStart is where the text not yet put in a run begins, i is the scan position. They part
    // when a '<' turns out to be text.
    size_t textStart = 0, i = 0;
    while (i < raw.size()) {
        if (raw[i] != '<') {
            ++i;
            continue;
        }
        size_t close = raw.find('>', i + 1);
        size_t nextOpen = raw.find('<', i + 1);
        if (close == std::string_view::npos) break; // no tag can follow: the rest is text
        // With no further '<', nextOpen is npos, the largest size_t, so the test fails as wanted.
        // In "a < b <b>c" the first '<' is passed over and the scan resumes at "<b>".
        if (nextOpen < close) {
            // "<" inside what would be the tag: this one is a plain character.
            i = nextOpen;
            continue;
        }
        std::string_view body = raw.substr(i + 1, close - i - 1);
        // The text before the tag takes the style in force before it.
        Style before = st;
        // ApplyTag must run before it is known whether the pending text ends here, yet that text
        // comes first in the output. Hence the copied style and the separate list for a sprite.
        std::vector<RichRun> scratch;
        if (ApplyTag(body, st, scratch)) {
            Append(runs, before, raw.substr(textStart, i - textStart));
            for (auto& r : scratch)
                runs.push_back(std::move(r));
            textStart = close + 1;
        }
        // A refused tag is skipped but textStart stays put, so its characters come out with the
        // text around it.
        i = close + 1;
    }
    // After a final tag textStart equals raw.size(); substr then gives an empty view, which Append
    // drops.
    Append(runs, st, raw.substr(textStart));
    return runs;
}

std::string PlainText(std::string_view raw) {
    std::string out;
    for (auto& r : ParseRichText(raw))
        out += r.text;
    return out;
}

} // namespace engine
