// Save sets as a player meets them when something goes wrong: Ctrl+S says in the message log
// whether it wrote the files; damaged, unopenable or oversized files are kept aside and never
// written over; values brought into range keep a copy of the files as they were; a rename refused
// half-way leaves the previous set; a second copy of the game on the same folder does not save.
#include "gameHarness.h"
#include "saveBlocks.h"
#include "savedSet.h"

#include "assets_api/assetRegistry.h"
#include "game/game.h"
#include "common/messageLog.h"
#include "common/playerSkills.h"
#include "game/saveSet.h"
#include "living/character.h"
#include "window/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using hvtest::logHas;
using hvtest::logMark;
using hvtest::logText;
using hvtest::SavedSet;
using hvtest::savedSet;

// The bytes of a file up to the block with that tag.
hvtest::Bytes cutBefore(const hvtest::Bytes& file, const std::string& tag)
{
    const hvtest::SaveBlocks blocks = hvtest::splitSaveBlocks(file);
    const hvtest::SaveBlock* b = blocks.find(tag);
    return b ? hvtest::Bytes(file.begin(), file.begin() + static_cast<long>(b->offset)) : file;
}

hvtest::Bytes without(const hvtest::Bytes& file, const std::string& tag)
{
    hvtest::ByteWriter out;
    for (const hvtest::SaveBlock& b : hvtest::splitSaveBlocks(file).blocks)
        if (b.tag != tag)
            out.block(b.tag, b.payload);
    return out.data();
}

// Every name of a dictionary changed, as a dictionary of another version of the game would have.
hvtest::Bytes otherVersion(const hvtest::Bytes& file)
{
    hvtest::ByteWriter out;
    for (const hvtest::SaveBlock& b : hvtest::splitSaveBlocks(file).blocks) {
        hvtest::PayloadReader in(b.payload);
        hvtest::ByteWriter payload;
        const std::uint32_t n = in.u32();
        payload.u32(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::string name = in.string();
            payload.string("other_" + name).u32(in.u32());
        }
        out.block(b.tag, payload.data());
    }
    return out.data();
}

hvtest::Bytes twice(const hvtest::Bytes& file)
{
    hvtest::Bytes b = file;
    b.insert(b.end(), file.begin(), file.end());
    return b;
}

struct DamagedSet {
    const char* name;
    hvtest::UserFiles files;
    std::function<void(const fs::path&)> beforeStart;
    const char* aside; // the refused file, kept as "<aside>.unreadable-1"
    std::string message;
};

// One start on a damaged set, then Ctrl+S.
void playDamagedSet(const DamagedSet& c)
{
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.userdata = c.files;
    hvtest::Bytes before;
    bool folder = false;
    setup.beforeStart = [&](const fs::path& play) {
        if (c.beforeStart)
            c.beforeStart(play);
        const fs::path file = play / "userdata" / c.aside;
        folder = fs::is_directory(file);
        if (!folder && fs::file_size(file) < (1u << 30))
            before = hvtest::readFileBytes(file);
    };
    ::testing::internal::CaptureStdout();
    hvtest::GameHarness h(setup);
    const std::string output = ::testing::internal::GetCapturedStdout();
    const fs::path kept = h.play().userdata() / (std::string(c.aside) + ".unreadable-1");
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    EXPECT_TRUE(logHas(std::string(c.aside) + ".unreadable-1")) << logText();
    EXPECT_TRUE(logHas("and a new")) << logText();
    ASSERT_TRUE(fs::exists(kept));
    if (!folder && !before.empty()) {
        EXPECT_TRUE(hvtest::readFileBytes(kept) == before) << "kept as it was";
    }
    EXPECT_FALSE(fs::exists(h.play().userdata() / c.aside));

    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("Game saved.")) << logText();
    EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / c.aside).error, "");
    EXPECT_EQ(fs::is_directory(kept), folder) << "the kept file is left alone";
    if (!folder && !before.empty()) {
        EXPECT_TRUE(hvtest::readFileBytes(kept) == before) << "the save leaves the kept file alone";
    }
}

} // namespace

