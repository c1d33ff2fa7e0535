// Save folders as a crash, another copy of the game or another program leave them, played through
// the harness: a folder the start cannot lock (read-only, as a file system remounted read-only after
// a crash leaves it) still gives the newest whole set, and the save that takes the lock later
// writes over nothing this run did not load; an entry at a kept copy's name is never taken for
// the copy.
#include "folderMounts.h"
#include "gameHarness.h"
#include "savedSet.h"

#include "common/playerSkills.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using hvtest::clampedPlayer;
using hvtest::logHas;
using hvtest::logMark;
using hvtest::logText;
using hvtest::mountsPossible;
using hvtest::ownMounts;
using hvtest::ReadOnlyFolder;

namespace {

const char* const readOnly = "userdata/lock cannot be opened for writing: the file system is read-only";

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Starts the game on files in a userdata/ that stays read-only until made writable, in a child
// process with mounts of its own, and plays body on it.
void playReadOnlyAtStart(
    const hvtest::UserFiles& files, const std::function<void(hvtest::GameHarness&, ReadOnlyFolder&)>& body)
{
    EXPECT_TRUE(hvtest::inChildProcess([&] {
        ASSERT_TRUE(ownMounts());
        hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
        setup.userdata = files;
        std::unique_ptr<ReadOnlyFolder> folder;
        setup.beforeStart = [&](const fs::path& play) { folder = std::make_unique<ReadOnlyFolder>(play / "userdata"); };
        ::testing::internal::CaptureStdout();
        hvtest::GameHarness h(setup);
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(logHas(std::string("This run cannot save for now: ") + readOnly)) << logText();
        body(h, *folder);
    }));
}

} // namespace

