// The world save file over a small world: save, load and save again give the same bytes; doors
// come back closed and solid; removed blocks become air; damaged or cut-short files are refused
// whole; and a save killed at any moment leaves a set that loads.
#include "assets_api/biomeDefinition.h"
#include "assets_api/biomeKind.h"
#include "assets_api/groundDefinition.h"
#include "game/assetDictionary.h"
#include "game/game.h"
#include "game/saveSet.h"
#include "common/time.h"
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
        warnings = file.warnings();
        dropped = file.dropped();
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
    std::vector<std::string> warnings;
    DroppedEntries dropped;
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
    EXPECT_TRUE(warnings.empty()) << "a sound file loads without a word: " << warnings.front();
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

// What Ctrl+S takes in its frame for the worker to write is the file write gives at that moment,
// byte for byte, whatever tiles change before the worker writes; taking it closes the open door
// as writing does.
TEST_F(WorldSave, TheFileTakenForTheWorkerIsTheFileWriteGives)
{
    build();
    const fs::path dir = fs::temp_directory_path() / ("hv_taken_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const WorldSaveFile file(&dictionary, world.get(), &grid, context.get(), &time);
    SaveContent taken;
    amb::StreamData written;
    ::testing::internal::CaptureStdout();
    file.take(taken);
    EXPECT_FALSE(objects<Door>(ObjectType::Decoration).at(0)->isOpen());
    file.write(written);
    ::testing::internal::GetCapturedStdout();
    world->tileAt(0, 0).frontId = 7;
    world->tileAt(world->columns() - 1, world->rows() - 1).health = 1;
    ASSERT_TRUE(taken.save((dir / "world.bin").string()));
    EXPECT_EQ(taken.size(), written.size());
    amb::StreamData saved;
    ASSERT_TRUE(saved.load((dir / "world.bin").string()));
    EXPECT_TRUE(bytesOf(saved) == bytesOf(written));
    fs::remove_all(dir);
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

// Every cut fails, at a block boundary too (the file then lacks the blocks after it, and the next
// save would make that loss permanent), and a refused file changes nothing.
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
        ASSERT_FALSE(ok) << "cut at " << n;
        EXPECT_NE(output.find("world.bin"), std::string::npos) << "the message names the file";
        if (boundaries.count(n) != 0 && n > 0) {
            EXPECT_NE(output.find("ends at byte " + std::to_string(n) + " without a block"), std::string::npos)
                << n << ": " << output;
        }
        EXPECT_EQ(context->instanceNumber(ObjectType::Decoration), 0) << n;
        EXPECT_TRUE(StaticContainer<BiomeDefinition>::_elements.empty()) << n;
        if (n < tilesEnd) {
            EXPECT_TRUE(tiles() == blank) << n;
        }
    }
}

// Biome records name definitions by the saving run's indices: they follow their names, and one
// whose definition is gone is dropped with a warning while the world loads.
TEST_F(WorldSave, SavedBiomesFollowTheDictionaryAndDropWhatIsGone)
{
    amb::StreamData dico;
    const Bytes bytes = builtAndSaved(dico);
    // The next run has a decoration where the plant was, and the plant after it.
    const unsigned shifted = named(define("DHV"));
    auto& definitions = StaticContainer<DecorationDefinition>::_elements;
    const std::string plantName = definitions[plant].name;
    std::swap(definitions[plant], definitions[shifted]);
    assetRegistry()[plantName] = AssetId(AssetCategory::Decoration, static_cast<std::uint16_t>(shifted));
    assetRegistry()[definitions[plant].name] = AssetId(AssetCategory::Decoration, static_cast<std::uint16_t>(plant));
    ASSERT_EQ(assetIdFromName(plantName).index, shifted);
    ::testing::internal::CaptureStdout();
    bool ok = load(itemtest::streamOf(bytes), dico);
    std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error << output;
    ASSERT_EQ(StaticContainer<BiomeDefinition>::_elements.size(), 2u);
    EXPECT_EQ(StaticContainer<BiomeDefinition>::_elements[0].groundObjects,
        (std::vector<AssetId>{AssetId(AssetCategory::Decoration, static_cast<std::uint16_t>(shifted))}));

    // Then the plant is removed altogether.
    assetRegistry().erase(plantName);
    ::testing::internal::CaptureStdout();
    ok = load(itemtest::streamOf(bytes), dico);
    output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error << output;
    EXPECT_TRUE(StaticContainer<BiomeDefinition>::_elements.at(0).groundObjects.empty());
    EXPECT_NE(output.find("warning: world.bin: block \"BIOM\" at byte 16: 1 biome entry of " + plantName + " in " +
                  biomeNames().begin()->first + " (biome 0) was dropped: its definition is gone\n"),
        std::string::npos)
        << output;
    EXPECT_EQ(at(0, 20).frontId, 6) << "the world is kept";
}