// Each damaged set is refused with a message naming the file, kept aside as it was, and the next
// Ctrl+S writes a new set beside it without touching it.
TEST(SaveSafetyGame, DamagedSetsAreKeptAsideAndNeverOverwritten)
{
    const SavedSet& set = savedSet();
    const hvtest::Bytes cutWorld = cutBefore(set.world, "ORES");
    ASSERT_LT(cutWorld.size(), set.world.size());
    const DamagedSet cases[] = {
        {"a world cut at the block boundary before its ores",
            {{"player.bin", set.player}, {"world.bin", cutWorld}, {"dico.bin", set.dico}}, {}, "world.bin",
            "without a block \"ORES\""},
        {"a dictionary without its block table",
            {{"player.bin", set.player}, {"world.bin", set.world}, {"dico.bin", without(set.dico, "BLOC")}}, {},
            "dico.bin", "without a block \"BLOC\""},
        {"a dictionary of another version",
            {{"player.bin", set.player}, {"world.bin", set.world}, {"dico.bin", otherVersion(set.dico)}}, {},
            "world.bin", "is not this world's"},
        {"a dictionary twice", {{"player.bin", set.player}, {"world.bin", set.world}, {"dico.bin", twice(set.dico)}},
            {}, "dico.bin", "repeats the one at byte 0"},
        {"a player file with every block twice",
            {{"player.bin", twice(set.player)}, {"world.bin", set.world}, {"dico.bin", set.dico}}, {}, "player.bin",
            "repeats the one at byte 0"},
        {"a player file of zero bytes", {{"player.bin", {}}, {"world.bin", set.world}, {"dico.bin", set.dico}}, {},
            "player.bin", "without a block \"ALIM\""},
        // Run as root, no file mode keeps the game from opening a file: a folder in its place does.
        {"a player file that cannot be opened", {{"world.bin", set.world}, {"dico.bin", set.dico}},
            [](const fs::path& play) { fs::create_directories(play / "userdata" / "player.bin" / "kept"); },
            "player.bin", "userdata/player.bin is not a file"},
        {"a world file that cannot be opened", {{"player.bin", set.player}, {"dico.bin", set.dico}},
            [](const fs::path& play) { fs::create_directories(play / "userdata" / "world.bin" / "kept"); }, "world.bin",
            "userdata/world.bin is not a file"},
        {"a world file of 3 GB", {{"player.bin", set.player}, {"dico.bin", set.dico}},
            [](const fs::path& play) {
                std::ofstream(play / "userdata" / "world.bin").put('T');
                fs::resize_file(play / "userdata" / "world.bin", 3'000'000'000ull);
            },
            "world.bin", "is 3000000000 bytes, more than the"},
    };
    for (const DamagedSet& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(hvtest::inChildProcess([&c] { playDamagedSet(c); }));
    }
}

namespace {

// The saved player with souls past what the game holds, which a load clamps; the offset of its
// "STAT" block goes to statOffset.
hvtest::Bytes playerWithClampedSouls(const SavedSet& set, std::size_t& statOffset)
{
    return hvtest::clampedPlayer(set.player, &statOffset);
}

} // namespace

// Values out of range are brought back into it: the player is told, and the files as they were
// stay beside the new ones after the next save.
TEST(SaveSafetyGame, ClampedValuesAreToldAndTheOriginalFilesKept)
{
    const SavedSet& set = savedSet();
    std::size_t statOffset = 0;
    const hvtest::Bytes player = playerWithClampedSouls(set, statOffset);

    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.userdata = set.files();
    setup.userdata["player.bin"] = player;
    ::testing::internal::CaptureStdout();
    hvtest::GameHarness h(setup);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("block \"STAT\" at byte " + std::to_string(statOffset) + ": the souls 2147483647 was set"),
        std::string::npos)
        << output;
    EXPECT_EQ(playerSouls, 1'000'000'000);
    EXPECT_TRUE(logHas("player.bin.as-loaded-1")) << logText();
    const fs::path kept = h.play().userdata() / "player.bin.as-loaded-1";
    EXPECT_TRUE(hvtest::readFileBytes(kept) == player);
    EXPECT_EQ(h.app().game().itemsBar().slot(5).count(), 4) << "the rest of the file loads";

    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("Game saved.")) << logText();
    EXPECT_FALSE(hvtest::readFileBytes(h.play().userdata() / "player.bin") == player);
    EXPECT_TRUE(hvtest::readFileBytes(kept) == player) << "the original outlasts the save";
}

