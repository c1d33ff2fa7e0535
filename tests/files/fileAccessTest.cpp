// What is at a path as the file access helpers tell it, folders made, and the file lock that one
// holder has at a time.
#include "files/fileAccess.h"

#include "tempTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileAccess : public TempTree {};

} // namespace

TEST_F(FileAccess, APathIsAbsentOnlyWhenNothingAtAllIsThere)
{
    file("save.bin", "12345");
    dir("folder");
    std::filesystem::create_symlink(at("gone.bin"), at("link.bin"));
    const struct {
        const char* rel;
        amb::PathState state;
        const char* why;
    } cases[] = {
        {"save.bin", amb::PathState::Readable, ""},
        {"missing.bin", amb::PathState::Absent, ""},
        {"folder", amb::PathState::Unreadable, "is not a file"},
        {"link.bin", amb::PathState::Unreadable, "cannot be opened"},
        // Nothing can be under a plain file: a save folder that is a file holds no saves.
        {"save.bin/under", amb::PathState::Absent, ""},
    };
    for (const auto& c : cases) {
        std::string why;
        std::uint64_t size = 0;
        EXPECT_EQ(amb::pathState(at(c.rel), &why, &size), c.state) << c.rel;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.rel << ": " << why;
        if (c.state == amb::PathState::Readable)
            EXPECT_EQ(size, 5u);
        if (c.state == amb::PathState::Unreadable)
            EXPECT_NE(why.find(at(c.rel)), std::string::npos) << "the message names the path";
    }
}

TEST_F(FileAccess, AFolderIsMadeOnceAndAFileInItsPlaceIsNoFolder)
{
    EXPECT_TRUE(amb::makeFolder(at("saves")));
    EXPECT_TRUE(amb::makeFolder(at("saves")));
    EXPECT_TRUE(std::filesystem::is_directory(at("saves")));
    EXPECT_TRUE(amb::syncFolder(at("saves")));
    file("taken", "x");
    EXPECT_FALSE(amb::makeFolder(at("taken")));
    EXPECT_FALSE(amb::makeFolder(at("missing/saves")));
    EXPECT_FALSE(amb::syncFolder(at("missing")));
}

TEST_F(FileAccess, ALockHasOneHolderUntilItGoes)
{
    std::string why;
    {
        amb::FileLock first, second;
        EXPECT_EQ(first.acquire(at("lock"), why), amb::FileLock::Result::Held);
        EXPECT_TRUE(first.held());
        EXPECT_EQ(second.acquire(at("lock"), why), amb::FileLock::Result::HeldElsewhere);
        EXPECT_FALSE(second.held());
        EXPECT_EQ(first.acquire(at("lock"), why), amb::FileLock::Result::Held) << "held already";
    }
    amb::FileLock after;
    EXPECT_EQ(after.acquire(at("lock"), why), amb::FileLock::Result::Held);
    amb::FileLock nowhere;
    EXPECT_EQ(nowhere.acquire(at("missing/lock"), why), amb::FileLock::Result::Failed);
    EXPECT_NE(why.find("missing/lock"), std::string::npos) << why;
}

// A folder that cannot be written is told as such, for the lock and for a folder to be made in it.
// Run as root no file mode keeps a process out: the check runs in a child that gives up root.
TEST_F(FileAccess, ALockInAFolderThatCannotBeWrittenSaysSo)
{
    dir("readonly");
    std::filesystem::permissions(at("readonly"),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec);
    std::filesystem::permissions(at(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(2);
        std::string why;
        amb::FileLock lock;
        const bool refused = lock.acquire(at("readonly/lock"), why) == amb::FileLock::Result::Failed &&
            why.find(at("readonly/lock") +
                " cannot be opened for writing (Permission denied): its folder is read-only") != std::string::npos;
        const bool noFolder = !amb::makeFolder(at("readonly/saves")) && errno == EACCES;
        ::_exit(refused && noFolder ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