// A dictionary that names few of the blocks the tiles use belongs to another world or version:
// every tile would turn to air, so the file is refused.
TEST_F(WorldSave, ADictionaryThatIsNotTheWorldsIsRefused)
{
    amb::StreamData dico;
    const Bytes bytes = builtAndSaved(dico);
    for (const char* name : {"hv_block_solid", "hv_block_dirt", "hv_block_planks", "stone", "granite"})
        assetRegistry().erase(name);
    ::testing::internal::CaptureStdout();
    const bool ok = load(itemtest::streamOf(bytes), dico);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_NE(output.find("error: world.bin: block \"BLOC\" at byte"), std::string::npos) << output;
    EXPECT_NE(output.find("the dictionary resolves only 3 of the 7 blocks the tiles use: it is not this world's"),
        std::string::npos)
        << output;
}

// A clock past its range is brought back into it, with a warning naming file, block and byte.
TEST_F(WorldSave, AClockOutOfRangeIsClampedWithAWarning)
{
    amb::StreamData dico;
    Bytes bytes = builtAndSaved(dico);
    const float huge = 1e30f;
    const std::uint32_t days = 0xFFFFFFFFu;
    std::memcpy(&bytes[8], &huge, 4);
    std::memcpy(&bytes[12], &days, 4);
    ::testing::internal::CaptureStdout();
    const bool ok = load(itemtest::streamOf(bytes), dico);
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(time.dayFraction(), 1.f);
    EXPECT_EQ(time.dayCount(), 0x7FFFFFFF) << "a negative day count would follow";
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("world.bin: block \"TIME\" at byte 0: the day fraction"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("the day count 4294967295 was clamped"), std::string::npos) << warnings[1];
}

// A decoration whose saved definition the dictionary has no entry for is dropped, and says so: the
// next save would lose it.
TEST_F(WorldSave, ADecorationTheDictionaryDoesNotKnowIsDroppedWithAWarning)
{
    amb::StreamData dico;
    Bytes bytes = builtAndSaved(dico);
    std::size_t decorations = 0;
    for (const Block& b : blocksOf(bytes))
        if (b.tag == "DECO")
            decorations = b.offset;
    const std::int32_t unknown = 999;
    std::memcpy(&bytes[decorations + 8 + 4 + 1 + 8], &unknown, 4);
    ::testing::internal::CaptureStdout();
    const bool ok = load(itemtest::streamOf(bytes), dico);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(objects<Chest>(ObjectType::Decoration).size(), 1u) << "one chest of two";
    for (const std::string& told : {std::string("1 decoration of an unknown index was dropped: the dictionary names "
                                                "nothing under its index"),
             std::string("1 chest item of gem was dropped: it went with its chest")})
        EXPECT_NE(output.find("block \"DECO\" at byte " + std::to_string(decorations) + ": " + told + "\n"),
            std::string::npos)
            << output;
    // The file's one warning counts the chest and the gem it held.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
        "warning: world.bin: 1 entry of gem, 1 of an unknown index were dropped: their "
        "definitions are missing");
}

