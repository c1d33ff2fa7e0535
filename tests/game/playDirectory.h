// A play directory of its own for one run of the game: assets/ and bgm/ linked from the
// repository and a userdata/ that is empty or holds the files a test gives; removed afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hvtest {

using Bytes = std::vector<std::uint8_t>;
// Paths under userdata/ ("world.bin", "maps/a.bin") and their contents.
using UserFiles = std::map<std::string, Bytes>;

// A whole file's bytes; none when it cannot be read.
Bytes readFileBytes(const std::filesystem::path& file);

// Makes the file at relative (under a play directory, "assets/moddable/weapons/weapons.txt") a copy
// of its own that a run may edit: the linked folders above it become real folders whose other
// entries still link to the repository. Returns the file's path.
std::filesystem::path ownCopy(const std::filesystem::path& play, const std::filesystem::path& relative);

class PlayDirectory {
public:
    explicit PlayDirectory(const UserFiles& files = {});
    // Leaves the directory when it was entered, then removes it (the links, not what they name).
    ~PlayDirectory();
    PlayDirectory(const PlayDirectory&) = delete;
    PlayDirectory& operator=(const PlayDirectory&) = delete;

    // Makes it the working directory of the process, as the game expects to run in it.
    void enter();

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path userdata() const { return m_path / "userdata"; }
    // A file under userdata/; empty when it does not exist.
    Bytes readUserFile(const std::string& name) const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
    bool m_entered = false;
};

} // namespace hvtest
