// What a save replaces, played through the harness: whatever stands at a save file's name that
// the run neither loaded nor saved is kept as it stands under "<name>.kept-<n>", the set under one
// number and nothing of it read, before the save; where it cannot be, the save is refused with
// the true reason, and the next save decides again.
#include "folderMounts.h"
#include "gameHarness.h"
#include "savedSet.h"

#include "common/playerSkills.h"
#include "files/fileAccess.h"
#include "game/worldSaveFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using hvtest::logHas;
using hvtest::logMark;
using hvtest::logText;

namespace {

const char* const setNames[] = {"player.bin", "world.bin", "dico.bin"};

// A newer set cut short after its marker: temporaries of another process, nothing renamed.
void addCutShortSave(hvtest::UserFiles& files, const hvtest::Bytes& player)
{
    const hvtest::SavedSet& set = hvtest::savedSet();
    const hvtest::Bytes* bytes[] = {&player, &set.world, &set.dico};
    std::string marker;
    for (int i = 0; i < 3; ++i) {
        files[std::string(setNames[i]) + ".tmp-4242"] = *bytes[i];
        marker += std::string("userdata/") + setNames[i] + ".tmp-4242\n";
    }
    files["player.bin.set-ready"] = hvtest::Bytes(marker.begin(), marker.end());
}

// What another copy of the game does when its save goes through: temporaries renamed, marker gone.
void finishCutShortSave(const fs::path& userdata)
{
    for (const char* name : setNames)
        fs::rename(userdata / (std::string(name) + ".tmp-4242"), userdata / name);
    fs::remove(userdata / "player.bin.set-ready");
}

std::set<std::string> keptNames(const fs::path& userdata)
{
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(userdata))
        if (e.path().filename().string().find(".kept-") != std::string::npos)
            names.insert(e.path().filename().string());
    return names;
}

std::optional<amb::FileIdentity> entryAt(const fs::path& path)
{
    amb::FileIdentity id;
    return amb::identityOf(path.string(), false, id) ? std::optional(id) : std::nullopt;
}

// Ctrl+S with the console's words held back; mark is where the log stood before it.
bool saveQuietly(hvtest::GameHarness& h, std::size_t& mark)
{
    mark = logMark();
    ::testing::internal::CaptureStdout();
    const bool saved = h.save();
    ::testing::internal::GetCapturedStdout();
    return saved;
}

struct RuleCase {
    const char* name;
    hvtest::UserFiles files;
    // Before start: what files cannot say (a FIFO, a folder).
    std::function<void(const fs::path& userdata)> plant;
    // The start cannot lock the folder; it is writable again before the first save.
    bool readOnlyAtStart = false;
    // On the loading thread after each file is read, the folder writable meanwhile.
    std::function<void(std::size_t file, const fs::path& userdata)> whileRead;
    // Another writer, between the start and the first save.
    std::function<void(const fs::path& userdata)> meanwhile;
    // Said at start.
    std::string toldAtStart;
    // Checks of the game as started.
    std::function<void()> afterStart;
    // The first save is refused saying this; mend then does what the player would, and the
    // next save goes.
    std::string refused;
    std::function<void(const fs::path& userdata)> mend;
    // Entries that go to "<name><keptAs>" as they stood before the save that keeps them.
    std::vector<std::string> kept;
    std::string keptAs = ".kept-1";
    // What that save tells.
    std::string told;
};

