// The XML subset reader: trees and printed messages for valid and malformed
// texts, file loading, printing, and real XML files installed by the system.
#include "text/xml.h"

#include "tempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Children as name(attr=value ...)[children], separated by blanks.
std::string dump(const std::list<amb::Xml::Node*>& nodes)
{
    // Builds the tree as one line by recursing into each node's children, so a whole tree can be
    // compared with a single string; for example a node a with attribute b=1 and one child c
    // becomes "a(b=1)[c]".
    std::string out;
    for (const amb::Xml::Node* n : nodes) {
        // The blank goes only between siblings, so the result never starts or ends with one.
        if (!out.empty())
            out += ' ';
        out += n->name;
        if (!n->attributes.empty()) {
            out += '(';
            bool first = true;
            for (const amb::Xml::Element& a : n->attributes) {
                out += (first ? "" : " ") + a.name + '=' + a.value;
                first = false;
            }
            out += ')';
        }
        // Brackets appear only when there are children, so a leaf reads as its bare name and an
        // empty list gives "".
        if (!n->childs().empty())
            out += '[' + dump(n->childs()) + ']';
    }
    return out;
}

// Loads the text; gives back the printed output and the tree.
std::string load(amb::Xml& xml, const std::string& text)
{
    ::testing::internal::CaptureStdout();
    // The reader reports problems by printing to standard output, not by throwing, so stdout is
    // captured around the call and returned while the tree stays in xml.
    xml.loadFromString(text);
    return ::testing::internal::GetCapturedStdout();
}

// One reader case: what labels a failure, tree is the expected dump of the top-level nodes and
// printed is the exact expected standard output.
struct Case {
    const char* what;
    std::string text;
    std::string tree;
    std::string printed;
};

// The four messages the reader prints for an unexpected character; the system-file test also uses
// them as the set of known final messages.
const char* const kEq = "Error: '=' expected.\n";
const char* const kLt = "Error: '<' expected.\n";
const char* const kGt = "Error: '>' expected.\n";
const char* const kQuote = "Error: '\"' expected.\n";

TEST(Xml, ReadsTextsAndReportsErrors)
{
    // As the expected trees show, an error stops reading but keeps the elements finished before it
    // (the mismatched closing tag keeps a[b] and drops d), while a text that simply ends early
    // prints nothing and keeps the elements already opened.
    const Case cases[] = {
        {"empty text", "", "", ""},
        {"blanks and line feeds only", " \n\t \n", "", ""},
        {"self-closing list",
            "<sprite name=\"a\" file=\"a_2.png\"/>\n<sprite name=\"b\" offset=\"center\"/>\n<folder path=\"sub\"/>\n",
            "sprite(name=a file=a_2.png) sprite(name=b offset=center) folder(path=sub)", ""},
        {"nesting",
            "<metatexture name=\"ui\" crop=\"0\">\n  <sprite file=\"x.png\"/>\n  <group>\n    <a/>\n  "
            "</group>\n</metatexture>",
            "metatexture(name=ui crop=0)[sprite(file=x.png) group[a]]", ""},
        {"mismatched closing tag keeps what was read", "<a><b/></c></a><d/>", "a[b]",
            "Error: </c> find but </a> expected.\n"},
        {"closing tag while nothing is open", "<a/></b><c/>", "a", "Error: </b> find but no element is open.\n"},
        {"two blanks before an attribute", "<a  b=\"1\"/>", "", kEq},
        {"blank before > without attributes", "<a >", "", kEq},
        {"blanks after a value", "<a b=\"1\"   />", "a(b=1)", ""},
        {"blanks around the equals sign", "<a b \n= \t\"1\"/>", "a(b=1)", ""},
        {"no separator after a value", "<a b=\"1\"c=\"2\"/>", "a(b=1 c=2)", ""},
        {"tab stays in the tag name", "<a\tx/>", "a\tx", ""},
        {"line feed inside a tag is skipped", "<ab\ncd/>", "abcd", ""},
        {"XML declaration", "<?xml version=\"1.0\"?>\n<a/>", "", kEq},
        {"comment with a blank", "<!-- note -->", "", kEq},
        {"comment without a blank reads as a tag", "<!--x--><a/>", "!--x--[a]", ""},
        {"text content", "<a>hello</a>", "a", kLt},
        {"carriage return outside a tag", "<a/>\r\n<b/>", "a", kLt},
        {"single-quoted value", "<a b='1'/>", "", kQuote},
        {"slash not followed by >", "<a/ ><b/>", "", kGt},
        {"closing tag with an attribute", "<a><b/></a x=\"1\" y=\"2\"><c/>", "a[b] c", "x 1\ny 2\n"},
        {"value with line feed, brackets and entity", "<a v=\"<x>\n&amp;\"/>", "a(v=<x>\n&amp;)", ""},
        {"empty attribute name and value", "<a =\"\"/>", "a(=)", ""},
        {"0xFF closes a value", "<a b=\"x\xFFy=\"z\"/>", "a(b=x y=z)", ""},
        {"0xFF is not part of a name", "<a \xFF=\"1\"/>", "", kEq},
        {"open elements stay", "<a><b><c/>", "a[b[c]]", ""},
        {"end inside a tag name", "<a><b", "a", ""},
        {"end after <", "<a><", "a", ""},
        {"end after a slash", "<a/", "", ""},
        {"end inside a value", "<a><b c=\"1", "a", ""},
        {"end after an attribute name", "<a><b c", "a", ""},
        {"end after equals", "<a><b c=", "a", ""},
        {"end after a value", "<a><b c=\"1\"", "a", ""},
    };
    // A fresh reader for each case, so no tree or error state carries over from the previous text.
    for (const Case& c : cases) {
        amb::Xml xml;
        std::string printed = load(xml, c.text);
        // Streaming c.what names the failing case, since all cases share these two checks.
        EXPECT_EQ(dump(xml.childs()), c.tree) << c.what;
        EXPECT_EQ(printed, c.printed) << c.what;
    }
}

