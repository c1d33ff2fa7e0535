// The world save file over a small world: save, load and save again give the same bytes; doors
// come back closed and solid; removed blocks become air; damaged or cut-short files are refused
// whole; and a save killed at any moment leaves a set that loads.
#include "assets_api/biomeDefinition.h"
#include "assets_api/biomeKind.h"
#include "assets_api/groundDefinition.h"
#include "game/assetDictionary.h"
#include "game/game.h"
#include "game/saveSet.h"
#include "game/time.h"
#include "game/worldSaveFile.h"
#include "living/chest.h"
#include "living/door.h"
#include "living/trap.h"
#include "living/tree.h"
#include "stream/streamData.h"

#include "../living/worldObjectsFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

constexpr float px(int tile) { return static_cast<float>(tile * 16); }

Bytes bytesOf(const amb::StreamData& s) { return Bytes(s.data(), s.data() + s.size()); }

struct Block {
    std::string tag;
    std::size_t offset = 0; // of the tag
    Bytes payload;
};

// The blocks of a file, in file order.
std::vector<Block> blocksOf(const Bytes& file)
{
    std::vector<Block> blocks;
    for (std::size_t at = 0; at + 8 <= file.size();) {
        std::int32_t size = 0;
        std::memcpy(&size, &file[at + 4], 4);
        const auto begin = file.begin() + static_cast<long>(at + 8);
        blocks.push_back({std::string(file.begin() + static_cast<long>(at), begin - 4), at,
            Bytes(begin, begin + static_cast<long>(size) - 4)});
        at += 4 + static_cast<std::size_t>(size);
    }
    return blocks;
}

struct WorldSave : WorldObjects {
    void SetUp() override
    {
        WorldObjects::SetUp();
        world->resize(2, 1);
        grid.resize(2, 1);
        // The fixture's blocks 5 to 7 get names, so the dictionary can carry them.
        auto& blocks = StaticContainer<BlockDefinition>::_elements;
        for (const char* name : {"hv_block_solid", "hv_block_dirt", "hv_block_planks"}) {
            registerAssetName(name, AssetCategory::Block);
            blocks[assetIdFromName(name).index].name = name;
        }
        stone = itemtest::block("stone").index;
        granite = itemtest::block("granite").index;
        gem = itemtest::drop("gem");
        oreIndex = itemtest::ore("copper").index;
        StaticContainer<GroundDefinition>::_elements.emplace_back();
        chest = named(define("D", 2, 1, [](DecorationDefinition& d) { d.chest = true; }));
        door = named(define("D", 1, 3, [](DecorationDefinition& d) { d.door = true; }));
        plant = named(define("DHV"));
        trap = named(define("D", 1, 1, [](DecorationDefinition& d) { d.trap = true; }));
    }
    void TearDown() override
    {
        clearObjects();
        StaticContainer<BiomeDefinition>::_elements.clear();
        WorldObjects::TearDown();
    }

    unsigned named(unsigned definition)
    {
        registerAssetName(StaticContainer<DecorationDefinition>::_elements[definition].name, AssetCategory::Decoration);
        return definition;
    }

    void clearObjects()
    {
        setDestroyEffectsSuppressed(true);
        context->purge();
        setDestroyEffectsSuppressed(false);
    }