// Mounts of its own in any case: a case that makes none leaves them alone.
void playRuleCase(const RuleCase& c)
{
    ASSERT_TRUE(hvtest::ownMounts());
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.userdata = c.files;
    std::unique_ptr<hvtest::ReadOnlyFolder> folder;
    fs::path userdata;
    setup.beforeStart = [&](const fs::path& play) {
        userdata = play / "userdata";
        if (c.plant)
            c.plant(userdata);
        if (c.readOnlyAtStart)
            folder = std::make_unique<hvtest::ReadOnlyFolder>(userdata);
    };
    bool madeWritable = false;
    const auto writable = [&] {
        if (folder && !std::exchange(madeWritable, true))
            folder->makeWritable();
    };
    if (c.whileRead)
        setup.afterSaveFileRead = [&](std::size_t file) {
            writable();
            c.whileRead(file, userdata);
        };
    ::testing::internal::CaptureStdout();
    hvtest::GameHarness h(setup);
    ::testing::internal::GetCapturedStdout();
    if (!c.toldAtStart.empty())
        EXPECT_TRUE(logHas(c.toldAtStart)) << logText();
    if (c.afterStart)
        c.afterStart();
    ASSERT_TRUE(h.closeWelcome());
    writable();
    if (c.meanwhile)
        c.meanwhile(userdata);

    std::size_t mark = 0;
    if (!c.refused.empty()) {
        ASSERT_TRUE(saveQuietly(h, mark));
        EXPECT_TRUE(logHas("The game could not be saved: " + c.refused, mark)) << logText();
        EXPECT_TRUE(keptNames(userdata).empty());
        c.mend(userdata);
    }
    std::map<std::string, std::optional<amb::FileIdentity>> before;
    for (const std::string& name : c.kept)
        before[name] = entryAt(userdata / name);
    ASSERT_TRUE(saveQuietly(h, mark));
    EXPECT_TRUE(logHas("Game saved.", mark)) << logText();
    // Kept copies planted stay as they are.
    std::set<std::string> expected;
    for (const auto& [name, bytes] : c.files)
        if (name.find(".kept-") != std::string::npos)
            expected.insert(name);
    for (const std::string& name : c.kept) {
        expected.insert(name + c.keptAs);
        EXPECT_TRUE(before[name].has_value()) << name << " stands there";
    }
    EXPECT_EQ(keptNames(userdata), expected);
    if (c.told.empty())
        EXPECT_FALSE(logHas("neither loaded nor saved")) << logText();
    else
        EXPECT_TRUE(logHas(c.told, mark)) << logText();
    EXPECT_EQ(hvtest::readSaveFile(userdata / "world.bin").error, "") << "the game played is saved";
    EXPECT_FALSE(logHas(".unreadable-")) << logText();
    EXPECT_FALSE(logHas("gone from")) << logText();
    ASSERT_TRUE(h.save());
    EXPECT_EQ(keptNames(userdata), expected) << "the next save finds what this run saved";
    // Only now: the kept entries are what stood there (the same file, a FIFO as a FIFO).
    for (const std::string& name : c.kept)
        EXPECT_EQ(entryAt(userdata / (name + c.keptAs)), before[name]) << name;
}

} // namespace

