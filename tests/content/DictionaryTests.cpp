// The dictionary "ExcelLanguage": its framing, and every key that a row or the code names,
// in both languages with matching placeholders.
#include "content/ContentSupport.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using framework::Language;

// Placeholder numbers of a format text ("{0}", "{1:0.##}"); doubled braces are literal.
std::set<int> Placeholders(const std::string& text) {
    // A set, so a number used twice counts once and the order in the text does not matter. "{1} of
    // {0}, {0}" gives {0, 1}.
    std::set<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both braces of a pair are consumed here. "{{0}}" therefore gives nothing, while in
        // "{{{0}}}" the third brace opens a real placeholder and gives 0.
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        if (text[i] != '{') continue;
        size_t j = i + 1;
        int n = 0;
        bool digits = false;
        // j runs ahead over the digits while i stays on the brace. The outer loop then passes over
        // the same digits again, which is harmless because only a brace starts a match.
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            n = n * 10 + (text[j] - '0');
            digits = true;
            ++j;
        }
        // The number counts only when it is closed or followed by a format or width part: "{12,5}"
        // gives 12, while "{}", "{a}" and a text ending in "{0" give nothing.
        if (digits && j < text.size() && (text[j] == '}' || text[j] == ':' || text[j] == ',')) out.insert(n);
    }
    return out;
}

// The size exceeds 1 once a number follows the opening brace, so commas stand only between
// numbers: {0, 1} prints as "{0,1}" and an empty set as "{}".
std::string Describe(const std::set<int>& s) {
    std::string out = "{";
    for (int i : s)
        out += (out.size() > 1 ? "," : "") + std::to_string(i);
    return out + "}";
}