    // A world with something of every block kind.
    void build()
    {
        floor(20, 0, 255, 6);
        for (int c = 0; c < 256; c += 3) {
            at(c, 30).frontId = stone;
            at(c, 31).backId = granite;
            at(c, 32).frontShape = static_cast<terra::SlopeShape>(c % terra::slopeShapeCount);
            at(c, 33).health = static_cast<std::uint8_t>(c);
        }
        grid.addGroundTile(40, 19, 0, terra::GroundTile::sideTop);
        grid.addOre(140, 60, oreIndex);
        BiomeDefinition biome;
        biome.kind = biomeNames().begin()->second;
        biome.areaRect = amb::Rect(0, 0, 256, 128);
        biome.groundObjects = {AssetId(AssetCategory::Decoration, static_cast<std::uint16_t>(plant))};
        BiomeDefinition dungeon;
        dungeon.kind = 8;
        dungeon.areaRect = amb::Rect(10, 10, 60, 40);
        dungeon.rooms = {{amb::Rect(10, 10, 30, 25), 2}};
        StaticContainer<BiomeDefinition>::_elements = {biome, dungeon};
        time.setDayFraction(0.3f);
        time.setDayCount(5);

        Chest* full = amb::instanceCreate<Chest>(px(2), px(19), chest);
        Inventory contents(Chest::slots);
        contents.setSlot(Chest::slots - 1, ItemSlot(gem, 7));
        full->setInventory(contents);
        full->lockTiles();
        amb::instanceCreate<Chest>(px(6), px(19), chest)->setFrame(3);
        // Left open. A door takes no flip from the file; opened a second time it faces the side
        // it was made with, so the file comes back the same.
        Door* d = amb::instanceCreate<Door>(px(10), px(17), door);
        EXPECT_TRUE(d->use(0) && d->use(0) && d->use(0)) << "the door opens";
        amb::instanceCreate<Decoration>(px(14), px(19), plant, true, false)->setFrame(2.5f);
        amb::instanceCreate<Trap>(px(18), px(19), trap, true, false);
        for (int length : {4, 7, 12})
            amb::instanceCreate<TreePlain>(px(30 + 10 * length), px(19), length, length, 0);
    }

    // The files as Ctrl+S writes them, from the running game.
    void save(amb::StreamData& worldData, amb::StreamData& dictionaryData)
    {
        WorldSaveFile(&dictionary, world.get(), &grid, context.get(), &time).write(worldData);
        dictionary.write(dictionaryData);
    }

    // The built world's files, saved without the save's message.
    Bytes builtAndSaved(amb::StreamData& dico)
    {
        build();
        amb::StreamData worldData;
        ::testing::internal::CaptureStdout();
        save(worldData, dico);
        ::testing::internal::GetCapturedStdout();
        return bytesOf(worldData);
    }

    // A fresh start of the same size, then the files read back.
    bool load(amb::StreamData worldData, amb::StreamData dictionaryData)
    {
        freshStart();
        loaded = AssetDictionary(world.get());
        dictionaryData.rewind();
        EXPECT_TRUE(loaded.read(dictionaryData, "dico.bin"));
        WorldSaveFile file(&loaded, world.get(), &grid, context.get(), &time);
        const bool ok = file.read(worldData, "world.bin");
        error = file.error();
        return ok;
    }

    void freshStart()
    {
        clearObjects();
        world->resize(2, 1);
        grid.resize(2, 1);
        time = GameTime();
        StaticContainer<BiomeDefinition>::_elements.clear();
    }

    std::vector<terra::Tile> tiles() const
    {
        std::vector<terra::Tile> all;
        for (int r = 0; r < world->rows(); ++r)
            for (int c = 0; c < world->columns(); ++c)
                all.push_back(world->tileAt(c, r));
        return all;
    }

    template <class T> std::vector<T*> objects(int type) const
    {
        std::vector<T*> found;
        for (amb::ObjectBase* o : context->instances(type))
            if (auto* t = dynamic_cast<T*>(o))
                found.push_back(t);
        return found;
    }

    std::uint16_t stone = 0, granite = 0;
    int oreIndex = 0;
    AssetId gem;
    unsigned chest = 0, door = 0, plant = 0, trap = 0;
    GameTime time;
    AssetDictionary dictionary{nullptr};
    AssetDictionary loaded{nullptr};
    std::string error;
};

