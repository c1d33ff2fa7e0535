// The test reader of save-file blocks on bytes built here: blocks in order with their tags and
// payloads, broken frames named, payload values read back.
#include "saveBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace hvtest;

TEST(SaveBlocks, SplitsAFileIntoItsTaggedBlocksInOrder)
{
    // Eight payload bytes, so the TIME block's size field is 4 + 8 = 12 and the whole block spans
    // 16 bytes.
    const Bytes time = ByteWriter().f32(0.5f).i32(3).data();
    const Bytes data =
        ByteWriter().block("TIME", time).block("OBJ ", {}).block("ZZZZ", {1, 2, 3}).block("TIME", {9}).data();
    // Tag bytes in file order; the size counts itself and the payload, not the tag.
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 8), (Bytes{'T', 'I', 'M', 'E', 12, 0, 0, 0}));
    // TIME ends at 16, so OBJ starts there; with no payload it holds size 4 and ends at 24, where
    // ZZZZ starts.
    EXPECT_EQ(Bytes(data.begin() + 16, data.begin() + 24), (Bytes{'O', 'B', 'J', ' ', 4, 0, 0, 0}));

    SaveBlocks blocks = splitSaveBlocks(data);
    EXPECT_EQ(blocks.error, "");
    ASSERT_EQ(blocks.blocks.size(), 4u);
    EXPECT_EQ(blocks.blocks[1].tag, "OBJ ");
    EXPECT_TRUE(blocks.blocks[1].payload.empty());
    EXPECT_EQ(blocks.blocks[2].offset, 24u);
    EXPECT_EQ(blocks.blocks[2].payload, (Bytes{1, 2, 3}));
    // find gives the first TIME block, the one holding time, not the later {9}; all returns both
    // in file order.
    ASSERT_NE(blocks.find("TIME"), nullptr);
    EXPECT_EQ(blocks.find("TIME")->payload, time);
    EXPECT_EQ(blocks.all("TIME").size(), 2u);
    EXPECT_EQ(blocks.find("ORE "), nullptr);

    // The payload is read in the order it was written, f32 then i32; the two use all eight bytes,
    // so the reader ends without a failure.
    PayloadReader read(blocks.find("TIME")->payload);
    EXPECT_EQ(read.f32(), 0.5f);
    EXPECT_EQ(read.i32(), 3);
    EXPECT_TRUE(read.atEnd());
    EXPECT_FALSE(read.failed());

    // Empty data is whole framing: no blocks and no error.
    EXPECT_TRUE(splitSaveBlocks({}).blocks.empty());
    EXPECT_EQ(splitSaveBlocks({}).error, "");
}

TEST(SaveBlocks, ABrokenFrameStopsTheSplitAndIsNamed)
{
    // Ten bytes (tag, size, two payload bytes), so every broken frame appended after it starts at
    // offset 10.
    const Bytes good = ByteWriter().block("STAT", {7, 7}).data();
    struct Case {
        const char* what;
        Bytes tail;
        const char* error;
    } cases[] = {
        {"header cut short", {'I', 'N', 'V', '0', 4, 0}, "block header at offset 10 cut short: 6 bytes left"},
        {"size below 4", ByteWriter().u32(0x30564E49).i32(3).data(), "block \"INV0\" at offset 10: size 3 is below 4"},
        {"negative size", ByteWriter().u32(0x30564E49).i32(-8).data(),
            "block \"INV0\" at offset 10: size -8 is below 4"},
        {"size past the end", ByteWriter().u32(0x30564E49).i32(9).u32(0).data(),
            "block \"INV0\" at offset 10: size 9 runs past the end (8 bytes from the size field on)"},
        {"unprintable tag", ByteWriter().u8(1).u8('A').u8('B').u8(0xFF).i32(2).data(),
            "block \"\\x01AB\\xff\" at offset 10: size 2 is below 4"},
    };
    for (const Case& c : cases) {
        Bytes data = good;
        // In the size-past-the-end case, only 8 bytes follow the tag (the size field and one u32),
        // fewer than the 9 the size claims.
        data.insert(data.end(), c.tail.begin(), c.tail.end());
        SaveBlocks blocks = splitSaveBlocks(data);
        EXPECT_EQ(blocks.error, c.error) << c.what;
        ASSERT_EQ(blocks.blocks.size(), 1u) << c.what << ": the blocks before stay";
        EXPECT_EQ(blocks.blocks[0].tag, "STAT");
    }
}

TEST(SaveBlocks, PayloadReadsStopAtTheEndAndFilesAreRead)
{
    // Bytes in order: u16 (2), string (a 4-byte length of 13, then 13 bytes), u8 (1), then the u32
    // 3, which the second string read takes as a length.
    const Bytes payload = ByteWriter().u16(0xBEEF).string("hv_block_dirt").u8(5).u32(3).data();
    PayloadReader read(payload);
    EXPECT_EQ(read.u16(), 0xBEEF);
    EXPECT_EQ(read.string(), "hv_block_dirt");
    EXPECT_EQ(read.u8(), 5);
    EXPECT_EQ(read.remaining(), 4u);
    EXPECT_EQ(read.string(), "") << "a length of 3 with no bytes after it";
    EXPECT_TRUE(read.failed());
    // The failure sticks, so this read returns 0 as well.
    EXPECT_EQ(read.u8(), 0);

    PlayDirectory play({{"player.bin", ByteWriter().block("SKIL", {1}).data()}});
    SaveBlocks file = readSaveFile(play.userdata() / "player.bin");
    EXPECT_EQ(file.error, "");
    ASSERT_EQ(file.blocks.size(), 1u);
    EXPECT_EQ(file.blocks[0].tag, "SKIL");
    // No such file was seeded, so there are no blocks and the error names the file.
    SaveBlocks missing = readSaveFile(play.userdata() / "world.bin");
    EXPECT_TRUE(missing.blocks.empty());
    EXPECT_NE(missing.error.find("world.bin"), std::string::npos);
}
