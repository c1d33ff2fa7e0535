// Kept copies of a save set against what a save folder may hold that the game did not make: any
// entry at a copy's name (a link, even to the live file, a folder, a FIFO, a device) takes its
// number and is never opened, followed or replaced; numbers of any length are read as they are
// written; a name another writer takes while a set is named moves the whole set past it; a kill
// during a copy's write leaves no cut file under a kept name. And a save cut short is found
// without changing the folder.
#include "endsInTime.h"
#include "fileText.h"

#include "core/random.h"
#include "files/fileWrite.h"
#include "game/saveFolder.h"
#include "game/saveSet.h"
#include "stream/streamData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

amb::StreamData streamOf(const std::string& bytes)
{
    amb::StreamData data;
    data.write(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()));
    return data;
}

struct Folder {
    fs::path root = fs::temp_directory_path() / ("hv_savefolder_" + std::to_string(::getpid()));
    fs::path folder = root / "userdata";
    std::vector<std::string> paths = {
        (folder / "player.bin").string(), (folder / "world.bin").string(), (folder / "dico.bin").string()};
    std::vector<amb::StreamData> bytes;

    Folder()
    {
        fs::remove_all(root);
        fs::create_directories(folder);
        for (const std::string& p : paths) {
            put(p, "live " + fs::path(p).filename().string());
            bytes.push_back(streamOf("loaded " + fs::path(p).filename().string()));
        }
    }
    ~Folder() { fs::remove_all(root); }
    std::vector<CopiedFile> files() const
    {
        std::vector<CopiedFile> all;
        for (std::size_t i = 0; i < paths.size(); ++i)
            all.push_back({paths[i], &bytes[i]});
        return all;
    }
    // The copies' bytes hold what was loaded.
    bool copied(const std::string& suffix) const
    {
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (!amb::isPlainFile(paths[i] + suffix) ||
                hvtest::readFile(paths[i] + suffix) != std::string(bytes[i].data(), bytes[i].size()))
                return false;
        return true;
    }
};

// What can stand at a copy's name, planted there, and the test that it is still as planted.
struct Planted {
    const char* name;
    std::function<void(const std::string& at, const std::string& live)> plant;
    std::function<bool(const std::string& at)> still;
};

fs::file_type typeAt(const std::string& at) { return fs::symlink_status(at).type(); }