// Entries whose definition the next run does not have are dropped at load and counted under the
// names they were saved with, in one warning ahead of the file's others: the items of a chest (and
// a thrown weapon past those defined), a decoration with what its chest held, ores, grounds and the
// ids of a biome. With the definitions back, the same files load whole.
TEST_F(WorldSave, EntriesOfARemovedDefinitionAreDroppedAndCountedByName)
{
    build();
    const AssetId boomerang = itemtest::tossing("boomerang");
    Chest* extra = amb::instanceCreate<Chest>(px(24), px(19), chest);
    Inventory contents(Chest::slots);
    contents.setSlot(0, ItemSlot(gem, 3));
    contents.setSlot(1, ItemSlot(boomerang, 1));
    contents.setSlot(2, ItemSlot(AssetId(AssetCategory::Tossing, static_cast<std::uint16_t>(boomerang.index + 1)), 1));
    contents.setSlot(3, ItemSlot(AssetId(AssetCategory::Drop, 0xFFFF), 1));
    extra->setInventory(contents);
    // A chest whose definition goes takes its boomerang with it.
    const unsigned lost = named(define("D", 2, 1, [](DecorationDefinition& d) { d.chest = true; }));
    Chest* lostChest = amb::instanceCreate<Chest>(px(40), px(19), lost);
    Inventory held(Chest::slots);
    held.setSlot(4, ItemSlot(boomerang, 1));
    lostChest->setInventory(held);
    grid.appendOre(141, 60, static_cast<unsigned>(oreIndex));
    amb::StreamData worldData, dico;
    ::testing::internal::CaptureStdout();
    save(worldData, dico);
    ::testing::internal::GetCapturedStdout();
    const std::string plantName = StaticContainer<DecorationDefinition>::_elements[plant].name;
    const std::string lostName = StaticContainer<DecorationDefinition>::_elements[lost].name;

    // The next run has no gem, no copper ore, neither decoration and no grounds.
    for (const std::string& name : {std::string("gem"), std::string("copper"), plantName, lostName})
        assetRegistry().erase(name);
    auto grounds = std::move(StaticContainer<GroundDefinition>::_elements);
    StaticContainer<GroundDefinition>::_elements.clear();
    ::testing::internal::CaptureStdout();
    bool ok = load(worldData, dico);
    std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error << output;
    const struct {
        std::string name;
        std::size_t count;
    } expected[] = {
        {"gem", 2},                        // the full chest's and the extra chest's
        {"copper", 2},                     // both ores
        {plantName, 2},                    // the plant and the biome's ground object
        {lostName, 1},                     // the chest
        {"boomerang", 1},                  // what it held
        {DroppedEntries::unknownIndex, 3}, // the thrown weapon past its table, the drop 0xFFFF, the ground
    };
    for (const auto& e : expected)
        EXPECT_EQ(dropped.count(e.name), e.count) << e.name;
    EXPECT_EQ(dropped.total(), 11u);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0],
        "warning: world.bin: 2 entries of copper, 2 of " + plantName + ", 2 of gem, 1 of boomerang, 1 of " + lostName +
            ", 3 of an unknown index were dropped: their definitions are missing");
    EXPECT_NE(output.find(warnings[0] + "\n"), std::string::npos) << output;
    const auto chests = objects<Chest>(ObjectType::Decoration);
    ASSERT_EQ(chests.size(), 3u) << "the chest whose definition went is gone";
    EXPECT_EQ(chests[2]->inventory().count(boomerang), 1) << "a thrown weapon still defined stays";
    EXPECT_EQ(chests[2]->inventory().count(gem), 0);
    EXPECT_EQ(grid.oreAt(140, 60).oreIndex, -1);
    EXPECT_TRUE(StaticContainer<BiomeDefinition>::_elements.at(0).groundObjects.empty());

    // The definitions back: they load again.
    StaticContainer<GroundDefinition>::_elements = std::move(grounds);
    assetRegistry()["gem"] = gem;
    assetRegistry()["copper"] = AssetId(AssetCategory::Ore, static_cast<std::uint16_t>(oreIndex));
    assetRegistry()[plantName] = AssetId(AssetCategory::Decoration, static_cast<std::uint16_t>(plant));
    assetRegistry()[lostName] = AssetId(AssetCategory::Decoration, static_cast<std::uint16_t>(lost));
    ::testing::internal::CaptureStdout();
    ok = load(worldData, dico);
    output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error << output;
    // Only what never named a definition goes: the thrown weapon past its table and the drop 0xFFFF.
    EXPECT_EQ(dropped.count(DroppedEntries::unknownIndex), 2u) << dropped.summary();
    EXPECT_EQ(dropped.total(), 2u) << dropped.summary();
    EXPECT_EQ(objects<Chest>(ObjectType::Decoration).size(), 4u);
    EXPECT_EQ(grid.oreAt(140, 60).oreIndex, oreIndex);
}

