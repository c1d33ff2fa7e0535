// Whole-file writes beside links they must never follow: whatever is planted at the temporary's
// name or at the file's own name, nothing outside the folder is created or changed.
#include "files/fileAccess.h"
#include "files/fileWrite.h"
#include "stream/streamData.h"

#include "endsInTime.h"
#include "tempTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A second name is given only where nothing is: a link, even a dangling one, takes a name.
TEST_F(FileWrite, ARenameFreshNeverReplacesAnything)
{
    file("outside/kept.bin", "outside bytes");
    file("a.bin", "mine");
    file("taken.bin", "theirs");
    fs::create_symlink(at("outside/made.bin"), at("dangling.bin"));
    for (const char* taken : {"taken.bin", "dangling.bin"}) {
        SCOPED_TRACE(taken);
        errno = 0;
        EXPECT_FALSE(amb::renameFresh(at("a.bin"), at(taken)));
        EXPECT_EQ(errno, EEXIST);
        EXPECT_EQ(read(at("a.bin")), "mine");
    }
    EXPECT_EQ(read(at("taken.bin")), "theirs");
    EXPECT_FALSE(fs::exists(at("outside/made.bin")));
    ASSERT_TRUE(amb::renameFresh(at("a.bin"), at("free.bin")));
    EXPECT_EQ(read(at("free.bin")), "mine");
    EXPECT_FALSE(fs::exists(at("a.bin")));
}

// Only a plain file is opened, and nothing at the name can make the open wait: a FIFO, a device,
// a folder or (unless followed) a link is refused by what it is.
TEST_F(FileWrite, OnlyPlainFilesAreOpenedOrComparedAndNothingBlocks)
{
    file("outside/kept.bin", "same");
    file("plain.bin", "same");
    fs::create_symlink(at("outside/kept.bin"), at("link.bin"));
    fs::create_symlink(at("outside/made.bin"), at("dangling.bin"));
    ASSERT_EQ(::mkfifo(at("fifo.bin").c_str(), 0644), 0);
    ASSERT_EQ(::mknod(at("device.bin").c_str(), S_IFCHR | 0644, ::makedev(1, 3)), 0) << "a device like /dev/null";
    dir("folder.bin");
    const struct {
        const char* name;
        bool opens, opensFollowing;
        const char* says;
    } cases[] = {
        {"plain.bin", true, true, ""},
        {"link.bin", false, true, "is a link"},
        {"dangling.bin", false, false, "is a link"},
        {"fifo.bin", false, false, "is a FIFO"},
        {"device.bin", false, false, "is a device"},
        {"folder.bin", false, false, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(amb::test::endsInTime([&] {
            std::string why;
            const int fd = amb::openPlainFile(at(c.name), false, &why);
            EXPECT_EQ(fd >= 0, c.opens);
            if (fd >= 0)
                ::close(fd);
            else
                EXPECT_NE(why.find(at(c.name) + " " + c.says), std::string::npos) << why;
            const int followed = amb::openPlainFile(at(c.name), true);
            EXPECT_EQ(followed >= 0, c.opensFollowing);
            if (followed >= 0)
                ::close(followed);
            EXPECT_EQ(amb::fileHolds(at(c.name), "same", 4, false), c.opens);
            EXPECT_EQ(amb::fileHolds(at(c.name), "same", 4, true), c.opensFollowing);
        }));
    }
    EXPECT_FALSE(amb::fileHolds(at("plain.bin"), "samE", 4, false));
    EXPECT_FALSE(amb::fileHolds(at("plain.bin"), "same and more", 13, false));
    EXPECT_FALSE(amb::fileHolds(at("plain.bin"), "sam", 3, false));
    EXPECT_EQ(amb::pathState(at("fifo.bin")), amb::PathState::Unreadable);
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