const Planted planted[] = {
    {"a link to the live file", [](const std::string& at, const std::string& live) { fs::create_symlink(live, at); },
        [](const std::string& at) { return typeAt(at) == fs::file_type::symlink; }},
    {"a dangling link", [](const std::string& at, const std::string&) { fs::create_symlink(at + ".nowhere", at); },
        [](const std::string& at) { return typeAt(at) == fs::file_type::symlink && !fs::exists(at + ".nowhere"); }},
    {"a folder", [](const std::string& at, const std::string&) { fs::create_directory(at); },
        [](const std::string& at) { return typeAt(at) == fs::file_type::directory; }},
    {"a FIFO", [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
        [](const std::string& at) { return typeAt(at) == fs::file_type::fifo; }},
    {"a device",
        [](const std::string& at, const std::string&) {
            ASSERT_EQ(::mknod(at.c_str(), S_IFCHR | 0644, ::makedev(1, 3)), 0);
        },
        [](const std::string& at) { return typeAt(at) == fs::file_type::character; }},
};

// Waits for child to tell of wholeCopies copies made, then for an entry named "<file>." and more
// that holds more than past bytes and fewer than size, and kills the child there. That entry;
// empty when the child ended or none was seen in time. The child is killed and reaped.
std::string killWhileWriting(
    pid_t child, int copied, int wholeCopies, const std::string& file, std::uintmax_t past, std::uintmax_t size)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool told = true;
    for (int made = 0; told && made < wholeCopies; ++made) {
        char done = 0;
        pollfd one{copied, POLLIN, 0};
        told = ::poll(&one, 1, 120'000) == 1 && ::read(copied, &done, 1) == 1;
    }
    const std::string prefix = fs::path(file).filename().string() + ".";
    std::string writing;
    int status = 0;
    while (told && writing.empty() && std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return {};
        std::error_code gone;
        for (fs::directory_iterator it(fs::path(file).parent_path(), gone), end; !gone && it != end;
             it.increment(gone)) {
            std::error_code renamed;
            const std::uintmax_t bytes = fs::file_size(it->path(), renamed);
            if (!renamed && it->path().filename().string().starts_with(prefix) && bytes > past && bytes < size) {
                writing = it->path().string();
                break;
            }
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? writing : std::string();
}

// Another writer that takes a name the moment a given one is handed out, whether by a move or as
// a second name; without hard links, every second name is refused as such a file system does. The
// seams are put back when it goes.
class RacingWriter {
public:
    RacingWriter(std::string given, std::function<void()> take, bool hardLinks = true)
        : m_given(std::move(given)), m_take(std::move(take))
    {
        amb::hidden::setRenameFreshForTests([this](const std::string&, const std::string& to) { handedOut(to); });
        amb::hidden::setLinkFileForTests([this, hardLinks](const std::string& from, const std::string& to) {
            if (!hardLinks) {
                errno = EPERM;
                return false;
            }
            if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0)
                return false;
            handedOut(to);
            return true;
        });
    }
    ~RacingWriter()
    {
        amb::hidden::setRenameFreshForTests(nullptr);
        amb::hidden::setLinkFileForTests(nullptr);
    }
    RacingWriter(const RacingWriter&) = delete;
    RacingWriter& operator=(const RacingWriter&) = delete;

    bool came() const { return m_came; }

private:
    void handedOut(const std::string& to)
    {
        if (to != m_given || m_came)
            return;
        m_came = true;
        m_take();
    }

    std::string m_given;
    std::function<void()> m_take;
    bool m_came = false;
};

} // namespace

// At each file's name of each kind of kept copy in turn: the entry is no copy, so nothing is
// reused; its number is taken, so the copy (or the file moved aside) gets the next; and the entry
// stays as it was.
TEST(KeptCopies, AnEntryAtACopysNameIsNoCopyAndKeepsItsNumber)
{
    for (const char* label : {".as-loaded-", ".kept-", ".unreadable-"})
        for (const Planted& p : planted)
            for (std::size_t file = 0; file < 3; ++file) {
                Folder f;
                const std::string at = f.paths[file] + label + "1";
                SCOPED_TRACE(std::string(p.name) + " at " + fs::path(at).filename().string());
                // The live file already holds what was loaded: a link to it would pass for a copy.
                put(f.paths[file], std::string(f.bytes[file].data(), f.bytes[file].size()));
                for (std::size_t i = 0; i < 3; ++i)
                    if (i != file)
                        put(f.paths[i] + label + "1", std::string(f.bytes[i].data(), f.bytes[i].size()));
                p.plant(at, f.paths[file]);
                // A FIFO opened to be read would wait for ever: the child's alarm ends the wait.
                EXPECT_TRUE(amb::test::endsInTime([&] {
                    std::string error;
                    if (std::string(label) == ".unreadable-") {
                        std::vector<std::pair<std::string, std::string>> moves;
                        for (const std::string& path : f.paths)
                            moves.emplace_back(path, path);
                        EXPECT_EQ(placeNumbered(moves, label, error), ".unreadable-2") << error;
                        EXPECT_FALSE(fs::exists(fs::symlink_status(f.paths[file])));
                        EXPECT_EQ(hvtest::readFile(f.paths[file] + ".unreadable-2"),
                            std::string(f.bytes[file].data(), f.bytes[file].size()));
                    } else {
                        KeptCopy copy;
                        ASSERT_TRUE(keepCopies(f.files(), label, std::string(label) == ".as-loaded-", copy, error))
                            << error;
                        EXPECT_FALSE(copy.reused);
                        EXPECT_EQ(copy.suffix, std::string(label) + "2");
                        EXPECT_TRUE(f.copied(copy.suffix));
                        EXPECT_EQ(
                            hvtest::readFile(f.paths[file]), std::string(f.bytes[file].data(), f.bytes[file].size()));
                    }
                }));
                EXPECT_TRUE(p.still(at));
            }
}

// The copy after a copy of 8 digits has 9, and the next start reads it back as it was written:
// the same bytes reuse it, others go after it. Names the game never writes (a leading zero, more
// digits than a number holds) are no copies and are never replaced.
TEST(KeptCopies, NumbersOfAnyLengthAreReadAsTheyAreWritten)
{
    Folder f;
    put(f.paths[1] + ".as-loaded-99999999", "an older copy");
    put(f.paths[1] + ".as-loaded-0100000003", "not a copy");
    put(f.paths[1] + ".as-loaded-123456789012345678901", "not a copy either");
    KeptCopy copy;
    std::string error;
    ASSERT_TRUE(keepCopies(f.files(), ".as-loaded-", true, copy, error)) << error;
    EXPECT_EQ(copy.suffix, ".as-loaded-100000000");
    EXPECT_FALSE(copy.reused);
    EXPECT_EQ(hvtest::readFile(f.paths[1] + ".as-loaded-99999999"), "an older copy");

    ASSERT_TRUE(keepCopies(f.files(), ".as-loaded-", true, copy, error)) << error;
    EXPECT_EQ(copy.suffix, ".as-loaded-100000000");
    EXPECT_TRUE(copy.reused);

    f.bytes[0] = streamOf("loaded otherwise");
    ASSERT_TRUE(keepCopies(f.files(), ".as-loaded-", true, copy, error)) << error;
    EXPECT_EQ(copy.suffix, ".as-loaded-100000001");
    EXPECT_TRUE(f.copied(".as-loaded-100000001"));
    EXPECT_EQ(hvtest::readFile(f.paths[1] + ".as-loaded-0100000003"), "not a copy");
    EXPECT_EQ(hvtest::readFile(f.paths[1] + ".as-loaded-123456789012345678901"), "not a copy either");
}

// A set shares one number: a name taken for any of its files moves them all past it.
TEST(KeptCopies, ANumberTakenForAnyFileOfTheSetMovesThemAllPastIt)
{
    Folder f;
    put(f.paths[2] + ".unreadable-1", "kept before");
    put(f.paths[0] + ".moved", "a");
    put(f.paths[2] + ".moved", "c");
    std::string error;
    const std::string suffix = placeNumbered(
        {{f.paths[0] + ".moved", f.paths[0]}, {f.paths[2] + ".moved", f.paths[2]}}, ".unreadable-", error);
    EXPECT_EQ(suffix, ".unreadable-2") << error;
    EXPECT_EQ(hvtest::readFile(f.paths[2] + ".unreadable-1"), "kept before");
    EXPECT_EQ(hvtest::readFile(f.paths[0] + ".unreadable-2"), "a");
    EXPECT_EQ(hvtest::readFile(f.paths[2] + ".unreadable-2"), "c");
    EXPECT_FALSE(fs::exists(f.paths[0] + ".unreadable-1"));
}

// Another writer takes the name the set's last file is to get, the moment the first entry got
// its own: the names given go back, and the whole set goes to the next number, nothing of it left
// under the first and the other writer's file untouched. The entries moved; or given second
// names, a folder first (it cannot have one: moved, then moved back), or on a file system without
// them (every entry moved).
TEST(KeptCopies, ANameTakenWhileTheSetIsNamedMovesTheWholeSetPastIt)
{
    const struct {
        const char* name;
        bool secondNames;
        bool firstIsAFolder;
        bool hardLinks;
    } cases[] = {
        {"moved", false, false, true},
        {"second names", true, false, true},
        {"second names, the first entry a folder", true, true, true},
        {"second names on a file system without them", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        std::vector<std::pair<std::string, std::string>> moves;
        std::vector<std::string> bytes;
        for (const std::string& p : f.paths) {
            moves.emplace_back(c.secondNames ? p : p + ".moved", p);
            bytes.push_back("mine " + fs::path(p).filename().string());
            put(moves.back().first, bytes.back());
        }
        if (c.firstIsAFolder) {
            fs::remove(moves[0].first);
            fs::create_directories(fs::path(moves[0].first) / "held");
        }
        const std::string taken = f.paths[2] + ".kept-1";
        std::string error;
        std::string suffix;
        {
            RacingWriter other(
                f.paths[0] + ".kept-1", [&] { put(taken, "theirs"); }, c.hardLinks);
            suffix = placeNumbered(moves, ".kept-", error, c.secondNames);
            ASSERT_TRUE(other.came()) << "the other writer took its name";
        }
        EXPECT_EQ(suffix, ".kept-2") << error;
        EXPECT_EQ(hvtest::readFile(taken), "theirs");
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const std::string& from = moves[i].first;
            const std::string kept = f.paths[i] + ".kept-2";
            SCOPED_TRACE(kept);
            if (i < 2)
                EXPECT_FALSE(fs::exists(fs::symlink_status(f.paths[i] + ".kept-1")));
            if (c.firstIsAFolder && i == 0)
                EXPECT_TRUE(fs::is_directory(fs::path(kept) / "held"));
            else
                EXPECT_EQ(hvtest::readFile(kept), bytes[i]);
            if (c.secondNames && c.hardLinks && !(c.firstIsAFolder && i == 0))
                EXPECT_TRUE(fs::exists(from) && fs::equivalent(from, kept)) << "a second name of the same file";
            else
                EXPECT_FALSE(fs::exists(fs::symlink_status(from))) << "moved";
        }
    }
}

// A child copies sets again and again; after a few whole copies it is killed inside the write of
// one file, once that holds part of the bytes (a fatal signal stops a write between pages). Every
// file under a kept name is whole, and the next start's recovery removes the copy's temporary.
TEST(KeptCopies, AKillDuringACopyLeavesNoCutFileUnderAKeptName)
{
    // Many pages, so that the write is seen part-way: the page cache may take it 2 MB at a time, and
    // a kill stops it only between two of those.
    constexpr std::uintmax_t size = 32u << 20;
    amb::srand(11);
    for (int round = 0; round < 8; ++round) {
        // Where the kill goes: after some whole copies, in one file's write, past some of its bytes.
        const int wholeCopies = amb::rand() % 3;
        const std::size_t file = static_cast<std::size_t>(amb::rand() % 3);
        const std::uintmax_t past = size / 8 + size * 3 / 8 / 32768 * static_cast<std::uintmax_t>(amb::rand());
        SCOPED_TRACE("round " + std::to_string(round) + ": after " + std::to_string(wholeCopies) + " copies, file " +
            std::to_string(file) + " past " + std::to_string(past) + " bytes");
        // A kill that comes once the write has ended cuts nothing: that round is played again.
        bool cut = false;
        for (int attempt = 0; attempt < 10 && !cut; ++attempt) {
            Folder f;
            int copied[2];
            ASSERT_EQ(::pipe(copied), 0);
            const pid_t child = fork();
            if (child == 0) {
                ::close(copied[0]);
                for (char k = 'a';; k = k == 'z' ? 'a' : static_cast<char>(k + 1)) {
                    for (amb::StreamData& b : f.bytes)
                        b = streamOf(std::string(size, k));
                    KeptCopy copy;
                    std::string error;
                    if (!keepCopies(f.files(), ".as-loaded-", false, copy, error))
                        _exit(2);
                    const char done = 1;
                    if (::write(copied[1], &done, 1) != 1)
                        _exit(1);
                }
            }
            ::close(copied[1]);
            const std::string writing = killWhileWriting(child, copied[0], wholeCopies, f.paths[file], past, size);
            ::close(copied[0]);
            ASSERT_FALSE(writing.empty())
                << "the child ended, or no write of " << f.paths[file] << " was seen part-way";
            std::error_code missing;
            const std::uintmax_t left = fs::file_size(writing, missing);
            cut = !missing && left < size;
            for (const fs::directory_entry& e : fs::directory_iterator(f.folder)) {
                const std::string name = e.path().filename().string();
                if (name.find(".as-loaded-") == std::string::npos)
                    continue;
                const std::string bytes = hvtest::readFile(e.path());
                ASSERT_EQ(bytes.size(), size) << name << " is cut";
                EXPECT_TRUE(bytes == std::string(size, bytes.front())) << name << " holds bytes of two copies";
            }
            recoverSaveSet(f.paths);
            for (const std::string& p : f.paths)
                EXPECT_FALSE(fs::exists(fs::symlink_status(p + ".copy-" + std::to_string(child))));
        }
        EXPECT_TRUE(cut) << "no kill landed inside the write";
    }
}

// A save cut short after its marker: the newest set is read from the temporaries left, and
// looking changes nothing; recovery then puts them in place.
TEST(KeptCopies, ASaveCutShortIsFoundWithoutChangingTheFolder)
{
    Folder f;
    std::string names;
    for (const std::string& p : f.paths) {
        put(saveTemporary(p), "new " + fs::path(p).filename().string());
        names += saveTemporary(p) + "\n";
    }
    put(saveSetMarker(f.paths), names);
    std::map<std::string, std::string> before;
    for (const fs::directory_entry& e : fs::directory_iterator(f.folder))
        before[e.path().filename().string()] = hvtest::readFile(e.path());
    std::vector<std::string> expected;
    for (const std::string& p : f.paths)
        expected.push_back(saveTemporary(p));
    EXPECT_EQ(newestSaveSet(f.paths), expected);
    std::map<std::string, std::string> after;
    for (const fs::directory_entry& e : fs::directory_iterator(f.folder))
        after[e.path().filename().string()] = hvtest::readFile(e.path());
    EXPECT_EQ(after, before);

    // Once the first file is in place, the tail of the set is what is left to read.
    ASSERT_EQ(std::rename(saveTemporary(f.paths[0]).c_str(), f.paths[0].c_str()), 0);
    expected[0] = f.paths[0];
    EXPECT_EQ(newestSaveSet(f.paths), expected);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(recoverSaveSet(f.paths));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(newestSaveSet(f.paths), f.paths);
    EXPECT_EQ(hvtest::readFile(f.paths[1]), "new world.bin");
}
