// The definition syntax reader: trees built from texts, file reading, and the
// positional reads of the cursor.
#include "text/stringTree.h"

#include "tempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

using TreePtr = std::unique_ptr<amb::StringTree>;

// Children of a node as "name" ["name" ...] with their own children in [].
std::string dump(const amb::StringTree& node)
{
    // Builds the text by recursion on children only, so the root's own name never appears; for "{
    // key : { 1 2 } next }" it gives "key"["1" "2"] "next".
    std::string out;
    for (const amb::StringTree* child : node.childs()) {
        if (!out.empty())
            out += ' ';
        // Each name is quoted, so an empty name shows as "" and stays visible, unlike a missing
        // child.
        out += '"' + child->name() + '"';
        // Brackets are added only when a child has children, so an empty block such as "stone : {
        // }" dumps the same as a plain word.
        if (!child->childs().empty())
            out += '[' + dump(*child) + ']';
    }
    return out;
}

TreePtr parse(const std::string& text)
{
    amb::StringTreeParser parser;
    // The returned tree is wrapped at once, so each test owns and frees it when the pointer goes
    // out of scope.
    return TreePtr(parser.parseString(text));
}

// what labels a failing row, text is fed to the parser, and tree is the expected dump of the
// root's children.
struct Case {
    const char* what;
    std::string text;
    std::string tree;
};

TEST(StringTreeParser, BuildsTheTreeOfEachText)
{
    // A reading that stops early still keeps the words read so far and adds one empty-named child
    // at each open level, so "{ a" reads as "a" "".
    const Case cases[] = {
        {"empty text", "", ""},
        {"only a comment", "// nothing here", ""},
        {"not starting with a brace", "x { a }", ""},
        {"flat words", "{ a b c }", R"("a" "b" "c")"},
        {"key with a block", "{ key : { 1 2 } next }", R"("key"["1" "2"] "next")"},
        {"key : value drops the value", "{ key : value next }", R"("key" "next")"},
        {"block without colon is anonymous", "{ key { 1 } }", R"("key" ""["1"])"},
        {"quoted words", "{ \"a b\" \"\" }", R"("a b" "")"},
        {"escapes", R"({ "q\"n\nt\t" })", "\"q\"n\nt\\t\""},
        {"quoted specials", "{ \"{}:/ //x\" }", R"("{}:/ //x")"},
        {"block comment", "{ a /* x **/ b }", R"("a" "b")"},
        {"opening star does not close", "{ a /*/ b */ c }", R"("a" "c")"},
        {"line comment", "{ a // x\nb }", R"("a" "b")"},
        {"minus and plus only begin words", "{ 1e-5 a-b -0.5 +3 }", R"("1e" "-5" "a" "-b" "-0.5" "+3")"},
        {"missing closing brace", "{ a", R"("a" "")"},
        {"stray character ends everything", "{ a # b }", R"("a" "")"},
        {"end inside nested blocks", "{ k : { x { y", R"("k"["x" ""["y" ""] ""] "")"},
        {"text after the root is not read", "{ a } b", R"("a")"},
        {"colon after no word is skipped", "{ : a { } : b }", R"("a" "" "b")"},
        {"colon then closing brace drops the brace", "{ a : } b }", R"("a" "b")"},
        {"lone slash ends the reading", "{ a / b }", R"("a" "")"},
        {"unterminated block comment", "{ a /* b }", R"("a" "")"},
        {"comment ending at the end of the text", "{ a // b", R"("a" "")"},
        {"unterminated quoted word", "{ a \"b c", R"("a" "")"},
        {"backslash at the end of a quote", "{ a \"b\\", R"("a" "")"},
        {"byte 0 ends the reading", std::string("{ a \0 b }", 9), R"("a" "")"},
        {"byte 0 inside a comment", std::string("{ a /* \0 */ b }", 15), R"("a" "")"},
        {"bytes above 0x7F begin no word", "{ a \xC3\xA9t\xC3\xA9 }", R"("a" "")"},
        {"bytes above 0x7F end a word", "{ caf\xC3\xA9 }", R"("caf" "")"},
        {"all blank kinds", "\t\v\f\r\n{\r\na\tb\v}", R"("a" "b")"},
        {"definition layout", "{ Block : { dirt : { sprite \"dirt.png\" hp 10 } stone : { } } }",
            R"("Block"["dirt"["sprite" "dirt.png" "hp" "10"] "stone"])"},
    };
    for (const Case& c : cases) {
        TreePtr root = parse(c.text);
        // Even an empty text or one not starting with a brace yields a root, only without
        // children.
        ASSERT_NE(root, nullptr) << c.what;
        EXPECT_EQ(root->name(), "") << c.what;
        EXPECT_EQ(dump(*root), c.tree) << c.what;
    }
}

