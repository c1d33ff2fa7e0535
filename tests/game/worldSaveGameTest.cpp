// Saving and loading the world as a player meets it: Ctrl+S writes the world file and the
// dictionary and restarts the frame clock, the next start loads that world, and a saved world
// that cannot be read is kept aside while a new one is made.
#include "gameHarness.h"
#include "saveBlocks.h"

#include "game/game.h"
#include "common/messageLog.h"
#include "terra/world.h"
#include "window/framerate.h"
#include "window/input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::uint64_t tilesHash(const terra::World& world)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int r = 0; r < world.rows(); ++r)
        for (int c = 0; c < world.columns(); ++c) {
            const terra::Tile& t = world.tileAt(c, r);
            for (std::uint64_t v : {std::uint64_t{t.backId}, std::uint64_t{t.frontId}, std::uint64_t{t.backShape},
                     std::uint64_t{t.frontShape}, std::uint64_t{t.health}})
                h = (h ^ v) * 1099511628211ull;
        }
    return h;
}

// Plays a run in a child process of its own (the game's tables are program-wide): Ctrl+S, with
// the frame clock checked around it; the files and the tiles' hash come back through dir.
void saveInChild(const fs::path& dir)
{
    EXPECT_TRUE(hvtest::inChildProcess([&dir] {
        hvtest::GameHarness h(hvtest::savedWorldSetup());
        EXPECT_TRUE(h.closeWelcome());
        // The factor follows the clock, here at twice the rate a factor of 1 stands for; it
        // is an average, so it climbs toward 2 over the frames.
        amb::framerateFixFactor(0);
        amb::framerateSetDelta(120);
        EXPECT_TRUE(h.frames(60));
        EXPECT_GT(amb::deltaTime(), 1.5);
        EXPECT_TRUE(h.save());
        // Restarted at 1, less the average's step over a frame that took no time.
        EXPECT_NEAR(amb::deltaTime(), 1.0, 0.05) << "Ctrl+S restarts the clock at 60 frames a second";
        EXPECT_TRUE(fs::exists(h.play().userdata() / "world.bin"));
        for (const char* name : {"world.bin", "dico.bin"})
            fs::copy_file(h.play().userdata() / name, dir / name);
        std::ofstream(dir / "hash") << tilesHash(h.app().game().world());
    })) << "the saving run failed";
}

} // namespace

TEST(WorldSaveGame, CtrlSSavesTheWorldAndTheNextStartLoadsIt)
{
    hvtest::PlayDirectory scratch;
    const fs::path dir = scratch.path() / "saved";
    fs::create_directories(dir);
    saveInChild(dir);
    const hvtest::SaveBlocks world = hvtest::readSaveFile(dir / "world.bin");
    ASSERT_EQ(world.error, "");
    std::vector<std::string> tags;
    for (const hvtest::SaveBlock& b : world.blocks)
        tags.push_back(b.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"TIME", "BIOM", "BLOC", "ORES", "DECO", "TREE"}));
    ASSERT_NE(world.find("BLOC"), nullptr);
    EXPECT_EQ(world.find("BLOC")->payload.size(), 22u * 16u * 16384u * 8u);
    EXPECT_EQ(hvtest::readSaveFile(dir / "dico.bin").error, "");

    std::uint64_t savedHash = 0;
    std::ifstream(dir / "hash") >> savedHash;
    hvtest::HarnessSetup setup;
    setup.userdata = {
        {"world.bin", hvtest::readFileBytes(dir / "world.bin")}, {"dico.bin", hvtest::readFileBytes(dir / "dico.bin")}};
    bool generated = false;
    setup.makeWorld = [&generated](terra::World&, terra::RegionGrid&) { generated = true; };
    hvtest::GameHarness h(setup);
    EXPECT_FALSE(generated) << "the saved world is loaded, not a new one made";
    EXPECT_EQ(h.app().game().world().chunksX(), 22u);
    EXPECT_EQ(tilesHash(h.app().game().world()), savedHash);
}

// A world file cut short: kept aside untouched, a new world made, the player told; the next
// Ctrl+S writes a new world file and leaves the kept one alone.
TEST(WorldSaveGame, AnUnreadableWorldIsKeptAsideAndANewOneMade)
{
    hvtest::PlayDirectory scratch;
    const fs::path dir = scratch.path() / "saved";
    fs::create_directories(dir);
    saveInChild(dir);
    hvtest::Bytes cut = hvtest::readFileBytes(dir / "world.bin");
    cut.resize(cut.size() / 2);

    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    setup.userdata = {{"world.bin", cut}, {"dico.bin", hvtest::readFileBytes(dir / "dico.bin")}};
    ::testing::internal::CaptureStdout();
    hvtest::GameHarness h(setup);
    const std::string output = ::testing::internal::GetCapturedStdout();
    const fs::path kept = h.play().userdata() / "world.bin.unreadable-1";
    EXPECT_NE(output.find("userdata/world.bin"), std::string::npos) << output;
    EXPECT_NE(output.find("world.bin.unreadable-1"), std::string::npos) << output;
    EXPECT_TRUE(hvtest::readFileBytes(kept) == cut) << "the damaged file is kept as it was";
    EXPECT_TRUE(fs::exists(h.play().userdata() / "dico.bin.unreadable-1"));
    EXPECT_FALSE(fs::exists(h.play().userdata() / "world.bin"));
    EXPECT_EQ(h.app().game().world().chunksX(), 22u) << "the new world";

    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.save());
    EXPECT_EQ(hvtest::readSaveFile(h.play().userdata() / "world.bin").error, "");
    EXPECT_TRUE(hvtest::readFileBytes(kept) == cut);
}

// A world file without its dictionary cannot translate a single index: it is kept aside too.
TEST(WorldSaveGame, AWorldWithoutItsDictionaryIsKeptAside)
{
    hvtest::HarnessSetup setup = hvtest::savedWorldSetup();
    hvtest::ByteWriter clock;
    clock.f32(0.5f).u32(3);
    setup.userdata = {{"world.bin", hvtest::ByteWriter().block("TIME", clock.data()).data()}};
    ::testing::internal::CaptureStdout();
    hvtest::GameHarness h(setup);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("userdata/dico.bin is missing"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(h.play().userdata() / "world.bin.unreadable-1"));
    EXPECT_FALSE(fs::exists(h.play().userdata() / "world.bin"));
}
