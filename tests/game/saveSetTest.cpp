// A save set against what a save folder may hold that the game did not make: links at every name
// it writes, files named like its leftovers, a marker of any size; and a set renamed half-way on a
// file system without hard links.
#include "files/fileWrite.h"
#include "game/saveSet.h"
#include "stream/streamData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A save folder and a folder outside it, with the three files of a set saved once.
struct SaveFolder {
    fs::path root = fs::temp_directory_path() / ("hv_saveset_" + std::to_string(::getpid()));
    fs::path folder = root / "userdata";
    fs::path outside = root / "outside";
    std::vector<std::string> paths = {
        (folder / "player.bin").string(), (folder / "world.bin").string(), (folder / "dico.bin").string()};

    SaveFolder()
    {
        fs::remove_all(root);
        fs::create_directories(folder);
        fs::create_directories(outside);
        for (const std::string& p : paths)
            put(p, "old " + fs::path(p).filename().string());
        put(outside / "kept.bin", "outside bytes");
    }
    ~SaveFolder() { fs::remove_all(root); }

    std::map<std::string, std::string> outsideFiles() const
    {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& e : fs::directory_iterator(outside))
            files[e.path().filename().string()] = read(e.path());
        return files;
    }
    // Saves "new <name>" into each file as one set.
    bool save(std::string& error, std::vector<std::string>* notes = nullptr) const
    {
        std::vector<SaveSetFile> files;
        for (const std::string& p : paths) {
            amb::StreamData data;
            const std::string bytes = "new " + fs::path(p).filename().string();
            data.write(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()));
            files.push_back({p, SaveContent(std::move(data))});
        }
        return saveAsSet(files, &error, notes);
    }
    std::set<std::string> names() const
    {
        std::set<std::string> all;
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            all.insert(e.path().filename().string());
        return all;
    }
};

const std::map<std::string, std::string> untouched = {{"kept.bin", "outside bytes"}};

} // namespace

// Recovery removes the names a save writes, of any process, and the links found at them; a
// player's own files named alike, and whatever a link there leads to, stay.
TEST(SaveSetRecovery, RemovesOnlyTheExactNamesASaveWrites)
{
    SaveFolder f;
    const std::vector<std::string> leftovers = {"world.bin.tmp-123", "world.bin.tmp-123.saving", "dico.bin.prev-9",
        "player.bin.set-ready", "player.bin.set-ready.tmp-55", "player.bin.set-ready.saving"};
    const std::vector<std::string> players = {"world.bin.tmp-mybackup", "player.bin.set-ready-notes.txt",
        "world.bin.tmp-", "world.bin.prev-12a", "world.bin.tmp-12.old", "world.binx.tmp-1", "player.bin.set-ready.tmp-",
        "notes.txt", "world.bin.as-loaded-1", "player.bin.unreadable-2"};
    for (const std::string& name : leftovers)
        put(f.folder / name, "left over");
    for (const std::string& name : players)
        put(f.folder / name, "the player's");
    fs::create_symlink(f.outside / "made.bin", f.folder / "world.bin.tmp-77");
    fs::create_symlink(f.outside / "kept.bin", f.folder / "dico.bin.prev-4");
    fs::create_symlink(f.outside / "kept.bin", f.folder / "player.bin.set-ready.tmp-8");
    fs::create_directories(f.folder / "world.bin.tmp-5" / "held");

    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(recoverSaveSet(f.paths));
    ::testing::internal::GetCapturedStdout();
    std::set<std::string> expected(players.begin(), players.end());
    expected.insert({"player.bin", "world.bin", "dico.bin", "world.bin.tmp-5"});
    EXPECT_EQ(f.names(), expected);
    for (const std::string& name : players)
        EXPECT_EQ(read(f.folder / name), "the player's") << name;
    EXPECT_EQ(f.outsideFiles(), untouched);
}