TEST(Dictionary, FramingIsWhatTheReaderNeeds) {
    const std::string file = Content::ReadFile(Content::Path("DataTables/ExcelLanguage.txt"));
    // Stops the test on an empty file, since back() below needs at least one character.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file[0], '#') << "line 0 is the marker line";
    // Fatal, because the next line cuts off the last character unseen. Without a final newline
    // that would be part of the last row's text.
    ASSERT_EQ(file.back(), '\n');
    const auto lines = Split(file.substr(0, file.size() - 1), '\n');
    // The column names are read from lines[1], so a marker line and a header line must both be
    // there.
    ASSERT_GE(lines.size(), 2u);
    const auto header = Split(lines[1], '\t');
    // Exactly one: a missing language column and a doubled one both fail.
    EXPECT_EQ(std::count(header.begin(), header.end(), "ChineseSimplified"), 1);
    EXPECT_EQ(std::count(header.begin(), header.end(), "English"), 1);
    std::set<std::string> keys;
    Violations v;
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            v.Add("line " + std::to_string(i) + " is empty");
            continue;
        }
        if (lines[i].find('\r') != std::string::npos)
            v.Add("line " + std::to_string(i) + " holds a carriage return");
        const auto cells = Split(lines[i], '\t');
        if (cells.size() != header.size())
            v.Add("line " + std::to_string(i) + " has not one cell per column");
        // The key is a row's second cell. insert() reports false when the key is already in the
        // set, so the second and later uses are the ones listed.
        if (cells.size() > 1 && !keys.insert(cells[1]).second) v.Add("key " + cells[1] + " given twice");
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(Dictionary, BothLanguagesHaveEveryKeyWithTheSamePlaceholders) {
    const auto& zh = Content::Get().Texts(Language::ChineseSimplified);
    const auto& en = Content::Get().Texts(Language::English);
    Violations v;
    // The loop below walks the Chinese keys only. Equal sizes together with every Chinese key
    // being found in English rule out extra English keys. The check is not fatal, so the loop can
    // still name the keys that lack an English text.
    EXPECT_EQ(zh.size(), en.size());
    for (const auto& [key, text] : zh) {
        auto other = en.find(key);
        if (other == en.end()) {
            v.Add(key + ": no English text");
            continue;
        }
        if (text.empty() || other->second.empty()) v.Add(key + ": an empty text");
        // Sets are compared, so a translation may reorder or repeat its arguments: "{0} of {1}"
        // matches "{1}: {0}, {0}", but not "{0}".
        if (Placeholders(text) != Placeholders(other->second))
            v.Add(key + ": placeholders " + Describe(Placeholders(text)) + " against " +
                  Describe(Placeholders(other->second)));
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// Keys whose placeholders the code fills in a fixed way, and the keys that hold data.
TEST(Dictionary, ContractsOfKeysTheCodeFills) {
    // The placeholders must match exactly, not merely stay within a limit. A text for "25146"
    // without {0} fails just as one with an added {1} does, and "98305" must have none.
    const struct {
        const char* key;
        std::set<int> placeholders;
    } cases[] = {
        {"25146", {0}},    {"20300", {0}},    {"28204", {0}},    {"28104", {0, 1}}, {"28100", {0, 1}},
        {"28105", {0}},    {"28300", {0}},    {"39023", {0}},    {"40005", {0, 1}}, {"40006", {0, 1}},
        {"40007", {0, 1}}, {"40008", {0, 1}}, {"40009", {0, 1}}, {"40010", {0, 1}}, {"47008", {0, 1}},
        {"51100", {0, 1}}, {"51155", {0}},    {"76026", {0}},    {"90000", {0, 1}}, {"90004", {0, 1}},
        {"90005", {0, 1}}, {"90006", {0, 1}}, {"99200", {0, 1}}, {"98305", {}},
    };
    for (Language language : {Language::ChineseSimplified, Language::English}) {
        const auto& texts = Content::Get().Texts(language);
        for (const auto& c : cases) {
            auto it = texts.find(c.key);
            // Fatal, because the next line dereferences the iterator.
            ASSERT_NE(it, texts.end()) << c.key;
            EXPECT_EQ(Placeholders(it->second), c.placeholders) << c.key << " in " << LanguageName(language);
        }
        // Looks for a backslash followed by the letter n, two characters in the stored text, not
        // for a real line break.
        EXPECT_NE(texts.at("51100").find("\\n"), std::string::npos) << "51100 spans two lines";
        // Texts that carry data: the dodge and immunity marks are entity ids, 98432 a sprite.
        for (const char* key : {"70001", "70002"}) {
            // The table is asked for the id only after the text has parsed as a number, so a
            // translated or decorated text fails here in either language.
            int id = 0;
            EXPECT_TRUE(ParseInt(texts.at(key), id) && Content::Get().Has("Entity", id)) << key;
        }
        EXPECT_FALSE(texts.at("98432").empty());
    }
}

// Keys the code names, grouped by feature; the list is where the texts start, and the
// sources are searched for more below.
TEST(Dictionary, KeysTheCodeNamesExist) {
    std::vector<std::string> keys;
    // Both ends are included: range(75, 78) adds four keys, and range(47120, 47120) adds one. A
    // key that is also in the list above, such as 39022, is just checked twice.
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i)
            keys.push_back(std::to_string(i));
    };
    for (int k : {11,    23,    2008,  3005,  3006,  20004, 20008, 25500, 25502, 25503, 30009, 30013, 30014,
                  95000, 28221, 28300, 28303, 28304, 28400, 96210, 46000, 46001, 39022, 28100, 28104, 28105,
                  65000, 33000, 33001, 25141, 50102, 25107, 15008, 15016, 15022, 20294, 75007, 76026, 76028,
                  76029, 76050, 94012, 90018, 10011, 99200, 99204, 51100, 51116, 51117, 36000, 36001, 36003,
                  36007, 36011, 36193, 36350, 36351, 47008, 50502, 51108, 51111, 51112, 51114, 51115, 51139,
                  51140, 51149, 51150, 51152, 51154, 51155, 51200, 90015, 98007, 98008, 98101, 98304, 98305,
                  98350, 98354, 98355, 98415, 98420, 98432, 98436, 98446, 98462, 98494, 98513, 98514})
        keys.push_back(std::to_string(k));
    range(75, 78);
    range(30000, 30003);
    range(20290, 20292);
    range(28200, 28209);
    range(25000, 25006);
    range(20278, 20289);
    range(35000, 35007);
    range(25100, 25155);
    range(10005, 10010);
    range(15018, 15020);
    range(20296, 20300);
    range(76004, 76007);
    range(76013, 76015);
    range(76019, 76024);
    range(76033, 76037);
    range(76042, 76044);
    range(76051, 76058);
    range(80019, 80021);
    range(98055, 98059);
    range(90004, 90006);
    range(90000, 90003);
    range(28000, 28011);
    range(51102, 51106);
    range(51129, 51138);
    range(21000, 21004);
    range(39020, 39024);
    range(40000, 40010);
    range(40013, 40015);
    range(51126, 51128);
    range(51142, 51147);
    range(98002, 98005);
    range(47120, 47120); // room forms' titles: the format and the room names
    range(47130, 47142);
    range(47150, 47154);
    for (const char* k :
         {"70001", "70002", "Dialog.ConfirmButton", "Dialog.CancelButton", "Dialog.OtherButton"})
        keys.push_back(k);

    // Any further key the game's sources pass to a dictionary lookup as a literal.
    const std::regex call(R"((?:GetString|GetLanguageStr|GetLanguage|Localize)\(\s*"([^"]+)\")");
    // The pattern needs a quoted literal right after the opening parenthesis, so keys held in
    // variables or built by other code are not found and must be in the lists above.
    const std::filesystem::path src = std::filesystem::path(ANT_CONTENT_DIR).parent_path() / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto rel = std::filesystem::relative(entry.path(), src).string();
        // rfind with position 0 tests how the path relative to src begins, which leaves out the
        // engine, framework and platform folders.
        if (!entry.is_regular_file() || rel.rfind("engine", 0) == 0 || rel.rfind("framework", 0) == 0 ||
            rel.rfind("platform", 0) == 0)
            continue;
        // The file is searched as one text, not line by line, so a call whose literal stands on
        // the next line is found too.
        const std::string text = Content::ReadFile(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            keys.push_back((*it)[1]);
    }

    Violations v;
    for (Language language : {Language::ChineseSimplified, Language::English}) {
        const auto& texts = Content::Get().Texts(language);
        for (const auto& k : keys) {
            auto it = texts.find(k);
            // An empty text counts as missing, and each language is judged separately.
            if (it == texts.end() || it->second.empty())
                v.Add(k + " has no " + LanguageName(language) + " text");
        }
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// Table cells that hold dictionary keys, with the most placeholders their texts may use.
TEST(Dictionary, KeysNamedByRowsExistAndFitTheirArguments) {
    auto& content = Content::Get();
    // maxPlaceholder is the highest number allowed, not a count: 1 permits {0} and {1}. With -1
    // even {0} is too high.
    const struct {
        const char* table;
        const char* column;
        int maxPlaceholder; // -1: no placeholder
        bool required;      // a reader shows it, so the cell must not be empty
    } columns[] = {
        {"Scene", "WorldName", 0, false},
        {"Item", "Name", -1, true},
        {"Item", "Msg", 0, true},
        {"Award", "Msg", 0, true},
        {"Condition", "Msg", 1, true},
        {"PlantCollection", "PlantName", -1, true},
        {"MineCollection", "PlantName", -1, true},
        {"InsectNest", "Name", -1, true},
        {"InsectNest", "Msg", -1, true},
        {"SpecialAnt", "Name", -1, true},
        {"SpecialAnt", "Msg", -1, true},
        {"SpecialAntSkill", "Name", -1, true},
        {"SpecialAntSkill", "Msg", -1, true},
        {"SpecialAntSkill", "EffectMsg", 4, true},
        {"TaskMain", "Msg", 0, true},
        {"TaskGrowth", "Msg", 0, true},
        {"TaskIntegral", "Msg", 2, true},
        {"TrainBuff", "Name", -1, true},
        {"TrainBuff", "Msg", 1, true},
        {"TrainBuff", "Msg01", 0, true},
        {"TrainBuff", "Msg02", 1, false},
        {"Store", "Description", 0, true},
        {"Gift", "Description", -1, true},
        {"Gift", "Name", -1, true},
        {"ForestMap", "Name", -1, true},
        {"ForestMap", "Msg", -1, true},
        {"GameTips", "Name", -1, true},
        {"GameTips", "Msg", -1, true},
        {"GuideConfig", "DialogTxtParam", -1, false},
        {"SpecialAntProperty", "Name", -1, false},
    };
    Violations v;
    for (Language language : {Language::ChineseSimplified, Language::English}) {
        const auto& texts = content.Texts(language);
        auto check = [&](const std::string& where, const std::string& key, int maxPlaceholder) {
            auto it = texts.find(key);
            if (it == texts.end() || it->second.empty()) {
                v.Add(where + ": key '" + key + "' has no " + LanguageName(language) + " text");
                return;
            }
            auto ph = Placeholders(it->second);
            // The set is ordered, so rbegin() is its largest number, and it may be read only when
            // the set is not empty. With a limit of 1, "{0}/{2}" is reported for {2}.
            if (!ph.empty() && *ph.rbegin() > maxPlaceholder)
                v.Add(where + ": key " + key + " uses {" + std::to_string(*ph.rbegin()) + "}");
        };
        for (const auto& c : columns)
            for (const auto& row : content.Rows(c.table)) {
                // A copy, because the talk dialog case below replaces the cell by one of its
                // parts.
                std::string key = row[c.column];
                // The talk dialog's text names its speech key as its fourth "|" part.
                if (std::string(c.column) == "DialogTxtParam" && !key.empty()) {
                    const auto parts = Split(key, '|');
                    // "a|b|c|d|e" yields "d". With fewer than four parts the key becomes empty,
                    // and since this column is not required the row is then skipped.
                    key = parts.size() > 3 ? parts[3] : std::string();
                }
                const std::string where =
                    std::string(c.table) + " " + std::to_string(row.id) + " " + c.column;
                if (key.empty()) {
                    if (c.required) v.Add(where + ": no key");
                    continue;
                }
                check(where, key, c.maxPlaceholder);
            }
        // The pop-up art of boost packs is named through the dictionary.
        for (const auto& row : content.Rows("Gift"))
            if (row["ProductsType"] == "429")
                check("Gift " + std::to_string(row.id) + " PopUpIcon", row["PopUpIcon"], -1);
        // Line-up skill texts take arguments by their kind: none, the cool-down, or the
        // duration and the cool-down.
        for (const auto& row : content.Rows("TrainBuff")) {
            // std::stoi throws on a cell that does not start with a number, so every row needs a
            // numeric kind.
            const int kind = std::stoi(row["LineupType"]);
            // Stricter than the limit of 1 in the table above: kinds 2, 3, 7 and 8 allow no
            // placeholder, kind 6 needs exactly {0}, and any other kind needs both {0} and {1}.
            const std::set<int> expected = (kind == 2 || kind == 3 || kind == 7 || kind == 8)
                                               ? std::set<int>{}
                                           : kind == 6 ? std::set<int>{0}
                                                       : std::set<int>{0, 1};
            if (Placeholders(texts.at(row["Msg"])) != expected)
                v.Add("TrainBuff " + std::to_string(row.id) +
                      " Msg: placeholders do not fit its line-up kind");
        }
        // Texts inside the guide's pop-up parameters.
        for (const auto& row : content.Rows("GuideConfig")) {
            // The parameters are searched as plain text, not parsed, so a match needs the name,
            // colon and value without spaces between them. The x delimiter is needed because the
            // pattern itself contains a parenthesis followed by a quote, which would end a plain
            // raw string.
            static const std::regex key(R"x("(title|message|confirmText)":"([^"]*)")x");
            const std::string& params = row["ActionParam"];
            // The match iterator points into params, which has to stay alive for the whole loop.
            // Group 1 is the field name for the report and group 2 the key to look up.
            for (std::sregex_iterator it(params.begin(), params.end(), key), end; it != end; ++it)
                check("GuideConfig " + std::to_string(row.id) + " " + (*it)[1].str(), (*it)[2], -1);
        }
    }
    // Problems are collected over both languages and reported together, so one run shows them all.
    EXPECT_TRUE(v.Empty()) << v.Count() << " problems:\n" << v.Text();
}

} // namespace
