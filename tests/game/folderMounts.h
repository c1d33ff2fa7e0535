// Folders as a crash or a full disk leave them, for the save cases: mounts of a test process's own
// make a folder read-only or small even for root, whom file modes do not stop.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hvtest {

// Mounts of this process's own. Only a process of one thread may take them.
inline bool ownMounts()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

inline bool mountsPossible()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(ownMounts() ? 0 : 1);
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder mounted read-only over itself until made writable again.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        EXPECT_EQ(::mount(m_folder.c_str(), m_folder.c_str(), nullptr, MS_BIND, nullptr), 0);
        EXPECT_EQ(::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    }
    ~ReadOnlyFolder() { ::umount2(m_folder.c_str(), MNT_DETACH); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    void makeWritable() { EXPECT_EQ(::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr), 0); }

private:
    std::filesystem::path m_folder;
};

// A file system of megabytes only, mounted over a folder with the folder's files moved onto it.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, int megabytes) : m_folder(folder)
    {
        namespace fs = std::filesystem;
        const fs::path aside = folder.string() + ".under";
        fs::rename(folder, aside);
        fs::create_directory(folder);
        const std::string size = "size=" + std::to_string(megabytes) + "m";
        EXPECT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()), 0);
        for (const fs::directory_entry& e : fs::directory_iterator(aside))
            fs::copy(e.path(), folder / e.path().filename());
        fs::remove_all(aside);
    }
    ~SmallDisk() { ::umount2(m_folder.c_str(), MNT_DETACH); }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

private:
    std::filesystem::path m_folder;
};

} // namespace hvtest