// Tiles of a block whose definition is gone load as air, and are counted as tiles under the block's
// saved name in the file's one warning (the game then keeps the set as loaded): a tile once for each
// such block it holds, back or front, so one with the same block on both sides counts once. A block
// saved without a name counts under an unknown index.
TEST_F(WorldSave, TilesOfARemovedBlockLoadAsAirAndAreCountedByName)
{
    // 86 stone fronts on row 30, 86 granite backs on row 31.
    build();
    auto& blocks = StaticContainer<BlockDefinition>::_elements;
    const auto unnamed = static_cast<std::uint16_t>(blocks.size());
    blocks.emplace_back();
    const std::uint16_t dirt = 6;
    const struct {
        int column;
        std::uint16_t back, front;
    } row70[] = {{1, stone, stone}, {2, stone, granite}, {4, dirt, stone}, {5, unnamed, 0}};
    for (const auto& t : row70) {
        at(t.column, 70).backId = t.back;
        at(t.column, 70).frontId = t.front;
    }
    amb::StreamData worldData, dico;
    ::testing::internal::CaptureStdout();
    save(worldData, dico);
    ::testing::internal::GetCapturedStdout();
    const Bytes bytes = bytesOf(worldData);
    std::size_t tilesAt = 0;
    for (const Block& b : blocksOf(bytes))
        if (b.tag == "BLOC")
            tilesAt = b.offset;

    assetRegistry().erase("stone");
    assetRegistry().erase("granite");
    ::testing::internal::CaptureStdout();
    const bool ok = load(itemtest::streamOf(bytes), dico);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error << output;
    EXPECT_EQ(dropped.count("stone", DroppedEntries::tiles), 89u);
    EXPECT_EQ(dropped.count("granite", DroppedEntries::tiles), 87u);
    EXPECT_EQ(dropped.count(DroppedEntries::unknownIndex, DroppedEntries::tiles), 1u);
    EXPECT_EQ(dropped.count("stone"), 0u) << "tiles are not entries";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
        "warning: world.bin: 89 tiles of stone, 87 of granite, 1 of an unknown index were dropped: their definitions "
        "are missing");
    EXPECT_NE(output.find(warnings[0] + "\n"), std::string::npos) << output;
    EXPECT_NE(output.find("warning: world.bin: block \"BLOC\" at byte " + std::to_string(tilesAt) +
                  ": 89 tiles of stone, 87 of granite were dropped: their definitions are gone; 1 tile of an "
                  "unknown index was dropped: the dictionary names nothing under its index\n"),
        std::string::npos)
        << output;

    for (int c = 0; c < 256; c += 3) {
        EXPECT_EQ(at(c, 30).frontId, 0) << c;
        EXPECT_EQ(at(c, 31).backId, 0) << c;
    }
    for (const auto& t : row70) {
        EXPECT_EQ(at(t.column, 70).backId, t.back == dirt ? dirt : 0) << t.column;
        EXPECT_EQ(at(t.column, 70).frontId, 0) << t.column;
    }
}