TEST_F(WorldSave, SaveLoadSaveGivesTheSameFile)
{
    build();
    amb::StreamData first, dico;
    ::testing::internal::CaptureStdout();
    save(first, dico);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Save 5 objects\n");
    const Door* running = objects<Door>(ObjectType::Decoration).at(0);
    EXPECT_FALSE(running->isOpen()) << "saving closes the doors of the running game";
    const std::vector<terra::Tile> before = tiles();

    ASSERT_TRUE(load(first, dico)) << error;
    EXPECT_EQ(tiles(), before);
    amb::StreamData second, dico2;
    ::testing::internal::CaptureStdout();
    WorldSaveFile(&loaded, world.get(), &grid, context.get(), &time).write(second);
    ::testing::internal::GetCapturedStdout();
    const auto firstBlocks = blocksOf(bytesOf(first)), secondBlocks = blocksOf(bytesOf(second));
    ASSERT_EQ(firstBlocks.size(), 6u);
    ASSERT_EQ(secondBlocks.size(), 6u);
    for (std::size_t b = 0; b < 6; ++b) {
        EXPECT_EQ(firstBlocks[b].tag, secondBlocks[b].tag);
        EXPECT_TRUE(firstBlocks[b].payload == secondBlocks[b].payload) << firstBlocks[b].tag << " differs";
    }

    // What the bytes stand for.
    EXPECT_FLOAT_EQ(time.dayFraction(), 0.3f);
    EXPECT_EQ(time.dayCount(), 5);
    ASSERT_EQ(StaticContainer<BiomeDefinition>::_elements.size(), 2u) << "a dungeon's biome comes back too";
    const auto chests = objects<Chest>(ObjectType::Decoration);
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0]->inventory().slot(Chest::slots - 1).count(), 7) << "items in the last slot stay";
    EXPECT_EQ(at(2, 19).frontId, 3) << "a chest with contents locks its footprint";
    EXPECT_TRUE(chests[1]->inventory().isEmpty());
    EXPECT_EQ(at(6, 19).frontId, 2) << "an empty chest is not locked";
    const auto doors = objects<Door>(ObjectType::Decoration);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_FALSE(doors[0]->isOpen());
    for (int row = 17; row < 20; ++row)
        EXPECT_TRUE(world->tileSolid(10, row)) << "a loaded closed door blocks at row " << row;
    std::vector<int> lengths;
    for (const TreePlain* t : objects<TreePlain>(ObjectType::TreePlain)) {
        lengths.push_back(t->trunkLength());
        EXPECT_EQ(t->position.x, px(30 + 10 * t->trunkLength()));
    }
    EXPECT_EQ(lengths, (std::vector<int>{4, 7, 12}));
    EXPECT_EQ(grid.oreAt(140, 60).oreIndex, oreIndex);
    const auto traps = objects<Trap>(ObjectType::Decoration);
    ASSERT_EQ(traps.size(), 1u) << "a trap's definition makes it a trap again";
    EXPECT_TRUE(traps[0]->flippedX());
}

TEST_F(WorldSave, ARemovedBlockLoadsAsAirAndTheOthersFollowTheirNames)
{
    amb::StreamData dico;
    amb::StreamData worldData = itemtest::streamOf(builtAndSaved(dico));

    // The next run knows granite and a new block, no stone: indices shift.
    auto& blocks = StaticContainer<BlockDefinition>::_elements;
    blocks.resize(8);
    assetRegistry().erase("stone");
    assetRegistry().erase("granite");
    prepareAssetCounters();
    for (const char* name : {"hv_block_solid", "hv_block_dirt", "hv_block_planks"})
        registerAssetName(name, AssetCategory::Block);
    const std::uint16_t added = itemtest::block("added").index;
    const std::uint16_t granite2 = itemtest::block("granite").index;
    ASSERT_NE(granite2, granite);

    ::testing::internal::CaptureStdout();
    const bool ok = load(worldData, dico);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error;
    EXPECT_NE(output.find("warning: stone doesn't exists\n"), std::string::npos) << output;
    for (int c = 0; c < 256; c += 3) {
        EXPECT_EQ(at(c, 30).frontId, 0) << "stone is gone";
        EXPECT_EQ(at(c, 31).backId, granite2) << "granite follows its name";
    }
    EXPECT_EQ(at(0, 20).frontId, 6);
    EXPECT_NE(at(0, 30).frontId, added);
}

