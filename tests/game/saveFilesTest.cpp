// Save-file framing and the asset-name dictionary: block bytes, the reader loop over unknown and
// damaged blocks, and a dictionary written with one definition set and read with another.
#include "assets_api/droppedEntries.h"
#include "assets_api/storedReader.h"
#include "game/assetDictionary.h"
#include "game/saveBlocks.h"
#include "game/saveSet.h"
#include "stream/streamData.h"

#include "../living/itemFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace itemtest;
using Bytes = std::vector<unsigned char>;

namespace {

// Copies exactly four characters, so each tag passed must have four, a trailing space counted as
// in "OBJ ".
Bytes tagBytes(const char* tag) { return Bytes(tag, tag + 4); }

// A block by hand: tag, size field (4 + payload unless given), payload.
Bytes blockBytes(const char* tag, const Bytes& payload, std::int64_t size = -1)
{
    Bytes b = tagBytes(tag);
    // The default size of -1 computes 4 + payload, e.g. 8 for one i32; any other size is written
    // as given even when it disagrees with the payload, which is how the broken-framing cases are
    // built.
    put32(b, static_cast<std::uint32_t>(size < 0 ? 4 + payload.size() : size));
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// Takes the left side by value, so neither argument changes; lets a file be written as a sum of
// blocks.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes int32Bytes(std::uint32_t v)
{
    Bytes b;
    put32(b, v);
    return b;
}

// Copies all size() bytes from the start, wherever the stream's cursor stands.
Bytes bytesOfStream(const amb::StreamData& s) { return Bytes(s.data(), s.data() + s.size()); }

// Reads a file of blocks with a "FOOD" reader that records the first i32 of each payload.
struct Walk {
    // What readSaveBlocks returned, checked in each test against the printed messages.
    bool clean = false;
    // The first i32 of each FOOD payload the reader got to, in file order.
    std::vector<std::int32_t> food;
    // Everything readSaveBlocks printed to stdout, where its errors go.
    std::string output;
};

Walk walk(const Bytes& bytes)
{
    Walk w;
    amb::StreamData data = streamOf(bytes);
    std::map<std::uint32_t, SaveBlockReader> readers;
    // The only registered reader: other tags, such as XYZW, have none. It reads one i32 and
    // returns false when the payload is too short for it.
    readers[saveTag("FOOD")] = [&w](StoredReader& in) {
        std::int32_t v = 0;
        if (!in.read(v, "a test value"))
            return false;
        w.food.push_back(v);
        return true;
    };
    ::testing::internal::CaptureStdout();
    w.clean = readSaveBlocks(data, readers, "test.bin");
    w.output = ::testing::internal::GetCapturedStdout();
    return w;
}

// Definitions are reset on both sides so the blocks and items one test registers cannot shift the
// indices another test expects.
struct DictionaryTest : ::testing::Test {
    void SetUp() override { resetDefinitions(); }
    void TearDown() override { resetDefinitions(); }
};

} // namespace

TEST(SaveBlocks, TheSizeCountsItselfAndThePayload)
{
    EXPECT_EQ(saveTag("FOOD"), 0x444F4F46u);
    amb::StreamData out;
    {
        // The size field is known only when the scope ends and the writer goes; the tell() check
        // below shows the cursor is left at the end afterwards, ready for the next block.
        SaveBlockWriter block(out, saveTag("FOOD"));
        out << std::int32_t{7};
    }
    {
        // Nothing is written in this scope, so the block gets size 4 and no payload.
        SaveBlockWriter empty(out, saveTag("OBJ "));
    }
    // FOOD has size 8 (4 + one i32) and takes 12 bytes in all; OBJ follows at byte 12 with size 4.
    EXPECT_EQ(bytesOfStream(out), blockBytes("FOOD", int32Bytes(7)) + blockBytes("OBJ ", {}));
    EXPECT_EQ(out.tell(), out.size()) << "the cursor is back at the end";
}

TEST(SaveBlocks, TheReaderLoopSkipsUnknownBlocksAndResumesAfterEachBlock)
{
    // An unknown block, a known one read in part, and an unknown one after it.
    const Walk w = walk(blockBytes("XYZW", {1, 2, 3}) + blockBytes("FOOD", int32Bytes(5) + int32Bytes(99)) +
        blockBytes("XYZW", int32Bytes(6)));
    // The FOOD payload is 8 bytes but the reader takes 4: the walk goes on from the block's end
    // given by its size, so 99 is never read, and the unknown XYZW blocks print nothing.
    EXPECT_TRUE(w.clean) << w.output;
    EXPECT_EQ(w.food, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(w.output, "");
}

// The game writes every block of a file once: a second one, or none, is a damaged file (a copy
// pasted twice, a file cut at a block boundary), and the later block is not read.
TEST(SaveBlocks, AKnownBlockTwiceOrNotAtAllIsReported)
{
    // XYZW takes 4 + 4 + 3 = 11 bytes and each FOOD block 12, so the two FOOD blocks sit at bytes
    // 11 and 23.
    const Walk twice =
        walk(blockBytes("XYZW", {1, 2, 3}) + blockBytes("FOOD", int32Bytes(5)) + blockBytes("FOOD", int32Bytes(6)));
    EXPECT_FALSE(twice.clean);
    // Only the first FOOD is read; the repeat is reported and not passed to the reader.
    EXPECT_EQ(twice.food, (std::vector<std::int32_t>{5}));
    EXPECT_NE(
        twice.output.find("error: test.bin: block \"FOOD\" at byte 23 repeats the one at byte 11"), std::string::npos)
        << twice.output;
    // No FOOD block at all: the 11-byte XYZW block ends the data, and a registered block never met
    // is an error.
    const Walk none = walk(blockBytes("XYZW", {1, 2, 3}));
    EXPECT_FALSE(none.clean);
    EXPECT_NE(none.output.find("error: test.bin: the data ends at byte 11 without a block \"FOOD\""), std::string::npos)
        << none.output;
}

TEST(SaveBlocks, BrokenFramingStopsTheWalkAndNamesTheFile)
{
    // 12 bytes, so whatever follows it starts at byte 12.
    const Bytes good = blockBytes("FOOD", int32Bytes(1));
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::int32_t> read;
        const char* message;
    } cases[] = {
        {"size below its own field", good + blockBytes("FOOD", {}, 2) + good, {1}, "has the size 2"},
        {"negative size", good + blockBytes("FOOD", {}, -8 & 0xFFFFFFFF) + good, {1}, "has the size -8"},
        {"block running past the end", good + blockBytes("FOOD", int32Bytes(2), 400), {1}, "runs past the end"},
        {"header cut short", good + Bytes{'F', 'O', 'O'}, {1}, "inside a block header at byte 12"},
        {"payload too short for its reader", blockBytes("FOOD", {1, 2}) + blockBytes("XYZW", {}), {},
            "block \"FOOD\" at byte 0"},
    };
    // In the first four cases the leading good block is read (food {1}) before the break, and a
    // good block after a bad size is never reached, else food would hold 1 twice; in the last case
    // the reader finds 2 bytes where it needs 4, so nothing is recorded.
    for (const Case& c : cases) {
        const Walk w = walk(c.bytes);
        EXPECT_FALSE(w.clean) << c.name;
        EXPECT_EQ(w.food, c.read) << c.name;
        // Each message starts with the file name given to readSaveBlocks.
        EXPECT_NE(w.output.find("error: test.bin: "), std::string::npos) << c.name << ": " << w.output;
        EXPECT_NE(w.output.find(c.message), std::string::npos) << c.name << ": " << w.output;
    }
}

TEST_F(DictionaryTest, FileHoldsSevenBlocksOfNamesAndIndicesInTableOrder)
{
    // One edible and one block; every other table is written empty, with a count of 0.
    edible("apple");
    block("stone");
    AssetDictionary dictionary(nullptr);
    amb::StreamData out;
    dictionary.write(out);
    const Bytes bytes = bytesOfStream(out);

    // Each entry is a u32 name length, the name, and a u32 index; apple is edible 0 in a table of
    // 1.
    Bytes food = int32Bytes(1) + int32Bytes(5) + Bytes{'a', 'p', 'p', 'l', 'e'} + int32Bytes(0);
    Bytes empty = int32Bytes(0);
    // Six block entries: the five names listed first take indices 0 to 4 without any block being
    // registered, so stone comes at 5.
    Bytes blocks = int32Bytes(6);
    const char* names[] = {"_HVB_Air", "_HVB_Reserved", "_HVB_LockDown", "_HVB_Platform", "_HVB_Debug", "stone"};
    for (std::uint32_t i = 0; i < 6; ++i) {
        const std::string n = names[i];
        blocks = blocks + int32Bytes(static_cast<std::uint32_t>(n.size())) + Bytes(n.begin(), n.end()) + int32Bytes(i);
    }
    // Seven blocks in a fixed order, each empty table still present with its count of 0.
    const Bytes expected = blockBytes("FOOD", food) + blockBytes("OBJ ", empty) + blockBytes("DROP", empty) +
        blockBytes("ARMR", empty) + blockBytes("BLOC", blocks) + blockBytes("WPON", empty) + blockBytes("ORE ", empty);
    EXPECT_EQ(bytes, expected);
}

TEST_F(DictionaryTest, ReadWithChangedDefinitionsMapsSavedIndicesToCurrentOnes)
{
    // The run that saved: stone 5, dirt 6, sand 7; swords blade 0, club 1.
    block("stone");
    block("dirt");
    block("sand");
    sword("blade");
    sword("club");
    amb::StreamData file;
    AssetDictionary(nullptr).write(file);

    // The run that loads: a new block first, dirt renamed to mud, blade now a material.
    resetDefinitions();
    // The saving run's definitions are gone, so indices now differ: granite takes 5 and pushes
    // stone to 6, mud to 7 and sand to 8.
    block("granite");
    block("stone");
    block("mud");
    block("sand");
    sword("pick");
    sword("club");
    drop("blade");

    AssetDictionary dictionary(nullptr);
    // The write left the cursor past the data; the read must start from byte 0.
    file.rewind();
    ::testing::internal::CaptureStdout();
    // Trace: saved 0 to 4 are the five first blocks, unchanged; stone 5 is now 6; dirt 6 has no
    // block of that name, so -1; sand 7 is now 8.
    EXPECT_TRUE(dictionary.read(file, "dico.bin"));
    const std::string output = ::testing::internal::GetCapturedStdout();
    // A name gone or of another kind maps to nothing, never to the table's first entry (a saved
    // blade would come back a pick).
    EXPECT_EQ(dictionary.blocks(), (std::vector<int>{0, 1, 2, 3, 4, 6, -1, 8}));
    // blade, saved as sword 0, is now a drop and not a sword, so -1; club stays 1.
    EXPECT_EQ(dictionary.weapons(), (std::vector<int>{-1, 1}));
    // The saved edible table had no entries.
    EXPECT_TRUE(dictionary.edibles().empty());
    EXPECT_NE(output.find("warning: dirt doesn't exists\n"), std::string::npos) << output;
    // The name that changed kind is reported as well.
    EXPECT_NE(output.find("blade"), std::string::npos) << output;
    // The saved names stay, so what a load drops can be told by name.
    EXPECT_EQ(dictionary.savedName(AssetDictionary::Blocks, 6), "dirt");
    EXPECT_EQ(dictionary.savedItemName(AssetCategory::Sword, 0), "blade");
    // The saved block table ran from 0 to 7, so 8 has no name; likewise no tossing item was saved.
    EXPECT_EQ(dictionary.savedName(AssetDictionary::Blocks, 8), "");
    EXPECT_EQ(dictionary.savedItemName(AssetCategory::Tossing, 0), "");
}

// What a load dropped, told in one line: counted by name, the most frequent first, the unknown
// last, and past six names the rest summed.
TEST(DroppedEntries, OneLineCountsTheEntriesByName)
{
    const struct {
        std::vector<std::pair<std::string, std::size_t>> added;
        std::string line;
    } cases[] = {
        {{}, ""},
        {{{"hv_axe", 1}}, "1 entry of hv_axe was dropped"},
        {{{"", 1}, {"hv_axe", 1}, {"hv_axe", 1}}, "2 entries of hv_axe, 1 of an unknown index were dropped"},
        {{{"b", 1}, {"a", 3}, {"c", 1}, {"b", 0}}, "3 entries of a, 1 of b, 1 of c were dropped"},
        {{{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}},
            "1 entry of a, 1 of b, 1 of c, 1 of d, 1 of e, 1 of f, 1 of g were dropped"},
        {{{"a", 9}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 2}, {"h", 3}, {"", 4}},
            "9 entries of a, 3 of h, 2 of g, 1 of b, 1 of c, 1 of d, 6 of 3 other names were dropped"},
    };
    // In the fourth case b's second add is 0, so b stays at 1 and ties with c, ties going by name;
    // the total still sums that 0.
    for (const auto& c : cases) {
        DroppedEntries dropped;
        std::size_t total = 0;
        for (const auto& [name, n] : c.added) {
            dropped.add(name, n);
            total += n;
        }
        // Seven names are all listed; in the last case there are nine, so the six largest stay and
        // e 1, f 1 and the unknown 4 fold into "6 of 3 other names".
        EXPECT_EQ(dropped.summary(), c.line);
        EXPECT_EQ(dropped.total(), total) << c.line;
        EXPECT_EQ(dropped.empty(), total == 0) << c.line;
    }
    DroppedEntries one, two;
    one.add("hv_axe");
    two.add("hv_axe", 2);
    two.add("");
    // Merging adds counts per name: hv_axe 1 + 2 = 3, and the empty name added to two is counted
    // under unknownIndex.
    one.add(two);
    EXPECT_EQ(one.count("hv_axe"), 3u);
    EXPECT_EQ(one.count(DroppedEntries::unknownIndex), 1u);
}