// Starts without a save between them copy a clamped set once: a start whose files are the bytes of
// the newest copy reuses it and says where it is; other bytes get a copy of their own after it.
TEST(SaveSafetyGame, AClampedSetIsCopiedOncePerContent)
{
    const SavedSet& set = savedSet();
    std::size_t statOffset = 0;
    const hvtest::Bytes player = playerWithClampedSouls(set, statOffset);
    const struct {
        const char* name;
        hvtest::Bytes newest;
        const char* told;
        bool second;
    } cases[] = {
        {"the same bytes as the newest copy", player, "are still kept as userdata/player.bin.as-loaded-1", false},
        {"other bytes", set.player, "are kept as userdata/player.bin.as-loaded-2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(hvtest::inChildProcess([&] {
            hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
            setup.userdata = set.files();
            setup.userdata["player.bin"] = player;
            setup.userdata["player.bin.as-loaded-1"] = c.newest;
            ::testing::internal::CaptureStdout();
            hvtest::GameHarness h(setup);
            ::testing::internal::GetCapturedStdout();
            EXPECT_TRUE(logHas(c.told)) << logText();
            const fs::path userdata = h.play().userdata();
            EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin.as-loaded-1") == c.newest);
            EXPECT_EQ(fs::exists(userdata / "player.bin.as-loaded-2"), c.second);
            if (c.second)
                EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin.as-loaded-2") == player);
        }));
    }
}

// Ctrl+S tells the player in the message log whether the files were written, and makes userdata/
// again when it went missing.
TEST(SaveSafetyGame, CtrlSTellsThePlayerWhetherTheSaveWasWritten)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("Game saved.")) << logText();

    fs::remove_all(h.play().userdata());
    std::size_t mark = logMark();
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("Game saved.", mark)) << logText();
    EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / "world.bin").error, "");

    // A full disk, in effect: the world's temporary cannot be written.
    const hvtest::Bytes world = hvtest::readFileBytes(h.play().userdata() / "world.bin");
    fs::create_directories(saveTemporary((h.play().userdata() / "world.bin").string()) + "/held");
    mark = logMark();
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(h.save());
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(logHas("The game could not be saved: world.bin could not be written", mark)) << logText();
    EXPECT_FALSE(logHas("Game saved.", mark)) << logText();
    EXPECT_NE(output.find("the previous files are kept"), std::string::npos) << output;
    EXPECT_TRUE(hvtest::readFileBytes(h.play().userdata() / "world.bin") == world);
}

// One rename refused in the middle of a save: the files already renamed are put back, so the set
// on disk is the previous one whole, and the player is told so.
TEST(SaveSafetyGame, ARenameRefusedHalfWayLeavesThePreviousSet)
{
    const SavedSet& set = savedSet();
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.userdata = set.files();
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    playerSouls = 4321;
    // The dictionary, renamed last, has a folder in its place that a rename cannot replace, put
    // there while the set is written (one there before would be kept aside first).
    const fs::path userdata = h.play().userdata();
    h.app().game().setBeforeSaveWrite([userdata] {
        fs::remove(userdata / "dico.bin");
        fs::create_directories(userdata / "dico.bin" / "held");
    });
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("The game could not be saved: dico.bin could not be put in place")) << logText();
    EXPECT_TRUE(logHas("the previous files are kept")) << logText();
    EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin") == set.player) << "put back";
    EXPECT_TRUE(hvtest::readFileBytes(userdata / "world.bin") == set.world) << "put back";
    for (const fs::directory_entry& e : fs::directory_iterator(userdata)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " is left over";
        EXPECT_EQ(name.find(".prev-"), std::string::npos) << name << " is left over";
    }
}

// A second copy of the game started on the same userdata/ finds it locked: it says so, loads,
// and never saves over the first copy's files.
TEST(SaveSafetyGame, ASecondCopyOnTheSameFolderDoesNotSave)
{
    const SavedSet& set = savedSet();
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.userdata = set.files();
    int firstCopy = -1;
    setup.beforeStart = [&firstCopy](const fs::path& play) {
        firstCopy = ::open((play / "userdata" / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(firstCopy, 0);
        ASSERT_EQ(::flock(firstCopy, LOCK_EX | LOCK_NB), 0);
    };
    hvtest::GameHarness h(setup);
    EXPECT_TRUE(logHas("This run cannot save for now: another copy of the game is using userdata/")) << logText();
    EXPECT_EQ(h.app().game().itemsBar().slot(5).count(), 4) << "the saved game loads all the same";
    ASSERT_TRUE(h.closeWelcome());
    playerSouls = 4321;
    ASSERT_TRUE(h.save());
    EXPECT_TRUE(logHas("The game could not be saved: another copy of the game is using userdata/")) << logText();
    EXPECT_TRUE(hvtest::readFileBytes(h.play().userdata() / "player.bin") == set.player);
    ::close(firstCopy);
}

// The running game holds the lock for the whole run.
TEST(SaveSafetyGame, TheRunningGameHoldsTheFolderLock)
{
    hvtest::GameHarness h(hvtest::savedWorldSetup());
    ASSERT_TRUE(h.closeWelcome());
    const int other = ::open((h.play().userdata() / "lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "a second copy finds the folder taken";
    ::close(other);
}