// A save cut short after its marker (its three temporaries whole, nothing renamed) in a folder
// the start cannot lock: the start plays the newer set from the temporaries; once the folder is
// writable, Ctrl+S finishes the cut-short save, keeps the clamped player as it was loaded, and
// saves the game played on it.
TEST(LateLockGame, ASaveCutShortInAFolderReadOnlyAtTheStartIsPlayedOn)
{
    if (!mountsPossible())
        GTEST_SKIP() << "this machine gives no mount namespace, which making a folder read-only for root needs";
    const hvtest::SavedSet& set = hvtest::savedSet();
    const hvtest::Bytes newer = clampedPlayer(set.player);
    hvtest::UserFiles files = set.files();
    // The marker names the temporaries in rename order.
    std::string marker;
    const std::pair<std::string, hvtest::Bytes> newerSet[] = {
        {"player.bin", newer}, {"world.bin", set.world}, {"dico.bin", set.dico}};
    for (const auto& [name, bytes] : newerSet) {
        files[name + ".tmp-4242"] = bytes;
        marker += "userdata/" + name + ".tmp-4242\n";
    }
    files["player.bin.set-ready"] = hvtest::Bytes(marker.begin(), marker.end());
    playReadOnlyAtStart(files, [&](hvtest::GameHarness& h, ReadOnlyFolder& folder) {
        EXPECT_EQ(playerSouls, 1'000'000'000) << "the newer set is the one played";
        EXPECT_EQ(h.app().game().itemsBar().slot(5).count(), 4);
        EXPECT_TRUE(logHas("The files as they were are copied aside before this run saves.")) << logText();
        ASSERT_TRUE(h.closeWelcome());

        std::size_t mark = logMark();
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(h.save());
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(logHas(std::string("The game could not be saved: ") + readOnly, mark)) << logText();

        folder.makeWritable();
        mark = logMark();
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(h.save());
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(logHas("Game saved.", mark)) << logText();
        EXPECT_TRUE(logHas("The files as they were are kept as userdata/player.bin.as-loaded-1.", mark)) << logText();
        EXPECT_FALSE(logHas(".kept-")) << "the folder held what the run loaded: " << logText();
        const fs::path userdata = h.play().userdata();
        EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin.as-loaded-1") == newer) << "the bytes loaded";
        EXPECT_EQ(namesIn(userdata),
            (std::set<std::string>{"dico.bin", "lock", "player.bin", "player.bin.as-loaded-1", "world.bin"}));
        const hvtest::Bytes saved = hvtest::readFileBytes(userdata / "player.bin");
        EXPECT_FALSE(saved == set.player || saved == newer) << "the game played is saved";
        EXPECT_EQ(hvtest::readSaveFile(userdata / "world.bin").error, "");
    });
}

// The start cannot lock the folder; meanwhile another copy of the game saves there. The save that
// takes the lock keeps what the folder holds, which this run never loaded, and tells the player.
TEST(LateLockGame, WhatAnotherCopySavedMeanwhileIsKeptAndTold)
{
    if (!mountsPossible())
        GTEST_SKIP() << "this machine gives no mount namespace, which making a folder read-only for root needs";
    const hvtest::SavedSet& set = hvtest::savedSet();
    const hvtest::Bytes theirs = clampedPlayer(set.player);
    playReadOnlyAtStart(set.files(), [&](hvtest::GameHarness& h, ReadOnlyFolder& folder) {
        ASSERT_TRUE(h.closeWelcome());
        folder.makeWritable();
        const fs::path userdata = h.play().userdata();
        std::ofstream(userdata / "player.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(theirs.data()), static_cast<std::streamsize>(theirs.size()));

        const std::size_t mark = logMark();
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(h.save());
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(logHas("Game saved.", mark)) << logText();
        EXPECT_TRUE(logHas("The save folder holds files this run neither loaded nor saved (userdata/player.bin)", mark))
            << logText();
        EXPECT_TRUE(logHas("kept as userdata/player.bin.kept-1, world.bin.kept-1 and dico.bin.kept-1", mark))
            << logText();
        EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin.kept-1") == theirs);
        EXPECT_TRUE(hvtest::readFileBytes(userdata / "world.bin.kept-1") == set.world);
        EXPECT_TRUE(hvtest::readFileBytes(userdata / "dico.bin.kept-1") == set.dico);
        EXPECT_FALSE(hvtest::readFileBytes(userdata / "player.bin") == theirs) << "this run's save is in place";
    });
}

// A clamped set, with a link to the live file or a FIFO at the player's copy name: the start
// neither waits nor takes the entry for a copy; the copy is the next number, and outlasts Ctrl+S.
TEST(KeptCopiesGame, AnEntryAtACopysNameIsNeverTakenForTheCopy)
{
    const hvtest::SavedSet& set = hvtest::savedSet();
    const hvtest::Bytes player = clampedPlayer(set.player);
    // Made here and linked into the child's play directory, so that this process sees the child
    // open it to read, which would wait for ever.
    const fs::path fifo = fs::temp_directory_path() / ("hv_kept_fifo_" + std::to_string(::getpid()));
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        const char* name;
        std::function<void(const fs::path& at)> plant;
        fs::file_type type;
        hvtest::ChildWait blocked;
    } cases[] = {
        {"a link to the live file", [](const fs::path& at) { fs::create_symlink("player.bin", at); },
            fs::file_type::symlink, {}},
        {"a FIFO", [&](const fs::path& at) { fs::create_hard_link(fifo, at); }, fs::file_type::fifo,
            hvtest::readingFifo(fifo)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&] {
            hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
            setup.userdata = set.files();
            setup.userdata["player.bin"] = player;
            setup.beforeStart = [&](const fs::path& play) { c.plant(play / "userdata" / "player.bin.as-loaded-1"); };
            ::testing::internal::CaptureStdout();
            hvtest::GameHarness h(setup);
            ::testing::internal::GetCapturedStdout();
            const fs::path userdata = h.play().userdata();
            EXPECT_TRUE(logHas("The files as they were are kept as userdata/player.bin.as-loaded-2.")) << logText();
            ASSERT_TRUE(h.closeWelcome());
            ASSERT_TRUE(h.save());
            EXPECT_TRUE(logHas("Game saved.")) << logText();
            EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin.as-loaded-2") == player);
            EXPECT_EQ(fs::symlink_status(userdata / "player.bin.as-loaded-1").type(), c.type);
        };
        // A start takes seconds: the deadline only turns a hang elsewhere into a failure.
        EXPECT_TRUE(hvtest::inChildProcess(run, std::chrono::seconds(120), c.blocked));
    }
    fs::remove(fifo);
}