// Tiles are counted as tiles beside the entries, each noun's names together in the order the nouns
// came, each with its own most frequent first, unknown last and rest summed.
TEST(DroppedEntries, EachNounIsCountedApart)
{
    using Noun = DroppedEntries::Noun;
    constexpr Noun entries = DroppedEntries::entries, tiles = DroppedEntries::tiles;
    const struct {
        std::vector<std::tuple<std::string, std::size_t, Noun>> added;
        std::string line;
    } cases[] = {
        {{{"hv_block_stone_bricks", 828, tiles}}, "828 tiles of hv_block_stone_bricks were dropped"},
        {{{"hv_block_stone_bricks", 1, tiles}}, "1 tile of hv_block_stone_bricks was dropped"},
        {{{"", 1, entries}, {"hv_block_clay", 3, tiles}, {"hv_axe", 2, entries}, {"hv_block_sand", 1, tiles}},
            "2 entries of hv_axe, 1 of an unknown index, 3 tiles of hv_block_clay, 1 of hv_block_sand were dropped"},
        {{{"", 2, tiles}, {"hv_block_clay", 1, tiles}, {"hv_axe", 1, entries}},
            "1 tile of hv_block_clay, 2 of an unknown index, 1 entry of hv_axe were dropped"},
        {{{"a", 9, tiles}, {"b", 1, tiles}, {"c", 1, tiles}, {"d", 1, tiles}, {"e", 1, tiles}, {"f", 1, tiles},
             {"g", 2, tiles}, {"h", 3, tiles}, {"a", 1, entries}, {"b", 1, entries}},
            "9 tiles of a, 3 of h, 2 of g, 1 of b, 1 of c, 1 of d, 2 of 2 other names, 1 entry of a, 1 of b were "
            "dropped"},
    };
    // Groups come in the order their noun was first added: entries first in the third case, tiles
    // first in the fourth, where the unknown index follows clay though it holds more.
    for (const auto& c : cases) {
        DroppedEntries dropped;
        std::size_t total = 0;
        // In the last case tiles hold eight names, so a, h, g, b, c and d stay and e and f fold
        // into "2 of 2 other names"; the entries follow on their own.
        for (const auto& [name, n, noun] : c.added) {
            dropped.add(name, n, noun);
            total += n;
        }
        EXPECT_EQ(dropped.summary(), c.line);
        EXPECT_EQ(dropped.total(), total) << c.line;
    }
    // A name counts apart under each noun, and a merge keeps the nouns.
    DroppedEntries one, two;
    one.add("hv_block_clay");
    two.add("hv_block_clay", 2, tiles);
    one.add(two);
    // count without a noun counts entries, so only one's own add shows; the merged 2 stays under
    // tiles.
    EXPECT_EQ(one.count("hv_block_clay"), 1u);
    EXPECT_EQ(one.count("hv_block_clay", tiles), 2u);
    EXPECT_EQ(one.counts(tiles), (std::map<std::string, std::size_t>{{"hv_block_clay", 2}}));
    EXPECT_EQ(one.summary(), "1 entry of hv_block_clay, 2 tiles of hv_block_clay were dropped");
}