// Elements nested without end must not exhaust the call stack when read,
// printed or freed.
TEST(Xml, DeepNestingIsSafe)
{
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    amb::Xml xml;
    EXPECT_EQ(load(xml, text), "");
    int levels = 0;
    // Descending through the first child with a pointer keeps the count itself free of recursion,
    // however deep the tree is.
    const std::list<amb::Xml::Node*>* level = &xml.childs();
    while (!level->empty()) {
        level = &level->front()->childs();
        ++levels;
    }
    EXPECT_EQ(levels, depth);

    // A start depth far below zero keeps the lines unindented, so the output
    // stays linear in the depth.
    ::testing::internal::CaptureStdout();
    xml.print(xml.childs().front(), -2 * depth);
    std::string printed = ::testing::internal::GetCapturedStdout();
    // Each of the 200000 levels prints "a" and a line feed with no indentation, so 400000
    // characters in total.
    EXPECT_EQ(printed.size(), 2u * depth);
}

TEST(Xml, PrintsTheTree)
{
    amb::Xml xml;
    // The text is valid, so nothing is printed and the returned output is ignored.
    load(xml, "<m n=\"ui\" c=\"1\"><s f=\"a\"/><t><u/></t></m><x/>");
    ::testing::internal::CaptureStdout();
    xml.print();
    // A line feed comes first, then one line per node: its name, then each attribute as name=value
    // after a blank, indented by one blank per level of depth.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nm n=ui c=1\n s f=a\n t\n  u\nx\n");
}