// What a load dropped is told on the standard output after the file's one warning, one line per
// kind however many records went: by saved name (biome entries with their biome's kind and
// record) and with the true reason: the definition gone, the chest it was in gone, or an index
// the dictionary names nothing under.
TEST_F(WorldSave, EachKindDroppedIsToldInOneLineWithItsReason)
{
    build();
    for (int c = 22; c < 40; c += 2)
        amb::instanceCreate<Decoration>(px(c), px(19), plant, false, false);
    const AssetId plantId(AssetCategory::Decoration, static_cast<std::uint16_t>(plant));
    StaticContainer<BiomeDefinition>::_elements[1].groundObjects = {plantId, plantId};
    const unsigned lost = named(define("D", 2, 1, [](DecorationDefinition& d) { d.chest = true; }));
    Inventory held(Chest::slots);
    held.setSlot(0, ItemSlot(gem, 2));
    amb::instanceCreate<Chest>(px(44), px(19), lost)->setInventory(held);
    amb::StreamData worldData, dico;
    ::testing::internal::CaptureStdout();
    save(worldData, dico);
    ::testing::internal::GetCapturedStdout();
    Bytes bytes = bytesOf(worldData);
    std::size_t tilesAt = 0, decorationsAt = 0;
    for (const Block& b : blocksOf(bytes)) {
        tilesAt = b.tag == "BLOC" ? b.offset : tilesAt;
        decorationsAt = b.tag == "DECO" ? b.offset : decorationsAt;
    }
    // The first decoration, the chest holding a gem, names an index past the dictionary.
    const std::int32_t unknown = 999;
    std::memcpy(&bytes[decorationsAt + 8 + 4 + 1 + 8], &unknown, 4);
    const std::string plantName = StaticContainer<DecorationDefinition>::_elements[plant].name;
    const std::string lostName = StaticContainer<DecorationDefinition>::_elements[lost].name;
    for (const std::string& name : {plantName, lostName, std::string("stone")})
        assetRegistry().erase(name);

    ::testing::internal::CaptureStdout();
    const bool ok = load(itemtest::streamOf(bytes), dico);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error << output;
    const std::string file = "warning: world.bin: ";
    const std::string lines[] = {
        file + "13 entries of " + plantName + ", 2 of gem, 1 of " + lostName +
            ", 1 of an unknown index, 86 tiles of stone were dropped: their definitions are missing",
        file + "block \"BIOM\" at byte 16: 2 biome entries of " + plantName + " in a dungeon (biome 1), 1 of " +
            plantName + " in " + biomeNames().begin()->first + " (biome 0) were dropped: their definitions are gone",
        file + "block \"BLOC\" at byte " + std::to_string(tilesAt) +
            ": 86 tiles of stone were dropped: their definitions are gone",
        file + "block \"DECO\" at byte " + std::to_string(decorationsAt) + ": 10 decorations of " + plantName +
            ", 1 of " + lostName +
            " were dropped: their definitions are gone; 1 decoration of an unknown index was dropped: the dictionary "
            "names nothing under its index",
        file + "block \"DECO\" at byte " + std::to_string(decorationsAt) +
            ": 2 chest items of gem were dropped: they went with their chests",
    };
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\n";
    EXPECT_NE(output.find(expected), std::string::npos) << output;
    std::size_t toldLines = 0;
    for (std::size_t at = output.find(file); at != std::string::npos; at = output.find(file, at + 1))
        ++toldLines;
    EXPECT_EQ(toldLines, std::size(lines)) << output;
}

