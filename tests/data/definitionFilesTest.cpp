// Guards the definition files under assets/moddable as the data set grows.
// The files are read here with a small reader of the brace syntax (no engine
// code), strict where the game's reader is lenient: text the game would drop
// silently (a "key : value" pair, an unknown character, a missing brace,
// text after the closing brace) is reported. Checks:
//  - every file parses and every top-level node is "Keyword : { ... }" with one
//    of the 23 category keywords, every definition is "name : { ... }";
//  - definition names are unique across all files and never reserved;
//  - the names the program looks up are defined once, in the right category;
//  - every hv_ word used as a value names a definition;
//  - drop lists and monster attacks have the shape their readers expect;
//  - the categories whose order matters live in one file each;
//  - every file a definition names exists with that exact case, or is listed in
//    tools/assetgen/README-data.md for the asset generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One parsed item: a bare or quoted word, a "word : { ... }" node, or an anonymous block with an
// empty name; each file's root is also a Node, holding the top-level nodes as its children.
struct Node {
    std::string name;
    // Set for a quoted word, so a quoted empty string stays distinct from an anonymous block,
    // which has an empty name and no quotes.
    bool quoted = false;
    bool keyed = false; // written "name : { ... }"
    // Line of the token that began the node, used in error messages.
    int line = 0;
    std::vector<std::unique_ptr<Node>> children;
};

// Strict reader of the definition syntax; errors name the file and line.
class Reader {
public:
    // The file name only prefixes error messages; the text is read from pos_ onwards by a single
    // parse call.
    Reader(std::string text, std::string file) : text_(std::move(text)), file_(std::move(file)) {}

    // Records problems in errors instead of throwing and always returns the root, partly filled
    // when reading stopped early, so the caller can still check the definitions read before the
    // error.
    std::unique_ptr<Node> parse(std::vector<std::string>& errors)
    {
        auto root = std::make_unique<Node>();
        Token t = next();
        if (t.kind != Kind::Open) {
            errors.push_back(where(t.line) + "the file must begin with '{'");
            return root;
        }
        // block has already recorded why it stopped, so the check for trailing text is skipped.
        if (!block(*root, errors))
            return root;
        // Only the end of the text may follow the outer closing brace.
        Token after = next();
        if (after.kind != Kind::End)
            errors.push_back(where(after.line) + "text after the closing brace is never read");
        return root;
    }

private:
    // Bad carries its message in text; End is returned once the text is used up, and again on
    // every later call.
    enum class Kind { Word, Open, Close, Colon, End, Bad };
    struct Token {
        Kind kind;
        std::string text;
        bool quoted = false;
        int line = 0;
    };

    std::string where(int line) const { return file_ + ":" + std::to_string(line) + ": "; }

    // Returns the null character past the end, so a two-character lookahead such as peek(1) needs
    // no size check.
    char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    // Advances only while text remains and counts each newline it passes, so line_ follows pos_.
    char get()
    {
        char c = peek();
        if (pos_ < text_.size())
            ++pos_;
        if (c == '\n')
            ++line_;
        return c;
    }

    // A word may begin with '-', '+' or '.' so that -3, +1 and .5 read as one word, but those
    // signs cannot follow inside it: 1e-5 reads as the two words 1e and -5.
    static bool wordStart(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '+';
    }
    static bool wordPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