// The game writes its marker at a few hundred bytes: a larger one is dropped with the temporaries,
// the previous set stays, and the player is told, without reading it.
TEST(SaveSetRecovery, AMarkerOverAFewKilobytesIsDroppedUnread)
{
    const struct {
        const char* name;
        std::uint64_t size;
    } cases[] = {{"64 KiB", 64 * 1024}, {"3 GB", 3'000'000'000ull}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder f;
        std::string lines;
        for (const std::string& p : f.paths) {
            put(saveTemporary(p), "new");
            lines += saveTemporary(p) + "\n";
        }
        const fs::path marker = saveSetMarker(f.paths);
        put(marker, lines);
        fs::resize_file(marker, c.size);
        std::vector<std::string> told;
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(recoverSaveSet(f.paths, &told));
        const std::string output = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(told.size(), 1u) << output;
        EXPECT_NE(told[0].find(marker.string() + " is " + std::to_string(c.size) + " bytes"), std::string::npos)
            << told[0];
        EXPECT_NE(told[0].find("the previous save files are kept"), std::string::npos) << told[0];
        EXPECT_NE(output.find(told[0]), std::string::npos) << output;
        EXPECT_EQ(f.names(), (std::set<std::string>{"player.bin", "world.bin", "dico.bin"}));
        EXPECT_EQ(read(f.paths[1]), "old world.bin");
    }
}

// A link planted at any name a save writes, leading nowhere or to a file elsewhere, is never
// followed: the save either goes through with files of its own or is refused naming the link.
TEST(SaveSet, LinksAtEveryNameASaveWritesAreNeverFollowed)
{
    const SaveFolder names;
    const std::string marker = saveSetMarker(names.paths);
    std::vector<std::string> planted = {marker, saveTemporary(marker), marker + ".saving"};
    for (const std::string& p : names.paths)
        planted.insert(planted.end(), {p, saveTemporary(p), amb::processTemporary(p, ".prev-")});
    for (const std::string& at : planted)
        for (const bool dangling : {true, false}) {
            SCOPED_TRACE(fs::path(at).filename().string() + (dangling ? ", dangling" : ", to a file"));
            SaveFolder f;
            fs::remove(at);
            fs::create_symlink(f.outside / (dangling ? "made.bin" : "kept.bin"), at);
            std::string error;
            std::vector<std::string> notes;
            const bool saved = f.save(error, &notes);
            EXPECT_EQ(f.outsideFiles(), untouched);
            const bool ownTemporary = at.find(".tmp-") != std::string::npos;
            EXPECT_EQ(saved, !ownTemporary) << error;
            if (!saved) {
                EXPECT_NE(error.find(at + " is in the way: a link"), std::string::npos) << error;
                EXPECT_NE(error.find("the previous files are kept"), std::string::npos) << error;
                for (const std::string& p : f.paths)
                    EXPECT_EQ(read(p), "old " + fs::path(p).filename().string());
                continue;
            }
            for (const std::string& p : f.paths) {
                EXPECT_TRUE(amb::isPlainFile(p)) << p;
                EXPECT_EQ(read(p), "new " + fs::path(p).filename().string());
            }
            const bool final = std::find(f.paths.begin(), f.paths.end(), at) != f.paths.end();
            ASSERT_EQ(notes.size(), final ? 1u : 0u);
            if (final)
                EXPECT_NE(notes[0].find(at + " was a link"), std::string::npos) << notes[0];
        }
}

// With no second name for the old files (a file system without hard links) a rename refused
// half-way cannot put them back: the files renamed stay, and the message says which hold what.
TEST(SaveSet, ARenameRefusedWithoutBackupsKeepsTheFilesItCannotPutBack)
{
    const struct {
        const char* name;
        bool links;
        bool playerBefore;
        std::string player, world, message;
    } cases[] = {
        {"with backups", true, true, "old player.bin", "old world.bin",
            "dico.bin could not be put in place (Is a directory); the previous files are kept"},
        {"without backups", false, true, "new player.bin", "new world.bin",
            "the previous player.bin, world.bin could not be put back: player.bin, world.bin now hold the new save"},
        {"without backups, the player file new", false, false, "", "new world.bin",
            "the previous world.bin could not be put back: world.bin now hold the new save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder f;
        if (!c.playerBefore)
            fs::remove(f.paths[0]);
        fs::remove(f.paths[2]);
        fs::create_directories(fs::path(f.paths[2]) / "held");
        int linkCalls = 0;
        if (!c.links)
            amb::hidden::setLinkFileForTests([&linkCalls](const std::string&, const std::string&) {
                ++linkCalls;
                errno = EPERM;
                return false;
            });
        std::string error;
        const bool saved = f.save(error);
        amb::hidden::setLinkFileForTests(nullptr);
        EXPECT_FALSE(saved);
        EXPECT_EQ(linkCalls, c.links ? 0 : (c.playerBefore ? 2 : 1));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(read(f.paths[0]), c.player);
        EXPECT_EQ(fs::exists(f.paths[0]), c.playerBefore) << "a file with nothing before it is taken away again";
        EXPECT_EQ(read(f.paths[1]), c.world);
        std::set<std::string> left = {"world.bin", "dico.bin"};
        if (c.playerBefore)
            left.insert("player.bin");
        EXPECT_EQ(f.names(), left) << "no temporary, backup or marker is left";
    }
}

// Another save's marker standing (its rename refused at a start) names temporaries that hold the
// newest save: a set is never marked over it, and what it names stays for the save to come.
TEST(SaveSet, AMarkerStandingIsNeverWrittenOver)
{
    const SaveFolder f;
    const std::string marker = saveSetMarker(f.paths);
    const std::string theirs = f.paths[1] + ".tmp-4242";
    put(marker, f.paths[1] + ".tmp-4242\n");
    put(theirs, "newest world.bin");
    std::string error;
    EXPECT_FALSE(f.save(error));
    EXPECT_NE(error.find(marker + " stands: a save cut short is still to be finished there"), std::string::npos)
        << error;
    EXPECT_EQ(read(marker), f.paths[1] + ".tmp-4242\n");
    EXPECT_EQ(read(theirs), "newest world.bin");
    for (const std::string& p : f.paths)
        EXPECT_EQ(read(p), "old " + fs::path(p).filename().string());
    EXPECT_FALSE(fs::exists(saveTemporary(marker))) << "its own marker's temporary goes";
}