// A cut after the tiles at a block boundary is a file with blocks missing, which loads; every
// other cut fails, and a refused file changes nothing.
TEST_F(WorldSave, CutShortFilesAreRefusedWhole)
{
    amb::StreamData dico;
    const Bytes bytes = builtAndSaved(dico);
    const std::vector<Block> blocks = blocksOf(bytes);
    std::set<std::size_t> boundaries;
    for (const Block& b : blocks)
        boundaries.insert(b.offset);
    const std::size_t tilesStart = blocks.at(2).offset + 8;
    const std::size_t tilesEnd = blocks.at(3).offset;
    std::vector<std::size_t> cuts;
    for (std::size_t n = 0; n < bytes.size(); n += (n > tilesStart + 64 && n + 64 < tilesEnd) ? 4099 : 1)
        cuts.push_back(n);

    freshStart();
    const std::vector<terra::Tile> blank = tiles();
    for (std::size_t n : cuts) {
        amb::StreamData cut;
        cut.write(bytes.data(), 1, static_cast<std::uint32_t>(n));
        ::testing::internal::CaptureStdout();
        const bool ok = load(cut, dico);
        const std::string output = ::testing::internal::GetCapturedStdout();
        if (boundaries.count(n) != 0 && n >= tilesEnd) {
            EXPECT_TRUE(ok) << "cut at block boundary " << n << ": " << output;
            continue;
        }
        ASSERT_FALSE(ok) << "cut at " << n;
        EXPECT_NE(output.find("world.bin"), std::string::npos) << "the message names the file";
        EXPECT_EQ(context->instanceNumber(ObjectType::Decoration), 0) << n;
        EXPECT_TRUE(StaticContainer<BiomeDefinition>::_elements.empty()) << n;
        if (n < tilesEnd) {
            EXPECT_TRUE(tiles() == blank) << n;
        }
    }
}

// Patches of a good file that make it unreadable; the message says what is wrong.
TEST_F(WorldSave, DamagedFilesAreRefusedWithTheirFault)
{
    amb::StreamData dico;
    const Bytes good = builtAndSaved(dico);
    const auto blockAt = [&good](const char* tag) {
        for (const Block& b : blocksOf(good))
            if (b.tag == tag)
                return b.offset + 8;
        return std::size_t{0};
    };
    const auto put32 = [](Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* message;
    } cases[] = {
        {"a decoration count past the data", [&](Bytes& b) { put32(b, blockAt("DECO"), 1u << 30); }, "decorations"},
        {"a tree count past the data", [&](Bytes& b) { put32(b, blockAt("TREE"), 0xFFFFFFFFu); }, "trees"},
        {"a negative trunk", [&](Bytes& b) { put32(b, blockAt("TREE") + 4 + 8, 0xFFFFFFFFu); }, "length -1"},
        {"a decoration outside the world", [&](Bytes& b) { put32(b, blockAt("DECO") + 5, 0x7F800000u); },
            "outside the world"},
        {"a biome count past the data", [&](Bytes& b) { put32(b, blockAt("BIOM"), 1000); }, "biome"},
        {"an unknown tile shape", [&](Bytes& b) { b[blockAt("BLOC") + 8 * 5 + 4] = 200; }, "unknown shape"},
        {"the tiles of another world size",
            [&](Bytes& b) {
                const std::size_t at = blockAt("BLOC");
                put32(b, at - 4, 4 + 16384 * 8);
                b.erase(
                    b.begin() + static_cast<long>(at + 16384 * 8), b.begin() + static_cast<long>(at + 2 * 16384 * 8));
            },
            "another size"},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.damage(bad);
        amb::StreamData data;
        data.write(bad.data(), 1, static_cast<std::uint32_t>(bad.size()));
        ::testing::internal::CaptureStdout();
        const bool ok = load(data, dico);
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << c.name;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.name << ": " << output;
        EXPECT_EQ(context->instanceNumber(ObjectType::Decoration), 0) << c.name;
    }
}