    Token next()
    {
        // Whitespace and comments may alternate, so skipping repeats until neither comes next.
        for (;;) {
            while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(peek())))
                get();
            if (peek() == '/' && peek(1) == '/') {
                // A line comment is consumed up to and including its newline.
                while (pos_ < text_.size() && get() != '\n') {}
                continue;
            }
            if (peek() == '/' && peek(1) == '*') {
                get();
                get();
                while (pos_ < text_.size() && !(peek() == '*' && peek(1) == '/'))
                    get();
                // A block comment left open to the end becomes a Bad token, which stops the read.
                if (pos_ >= text_.size())
                    return {Kind::Bad, "unterminated comment", false, line_};
                get();
                get();
                continue;
            }
            break;
        }
        // Taken before anything is consumed, so the token's line is the one where it begins.
        const int line = line_;
        const char c = peek();
        if (pos_ >= text_.size())
            return {Kind::End, "", false, line};
        if (c == '{' || c == '}' || c == ':') {
            get();
            return {c == '{' ? Kind::Open : c == '}' ? Kind::Close : Kind::Colon, std::string(1, c), false, line};
        }
        if (c == '"') {
            get();
            std::string word;
            // Only backslash-quote and backslash-n are decoded; any other escape keeps its
            // backslash, and newlines may appear inside the quotes.
            while (pos_ < text_.size() && peek() != '"') {
                char d = get();
                if (d == '\\' && pos_ < text_.size()) {
                    char e = get();
                    if (e == '"')
                        word += '"';
                    else if (e == 'n')
                        word += '\n';
                    else
                        word += std::string(1, d) + e;
                } else
                    word += d;
            }
            if (pos_ >= text_.size())
                return {Kind::Bad, "unterminated quoted word", false, line};
            get();
            return {Kind::Word, word, true, line};
        }
        if (wordStart(c)) {
            std::string word(1, get());
            while (wordPart(peek()))
                word += get();
            return {Kind::Word, word, false, line};
        }
        // Any other character, such as '=' or ';', begins no token and stops the read.
        return {Kind::Bad, std::string("character '") + c + "' begins no token", false, line};
    }

    // Reads the children of a block whose '{' was just read, up to its '}'.
    bool block(Node& parent, std::vector<std::string>& errors)
    {
        // t always holds the token still to be handled; each case that consumes tokens reads the
        // next one before looping.
        Token t = next();
        for (;;) {
            switch (t.kind) {
            case Kind::Close:
                return true;
            // Every error returns false at once, and each enclosing block returns false in turn,
            // so one problem ends the whole file.
            case Kind::End:
                errors.push_back(
                    where(t.line) + "missing '}' (block opened at line " + std::to_string(parent.line) + ")");
                return false;
            case Kind::Bad:
                errors.push_back(where(t.line) + t.text + " (the game stops reading here)");
                return false;
            case Kind::Colon:
                errors.push_back(where(t.line) + "':' without a word before it");
                return false;
            // An anonymous block becomes a child with an empty name and keyed left false.
            case Kind::Open: {
                auto child = std::make_unique<Node>();
                child->line = t.line;
                if (!block(*child, errors))
                    return false;
                parent.children.push_back(std::move(child));
                t = next();
                break;
            }
            case Kind::Word: {
                auto child = std::make_unique<Node>();
                child->name = t.text;
                child->quoted = t.quoted;
                child->line = t.line;
                // The token after a word is read once: a ':' starts its block, and anything else
                // stays in t for the next round, so a bare word needs no extra read.
                t = next();
                if (t.kind == Kind::Colon) {
                    Token value = next();
                    // Only a block may follow ':'; a "name : value" pair is an error because its
                    // value would be lost.
                    if (value.kind != Kind::Open) {
                        errors.push_back(where(value.line) + "'" + child->name +
                            " : value' loses its value; write a block after ':'");
                        return false;
                    }
                    child->keyed = true;
                    if (!block(*child, errors))
                        return false;
                    t = next();
                }
                parent.children.push_back(std::move(child));
                break;
            }
            }
        }
    }

    std::string text_;
    std::string file_;
    size_t pos_ = 0;
    // Lines count from 1.
    int line_ = 1;
};

// The 23 keywords a top-level node may use; any other name is reported when the data set is built.
const std::set<std::string> kCategories = {"Edible", "Decoration", "Plant", "Drop", "ArmorBody", "ArmorHead",
    "ArmorLegs", "Block", "Sword", "Tossing", "Ground", "Ore", "Craft", "ChestDrop", "Monster", "Biome", "Bullet",
    "BulletSpawn", "Donjon", "TemplateTiles", "TemplateObjects", "TemplateSpawns", "Sound"};

// Keywords whose definitions must stay together: the first Block becomes the
// closed-door marker, the first Sound the default sound, biome order decides
// which area wins, and only the first Donjon and colour tables are used.
const std::set<std::string> kSingleFileCategories = {
    "Block", "Sound", "Biome", "Donjon", "TemplateTiles", "TemplateObjects", "TemplateSpawns"};