TEST(Xml, ReloadAndClearReplaceTheTree)
{
    amb::Xml xml;
    load(xml, "<a/><b/>");
    ASSERT_EQ(xml.childs().size(), 2u);
    // Loading again replaces the two earlier elements instead of adding to them.
    load(xml, "<c/>");
    EXPECT_EQ(dump(xml.childs()), "c");
    xml.clear();
    // A second clear on an already empty tree must not fail.
    xml.clear();
    ::testing::internal::CaptureStdout();
    xml.print();
    // An empty tree prints nothing, not even the leading line feed seen when printing a full tree.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

class XmlFile : public ::testing::Test {
protected:
    amb::test::TempDir m_tmp;
    // dir is initialised from m_tmp, which works only because m_tmp is declared first.
    std::filesystem::path dir{m_tmp.path()};
};

TEST_F(XmlFile, LoadsWindowsLineEndings)
{
    std::string path = (dir / "assets.xml").string();
    // Binary mode writes the carriage returns unchanged; the same "\r\n" that stops loadFromString
    // with "'<' expected" is accepted when reading from a file.
    std::ofstream(path, std::ios::binary)
        << "<metatexture name=\"ui\">\r\n\t<sprite name=\"a\"\r\n file=\"a.png\"/>\r\n</metatexture>\r\n";
    ::testing::internal::CaptureStdout();
    amb::Xml xml(path);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(dump(xml.childs()), "metatexture(name=ui)[sprite(name=a file=a.png)]");

    // A backslash before the file name must reach the same file and give the same tree.
    std::string backslashed = dir.string() + "\\assets.xml";
    amb::Xml again(backslashed);
    EXPECT_EQ(dump(again.childs()), dump(xml.childs()));
}

TEST_F(XmlFile, UnopenableFileThrows)
{
    const std::string missing = (dir / "missing.xml").string();
    // Two paths that cannot be opened as files: a name that does not exist and the directory
    // itself.
    for (const std::string& path : {missing, dir.string()}) {
        amb::Xml xml;
        // A tree is loaded first, so the test can check that the failed load discards it.
        load(xml, "<a/>");
        try {
            xml.loadFromFile(path);
            FAIL() << "no exception for " << path;
        } catch (const std::runtime_error& e) {
            // The message holds the path exactly as it was passed.
            EXPECT_EQ(std::string(e.what()), "Xml::loadFromFile: Unable to open the file " + path + ".");
        }
        // The previous tree is gone.
        EXPECT_TRUE(xml.childs().empty());
        ::testing::internal::CaptureStdout();
        xml.print();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
    // The constructor that takes a path throws on the same failure.
    EXPECT_THROW(amb::Xml{missing}, std::runtime_error);
}

TEST(Xml, ReadsTheEngineAssetListSample)
{
    ::testing::internal::CaptureStdout();
    amb::Xml xml(std::string(AMB_TEST_DATA) + "/assets.xml");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Values containing blanks ("left bottom", "middle 3") and slashes are kept whole.
    EXPECT_EQ(dump(xml.childs()),
        "metatexture(name=ui crop=0 margin=2)[sprite(name=cursor file=cursor.png offset=center) "
        "folder(path=icons offset=left bottom) sprite(name=heart offset=middle 3)] "
        "metatexture(name=effects)[sprite(name=slash file=Sword/slash_6.png)]");
}

// XML written for other programs, as Debian installs it: the reader takes
// what fits its subset, rejects the rest with one of its own messages, and
// never crashes or reads out of bounds (the sanitizers watch this test).
TEST(Xml, RealSystemFilesNeverCrashTheReader)
{
    const char* const roots[] = {"/usr/share/xml", "/usr/share/mime/packages", "/usr/share/fontconfig", "/etc/fonts",
        "/usr/share/wayland", "/usr/share/dbus-1", "/usr/share/glib-2.0", "/usr/share/metainfo",
        "/usr/share/mime/image"};
    std::vector<std::filesystem::path> files;
    for (const char* root : roots) {
        // The error_code overloads make unreadable entries end the walk of that root instead of
        // throwing out of the test.
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec))
            continue;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto ext = it->path().extension();
            // Only regular .xml and .conf files under 4 << 20 = 4194304 bytes are read.
            if (it->is_regular_file(ec) && (ext == ".xml" || ext == ".conf") && it->file_size(ec) < (4u << 20))
                files.push_back(it->path());
        }
    }
    // Sorting fixes the order, so the same files are picked on every run on the same system.
    std::sort(files.begin(), files.end());
    // Bound the run time; spread the picks over the whole sorted list.
    const std::size_t limit = 300;
    if (files.size() > limit) {
        std::vector<std::filesystem::path> picked;
        for (std::size_t i = 0; i < limit; ++i)
            picked.push_back(files[i * files.size() / limit]);
        files.swap(picked);
    }
    ASSERT_FALSE(files.empty()) << "no XML files found on this system";

    const std::set<std::string> messages = {kEq, kLt, kGt, kQuote};
    std::size_t rejected = 0;
    for (const auto& file : files) {
        amb::Xml xml;
        ::testing::internal::CaptureStdout();
        try {
            xml.loadFromFile(file.string());
        } catch (const std::runtime_error&) {
            // Unreadable for this user: nothing was parsed.
        }
        std::string printed = ::testing::internal::GetCapturedStdout();
        // Silence means the file was read without complaint.
        if (printed.empty())
            continue;
        ++rejected;
        // Attributes of closing tags may be printed before the final message.
        std::size_t lastLine = printed.rfind('\n', printed.size() - 2);
        std::string last = lastLine == std::string::npos ? printed : printed.substr(lastLine + 1);
        // Besides the four fixed messages, both closing-tag errors start with "Error: </" and
        // contain "> find but ".
        bool known =
            messages.count(last) || (last.rfind("Error: </", 0) == 0 && last.find("> find but ") != std::string::npos);
        EXPECT_TRUE(known) << file << " printed " << printed;
    }
    // XML declarations and text content lie outside the subset.
    EXPECT_GT(rejected, 0u);
}

} // namespace