// The tree stays as above; the parser keeps the line where and why the reading stopped early.
TEST(StringTreeParser, KeepsWhereMalformedTextStopped)
{
    struct Stop {
        std::string text;
        int line;
        const char* message;
    };
    const Stop stops[] = {
        {"{ a\n  b }", 0, ""},
        {"// only a comment", 0, ""},
        {"{ a } trailing # text", 0, ""},
        {"\n\nx { a }", 3, "text before the opening \"{\""},
        {"{ a\n b\n # c }", 3, "an unexpected character"},
        {"{ a\n / b }", 2, "a '/' that begins no comment"},
        {"{ a\n \"b\n c }", 2, "a quoted word without its closing quote"},
        {"{ k : {\n x\n", 2, "a block without its closing \"}\""},
        {std::string("{ a\n\0 }", 7), 2, "an unexpected character"},
    };
    for (const Stop& stop : stops) {
        amb::StringTreeParser parser;
        TreePtr root(parser.parseString(stop.text));
        EXPECT_EQ(parser.problem().line, stop.line) << stop.text;
        EXPECT_EQ(parser.problem().message, stop.message) << stop.text;
    }
    // Each parse starts clean.
    amb::StringTreeParser parser;
    TreePtr bad(parser.parseString("{ #"));
    TreePtr good(parser.parseString("{ a }"));
    EXPECT_EQ(parser.problem().line, 0);
}

// Player-edited files may nest without end: building and freeing must not
// recurse once per level.
TEST(StringTreeParser, DeepNestingNeitherOverflowsNorLoses)
{
    // With only opening braces nothing is closed, so each level gets an anonymous block and the
    // extra empty child, hence at most two children per node.
    const std::size_t depth = 1000000;
    std::string text(depth, '{');
    TreePtr root = parse(text);
    std::size_t levels = 0;
    const amb::StringTree* node = root.get();
    // The walk follows the first child down; for "{{{" it goes root, two anonymous blocks, then
    // the innermost block's empty child, giving 3 levels for depth 3.
    while (!node->childs().empty()) {
        ASSERT_LE(node->childs().size(), 2u);
        node = node->childs().front();
        ++levels;
    }
    // Every open block got its anonymous child plus the extra empty child.
    EXPECT_EQ(levels, depth);

    // The balanced text gives the root one anonymous child; freeing this million-level tree at the
    // end of the test exercises the non-recursive teardown.
    std::string closed = std::string(depth, '{') + std::string(depth, '}');
    TreePtr balanced = parse(closed);
    EXPECT_EQ(balanced->childs().size(), 1u);
}

class StringTreeFile : public ::testing::Test {
protected:
    // Writes the bytes into the temporary directory and answers the full path for parseFile.
    std::string write(const std::string& name, const std::string& bytes)
    {
        std::string path = (dir / name).string();
        // Binary mode keeps "\r\n" as written; the temporary stream is closed at the end of this
        // statement, before any parse reads the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    amb::test::TempDir m_tmp;
    // Members are initialised in declaration order, so m_tmp must be declared before dir, which
    // reads its path.
    std::filesystem::path dir{m_tmp.path()};
};

TEST_F(StringTreeFile, ReadsWindowsLineEndingsAsLineFeeds)
{
    // A CR that is part of a quoted word must read as a line feed there.
    std::string path = write("crlf.txt", "{\r\n  name : { \"two\r\nlines\" } // c\r\n  last\r\n}\r\n");
    amb::StringTreeParser parser;
    TreePtr root(parser.parseFile(path));
    ASSERT_NE(root, nullptr);
    // The CR LF inside the quoted word comes back as a lone line feed, and the comment after the
    // block is skipped.
    EXPECT_EQ(dump(*root), "\"name\"[\"two\nlines\"] \"last\"");

    // Backslashes are accepted as separators.
    std::string backslashed = dir.string() + "\\crlf.txt";
    TreePtr again(parser.parseFile(backslashed));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(dump(*again), dump(*root));
}

TEST_F(StringTreeFile, UnopenableFilesGiveNull)
{
    amb::StringTreeParser parser;
    EXPECT_EQ(parser.parseFile((dir / "missing.txt").string()), nullptr);
    EXPECT_EQ(parser.parseFile(dir.string()), nullptr);
    // An empty file still opens, so it gives a root with no children rather than null.
    std::string empty = write("empty.txt", "");
    TreePtr root(parser.parseFile(empty));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->childs().empty());
}

