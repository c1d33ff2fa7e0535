// The save folder as other tools leave it: links at every name the game writes or reads in
// userdata/, planted before the start or while the game runs, never lead the game to write
// outside it; and a folder lock that could not be taken at the start, or whose file went while the
// game ran, is taken again by the next save.
#include "gameHarness.h"
#include "saveBlocks.h"
#include "savedSet.h"

#include "files/fileWrite.h"
#include "game/game.h"
#include "game/saveSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;
using hvtest::clampedPlayer;
using hvtest::logHas;
using hvtest::logMark;
using hvtest::logText;

namespace {

// A folder beside the play directory that links lead to; what it holds is checked unchanged.
struct Outside {
    hvtest::PlayDirectory scratch;
    fs::path dir = scratch.path() / "outside";
    std::map<std::string, hvtest::Bytes> before;

    explicit Outside(const hvtest::UserFiles& files = {})
    {
        fs::create_directories(dir);
        put("kept.bin", {'o', 'u', 't'});
        for (const auto& [name, bytes] : files)
            put(name, bytes);
    }
    void put(const std::string& name, const hvtest::Bytes& bytes)
    {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        before[name] = bytes;
    }
    std::map<std::string, hvtest::Bytes> now() const
    {
        std::map<std::string, hvtest::Bytes> files;
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            files[e.path().filename().string()] = hvtest::readFileBytes(e.path());
        return files;
    }
    // Nothing was made, changed or removed there.
    bool unchanged() const { return now() == before; }
};

// Every name the game writes or reads in userdata/ but the lock, for this process.
std::vector<std::string> savedNames()
{
    const std::vector<std::string> files = {"player.bin", "world.bin", "dico.bin"};
    const std::string marker = saveSetMarker({"player.bin"});
    std::vector<std::string> names = {marker, saveTemporary(marker), marker + ".saving", "player.bin.as-loaded-1",
        "world.bin.unreadable-1", "world.bin.tmp-1"};
    for (const std::string& f : files)
        names.insert(names.end(), {f, saveTemporary(f), amb::processTemporary(f, ".prev-")});
    return names;
}

bool isSetFile(const std::string& name) { return name == "player.bin" || name == "world.bin" || name == "dico.bin"; }

std::size_t logCount(const std::string& text)
{
    std::size_t n = 0;
    for (const std::string& line : MessageLog::instance().lines())
        n += line.find(text) != std::string::npos;
    return n;
}

// One start with a link at every name but the lock: leading nowhere, or to files outside (the
// three save files there hold a saved set, read through the links).
void startWithLinksEverywhere(bool dangling)
{
    const hvtest::SavedSet& set = hvtest::savedSet();
    Outside outside(dangling ? hvtest::UserFiles{}
                             : hvtest::UserFiles{{"player.bin", clampedPlayer(set.player)}, {"world.bin", set.world},
                                   {"dico.bin", set.dico}});
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.beforeStart = [&](const fs::path& play) {
        for (const std::string& name : savedNames()) {
            const fs::path target =
                dangling ? outside.dir / ("made-" + name) : outside.dir / (isSetFile(name) ? name : "kept.bin");
            fs::create_symlink(target, play / "userdata" / name);
        }
    };
    ::testing::internal::CaptureStdout();
    hvtest::GameHarness h(setup);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(outside.unchanged());
    if (dangling) {
        // The links at the set's names lead nowhere: kept aside past the name a link holds.
        EXPECT_TRUE(logHas("it was kept as userdata/world.bin.unreadable-2")) << logText();
    } else {
        EXPECT_EQ(h.app().game().itemsBar().slot(5).count(), 4) << "read through the links";
        EXPECT_TRUE(logHas("The files as they were are kept as userdata/player.bin.as-loaded-2")) << logText();
        EXPECT_TRUE(hvtest::readFileBytes(h.play().userdata() / "player.bin.as-loaded-2") == clampedPlayer(set.player));
    }
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("Game saved.")) << logText();
    EXPECT_TRUE(outside.unchanged());
    for (const char* name : {"player.bin", "world.bin", "dico.bin"}) {
        EXPECT_TRUE(amb::isPlainFile((h.play().userdata() / name).string())) << name;
        EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / name).error, "") << name;
    }
    EXPECT_EQ(logCount("was a link to a file elsewhere"), dangling ? 0u : 3u) << logText();
    EXPECT_EQ(output.find("error: the save"), std::string::npos) << output;
}

} // namespace