TEST_F(DictionaryTest, DamagedTablesAreReportedAndTheOtherBlocksStillRead)
{
    // stone is the only registered definition, so ghost resolves to no weapon.
    block("stone");
    auto entry = [](const std::string& name, std::uint32_t index) {
        return int32Bytes(static_cast<std::uint32_t>(name.size())) + Bytes(name.begin(), name.end()) +
            int32Bytes(index);
    };
    // BLOC claims 2 entries but its second gives stone the index 7; FOOD claims 0x7FFFFFFF entries
    // with one entry's bytes behind it; WPON names ghost. No OBJ, DROP, ARMR or ORE block follows.
    const Bytes bytes = blockBytes("BLOC", int32Bytes(2) + entry("stone", 1) + entry("stone", 7)) +
        blockBytes("FOOD", int32Bytes(0x7FFFFFFF) + entry("apple", 0)) +
        blockBytes("WPON", int32Bytes(1) + entry("ghost", 0));
    AssetDictionary dictionary(nullptr);
    // Filled before the read, so the empty result shows the damaged FOOD table clears what the
    // table held.
    dictionary.table(AssetDictionary::Edibles) = {3, 3};
    amb::StreamData data = streamOf(bytes);
    ::testing::internal::CaptureStdout();
    // False because tables are damaged and blocks are missing, yet the blocks that are there are
    // all still read.
    EXPECT_FALSE(dictionary.read(data, "dico.bin"));
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(dictionary.blocks().empty()) << "an entry past its table leaves a saved index without its name";
    EXPECT_NE(output.find("block \"BLOC\" at byte 0: the entry stone has the index 7 of 2"), std::string::npos)
        << output;
    EXPECT_TRUE(dictionary.edibles().empty()) << "a count beyond the data empties its table";
    EXPECT_NE(output.find("error: dico.bin: block \"FOOD\""), std::string::npos) << output;
    EXPECT_EQ(dictionary.weapons(), (std::vector<int>{-1})) << "a removed name maps to nothing";
    EXPECT_FALSE(dictionary.resolves(AssetDictionary::Weapons, 0));
    // ORE stands for the blocks the data lacks.
    EXPECT_NE(output.find("without a block \"ORE \""), std::string::npos) << output;
}