// What a start finds after a save was killed, and what it keeps: temporaries appear whole, are
// written world first and renamed world first.
TEST(SaveSetRecovery, FinishesARenameCutShortAndDropsAWriteCutShort)
{
    const fs::path dir = fs::temp_directory_path() / ("hv_recover_" + std::to_string(::getpid()));
    const std::string world = (dir / "world.bin").string(), dico = (dir / "dico.bin").string();
    const auto put = [](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
    const auto get = [](const std::string& path) {
        std::string text;
        std::ifstream(path) >> text;
        return text;
    };
    struct Case {
        const char* name;
        const char* worldInPlace;
        bool worldTemporary, dicoTemporary;
        const char* worldAfter;
        const char* dicoAfter;
    } cases[] = {
        {"nothing left over", "old", false, false, "old", "old"},
        {"killed between the two renames", "new", false, true, "new", "new"},
        {"killed before the first rename", "old", true, true, "new", "new"},
        {"killed while writing the dictionary", "old", true, false, "old", "old"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        put(world, c.worldInPlace);
        put(dico, "old");
        if (c.worldTemporary)
            put(saveTemporary(world), "new");
        if (c.dicoTemporary)
            put(saveTemporary(dico), "new");
        put(saveTemporary(dico) + ".saving", "cut");
        ::testing::internal::CaptureStdout();
        recoverSaveSet({world, dico});
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(get(world), c.worldAfter) << c.name;
        EXPECT_EQ(get(dico), c.dicoAfter) << c.name;
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            EXPECT_TRUE(e.path().extension() == ".bin") << c.name << ": " << e.path() << " is left over";
    }
    fs::remove_all(dir);
}

// A child saves again and again, each save of its own day count and with a block named after
// it, and tells the parent after each; the parent lets the first save finish and kills the child
// at a random moment of the time one save takes. What is left, once a start has finished what a
// kill cut short, always loads, holds a save of the child, and the dictionary belongs to the same
// save as the world.
TEST_F(WorldSave, ASaveKilledAtAnyMomentLeavesALoadableSet)
{
    build();
    const fs::path dir = fs::temp_directory_path() / ("hv_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string worldPath = (dir / "world.bin").string(), dicoPath = (dir / "dico.bin").string();
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(saveWorldSet(
        WorldSaveFile(&dictionary, world.get(), &grid, context.get(), &time), dictionary, worldPath, dicoPath));
    ::testing::internal::GetCapturedStdout();

    amb::srand(7);
    for (int round = 0; round < 25; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        std::fflush(nullptr);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stdout);
            ::close(saved[0]);
            for (int k = 1;; ++k) {
                time.setDayCount((round + 1) * 100000 + k);
                itemtest::block("mark" + std::to_string((round + 1) * 100000 + k));
                saveWorldSet(WorldSaveFile(&dictionary, world.get(), &grid, context.get(), &time), dictionary,
                    worldPath, dicoPath);
                const char done = 1;
                if (::write(saved[1], &done, 1) != 1)
                    _exit(1);
            }
        }
        ::close(saved[1]);
        // However slow the machine, the kill falls after the first save, somewhere in the ones after.
        char done = 0;
        pollfd firstSave{saved[0], POLLIN, 0};
        const bool came = ::poll(&firstSave, 1, 120'000) == 1 && ::read(saved[0], &done, 1) == 1;
        const auto oneSave = std::chrono::steady_clock::now() - start;
        const auto at = oneSave * static_cast<long>(amb::rand() % 1000) / 500;
        std::this_thread::sleep_for(at);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(saved[0]);
        ASSERT_TRUE(came) << "round " << round << ": the child's first save did not end";

        ::testing::internal::CaptureStdout();
        recoverSaveSet({worldPath, dicoPath});
        amb::StreamData worldData, dico;
        ASSERT_TRUE(worldData.load(worldPath) && dico.load(dicoPath)) << "round " << round;
        const bool ok = load(worldData, dico);
        ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok) << "round " << round << ": " << error;
        const int day = time.dayCount();
        ASSERT_GT(day, (round + 1) * 100000) << "round " << round << ": the child's first save is lost";
        const std::string mark = "mark" + std::to_string(day);
        const std::string text(dico.data(), dico.size());
        EXPECT_NE(text.find(mark), std::string::npos) << "the dictionary of save " << day;
        EXPECT_EQ(text.find("mark" + std::to_string(day + 1)), std::string::npos) << "one save later";
        // Back to the saved running game for the next child.
        freshStart();
        build();
    }
    fs::remove_all(dir);
}

} // namespace
