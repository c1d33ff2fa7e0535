// Temporary play directories for runs of the game (playDirectory.h).
#include "playDirectory.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace hvtest {

PlayDirectory::PlayDirectory(const UserFiles& files)
{
    std::string pattern = (fs::temp_directory_path() / "halvane-play-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the directory, so pattern's own
    // buffer is passed and then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a play directory from " + pattern);
    m_path = pattern;
    const fs::path root = AMB_SOURCE_DIR;
    // The repository's folders are linked, not copied, so a test must go through ownCopy before
    // writing anything under assets/ or bgm/.
    fs::create_directory_symlink(root / "assets", m_path / "assets");
    fs::create_directory_symlink(root / "bgm", m_path / "bgm");
    fs::create_directory(userdata());
    for (const auto& [name, bytes] : files) {
        const fs::path file = userdata() / name;
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + file.string());
    }
}

PlayDirectory::~PlayDirectory()
{
    std::error_code ignored;
    if (m_entered)
        fs::current_path(m_previous, ignored);
    // remove_all removes the links themselves, not what they name; errors are ignored because a
    // destructor must not throw.
    fs::remove_all(m_path, ignored);
}

void PlayDirectory::enter()
{
    // Only the first call records the previous directory, so entering twice still returns to the
    // one from before the first call.
    if (!m_entered)
        m_previous = fs::current_path();
    fs::current_path(m_path);
    m_entered = true;
}

Bytes PlayDirectory::readUserFile(const std::string& name) const { return readFileBytes(userdata() / name); }

// One read: the world file is tens of megabytes, and a byte at a time costs seconds in the
// sanitized build.
Bytes readFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    // Opened at the end (ios::ate), tellg gives the size; the resize to gcount then trims the
    // buffer if fewer bytes arrived.
    Bytes bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

fs::path ownCopy(const fs::path& play, const fs::path& relative)
{
    fs::path at = play;
    for (const fs::path& part : relative) {
        at /= part;
        // Real folders are passed over, so parts already broken out by an earlier call stay as
        // they are.
        if (!fs::is_symlink(at))
            continue;
        const fs::path target = fs::read_symlink(at);
        fs::remove(at);
        // A linked folder becomes a real one holding a link per entry, so the next part of the
        // path can in turn be broken out; a linked file becomes a full copy.
        if (fs::is_directory(target)) {
            fs::create_directory(at);
            for (const fs::directory_entry& e : fs::directory_iterator(target))
                fs::create_symlink(e.path(), at / e.path().filename());
        } else {
            fs::copy_file(target, at);
        }
    }
    return at;
}

} // namespace hvtest