TEST(SaveRuleGame, WhatTheRunNeitherLoadedNorSavedIsKeptBeforeASave)
{
    if (!hvtest::mountsPossible())
        GTEST_SKIP() << "this machine gives no mount namespace, which making a folder read-only for root needs";
    const hvtest::SavedSet& set = hvtest::savedSet();
    const hvtest::Bytes newer = hvtest::clampedPlayer(set.player);
    hvtest::UserFiles cutShort = set.files();
    addCutShortSave(cutShort, newer);
    hvtest::UserFiles cutShortAtAFolder = cutShort;
    cutShortAtAFolder.erase("world.bin");
    const std::string setKept = "they were kept as userdata/player.bin.kept-1, world.bin.kept-1 and dico.bin.kept-1 "
                                "before this run saves.";
    const RuleCase cases[] = {
        {.name = "an entry the run cannot read (a FIFO), at a late lock",
            .files = {{"player.bin", set.player}, {"dico.bin", set.dico}},
            .plant = [](const fs::path& u) { ASSERT_EQ(::mkfifo((u / "world.bin").c_str(), 0644), 0); },
            .readOnlyAtStart = true,
            .toldAtStart = "it stays in place, and is kept aside before this run saves over it, and a new world",
            .kept = {"player.bin", "world.bin", "dico.bin"},
            .told = "The save folder holds files this run neither loaded nor saved (userdata/player.bin, world.bin "
                    "and dico.bin): " +
                setKept},
        {.name = "another writer's world past the maximum, at a late lock",
            .files = set.files(),
            .readOnlyAtStart = true,
            .meanwhile =
                [](const fs::path& u) {
                    const fs::path theirs = u / "world.bin.theirs";
                    std::ofstream(theirs).put('x');
                    fs::resize_file(theirs, WorldSaveFile::maxFileBytesFor(22 * 16) + 1);
                    fs::rename(theirs, u / "world.bin");
                },
            .kept = {"player.bin", "world.bin", "dico.bin"},
            .told = "The save folder holds files this run neither loaded nor saved (userdata/world.bin): " + setKept},
        {.name = "a dictionary never read, its world missing, beside a set kept before without it",
            .files = {{"dico.bin", set.dico}, {"player.bin.kept-1", set.player}},
            .kept = {"dico.bin"},
            .keptAs = ".kept-2",
            .told = "The save folder holds files this run neither loaded nor saved (userdata/dico.bin): it was "
                    "kept as userdata/dico.bin.kept-2 before this run saves."},
        {.name = "a set half moved aside by a kill",
            .files = {{"player.bin.unreadable-1", set.player}, {"world.bin.unreadable-1", {1, 2, 3}},
                {"dico.bin", set.dico}},
            .kept = {"dico.bin"},
            .told = "(userdata/dico.bin): it was kept as userdata/dico.bin.kept-1 before this run saves."},
        {.name = "a player and a dictionary without their world, at a late lock",
            .files = {{"player.bin", set.player}, {"dico.bin", set.dico}},
            .readOnlyAtStart = true,
            .toldAtStart = "userdata/world.bin is missing beside it, and with it the names of its items); it stays "
                           "in place, and is kept aside before this run saves over it and a new player starts",
            .kept = {"player.bin", "dico.bin"},
            .told = "(userdata/player.bin and dico.bin): they were kept as userdata/player.bin.kept-1 and "
                    "dico.bin.kept-1 before this run saves."},
        {.name = "a save cut short whose marker the run did not write, its world's name taken by a folder",
            .files = cutShortAtAFolder,
            .plant = [](const fs::path& u) { fs::create_directories(u / "world.bin" / "held"); },
            .toldAtStart = "which still holds the newest save",
            .refused = "userdata/world.bin could not be put in place from userdata/world.bin.tmp-4242 (Is a "
                       "directory), which still holds the newest save: nothing is saved over it until it is in place",
            .mend =
                [](const fs::path& u) {
                    EXPECT_TRUE(fs::exists(u / "player.bin.set-ready")) << "the marker stands";
                    EXPECT_TRUE(fs::exists(u / "world.bin.tmp-4242")) << "the newest world is still there";
                    fs::remove_all(u / "world.bin");
                }},
        {.name = "another copy's save finished while the start reads the set, at a late lock",
            .files = cutShort,
            .readOnlyAtStart = true,
            .whileRead =
                [](std::size_t file, const fs::path& u) {
                    if (file == 0 && fs::exists(u / "player.bin.set-ready"))
                        finishCutShortSave(u);
                },
            .afterStart =
                [] {
                    EXPECT_EQ(playerSouls, 1'000'000'000) << "the newer set, read again, is the one played";
                    EXPECT_FALSE(logHas("missing")) << logText();
                }},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(hvtest::inChildProcess([&c] { playRuleCase(c); }));
    }
}

namespace {

// Writes a file until the disk is full, then gives spare bytes back.
void fillDisk(const fs::path& file, std::uintmax_t spare = 0)
{
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::setvbuf(f, nullptr, _IONBF, 0);
    const std::vector<char> block(1 << 20, 'f');
    for (std::size_t size = block.size(); size >= 4096; size /= 16)
        while (std::fwrite(block.data(), 1, size, f) == size) {}
    std::fclose(f);
    fs::resize_file(file, fs::file_size(file) - std::min(spare, fs::file_size(file)));
}

} // namespace

// A full disk: the copy a clamped player needs cannot be made, and Ctrl+S says so with the disk's
// reason; with some room made the copy goes but the world does not, and Ctrl+S says that; with
// room enough the game saves. No refusal outlasts its reason.
TEST(SaveRuleGame, SavesRefusedOnAFullDiskGoOnceRoomIsMade)
{
    if (!hvtest::mountsPossible())
        GTEST_SKIP() << "this machine gives no mount namespace, which a small file system for the test needs";
    const hvtest::SavedSet& set = hvtest::savedSet();
    const hvtest::Bytes clamped = hvtest::clampedPlayer(set.player);
    EXPECT_TRUE(hvtest::inChildProcess([&] {
        ASSERT_TRUE(hvtest::ownMounts());
        hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
        setup.userdata = set.files();
        setup.userdata["player.bin"] = clamped;
        std::unique_ptr<hvtest::SmallDisk> disk;
        fs::path filler;
        setup.beforeStart = [&](const fs::path& play) {
            disk = std::make_unique<hvtest::SmallDisk>(play / "userdata", 96);
            filler = play / "userdata" / "filler";
            fillDisk(filler);
        };
        ::testing::internal::CaptureStdout();
        hvtest::GameHarness h(setup);
        ::testing::internal::GetCapturedStdout();
        const fs::path userdata = h.play().userdata();
        EXPECT_TRUE(logHas("No space left on device)); each save copies them first, or is refused.")) << logText();
        ASSERT_TRUE(h.closeWelcome());

        const auto save = [&h](const std::string& told) {
            std::size_t mark = 0;
            EXPECT_TRUE(saveQuietly(h, mark));
            EXPECT_TRUE(logHas(told, mark)) << logText();
        };
        save("The game could not be saved: the saved player as it was loaded could not be copied aside "
             "(userdata/player.bin.copy-");
        EXPECT_TRUE(logHas("could not be written (No space left on device)), and this save would replace it."))
            << logText();
        EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin") == clamped);

        // Room for the copy, not for a world.
        fs::remove(filler);
        fillDisk(filler, 1 << 20);
        save("The game could not be saved: world.bin could not be written (userdata/world.bin.tmp-");
        EXPECT_TRUE(logHas("(No space left on device)); the previous files are kept.")) << logText();
        EXPECT_TRUE(logHas("The files as they were are kept as userdata/player.bin.as-loaded-1.")) << logText();
        EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin.as-loaded-1") == clamped);
        EXPECT_TRUE(hvtest::readFileBytes(userdata / "player.bin") == clamped);

        fs::remove(filler);
        save("Game saved.");
        EXPECT_FALSE(hvtest::readFileBytes(userdata / "player.bin") == clamped);
        EXPECT_EQ(hvtest::readSaveFile(userdata / "world.bin").error, "");
        EXPECT_TRUE(keptNames(userdata).empty()) << "what was saved over is what the run loaded";
    }));
}