// Dictionaries as a damaged set holds them: each is refused, naming the file, the block and the byte.
TEST_F(DictionaryTest, CutTwiceOrMissingATableIsRefused)
{
    block("stone");
    edible("apple");
    amb::StreamData out;
    AssetDictionary(nullptr).write(out);
    const Bytes whole = bytesOfStream(out);
    // The blocks' offsets: "ORE " is the last, "BLOC" the fifth.
    std::vector<std::size_t> offsets;
    // Walks the frames: the size at at + 4 counts itself and the payload but not the tag, so the
    // next tag lies 4 + size further on.
    for (std::size_t at = 0; at < whole.size();) {
        offsets.push_back(at);
        std::uint32_t size = 0;
        std::memcpy(&size, &whole[at + 4], 4);
        at += 4 + size;
    }
    ASSERT_EQ(offsets.size(), 7u);
    // Joins the bytes before the fifth block with those from the sixth on, which drops BLOC.
    Bytes withoutBlocks(whole.begin(), whole.begin() + static_cast<long>(offsets[4]));
    withoutBlocks.insert(withoutBlocks.end(), whole.begin() + static_cast<long>(offsets[5]), whole.end());
    const struct {
        const char* what;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {"cut inside its last table", Bytes(whole.begin(), whole.end() - 3), "runs past the end"},
        {"cut at its last table", Bytes(whole.begin(), whole.begin() + static_cast<long>(offsets[6])),
            "ends at byte " + std::to_string(offsets[6]) + " without a block \"ORE \""},
        {"twice", whole + whole,
            "block \"FOOD\" at byte " + std::to_string(whole.size()) + " repeats the one at byte 0"},
        {"without its block table", withoutBlocks, "without a block \"BLOC\""},
    };
    // Cutting 3 bytes leaves ORE's size claiming more than remains; in the doubled file the second
    // FOOD sits at whole.size().
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AssetDictionary dictionary(nullptr);
        amb::StreamData data = streamOf(c.bytes);
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(dictionary.read(data, "dico.bin"));
        const std::string output = ::testing::internal::GetCapturedStdout();
        // Each refusal names the file passed to read.
        EXPECT_NE(output.find("error: dico.bin: "), std::string::npos) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

TEST_F(DictionaryTest, SavesWholeAndLoadsBackAndAMissingFileChangesNothing)
{
    block("stone");
    edible("apple");
    // mkdtemp replaces the Xs in place, so pattern then holds the new directory's path.
    char pattern[] = "/tmp/dico_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string path = dir + "/dico.bin";

    AssetDictionary saved(nullptr);
    EXPECT_TRUE(saved.save(path));
    // After a successful save nothing is left at the temporary name.
    EXPECT_FALSE(std::filesystem::exists(saveTemporary(path)));

    AssetDictionary loaded(nullptr);
    EXPECT_TRUE(loaded.load(path));
    // The same definitions on both sides, so each saved index maps to itself: the five first
    // blocks, stone at 5, and apple at 0.
    EXPECT_EQ(loaded.blocks(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(loaded.edibles(), (std::vector<int>{0}));

    // A missing file is no error and keeps the tables from the previous load.
    EXPECT_TRUE(loaded.load(dir + "/missing.bin"));
    EXPECT_EQ(loaded.edibles(), (std::vector<int>{0}));
    // A path whose directories do not exist makes save fail.
    EXPECT_FALSE(saved.save(dir + "/no/such/dir/dico.bin"));
    std::filesystem::remove_all(dir);
}