// Names the program looks up by string, with the category they must have.
const std::vector<std::pair<std::string, std::string>> kRequiredNames = {
    {"hv_block_rock1", "Block"},
    {"hv_block_snow", "Block"},
    {"hv_block_dirt", "Block"},
    {"hv_block_sand", "Block"},
    {"hv_brick_invincible", "Block"},
    {"hv_axe", "Sword"},
    {"hv_pickaxe_tin", "Sword"},
    {"hv_armor_body_tin", "ArmorBody"},
    {"hv_armor_legs_tin", "ArmorLegs"},
    {"hv_drop_wood", "Drop"},
    {"hv_craft_default", "Craft"},
    {"hv_bullet_magmaball", "Bullet"},
    {"hv_biome_plain", "Biome"},
    {"hv_biome_snow_plain", "Biome"},
    {"hv_biome_mountain", "Biome"},
    {"hv_biome_desert", "Biome"},
    {"hv_biome_cave1", "Biome"},
    {"hv_biome_cave2", "Biome"},
    {"hv_biome_cave3", "Biome"},
    {"hv_monster_wisp_small", "Monster"},
    {"hv_monster_slime", "Monster"},
    {"hv_monster_sand_slime", "Monster"},
    {"hv_monster_snow_slime", "Monster"},
    {"hv_monster_cavern_slime", "Monster"},
    {"hv_monster_zombi", "Monster"},
    {"hv_monster_skeleton", "Monster"},
    {"hv_monster_repty", "Monster"},
    {"hv_monster_sand_repty", "Monster"},
    {"hv_monster_snow_repty", "Monster"},
    {"hv_monster_sandworm", "Monster"},
    {"hv_monster_wormrock", "Monster"},
    {"hv_monster_scorpion", "Monster"},
    {"hv_monster_fourmilion", "Monster"},
    {"hv_monster_yeti", "Monster"},
    {"hv_monster_ice_eagle", "Monster"},
    {"hv_monster_bat", "Monster"},
    {"hv_monster_toxic_bat", "Monster"},
    {"hv_monster_headcrab", "Monster"},
    {"hv_monster_crawler", "Monster"},
    {"hv_monster_spirit", "Monster"},
    {"hv_monster_mimic", "Monster"},
    {"hv_monster_butcher", "Monster"},
    {"hv_monster_lava_golem", "Monster"},
};

// Alteration names in lower case; effect entries are lowered before lookup, so Haste or HASTE
// match too.
const std::set<std::string> kAlterations = {"giantbonus", "staminabonus", "lifebonus", "damagebonus", "recoilprotect",
    "criticalbonus", "criticaldamagebonus", "staminaregeneration", "liferegeneration", "fireresistance",
    "iceresistance", "rockresistance", "thunderresistance", "lightresistance", "shadowresistance", "fireimmunity",
    "iceimmunity", "rockimmunity", "thunderimmunity", "lightimmunity", "shadowimmunity", "bluntresistance",
    "stabbingresistance", "cuttingresistance", "explosiveresistance", "elementaldamagereduction", "haste", "slow",
    "gold", "ghost", "invisibility", "burned", "poisoned", "frozen", "stone", "stopregenlife"};

// Parts of the player's paper doll per animation: body and leg armour must give
// one file per part (the renderer draws them by name).
const std::map<std::string, size_t> kBodyParts = {{"idle", 3}, {"run", 2}, {"walk", 2}, {"jump", 3}, {"dashBack", 3},
    {"dashFront", 3}, {"sliceTop", 3}, {"sliceDownUp", 3}, {"doubleSlice", 3}, {"thrust", 4}, {"dive", 4}, {"gun", 1}};
// Legs have no sliceTop or gun entry, so leg armour listing either is reported as an unknown
// animation; each count is the number of files for that animation.
const std::map<std::string, size_t> kLegParts = {{"idle", 2}, {"run", 1}, {"walk", 1}, {"jump", 2}, {"dashBack", 2},
    {"dashFront", 2}, {"sliceDownUp", 2}, {"doubleSlice", 2}, {"thrust", 2}, {"dive", 2}};

// node points into a tree owned by DataSet::trees, which lives as long as the static data set.
struct Definition {
    std::string category;
    std::string file;
    const Node* node;
};

struct DataSet {
    std::vector<std::string> errors;
    std::vector<fs::path> files; // relative to the repository root
    std::vector<std::unique_ptr<Node>> trees;
    // A multimap keeps every copy of a repeated name, so the uniqueness test can count them.
    std::multimap<std::string, Definition> definitions;
};