TEST(StringTree, ConvertsNames)
{
    struct Value {
        const char* name;
        int i;
        float f;
        bool b;
    };
    // Columns are the expected asInt, asFloat and asBool of the name: numbers are read from their
    // leading digits after any blanks, and only the exact word "true" is true.
    const Value values[] = {
        {"7", 7, 7.0f, false},
        {"2.5", 2, 2.5f, false},
        {"-0.5", 0, -0.5f, false},
        {"+3", 3, 3.0f, false},
        {"1e", 1, 1.0f, false},
        {"12abc", 12, 12.0f, false},
        {"abc", 0, 0.0f, false},
        {"", 0, 0.0f, false},
        {" 42", 42, 42.0f, false},
        {"true", 0, 0.0f, true},
        {"TRUE", 0, 0.0f, false},
        {"True", 0, 0.0f, false},
        {"1", 1, 1.0f, false},
        {"99999999999", 2147483647, 99999999999.0f, false},
        {"-99999999999", -2147483647 - 1, -99999999999.0f, false},
    };
    for (const Value& v : values) {
        amb::StringTree node;
        node.setName(v.name);
        EXPECT_EQ(node.asInt(), v.i) << v.name;
        EXPECT_FLOAT_EQ(node.asFloat(), v.f) << v.name;
        EXPECT_EQ(node.asBool(), v.b) << v.name;
    }
    amb::StringTree huge;
    // 1e300 is beyond float range, so asFloat gives positive infinity rather than a finite value.
    huge.setName("1e300");
    EXPECT_TRUE(std::isinf(huge.asFloat()));
    EXPECT_GT(huge.asFloat(), 0.0f);
}

TEST(StringTreeLayerIterator, ReadsChildrenInOrderAndThrowsPastTheLast)
{
    TreePtr root = parse("{ 7 2.5 x }");
    amb::StringTreeLayerIterator it = root->layerIterator();
    int i = 0;
    float f = 0;
    std::string s;
    ASSERT_TRUE(it);
    // Each >> reads the current child and moves on, so three reads use up all three children and
    // the cursor then tests false.
    it >> i >> f >> s;
    EXPECT_EQ(i, 7);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_EQ(s, "x");
    EXPECT_FALSE(it);

    s = "kept";
    // Reading past the last child throws std::out_of_range whose message names the overload, and
    // the target string keeps its old value.
    try {
        it >> s;
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "StringTreeLayerIterator::operator>>(std::string&).\n");
    }
    EXPECT_EQ(s, "kept");
    EXPECT_THROW(it >> i, std::out_of_range);
    EXPECT_THROW(it >> f, std::out_of_range);
    try {
        it >> i;
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "StringTreeLayerIterator::operator>>(int&).\n");
    }
    try {
        it >> f;
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "StringTreeLayerIterator::operator>>(float&).\n");
    }
    // The failed reads left the cursor in place: one step back is impossible,
    // but a fresh cursor still reads from the start.
    amb::StringTreeLayerIterator again = root->layerIterator();
    again >> s;
    EXPECT_EQ(s, "7");
}

TEST(StringTreeLayerIterator, WalksChildrenAndNestedBlocks)
{
    TreePtr root = parse("{ key : { 1 2 } last }");
    amb::StringTreeLayerIterator it = root->layerIterator();
    ASSERT_TRUE(it);
    EXPECT_EQ(it.get()->name(), "key");

    // iterator() gives a cursor over the current child's own children without moving the outer
    // cursor.
    amb::StringTreeLayerIterator inner = it.iterator();
    EXPECT_EQ(it.get()->name(), "key"); // iterator() does not move
    int a = 0, b = 0;
    inner >> a >> b;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    // forward answers whether a child is left after the step; past the end it keeps answering
    // false.
    EXPECT_TRUE(it.forward());
    EXPECT_EQ(it.get()->name(), "last");
    EXPECT_FALSE(it.forward());
    EXPECT_FALSE(it.forward()); // the index still grows
    EXPECT_FALSE(it);

    // A default cursor has no node: it tests false and any read throws.
    amb::StringTreeLayerIterator none;
    EXPECT_FALSE(none);
    std::string s;
    EXPECT_THROW(none >> s, std::out_of_range);

    amb::StringTree leaf;
    // A node without children gives a cursor that tests false at once.
    EXPECT_FALSE(leaf.layerIterator());
}

TEST(StringTree, OwnsTheChildrenItAdds)
{
    auto root = std::make_unique<amb::StringTree>();
    auto* child = new amb::StringTree;
    child->setName("c");
    // The grandchild is also added by raw pointer, so resetting the root must free all three nodes
    // through the chain of ownership.
    child->add(new amb::StringTree);
    root->add(child);
    ASSERT_EQ(root->childs().size(), 1u);
    EXPECT_EQ(root->childs()[0], child);
    // Freed with the root: the leak checker of the sanitizer build sees any loss.
    root.reset();
}

} // namespace
