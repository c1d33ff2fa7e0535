// Whole-file writes beside links they must never follow: whatever is planted at the temporary's
// name or at the file's own name, nothing outside the folder is created or changed.
#include "files/fileAccess.h"
#include "files/fileWrite.h"
#include "stream/streamData.h"

#include "tempTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

class FileWrite : public TempTree {
protected:
    // Every file under outside/ and its bytes.
    std::map<std::string, std::string> outside() const
    {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& e : fs::directory_iterator(at("outside")))
            files[e.path().filename().string()] = read(e.path().string());
        return files;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// What is planted, and at which of the two names.
enum class Planted { DanglingLink, LinkToAFile, Folder, Leftover };

} // namespace

TEST_F(FileWrite, ALinkAtEitherNameIsNeverFollowed)
{
    const struct {
        const char* name;
        Planted planted;
        bool atTemporary;
        bool written;
        const char* message;
    } cases[] = {
        {"a dangling link at the temporary", Planted::DanglingLink, true, false, "is in the way: a link"},
        {"a link to a file at the temporary", Planted::LinkToAFile, true, false, "is in the way: a link"},
        {"a folder at the temporary", Planted::Folder, true, false, "is in the way: a folder"},
        {"a file left at the temporary", Planted::Leftover, true, true, ""},
        {"a dangling link at the file", Planted::DanglingLink, false, true, ""},
        {"a link to a file at the file", Planted::LinkToAFile, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(at("saves"));
        fs::remove_all(at("outside"));
        dir("saves");
        file("outside/kept.bin", "outside bytes");
        const std::string path = at("saves/world.bin");
        const std::string temporary = amb::processTemporary(path, ".tmp-");
        const std::string planted = c.atTemporary ? temporary : path;
        if (c.planted == Planted::DanglingLink)
            fs::create_symlink(at("outside/made.bin"), planted);
        else if (c.planted == Planted::LinkToAFile)
            fs::create_symlink(at("outside/kept.bin"), planted);
        else if (c.planted == Planted::Folder)
            dir(c.atTemporary ? "saves/" + fs::path(temporary).filename().string() + "/held" : "saves/world.bin/held");
        else
            file("saves/" + fs::path(planted).filename().string(), "cut short");

        std::string error;
        EXPECT_EQ(amb::writeFileWhole(path, temporary, "new", 3, error), c.written) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        if (!c.written)
            EXPECT_NE(error.find(temporary), std::string::npos) << "the message names the file: " << error;
        EXPECT_EQ(outside(), (std::map<std::string, std::string>{{"kept.bin", "outside bytes"}}));
        if (c.written) {
            EXPECT_TRUE(amb::isPlainFile(path)) << "the file is the save's own, not a link";
            EXPECT_EQ(read(path), "new");
            EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
        }
    }
}

// The engine's stream save takes the same road: a link planted at the name of its temporary
// (which a fixed name made easy to guess) neither makes nor changes a file elsewhere.
TEST_F(FileWrite, AStreamSavesThroughATemporaryOfItsOwnAndNeverThroughALink)
{
    dir("saves");
    file("outside/kept.bin", "outside bytes");
    const std::string path = at("saves/atlas.meta");
    fs::create_symlink(at("outside/made.bin"), amb::processTemporary(path, ".saving-"));
    fs::create_symlink(at("outside/kept.bin"), path + ".saving");
    amb::StreamData data;
    data << 7;
    EXPECT_FALSE(data.save(path)) << "its own temporary is in the way";
    EXPECT_EQ(outside(), (std::map<std::string, std::string>{{"kept.bin", "outside bytes"}}));
    fs::remove(amb::processTemporary(path, ".saving-"));
    EXPECT_TRUE(data.save(path));
    EXPECT_EQ(read(path), std::string("\x07\0\0\0", 4));
    EXPECT_EQ(outside(), (std::map<std::string, std::string>{{"kept.bin", "outside bytes"}}));
}

TEST_F(FileWrite, CopiesAreMadeFreshAndComparedByTheirBytes)
{
    file("a.bin", "same");
    file("b.bin", "same");
    file("c.bin", "samE");
    file("d.bin", "same and more");
    EXPECT_TRUE(amb::sameFileBytes(at("a.bin"), at("b.bin")));
    EXPECT_FALSE(amb::sameFileBytes(at("a.bin"), at("c.bin")));
    EXPECT_FALSE(amb::sameFileBytes(at("a.bin"), at("d.bin")));
    EXPECT_FALSE(amb::sameFileBytes(at("a.bin"), at("missing.bin")));

    std::string error;
    ASSERT_TRUE(amb::copyFileFresh(at("d.bin"), at("copy.bin"), error)) << error;
    EXPECT_TRUE(amb::sameFileBytes(at("d.bin"), at("copy.bin")));
    file("outside/kept.bin", "outside bytes");
    fs::create_symlink(at("outside/kept.bin"), at("linked.bin"));
    EXPECT_FALSE(amb::copyFileFresh(at("a.bin"), at("linked.bin"), error));
    EXPECT_NE(error.find("is in the way: a link"), std::string::npos) << error;
    EXPECT_EQ(read(at("outside/kept.bin")), "outside bytes");
}

// The lock file is never reached through a link: one planted there, leading anywhere, is refused
// with a message saying so.
TEST_F(FileWrite, ALockIsNeverTakenThroughALink)
{
    file("outside/kept", "outside bytes");
    const struct {
        const char* name;
        std::string target;
    } cases[] = {{"dangling", at("outside/made")}, {"to a file", at("outside/kept")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(at("lock"));
        fs::create_symlink(c.target, at("lock"));
        amb::FileLock lock;
        std::string why;
        EXPECT_EQ(lock.acquire(at("lock"), why), amb::FileLock::Result::Failed);
        EXPECT_NE(why.find(at("lock") + " is a link"), std::string::npos) << why;
        EXPECT_EQ(outside(), (std::map<std::string, std::string>{{"kept", "outside bytes"}}));
    }
    fs::remove(at("lock"));
    dir("lock");
    amb::FileLock folder;
    std::string why;
    EXPECT_EQ(folder.acquire(at("lock"), why), amb::FileLock::Result::Failed);
    EXPECT_NE(why.find("is a folder"), std::string::npos) << why;
}

// A lock whose file was removed or replaced keeps nobody out: the holder can tell, let go and
// take the new one.
TEST_F(FileWrite, ALockKnowsWhenItsFileIsNoLongerThere)
{
    std::string why;
    amb::FileLock lock;
    ASSERT_EQ(lock.acquire(at("lock"), why), amb::FileLock::Result::Held);
    EXPECT_TRUE(lock.heldAt(at("lock")));
    fs::remove(at("lock"));
    EXPECT_FALSE(lock.heldAt(at("lock"))) << "removed";
    file("lock", "");
    EXPECT_FALSE(lock.heldAt(at("lock"))) << "another file in its place";
    amb::FileLock other;
    EXPECT_EQ(other.acquire(at("lock"), why), amb::FileLock::Result::Held) << "a second holder got in";
    lock.release();
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.acquire(at("lock"), why), amb::FileLock::Result::HeldElsewhere);
    other.release();
    EXPECT_EQ(lock.acquire(at("lock"), why), amb::FileLock::Result::Held);
    EXPECT_TRUE(lock.heldAt(at("lock")));
}