// True only when strtod consumes the whole string, so 1e5 passes and 12abc fails; strtod also
// accepts forms such as inf, nan or hexadecimal.
bool isNumber(const std::string& s)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// An optional sign followed by at least one digit: +7 and -3 pass, while a lone - or 1.0 fails.
bool isInteger(const std::string& s)
{
    if (s.empty())
        return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    return i < s.size() &&
        std::all_of(s.begin() + i, s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Built once, on first use, and shared by all tests; the path is relative to the working
// directory, so the tests expect to run from the repository root.
const DataSet& dataSet()
{
    static DataSet data = [] {
        DataSet d;
        const fs::path root = "assets/moddable";
        if (!fs::is_directory(root)) {
            d.errors.push_back("assets/moddable is missing");
            return d;
        }
        // Only regular .txt files are read, at any depth.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".txt")
                d.files.push_back(entry.path());
        // Sorting fixes the order of files, trees and errors whatever order the directory listing
        // returns.
        std::sort(d.files.begin(), d.files.end());
        for (const fs::path& file : d.files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // generic_string keeps forward slashes in messages and in Definition::file.
            Reader reader(text.str(), file.generic_string());
            // The tree is kept even after parse errors, so the definitions read before the error
            // are still checked by later tests.
            d.trees.push_back(reader.parse(d.errors));
            for (const auto& category : d.trees.back()->children) {
                const std::string where = file.generic_string() + ":" + std::to_string(category->line) + ": ";
                // A top-level node must be both a category keyword and written with ':'; otherwise
                // its contents are not indexed.
                if (!kCategories.count(category->name) || !category->keyed) {
                    d.errors.push_back(where + "'" + category->name +
                        "' is not written as 'Keyword : { ... }' with a category keyword");
                    continue;
                }
                for (const auto& def : category->children) {
                    // A bare word or anonymous block inside a category is reported and left out of
                    // definitions.
                    if (def->name.empty() || !def->keyed)
                        d.errors.push_back(file.generic_string() + ":" + std::to_string(def->line) +
                            ": a definition must be written 'name : { values }'");
                    else
                        d.definitions.insert({def->name, {category->name, file.generic_string(), def.get()}});
                }
            }
        }
        return d;
    }();
    return data;
}

// Each error goes on its own indented line, appended to a failed expectation.
std::string joinErrors(const std::vector<std::string>& errors)
{
    std::string all;
    for (const std::string& e : errors)
        all += "\n  " + e;
    return all;
}

// Visits every descendant of node in preorder, but not node itself.
template <class F> void forEachNode(const Node& node, F&& f)
{
    for (const auto& child : node.children) {
        f(*child);
        forEachNode(*child, f);
    }
}

TEST(DefinitionFiles, ParseWithCategoryKeywordsAndNamedDefinitions)
{
    const DataSet& d = dataSet();
    // ASSERT stops the test when nothing was found, since an empty data set would let the
    // remaining checks pass with nothing to check.
    ASSERT_FALSE(d.files.empty()) << "no definition files under assets/moddable";
    EXPECT_TRUE(d.errors.empty()) << joinErrors(d.errors);
}

TEST(DefinitionFiles, NamesAreUniqueAndNotReserved)
{
    std::vector<std::string> errors;
    const auto& defs = dataSet().definitions;
    // upper_bound jumps past every copy of the current name, so each name is checked once.
    for (auto it = defs.begin(); it != defs.end(); it = defs.upper_bound(it->first)) {
        const std::string& name = it->first;
        if (defs.count(name) > 1)
            errors.push_back(
                name + " is defined " + std::to_string(defs.count(name)) + " times (the game abandons the whole load)");
        // rfind with position 0 matches only at the start, so this tests for the _HVB_ prefix.
        if (name.rfind("_HVB_", 0) == 0 || name == "void")
            errors.push_back(name + " is a reserved name");
        for (const char* suffix : {"_drop", "_die", "_ico", "1x0", "1x1", "2x1", "3x1"}) {
            const std::string s(suffix);
            // The size test keeps a name equal to a suffix, such as 1x1 alone, from being
            // reported.
            if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
                errors.push_back(name + " ends like a generated sprite name (" + s + ")");
        }
    }
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

TEST(DefinitionFiles, NamesTheProgramLooksUpAreDefinedInTheirCategory)
{
    std::vector<std::string> errors;
    const auto& defs = dataSet().definitions;
    for (const auto& [name, category] : kRequiredNames) {
        // A missing name gives one error, and each copy in another category gives its own.
        auto range = defs.equal_range(name);
        if (range.first == range.second)
            errors.push_back(name + " is not defined (" + category + ")");
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.category != category)
                errors.push_back(name + " is a " + it->second.category + ", the program needs a " + category);
    }
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

TEST(DefinitionFiles, EveryReferencedNameIsDefined)
{
    std::vector<std::string> errors;
    const DataSet& d = dataSet();
    for (const auto& [name, def] : d.definitions)
        forEachNode(*def.node, [&, &name = name, &def = def](const Node& n) {
            // Only unquoted words beginning hv_ count as references, so quoted text such as file
            // names is not checked here; the walk starts below the definition, so its own name is
            // not counted.
            if (!n.quoted && n.name.rfind("hv_", 0) == 0 && !d.definitions.count(n.name))
                errors.push_back(
                    def.file + ":" + std::to_string(n.line) + ": " + n.name + " (used by " + name + ") is not defined");
        });
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

// Drop lists are groups of (chance, item, min, max); monster attacks are
// 13 numbers and an effect block of (chance, alteration, level, seconds).
TEST(DefinitionFiles, DropListsAndAttacksHaveTheirShape)
{
    std::vector<std::string> errors;
    auto effects = [&](const Node& block, const std::string& where) {
        const auto& c = block.children;
        // A trailing partial group is reported, while the loop still checks each complete group
        // before it.
        if (c.size() % 4 != 0)
            errors.push_back(where + "an effect list needs groups of 4 values");
        for (size_t i = 0; i + 3 < c.size(); i += 4) {
            // Lowered copy, so the alteration matches kAlterations in any letter case.
            std::string alteration = c[i + 1]->name;
            std::transform(alteration.begin(), alteration.end(), alteration.begin(),
                [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            // Monster effects accept any integer level, 0 included, unlike the item check further
            // down.
            if (!isNumber(c[i]->name) || !kAlterations.count(alteration) || !isInteger(c[i + 2]->name) ||
                !isNumber(c[i + 3]->name))
                errors.push_back(where + "bad effect '" + c[i]->name + " " + c[i + 1]->name + " " + c[i + 2]->name +
                    " " + c[i + 3]->name + "'");
        }
    };
    for (const auto& [name, def] : dataSet().definitions)
        forEachNode(*def.node, [&, &name = name, &def = def](const Node& n) {
            const std::string where = def.file + ":" + std::to_string(n.line) + ": " + name + ": ";
            // drops and add_drops lists are found at any depth, so they are checked wherever a
            // definition places them.
            if (n.keyed && (n.name == "drops" || n.name == "add_drops")) {
                const auto& c = n.children;
                if (c.size() % 4 != 0)
                    errors.push_back(where + n.name + " needs groups of 4 values");
                for (size_t i = 0; i + 3 < c.size(); i += 4) {
                    const double chance = std::atof(c[i]->name.c_str());
                    // The chance must lie in (0, 1], the minimum count be at least 1 and the
                    // maximum no lower: 0.5 hv_drop_wood 2 1 fails because 1 < 2.
                    if (!isNumber(c[i]->name) || chance <= 0 || chance > 1 || c[i + 1]->name.rfind("hv_", 0) != 0 ||
                        !isInteger(c[i + 2]->name) || !isInteger(c[i + 3]->name) ||
                        std::atoi(c[i + 2]->name.c_str()) < 1 ||
                        std::atoi(c[i + 3]->name.c_str()) < std::atoi(c[i + 2]->name.c_str()))
                        errors.push_back(where + "bad drop '" + c[i]->name + " " + c[i + 1]->name + " " +
                            c[i + 2]->name + " " + c[i + 3]->name + "'");
                }
            }
            // An attack list holds attacks back to back, 14 nodes each.
            if (n.keyed && n.name == "damages") {
                const auto& c = n.children;
                size_t i = 0;
                while (i < c.size()) {
                    // i + 13 < size makes sure the effect block at i + 13 exists before any index
                    // is read.
                    bool ok = i + 13 < c.size();
                    for (size_t k = 0; ok && k < 13; ++k)
                        ok = isNumber(c[i + k]->name) && c[i + k]->children.empty() && !c[i + k]->keyed;
                    // The fourteenth must have an empty name, as an anonymous block has.
                    ok = ok && c[i + 13]->name.empty();
                    if (!ok) {
                        errors.push_back(where + "an attack needs 13 numbers and an effect block");
                        // After a bad attack every later offset would be shifted, so checking
                        // stops at the first one.
                        break;
                    }
                    effects(*c[i + 13], where);
                    i += 14;
                }
            }
        });
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

// The values each category reads in order before its options. A shifted value
// makes the game read a number from a name or run past the node's end.
// S quoted text, N number, W bare word (a name), B anonymous block,
// K a "sprites : { ... }" node; D stands for a damage (13 numbers and a block).
TEST(DefinitionFiles, PositionalValuesMatchTheirCategory)
{
    // 13 numbers and the effect block, as in the damages check.
    const std::string damage = "NNNNNNNNNNNNNB";
    // Each letter is one leading value; a Sword, for example, is 4 quoted strings, a 14-value
    // damage and 6 numbers, 24 values in all.
    const std::map<std::string, std::string> layout = {
        {"Block", "SSSSSWNNNNNNNNNNNNNN"},
        {"Ground", "B"},
        {"Ore", "SN"},
        {"Decoration", "SSSSSS"},
        {"Plant", "SSSSSS"},
        {"Sword", "SSSS" + damage + "NNNNNN"},
        {"Tossing", "SSSS" + damage},
        {"ArmorHead", "SSSSNNNNNNNNNNNNN"},
        {"ArmorBody", "KSSSNNNNNNNNNN"},
        {"ArmorLegs", "KSSSNNNNNNNNNN"},
        {"Edible", "SSSWNNNNB"},
        {"Drop", "SSSS"},
        {"Bullet", "SNNNSNNNNNN" + damage},
        {"BulletSpawn", "WWN"},
        {"ChestDrop", "NNN"},
        {"Monster", "NNNN"},
        {"Biome", "NNNNWBBWBBB"},
        {"Sound", "S"},
        {"Donjon", "B"},
    };
    // A keyed node other than sprites gives '?', which no layout contains, so it always
    // mismatches.
    auto kind = [](const Node& n) {
        if (n.keyed)
            return n.name == "sprites" ? 'K' : '?';
        // Tested before quoted so that a quoted empty string reads as S, not B.
        if (n.name.empty() && !n.quoted)
            return 'B';
        if (n.quoted)
            return 'S';
        return isNumber(n.name) ? 'N' : 'W';
    };
    std::vector<std::string> errors;
    for (const auto& [name, def] : dataSet().definitions) {
        auto it = layout.find(def.category);
        // Craft and the three Template categories have no layout here and are skipped.
        if (it == layout.end())
            continue;
        const std::string& want = it->second;
        const auto& c = def.node->children;
        std::string got;
        // Only as many values as the layout names are compared: later options are ignored, and too
        // few values give a shorter string that cannot match.
        for (size_t i = 0; i < c.size() && i < want.size(); ++i)
            got += kind(*c[i]);
        if (got != want)
            errors.push_back(def.file + ":" + std::to_string(def.node->line) + ": " + name + " reads as " + got +
                ", a " + def.category + " needs " + want);
    }
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

// Effects given by items, weapons and projectiles: a written level 0 means
// "the attacker's level", which only monsters have, so levels start at 1 here.
TEST(DefinitionFiles, ItemEffectsNameAlterationsWithALevel)
{
    // Position of the effect block among a definition's values.
    const std::map<std::string, size_t> effectBlockAt = {{"Sword", 17}, {"Tossing", 17}, {"Bullet", 24}, {"Edible", 8}};
    std::vector<std::string> errors;
    for (const auto& [name, def] : dataSet().definitions) {
        // Positions follow the layouts: a Sword or Tossing has 4 strings and 13 numbers before its
        // block, giving 17; a Bullet's 11 leading values plus 13 give 24; an Edible's block is its
        // ninth value, index 8.
        auto at = effectBlockAt.find(def.category);
        if (at == effectBlockAt.end())
            continue;
        const auto& c = def.node->children;
        // Without an anonymous block at that index the effects cannot be found, and the rest of
        // this definition is skipped.
        if (c.size() <= at->second || !c[at->second]->name.empty() || c[at->second]->quoted) {
            errors.push_back(name + ": no effect block where the " + def.category + " reader expects it");
            continue;
        }
        const auto& e = c[at->second]->children;
        if (e.size() % 4 != 0)
            errors.push_back(name + ": effects need groups of 4 values");
        for (size_t i = 0; i + 3 < e.size(); i += 4) {
            std::string alteration = e[i + 1]->name;
            std::transform(alteration.begin(), alteration.end(), alteration.begin(),
                [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            // Levels must be integers from 1 to 7, so 0 and 8 both fail.
            if (!kAlterations.count(alteration) || !isInteger(e[i + 2]->name) ||
                std::atoi(e[i + 2]->name.c_str()) < 1 || std::atoi(e[i + 2]->name.c_str()) > 7 ||
                !isNumber(e[i]->name) || !isNumber(e[i + 3]->name))
                errors.push_back(name + ": bad effect '" + e[i]->name + " " + e[i + 1]->name + " " + e[i + 2]->name +
                    " " + e[i + 3]->name + "'");
        }
    }
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

TEST(DefinitionFiles, BodyAndLegArmourGiveEveryDollPart)
{
    std::vector<std::string> errors;
    for (const auto& [name, def] : dataSet().definitions) {
        if (def.category != "ArmorBody" && def.category != "ArmorLegs")
            continue;
        const auto& parts = def.category == "ArmorBody" ? kBodyParts : kLegParts;
        const auto& c = def.node->children;
        // sprites must be the first value and keyed; otherwise the piece's parts are not checked
        // at all.
        if (c.empty() || c[0]->name != "sprites" || !c[0]->keyed) {
            errors.push_back(
                name + ": the first value must be 'sprites : { ... }' (else the piece is dropped and later ids shift)");
            continue;
        }
        std::set<std::string> seen;
        // Each animation's child count is the number of files it names, compared with the table.
        for (const auto& anim : c[0]->children) {
            auto it = parts.find(anim->name);
            if (it == parts.end())
                errors.push_back(name + ": unknown animation " + anim->name);
            else if (anim->children.size() != it->second)
                errors.push_back(name + ": " + anim->name + " needs " + std::to_string(it->second) + " files");
            seen.insert(anim->name);
        }
        // Any table animation not seen is missing, so an armour must list every part its table
        // names.
        for (const auto& [anim, count] : parts)
            if (!seen.count(anim))
                errors.push_back(name + ": animation " + anim + " is missing");
    }
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

TEST(DefinitionFiles, OrderSensitiveCategoriesLiveInOneFile)
{
    // The distinct files of each category, built from the definitions.
    std::map<std::string, std::set<std::string>> filesOf;
    for (const auto& [name, def] : dataSet().definitions)
        filesOf[def.category].insert(def.file);
    for (const std::string& category : kSingleFileCategories) {
        // operator[] creates an empty set for a category with no definitions, so a size of 0 fails
        // as well: each of these categories needs at least one definition, all in one file.
        EXPECT_EQ(filesOf[category].size(), 1u) << category << " definitions must all be in one file";
    }
}

// Biome areas are fractions of the world; a tile belongs to the first biome
// (in file order) whose area holds it (x1 < x <= x2). A tile in no biome has
// no music, no spawns and no background, and the player starts in the plain.
TEST(DefinitionFiles, BiomesCoverTheWorldAndThePlayerStartsInThePlain)
{
    // World size in tiles and the player's spawn column, used to turn the area fractions into tile
    // bounds.
    constexpr int kColumns = 2816, kRows = 2048, kSpawnColumn = 1548;
    struct Area {
        std::string name;
        double x1, y1, x2, y2;
        bool holds(double x, double y) const
        {
            // Lower bounds are exclusive and upper bounds inclusive: with x1 = 0 the area starts
            // at column 1, and x2 = 0.5 ends at column 1408.
            return x1 * kColumns < x && x <= x2 * kColumns && y1 * kRows < y && y <= y2 * kRows;
        }
    };
    std::vector<Area> areas;
    // Walks the trees in file order rather than the definitions map, which is ordered by name,
    // since the first area holding a tile wins.
    for (const auto& tree : dataSet().trees)
        for (const auto& category : tree->children)
            if (category->name == "Biome")
                for (const auto& def : category->children) {
                    const auto& c = def->children;
                    ASSERT_GE(c.size(), 4u) << def->name;
                    // The first four values are x1, y1, x2 and y2 as fractions of the world.
                    areas.push_back({def->name, std::atof(c[0]->name.c_str()), std::atof(c[1]->name.c_str()),
                        std::atof(c[2]->name.c_str()), std::atof(c[3]->name.c_str())});
                }
    ASSERT_FALSE(areas.empty());
    // Returns the first area in file order that holds the tile, or nullptr when none does.
    auto firstAt = [&](int x, int y) -> const Area* {
        for (const Area& a : areas)
            if (a.holds(x, y))
                return &a;
        return nullptr;
    };
    // Every 8th tile, and the last column and row.
    auto samples = [](int size) {
        std::vector<int> v;
        for (int i = 0; i < size; i += 8)
            v.push_back(i);
        v.push_back(size - 1);
        return v;
    };
    std::vector<std::string> holes;
    for (int x : samples(kColumns))
        for (int y : samples(kRows))
            if (!firstAt(x, y) && holes.size() < 10)
                holes.push_back("tile (" + std::to_string(x) + ", " + std::to_string(y) + ") is in no biome");
    EXPECT_TRUE(holes.empty()) << joinErrors(holes);
    // The surface at the spawn column lies around row 410; it must be plain from the sky to below it.
    for (int y = 0; y < 500; y += 10) {
        const Area* a = firstAt(kSpawnColumn, y);
        ASSERT_TRUE(a && a->name == "hv_biome_plain") << "row " << y << " of the spawn column is not plain";
    }
}

// Colour tables of the dungeon pictures: transparent and black pixels read as
// key 0, so 0 0 0 must never be a key; object keys need even red and green
// because the lowest bits of those two bytes carry the object's flips.
TEST(DefinitionFiles, DungeonColourKeysAreUsable)
{
    std::vector<std::string> errors;
    for (const auto& [name, def] : dataSet().definitions) {
        size_t group = 0;
        // Tile and object tables take 4 values per entry, spawn tables 6; other categories are
        // skipped.
        if (def.category == "TemplateTiles" || def.category == "TemplateObjects")
            group = 4;
        else if (def.category == "TemplateSpawns")
            group = 6;
        else
            continue;
        const auto& c = def.node->children;
        // A count that is not a multiple skips this definition, since every later index would be
        // shifted.
        if (c.size() % group != 0) {
            errors.push_back(name + ": entries need " + std::to_string(group) + " values each");
            continue;
        }
        for (size_t i = 0; i < c.size(); i += group) {
            // atoi reads the first three values as red, green and blue; text that is not a number
            // reads as 0.
            const int r = std::atoi(c[i]->name.c_str()), g = std::atoi(c[i + 1]->name.c_str()),
                      b = std::atoi(c[i + 2]->name.c_str());
            const std::string key = std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
            if (r == 0 && g == 0 && b == 0)
                errors.push_back(name + ": colour 0 0 0 would match every transparent pixel");
            if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
                errors.push_back(name + ": colour " + key + " is not a colour");
            // An object key such as 10 21 4 fails, since an odd green would set the low bit that
            // carries a flip.
            if (def.category == "TemplateObjects" && (r % 2 != 0 || g % 2 != 0))
                errors.push_back(name + ": object colour " + key + " needs even red and green");
            // The sixth value of a spawn entry must be an anonymous block with at least one child.
            if (def.category == "TemplateSpawns" && (c[i + 5]->name != "" || c[i + 5]->children.empty()))
                errors.push_back(name + ": spawn " + key + " needs a list of monsters");
        }
    }
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

// The files named by definitions: pictures relative to the definition file,
// Sound files relative to the working directory.
TEST(DefinitionFiles, NamedFilesExistWithExactCaseOrAreListedForGeneration)
{
    // The generator's list of pending files; when the file cannot be opened this stays empty, and
    // every missing file is reported.
    std::string pending;
    {
        std::ifstream in("tools/assetgen/README-data.md", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        pending = text.str();
    }
    std::vector<std::string> errors;
    // Walks the path one component at a time, comparing directory entries by exact name, so a file
    // system that ignores case still tells Foo.png from foo.png.
    auto exactCaseExists = [](const fs::path& p) {
        fs::path so_far;
        for (const fs::path& part : p) {
            bool found = false;
            // Paths are relative, so the first component is looked up in the working directory.
            if (fs::is_directory(so_far.empty() ? fs::path(".") : so_far))
                for (const auto& e : fs::directory_iterator(so_far.empty() ? fs::path(".") : so_far))
                    if (e.path().filename() == part) {
                        found = true;
                        break;
                    }
            if (!found)
                return false;
            so_far /= part;
        }
        return true;
    };
    // Compares lowered names only within the final directory, whose own path must be found as
    // written.
    auto caseInsensitiveExists = [](const fs::path& p) {
        auto lower = [](std::string s) {
            std::transform(
                s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return s;
        };
        const fs::path dir = p.parent_path();
        if (!fs::is_directory(dir))
            return false;
        for (const auto& e : fs::directory_iterator(dir))
            if (lower(e.path().filename().string()) == lower(p.filename().string()))
                return true;
        return false;
    };
    for (const auto& [name, def] : dataSet().definitions) {
        const fs::path dir = fs::path(def.file).parent_path();
        // A Ground names a prefix and the variant files that follow it.
        std::string prefix;
        // A Ground's first value is a block whose first word prefixes every file it names, so
        // prefix g_ and a.png give dir/g_a.png.
        if (def.category == "Ground" && !def.node->children.empty() && !def.node->children[0]->children.empty())
            prefix = def.node->children[0]->children[0]->name;
        forEachNode(*def.node, [&, &name = name, &def = def](const Node& n) {
            // Only quoted words ending .png, .wav or .ogg are taken as file names.
            if (!n.quoted)
                return;
            const std::string ext = fs::path(n.name).extension().string();
            if (ext != ".png" && ext != ".wav" && ext != ".ogg")
                return;
            // Sound paths are taken as given; others are joined to the definition's folder, and
            // lexically_normal folds any . or .. parts.
            const fs::path p =
                (def.category == "Sound" ? fs::path(n.name) : dir / (prefix + n.name)).lexically_normal();
            const std::string shown = p.generic_string();
            if (exactCaseExists(p))
                return;
            // A mismatch in letter case alone is reported even when the README lists the path.
            if (caseInsensitiveExists(p))
                errors.push_back(shown + " (" + name + ") exists only with another letter case");
            else if (pending.find("`" + shown + "`") == std::string::npos)
                errors.push_back(shown + " (" + name + ") is missing and not listed in tools/assetgen/README-data.md");
        });
    }
    EXPECT_TRUE(errors.empty()) << joinErrors(errors);
}

} // namespace
