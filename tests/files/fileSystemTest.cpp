// Path helpers, file tests and reads, number texts and filter splitting.
#include "files/fileSystem.h"

#include "tempTree.h"

#include <climits>

namespace {

// Integers cover the whole int range; floats are written in fixed notation with six decimals, so
// 4e-7 rounds to zeros and 3.0e38 keeps every integer digit.
TEST(FileSystem, FormatsNumbers)
{
    EXPECT_EQ(amb::toString(0), "0");
    EXPECT_EQ(amb::toString(-42), "-42");
    EXPECT_EQ(amb::toString(INT_MIN), "-2147483648");
    EXPECT_EQ(amb::toString(1.5f), "1.500000");
    EXPECT_EQ(amb::toString(-0.25f), "-0.250000");
    EXPECT_EQ(amb::toString(0.0000004f), "0.000000");
    EXPECT_EQ(amb::toString(3.0e38f).size(), 46u); // 39 digits, point and six decimals
}

// Either separator splits the path and backslashes become slashes in the directory part; the
// extension is everything after the last '.', even inside a directory part, so "dir.old/file"
// gives "old/file", and a final '.' gives none.
TEST(FileSystem, TakesPathsApart)
{
    struct Path {
        std::string path, dir, name, ext;
    };
    const Path paths[] = {
        {"a\\b\\c.txt", "a/b/", "c.txt", "txt"},
        {"a/b\\c.txt", "a/b/", "c.txt", "txt"},
        {"a\\b/c.txt", "a/b/", "c.txt", "txt"},
        {"dir.old/file", "dir.old/", "file", "old/file"},
        {"file", "", "file", ""},
        {"", "", "", ""},
        {"assets/ui/", "assets/ui/", "", ""},
        {"/abs.png", "/", "abs.png", "png"},
        {"a.tar.gz", "", "a.tar.gz", "gz"},
        {"trailing.", "", "trailing.", ""},
    };
    for (const Path& p : paths) {
        EXPECT_EQ(amb::filenamePath(p.path), p.dir) << p.path;
        EXPECT_EQ(amb::filenameName(p.path), p.name) << p.path;
        EXPECT_EQ(amb::filenameExtension(p.path), p.ext) << p.path;
    }
}

// A trailing separator adds no empty piece ("a;" gives one), but leading and inner ones do, and
// empty input gives one empty piece.
TEST(FileSystem, SplitsAtTheSeparator)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(amb::splitString("*.txt;*.png", ';'), (V{"*.txt", "*.png"}));
    EXPECT_EQ(amb::splitString("a;;b", ';'), (V{"a", "", "b"}));
    EXPECT_EQ(amb::splitString("a;", ';'), (V{"a"}));
    EXPECT_EQ(amb::splitString(";", ';'), (V{""}));
    EXPECT_EQ(amb::splitString(";a", ';'), (V{"", "a"}));
    EXPECT_EQ(amb::splitString("", ';'), (V{""}));
    EXPECT_EQ(amb::splitString("abc", ';'), (V{"abc"}));
}

using FileSystemFiles = TempTree;

// Both tests accept backslash separators; fileExists is false for a directory and dirExists is
// false for a plain file.
TEST_F(FileSystemFiles, TestsFilesAndDirectories)
{
    std::string f = file("sub/x.txt", "x");
    std::string d = at("sub");
    EXPECT_TRUE(amb::fileExists(f));
    EXPECT_TRUE(amb::fileExists(at() + "\\sub\\x.txt"));
    EXPECT_FALSE(amb::fileExists(at("sub/missing.txt")));
    EXPECT_FALSE(amb::fileExists(d)); // a directory is no file to read

    EXPECT_TRUE(amb::dirExists(d.c_str()));
    EXPECT_TRUE(amb::dirExists((at() + "\\sub").c_str()));
    EXPECT_FALSE(amb::dirExists(f.c_str()));
    EXPECT_FALSE(amb::dirExists(at("nothing").c_str()));
}

// Only a CR directly before LF is dropped: a lone or final CR stays, and "\r\r\n" keeps its first
// CR; the NUL case gives lengths because the bytes hold a zero.
TEST_F(FileSystemFiles, ReadsTextWithWindowsLineEnds)
{
    struct Text {
        std::string bytes, text;
    };
    const Text texts[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"lone\rcr", "lone\rcr"},
        {"\r\r\n", "\r\n"},
        {"ends with cr\r", "ends with cr\r"},
        {std::string("nul\0byte\r\n", 10), std::string("nul\0byte\n", 9)},
        {"", ""},
    };
    for (const Text& t : texts) {
        // Every case rewrites the same t.txt, so no case reads bytes left over from another.
        std::string path = file("t.txt", t.bytes);
        EXPECT_EQ(amb::fileReadText(path), t.text);
    }
    // 200000 bytes then CRLF must come back as 200001 characters: long files are read whole, with
    // the final pair still turned into LF.
    std::string big(200000, 'x');
    big += "\r\n";
    EXPECT_EQ(amb::fileReadText(file("big.txt", big)).size(), 200001u);
    // A missing path and a directory both read as empty text.
    EXPECT_EQ(amb::fileReadText(at("missing.txt")), "");
    EXPECT_EQ(amb::fileReadText(at()), "");
}

} // namespace