TEST(SaveFolderGame, LinksPlantedBeforeTheStartAreNeverFollowed)
{
    hvtest::savedSet();
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling links" : "links to files outside");
        EXPECT_TRUE(hvtest::inChildProcess([dangling] { startWithLinksEverywhere(dangling); }));
    }
}

// Planted one at a time between saves: a link at a name the save makes fresh refuses that save
// with a message naming it; at any other name the save goes through and the link is replaced or
// left alone. A link replaced at a save file is told once a run.
TEST(SaveFolderGame, LinksPlantedWhileTheGameRunsAreNeverFollowed)
{
    Outside outside;
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.save());
    const fs::path userdata = h.play().userdata();
    std::vector<std::pair<std::string, std::string>> cases = {{"lock", "userdata/lock is a link"}};
    for (const std::string& name : savedNames()) {
        const bool fresh = name.find(".tmp-" + std::to_string(::getpid())) != std::string::npos;
        cases.push_back({name, fresh ? "userdata/" + name + " is in the way: a link" : ""});
    }
    for (const auto& [name, refused] : cases)
        for (const bool dangling : {true, false}) {
            SCOPED_TRACE(name + (dangling ? ", dangling" : ", to a file"));
            const fs::path at = userdata / name;
            fs::remove(at);
            fs::create_symlink(outside.dir / (dangling ? "made.bin" : "kept.bin"), at);
            const std::size_t mark = logMark();
            ASSERT_TRUE(h.save());
            EXPECT_TRUE(outside.unchanged());
            if (refused.empty()) {
                EXPECT_TRUE(logHas("Game saved.", mark)) << logText();
            } else {
                EXPECT_TRUE(logHas("The game could not be saved", mark)) << logText();
                EXPECT_TRUE(logHas(refused, mark)) << logText();
            }
            if (fs::is_symlink(fs::symlink_status(at)))
                fs::remove(at);
        }
    EXPECT_EQ(logCount("was a link to a file elsewhere"), 1u) << logText();
    const std::size_t mark = logMark();
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("Game saved.", mark)) << logText();
    for (const char* name : {"player.bin", "world.bin", "dico.bin"})
        EXPECT_EQ(hvtest::readSaveFile(userdata / name).error, "") << name;
}

