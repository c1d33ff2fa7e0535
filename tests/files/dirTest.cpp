// Directory reading, listings in Windows order, the recursive file search with
// its filters, and the ';'-filtered lister.
#include "files/dir.h"
#include "files/directory.h"

#include "tempTree.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using L = std::list<std::string>;
using V = std::vector<std::string>;

// A small asset tree, created in reverse name order so that an unsorted
// listing shows.
class DirTree : public TempTree {
protected:
    // After SetUp the root holds six files and the two directories alpha and Zeta, with alpha/deep
    // below alpha; only b.txt has bytes (five), so size checks can tell it from the rest.
    void SetUp() override
    {
        // The base SetUp runs first so the scratch root exists before any file is written into it.
        TempTree::SetUp();
        file("Zeta/z.txt");
        file("c.PNG");
        file("b.txt", "12345");
        file("alpha/x.txt");
        file("alpha/deep/y.txt");
        file("ab.txt");
        file("a_b.txt");
        file("A.txt");
        file(".hidden");
    }
};

// Backslashes become slashes and a trailing slash is added, but name() is filled only when the
// path has a component before the last one: "moddable" alone gives an empty name, and an empty
// path stays empty.
TEST(Dir, NormalisesItsPathAndNamesItsLastComponent)
{
    struct Case {
        std::string given, path, name;
    };
    const Case cases[] = {
        {"assets\\ui", "assets/ui/", "ui"},
        {"assets/moddable", "assets/moddable/", "moddable"},
        {"assets/moddable/", "assets/moddable/", "moddable"},
        {"moddable/", "moddable/", ""},
        {"moddable", "moddable/", ""},
        {"/", "/", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        amb::Dir d(c.given);
        EXPECT_EQ(d.path(), c.path) << c.given;
        EXPECT_EQ(d.name(), c.name) << c.given;
    }
}

// Upper-casing ranks '_' (0x5F) above every letter and '.' (0x2E) below them, so ".HIDDEN" comes
// first and "AB.TXT" < "ALPHA" < "A_B.TXT" because 'B' < 'L' < '_'.
TEST_F(DirTree, ReadsEntriesInWindowsOrder)
{
    // Sorted by the upper-case form of the names, as NTFS keeps them.
    const V order = {".", "..", ".hidden", "A.txt", "ab.txt", "alpha", "a_b.txt", "b.txt", "c.PNG", "Zeta"};
    amb::Dir d(at());
    V read;
    // first() restarts the reading and next() advances it; an empty name marks the end.
    for (std::string name = d.first(); !name.empty(); name = d.next())
        read.push_back(name);
    EXPECT_EQ(read, order);
    // Past the end, next() keeps returning an empty name rather than wrapping round.
    EXPECT_EQ(d.next(), "");
    EXPECT_EQ(d.first(), ".");
    EXPECT_EQ(d.next(), "..");
    // rewind() resets the position without returning a name, so the following next() yields ".".
    d.rewind();
    EXPECT_EQ(d.next(), ".");

    EXPECT_THAT(d.list(), ElementsAreArray(order));
    // listdir() keeps "." and "..", listfiles() has only files, and count() gives the 8 entries of
    // list() other than "." and "..".
    EXPECT_THAT(d.listdir(), ElementsAre(".", "..", "alpha", "Zeta"));
    EXPECT_THAT(d.listfiles(), ElementsAre(".hidden", "A.txt", "ab.txt", "a_b.txt", "b.txt", "c.PNG"));
    EXPECT_EQ(d.count(), 8);
}

// The three names tie once upper-cased; "B" is listed before "b" although "b" was created first,
// so the tie is not settled by creation order.
TEST_F(DirTree, NamesDifferingOnlyInCaseKeepAFixedOrder)
{
    file("case/b");
    file("case/B");
    file("case/a");
    amb::Dir d(at("case"));
    EXPECT_THAT(d.list(), ElementsAre(".", "..", "a", "B", "b"));
}

// d has already read two entries; a copy and an assignment take its path but start reading from
// the beginning, not from d's position.
TEST_F(DirTree, CopiesMeasuresAndEntersDirectories)
{
    amb::Dir d(at());
    d.next();
    d.next();
    amb::Dir copy(d);
    EXPECT_EQ(copy.path(), d.path());
    EXPECT_EQ(copy.next(), "."); // opened again from the start

    amb::Dir other(at("alpha"));
    other = d;
    EXPECT_EQ(other.path(), d.path());
    EXPECT_EQ(other.next(), ".");

    // size() gives 0 for an empty file, a missing name and a directory alike, so zero alone does
    // not show that a file exists.
    EXPECT_EQ(d.size("b.txt"), 5);
    EXPECT_EQ(d.size("A.txt"), 0);
    EXPECT_EQ(d.size("missing"), 0);
    EXPECT_EQ(d.size("alpha"), 0);
    EXPECT_TRUE(d.isdir("alpha"));
    EXPECT_TRUE(d.isdir("."));
    EXPECT_FALSE(d.isdir("b.txt"));

    // A failed cd leaves the path unchanged; a successful one appends the component and a slash,
    // updates name() and restarts the reading at ".".
    EXPECT_FALSE(d.cd("b.txt"));
    EXPECT_FALSE(d.cd("missing"));
    EXPECT_EQ(d.path(), at() + "/");
    EXPECT_TRUE(d.cd("alpha"));
    EXPECT_EQ(d.path(), at() + "/alpha/");
    EXPECT_EQ(d.name(), "alpha");
    EXPECT_EQ(d.next(), ".");
    EXPECT_THAT(d.listfiles(), ElementsAre("x.txt"));
    EXPECT_TRUE(d.cd("deep"));
    EXPECT_EQ(d.path(), at() + "/alpha/deep/");
}

// A directory that cannot be opened reads like an empty one: no "." or "..", a count of 0 and no
// files found.
TEST_F(DirTree, MissingDirectoriesListNothing)
{
    amb::Dir d(at("missing"));
    EXPECT_EQ(d.first(), "");
    EXPECT_EQ(d.next(), "");
    EXPECT_EQ(d.count(), 0);
    EXPECT_TRUE(d.list().empty());
    EXPECT_TRUE(amb::Dir::listFilesPath(at("missing")).empty());
}

// The third argument gives paths relative to the root with a leading '/' (false gives bare names)
// and the fourth turns on descent into sub-directories; a trailing backslash on the root still
// yields single slashes.
TEST_F(DirTree, FindsFilesDepthFirstLastListedFirst)
{
    // Files of a directory first; then its sub-directories, the last-listed
    // (Zeta) first.
    EXPECT_THAT(amb::Dir::listFilesPath(at(), {"*.txt"}, true, true),
        ElementsAre("/A.txt", "/ab.txt", "/a_b.txt", "/b.txt", "/Zeta/z.txt", "/alpha/x.txt", "/alpha/deep/y.txt"));
    // With the default arguments there is no filter, so the hidden file and c.PNG are listed too,
    // with paths, recursively.
    EXPECT_THAT(amb::Dir::listFilesPath(at()),
        ElementsAre("/.hidden", "/A.txt", "/ab.txt", "/a_b.txt", "/b.txt", "/c.PNG", "/Zeta/z.txt", "/alpha/x.txt",
            "/alpha/deep/y.txt"));
    EXPECT_THAT(amb::Dir::listFilesPath(at(), {"*.txt"}, false, true),
        ElementsAre("A.txt", "ab.txt", "a_b.txt", "b.txt", "z.txt", "x.txt", "y.txt"));
    EXPECT_THAT(
        amb::Dir::listFilesPath(at(), {"*.txt"}, true, false), ElementsAre("/A.txt", "/ab.txt", "/a_b.txt", "/b.txt"));
    // The game's loader joins root and path directly.
    EXPECT_THAT(
        amb::Dir::listFilesPath(at("alpha") + "\\", {"*.txt"}, true, true), ElementsAre("/x.txt", "/deep/y.txt"));
}

// An empty filter list lists every file here, unlike correctName, which matches nothing with no
// filters; "*.txt" keeps "txt" but not "ctxt", and "*.png" is case-sensitive.
TEST_F(TempTree, ListFilesPathFiltersAllMustPass)
{
    for (const char* name : {"a.txt", "txt", "ctxt", "b.png", "B.PNG", "exact"})
        file(name);
    struct Case {
        std::vector<std::string> filters;
        L files;
    };
    const Case cases[] = {
        {{}, {"a.txt", "B.PNG", "b.png", "ctxt", "exact", "txt"}},
        {{"*"}, {"a.txt", "B.PNG", "b.png", "ctxt", "exact", "txt"}},
        {{"*.*"}, {"a.txt", "B.PNG", "b.png", "ctxt", "exact", "txt"}},
        {{"*.txt"}, {"a.txt", "txt"}},
        {{"*.png"}, {"b.png"}},
        {{"*.txt", "*.png"}, {}},
        {{"exact"}, {"exact"}},
        {{"*act", "*t"}, {"exact"}},
        {{"xact"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amb::Dir::listFilesPath(at(), c.filters, false, false), c.files)
            << ::testing::PrintToString(c.filters);
}

// Unlike listFilesPath, the result is one list ordered by upper-cased relative path, so
// "alpha/deep/y.txt" ('D') precedes "alpha/x.txt" ('X') and both sit between "ab.txt" and
// "a_b.txt".
TEST_F(DirTree, DirectoryListsInPlaceWithRelativePaths)
{
    amb::Directory d(at());
    EXPECT_THAT(d.entryList("*.txt;*.png", true),
        ElementsAre("A.txt", "ab.txt", "alpha/deep/y.txt", "alpha/x.txt", "a_b.txt", "b.txt", "Zeta/z.txt"));
    EXPECT_THAT(d.entryList("*.txt", false), ElementsAre("A.txt", "ab.txt", "a_b.txt", "b.txt"));
    EXPECT_TRUE(d.entryList("", true).empty()); // one empty filter matches no name
    EXPECT_THAT(amb::Directory(at() + "\\alpha").entryList("*", true), ElementsAre("deep/y.txt", "x.txt"));

    V out{"kept"};
    // The static form appends to the given vector, keeps what it held and puts the prefix before
    // each name.
    amb::Directory::entryList(at("alpha"), out, {"*.txt"}, "pre/", false);
    EXPECT_THAT(out, ElementsAre("kept", "pre/x.txt"));
}

// A directory that cannot be opened prints one line to stdout and adds nothing to the output.
TEST_F(DirTree, DirectoryReportsUnopenableDirectories)
{
    V out{"kept"};
    const std::string missing = at("missing");
    ::testing::internal::CaptureStdout();
    amb::Directory::entryList(missing, out, {"*"}, "", true);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error: unable to open this directory : " + missing + ".\n");
    EXPECT_THAT(out, ElementsAre("kept"));
}

// Characters are compared from the end of name and filter until a '*' in the filter or the end of
// the name means a match, while a mismatch or leftover name characters mean none; so "abc*"
// matches anything and "a*.txt" matches "b.txt".
TEST(Directory, MatchesNamesFromTheEnd)
{
    struct Case {
        std::string name;
        V filters;
        bool match;
    };
    const Case cases[] = {
        {"x.png", {"*.txt", "*.png"}, true},
        {"x.PNG", {"*.png"}, false},
        {"", {"*.txt"}, true},
        {"", {}, false},
        {"a.txt", {}, false},
        {"a.txt", {"*.txt"}, true},
        {"txt", {"*.txt"}, true},
        {"a.txt", {"a.txt"}, true},
        {"txt", {"a.txt"}, true},
        {"ba.txt", {"a.txt"}, false},
        {"anything", {"abc*"}, true},
        {"a.txt", {"a*.txt"}, true},
        {"b.txt", {"a*.txt"}, true},
        {"a.tx", {"*.txt"}, false},
        {"name", {""}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amb::Directory::correctName(c.name, c.filters), c.match)
            << c.name << " " << ::testing::PrintToString(c.filters);
}

// A symbolic link back to an enclosing directory would make the listings run
// forever on Linux; each real directory is listed once per path.
TEST_F(DirTree, SymbolicLinkLoopsAreNotFollowed)
{
    // loop points at the root, an ancestor of alpha, and is not followed; zlink points at Zeta, no
    // ancestor, so z.txt appears a second time under alpha/zlink.
    std::filesystem::create_directory_symlink(root, root / "alpha" / "loop");
    std::filesystem::create_directory_symlink(root / "Zeta", root / "alpha" / "zlink");
    EXPECT_THAT(amb::Dir::listFilesPath(at(), {"*.txt"}, true, true),
        ElementsAre("/A.txt", "/ab.txt", "/a_b.txt", "/b.txt", "/Zeta/z.txt", "/alpha/x.txt", "/alpha/zlink/z.txt",
            "/alpha/deep/y.txt"));
    EXPECT_THAT(amb::Directory(at()).entryList("*.txt", true),
        ElementsAre("A.txt", "ab.txt", "alpha/deep/y.txt", "alpha/x.txt", "alpha/zlink/z.txt", "a_b.txt", "b.txt",
            "Zeta/z.txt"));
}

} // namespace
