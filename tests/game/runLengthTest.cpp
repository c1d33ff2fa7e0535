// The save code's run-length coders: which runs are coded, long runs cut at 255, strided planes,
// and readers kept inside their stream bytes and their output.
#include "game/runLength.h"
#include "stream/streamData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint8_t esc8 = 0xFE;
constexpr std::uint16_t esc16 = 0xFFFF;

std::vector<std::uint8_t> repeat(std::size_t n, std::uint8_t v) { return std::vector<std::uint8_t>(n, v); }

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint8_t> bytesOf(const amb::StreamData& s) { return {s.data(), s.data() + s.size()}; }

} // namespace

TEST(RunLength, BytePlanesCodeRunsOfFourTo255AndReadBack)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> plane;
        std::vector<std::uint8_t> coded;
    } cases[] = {
        {"short runs are copied", {1, 1, 1, 2}, {1, 1, 1, 2}},
        {"a run of four", repeat(4, 7) + std::vector<std::uint8_t>{3}, {esc8, 4, 7, 3}},
        {"a run of 300 is cut at 255", repeat(300, 9), {esc8, 255, 9, esc8, 45, 9}},
        {"a remainder too short for a run", repeat(258, 9), {esc8, 255, 9, 9, 9, 9}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        amb::StreamData out;
        out << std::uint8_t{0x55}; // appended after what is there
        const std::uint32_t written =
            writeRunLength8(out, c.plane.data(), static_cast<std::uint32_t>(c.plane.size()), 1, esc8);
        EXPECT_EQ(bytesOf(out), std::vector<std::uint8_t>{0x55} + c.coded) << c.name;
        EXPECT_EQ(written, c.coded.size()) << c.name;

        out.seek(1, amb::StreamData::Begin);
        std::vector<std::uint8_t> back(c.plane.size(), 0);
        EXPECT_EQ(
            readRunLength8(out, written, back.data(), static_cast<std::uint32_t>(back.size()), 1, esc8), c.plane.size())
            << c.name;
        EXPECT_EQ(back, c.plane) << c.name;
    }
}

TEST(RunLength, StridedPlanesAndSixteenBitValues)
{
    // Every other byte of an interleaved plane: 5 5 5 5 coded, the 1s left alone.
    const std::vector<std::uint8_t> interleaved = {5, 1, 5, 1, 5, 1, 5, 1};
    amb::StreamData out;
    EXPECT_EQ(writeRunLength8(out, interleaved.data(), 8, 2, esc8), 3u);
    out.rewind();
    std::vector<std::uint8_t> back(8, 0);
    EXPECT_EQ(readRunLength8(out, 3, back.data(), 8, 2, esc8), 4u);
    EXPECT_EQ(back, (std::vector<std::uint8_t>{5, 0, 5, 0, 5, 0, 5, 0}));

    const std::vector<std::uint16_t> values = {300, 300, 300, 7, 7};
    amb::StreamData out16;
    EXPECT_EQ(writeRunLength16(out16, values.data(), 5, 1, esc16), 5u + 4u);
    EXPECT_EQ(bytesOf(out16), (std::vector<std::uint8_t>{0xFF, 0xFF, 3, 0x2C, 0x01, 7, 0, 7, 0}));
    out16.rewind();
    std::vector<std::uint16_t> back16(5, 0);
    EXPECT_EQ(readRunLength16(out16, 9, back16.data(), 5, 1, esc16), 10u);
    EXPECT_EQ(back16, values);
}

TEST(RunLength, ReadersStayInsideTheirBytesAndTheirOutput)
{
    // A run of 200 into an output of 10, and a stream that claims more bytes than it has.
    const std::vector<std::uint8_t> coded = {esc8, 200, 4, 1, 2};
    amb::StreamData in;
    in.write(coded.data(), 1, 5);
    in.rewind();
    std::vector<std::uint8_t> out(10, 0);
    EXPECT_EQ(readRunLength8(in, 5, out.data(), 10, 1, esc8), 10u);
    EXPECT_EQ(out, repeat(10, 4));

    in.rewind();
    std::vector<std::uint8_t> big(400, 0);
    EXPECT_EQ(readRunLength8(in, 1000, big.data(), 400, 1, esc8), 202u);
    EXPECT_EQ(big[201], 2);

    // An escape with its run cut off yields nothing more.
    const std::vector<std::uint8_t> cut = {7, esc8, 3};
    amb::StreamData c;
    c.write(cut.data(), 1, 3);
    c.rewind();
    EXPECT_EQ(readRunLength8(c, 3, out.data(), 10, 1, esc8), 1u);
}