// The lock cannot be taken at the start: the run says why, and each save tries again, so that once
// the way is clear Ctrl+S saves, after doing what the start would have done with the lock held.
TEST(SaveFolderGame, ASaveTakesTheLockTheStartCouldNot)
{
    struct Case {
        const char* name;
        bool savedFiles;
        std::function<void(const fs::path& play, const Outside& outside, int& held)> block;
        std::function<void(const fs::path& play, int& held)> clear;
        std::string says;
    };
    const Case cases[] = {
        {"a file in place of the folder", false,
            [](const fs::path& play, const Outside&, int&) {
                fs::remove_all(play / "userdata");
                std::ofstream(play / "userdata") << "not a folder";
            },
            [](const fs::path& play, int&) { fs::remove(play / "userdata"); },
            "userdata is not a folder: a file is in its place"},
        {"a dangling link at the lock", true,
            [](const fs::path& play, const Outside& outside, int&) {
                fs::create_symlink(outside.dir / "made", play / "userdata" / "lock");
            },
            [](const fs::path& play, int&) { fs::remove(play / "userdata" / "lock"); }, "userdata/lock is a link"},
        {"a link to a file at the lock", true,
            [](const fs::path& play, const Outside& outside, int&) {
                fs::create_symlink(outside.dir / "kept.bin", play / "userdata" / "lock");
            },
            [](const fs::path& play, int&) { fs::remove(play / "userdata" / "lock"); }, "userdata/lock is a link"},
        {"another copy holding it, which then ends", true,
            [](const fs::path& play, const Outside&, int& held) {
                held = ::open((play / "userdata" / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
                ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
            },
            [](const fs::path&, int& held) { ::close(held); }, "another copy of the game is using userdata/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(hvtest::inChildProcess([&c] {
            Outside outside;
            int held = -1;
            hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
            if (c.savedFiles) {
                setup.userdata = hvtest::savedSet().files();
                // Left by a save of another run: the start would have removed it with the lock held.
                setup.userdata["world.bin.tmp-1"] = {'c', 'u', 't'};
                setup.userdata["world.bin.tmp-mybackup"] = {'m', 'i', 'n', 'e'};
            }
            setup.beforeStart = [&](const fs::path& play) { c.block(play, outside, held); };
            ::testing::internal::CaptureStdout();
            hvtest::GameHarness h(setup);
            ::testing::internal::GetCapturedStdout();
            const fs::path play = h.play().path();
            EXPECT_TRUE(logHas("This run cannot save for now: " + c.says)) << logText();
            EXPECT_FALSE(logHas("cannot be read")) << "no saved set is made up: " << logText();
            if (c.savedFiles)
                EXPECT_EQ(h.app().game().itemsBar().slot(5).count(), 4) << "the saved game loads all the same";
            ASSERT_TRUE(h.closeWelcome());
            std::size_t mark = logMark();
            ::testing::internal::CaptureStdout();
            ASSERT_TRUE(h.save());
            ::testing::internal::GetCapturedStdout();
            EXPECT_TRUE(logHas("The game could not be saved: " + c.says, mark)) << logText();

            c.clear(play, held);
            mark = logMark();
            ASSERT_TRUE(h.save());
            EXPECT_TRUE(logHas("Game saved.", mark)) << logText();
            EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / "world.bin").error, "");
            EXPECT_TRUE(outside.unchanged());
            if (c.savedFiles) {
                EXPECT_FALSE(fs::exists(h.play().userdata() / "world.bin.tmp-1"));
                EXPECT_TRUE(hvtest::readFileBytes(h.play().userdata() / "world.bin.tmp-mybackup") ==
                    hvtest::Bytes({'m', 'i', 'n', 'e'}));
            }
            const int other = ::open((h.play().userdata() / "lock").c_str(), O_RDWR | O_CLOEXEC);
            EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the run holds the lock now";
            ::close(other);
        }));
    }
}

// userdata/lock removed while the game runs: a second copy can take a new lock there. The next
// save finds its lock gone and refuses while the other holds the new one; then takes it again.
TEST(SaveFolderGame, ALockWhoseFileWentIsTakenAgainBeforeASave)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.save());
    const fs::path userdata = h.play().userdata();
    const hvtest::Bytes world = hvtest::readFileBytes(userdata / "world.bin");
    fs::remove(userdata / "lock");
    const int second = ::open((userdata / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(second, LOCK_EX | LOCK_NB), 0) << "nothing keeps a second copy out";
    h.app().game().world().tileAt(5, 5).frontId = h.app().game().world().tileAt(5, 41).frontId;

    std::size_t mark = logMark();
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(h.save());
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(logHas("The game could not be saved: userdata/lock was removed or replaced while the game ran, and "
                       "another copy of the game is using userdata/",
        mark))
        << logText();
    EXPECT_TRUE(hvtest::readFileBytes(userdata / "world.bin") == world) << "the other copy's files are left alone";

    ::close(second);
    mark = logMark();
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("Game saved.", mark)) << logText();
    EXPECT_FALSE(hvtest::readFileBytes(userdata / "world.bin") == world);
    const int other = ::open((userdata / "lock").c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the run holds the new lock";
    ::close(other);
}
