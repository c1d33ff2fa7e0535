// Directory listers: sorted listings, the recursive search with its filter
// rules and order, and the ';'-filter lister with its end-first matching.
#include "files/dir.h"
#include "files/directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DirTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("amb_dir_" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"sub", "sub/deep", "zed"})
            fs::create_directories(root / d);
        for (const char* f : {"b.txt", "a.txt", "c.png", "sub/d.txt", "sub/deep/e.txt", "zed/f.txt", ".hidden"})
            std::ofstream(root / f) << "12345";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string path() const { return root.string() + "/"; }

    fs::path root;
};

TEST_F(DirTest, PathNameAndListings)
{
    amb::Dir dir(root.string());
    EXPECT_EQ(dir.path(), path());
    EXPECT_EQ(amb::Dir("assets\\ui").path(), "assets/ui/");
    EXPECT_EQ(amb::Dir("assets/moddable/").name(), "moddable");
    EXPECT_EQ(amb::Dir("moddable/").name(), "");

    EXPECT_EQ(dir.listfiles(), (std::list<std::string>{".hidden", "a.txt", "b.txt", "c.png"}));
    EXPECT_EQ(dir.listdir(), (std::list<std::string>{".", "..", "sub", "zed"}));
    EXPECT_EQ(dir.count(), 6);
    EXPECT_EQ(dir.size("a.txt"), 5);
    EXPECT_EQ(dir.size("nothing"), 0);
    EXPECT_TRUE(dir.isdir("sub"));
    EXPECT_FALSE(dir.isdir("a.txt"));

    EXPECT_EQ(dir.first(), ".");
    EXPECT_EQ(dir.next(), "..");
    EXPECT_EQ(dir.next(), ".hidden");
    EXPECT_FALSE(dir.cd("a.txt"));
    EXPECT_TRUE(dir.cd("sub"));
    EXPECT_EQ(dir.path(), path() + "sub/");
    EXPECT_EQ(dir.listfiles(), (std::list<std::string>{"d.txt"}));

    amb::Dir missing(path() + "none");
    EXPECT_EQ(missing.next(), "");
    EXPECT_EQ(missing.count(), 0);
    EXPECT_TRUE(missing.list().empty());
}

TEST_F(DirTest, RecursiveSearchOrderAndFilters)
{
    // Files of a directory first, then the last-listed sub-directory first.
    EXPECT_EQ(amb::Dir::listFilesPath(path(), {"*.txt"}, true, true),
              (std::list<std::string>{"/a.txt", "/b.txt", "/zed/f.txt", "/sub/d.txt", "/sub/deep/e.txt"}));
    EXPECT_EQ(amb::Dir::listFilesPath(path(), {"*.txt"}, false, false), (std::list<std::string>{"a.txt", "b.txt"}));
    // A file must pass every filter.
    EXPECT_TRUE(amb::Dir::listFilesPath(path(), {"*.txt", "*.png"}, true, true).empty());
    EXPECT_EQ(amb::Dir::listFilesPath(path(), {"c.png"}, false, false), (std::list<std::string>{"c.png"}));
    EXPECT_EQ(amb::Dir::listFilesPath(path()).size(), 7u);
}

TEST_F(DirTest, DirectoryEntryList)
{
    const amb::Directory dir(root.string());
    EXPECT_EQ(dir.entryList("*.txt", true),
              (std::vector<std::string>{"a.txt", "b.txt", "sub/d.txt", "sub/deep/e.txt", "zed/f.txt"}));
    EXPECT_EQ(dir.entryList("*.png;*.txt", false), (std::vector<std::string>{"a.txt", "b.txt", "c.png"}));

    testing::internal::CaptureStdout();
    std::vector<std::string> out;
    amb::Directory::entryList(path() + "none", out, {"*"}, "", true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error: unable to open this directory : " + path() + "none.\n");
    EXPECT_TRUE(out.empty());
}

TEST(Directory, CorrectNameMatchesFromTheEnd)
{
    const struct {
        const char* name;
        std::vector<std::string> filters;
        bool accepted;
    } cases[] = {
        {"x.png", {"*.txt", "*.png"}, true},
        {"a.txt", {"*.txt"}, true},
        {"txt", {"*.txt"}, true},
        {"a.txt", {"a.txt"}, true},
        {"txt", {"a.txt"}, true},
        {"ba.txt", {"a.txt"}, false},
        {"a.png", {"*.txt"}, false},
        {"", {"*.txt"}, true},
        {"anything", {"abc*"}, true},
        {"a.txt", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amb::Directory::correctName(c.name, c.filters), c.accepted) << c.name;
}

} // namespace