// A file larger than any world of this size is refused before it is read: a sparse 3 GB file
// would otherwise take gigabytes of memory.
TEST_F(WorldSave, AFileLargerThanItsWorldIsRefusedBeforeItIsRead)
{
    const fs::path dir = fs::temp_directory_path() / ("hv_huge_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "world.bin").string();
    std::ofstream(path).put('B');
    fs::resize_file(path, 3'000'000'000ull);
    WorldSaveFile file(&loaded, world.get(), &grid, context.get(), &time);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(file.load(path));
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(file.error().find(path + " is 3000000000 bytes, more than the"), std::string::npos) << file.error();
    EXPECT_NE(output.find(path), std::string::npos);
    EXPECT_LT(file.maxFileBytes(), 3'000'000'000ull);
    fs::remove_all(dir);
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
        std::string message;
    } cases[] = {
        {"a decoration count past the data", [&](Bytes& b) { put32(b, blockAt("DECO"), 1u << 30); }, "decorations"},
        {"a tree count past the data", [&](Bytes& b) { put32(b, blockAt("TREE"), 0xFFFFFFFFu); }, "trees"},
        {"a negative trunk", [&](Bytes& b) { put32(b, blockAt("TREE") + 4 + 8, 0xFFFFFFFFu); }, "length -1"},
        {"a decoration outside the world", [&](Bytes& b) { put32(b, blockAt("DECO") + 5, 0x7F800000u); },
            "outside the world"},
        {"a biome count past the data", [&](Bytes& b) { put32(b, blockAt("BIOM"), 1000); }, "biome"},
        {"a biome count of 0xFFFFFFFF", [&](Bytes& b) { put32(b, blockAt("BIOM"), 0xFFFFFFFFu); },
            "block \"BIOM\" at byte 16"},
        {"a decoration count of 0x80000000", [&](Bytes& b) { put32(b, blockAt("DECO"), 0x80000000u); },
            "block \"DECO\""},
        {"an overlay count of 0xFFFFFFFF", [&](Bytes& b) { put32(b, blockAt("ORES"), 0xFFFFFFFFu); },
            "region 0 of the overlay grid has the count -1 at byte 0"},
        {"an overlay count of 0x80000000", [&](Bytes& b) { put32(b, blockAt("ORES") + 4 + 5, 0x80000000u); },
            "region 0 of the overlay grid has the count -2147483648 at byte 9"},
        {"an overlay grid with bytes to spare",
            [&](Bytes& b) {
                const std::size_t end = blockAt("DECO") - 8;
                b.insert(b.begin() + static_cast<long>(end), 4, 0);
                put32(b, blockAt("ORES") - 4, static_cast<std::uint32_t>(end + 4 - blockAt("ORES") + 4));
            },
            "regions end at byte"},
        {"a day fraction that is not a number", [&](Bytes& b) { put32(b, blockAt("TIME"), 0x7FC00000u); },
            "the day fraction is not a number"},
        {"a biome area of NaN", [&](Bytes& b) { put32(b, blockAt("BIOM") + 8, 0x7FC00000u); },
            "biome 0: the biome area"},
        {"an inverted biome area", [&](Bytes& b) { put32(b, blockAt("BIOM") + 8 + 8, 0xC2C80000u); },
            "biome 0: the biome area (0.000000, 0.000000) to (-100.000000"},
        {"a biome area 3e9 wide", [&](Bytes& b) { put32(b, blockAt("BIOM") + 8 + 8, 0x4F32D05Eu); },
            "does not fit a world of 256 by 128 tiles"},
        {"a tile id of 0xFFFF", [&](Bytes& b) { put32(b, blockAt("BLOC") + 8 * 7, 0x0200FFFFu); },
            "the tile at byte 56 of the tiles names the block 65535 past the"},
        {"a tile id just past the dictionary", [&](Bytes& b) { put32(b, blockAt("BLOC") + 8 * 9, 0x00400000u); },
            "names the block 64 past the"},
        {"every block twice", [&](Bytes& b) { b.insert(b.end(), good.begin(), good.end()); },
            "block \"TIME\" at byte " + std::to_string(good.size()) + " repeats the one at byte 0"},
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
// written world first, then the marker naming them, then renamed world first. Without the marker
// the temporaries are not known to be whole (a dictionary's temporary cut short) and are dropped.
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
        const char* worldTemporary;
        const char* dicoTemporary;
        bool marker;
        const char* worldAfter;
        const char* dicoAfter;
    } cases[] = {
        {"nothing left over", "old", nullptr, nullptr, false, "old", "old"},
        {"killed between the two renames", "new", nullptr, "new", true, "new", "new"},
        {"killed before the first rename", "old", "new", "new", true, "new", "new"},
        {"killed before the marker", "old", "new", "new", false, "old", "old"},
        {"the dictionary's temporary cut short", "old", "new", "cut", false, "old", "old"},
        {"killed while writing the dictionary", "old", "new", nullptr, false, "old", "old"},
        {"a marker whose temporaries are gone", "old", nullptr, nullptr, true, "old", "old"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        put(world, c.worldInPlace);
        put(dico, "old");
        if (c.worldTemporary)
            put(saveTemporary(world), c.worldTemporary);
        if (c.dicoTemporary)
            put(saveTemporary(dico), c.dicoTemporary);
        if (c.marker)
            put(saveSetMarker({world, dico}), saveTemporary(world) + "\n" + saveTemporary(dico) + "\n");
        put(saveTemporary(dico) + ".saving", "cut");
        put(world + ".prev-1", "old");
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

// A child saves again and again as Ctrl+S does (taken in memory, written by a worker thread), each
// save of its own day count and with a block named after it, and tells the parent after each; the parent lets the first
// save finish and kills the child at a random moment of the time one save takes. What is left, once a start has
// finished what a kill cut short, always loads, holds a save of the child, and the dictionary belongs to the same save
// as the world.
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
