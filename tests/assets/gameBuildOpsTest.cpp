// What the game's build adds to the engine: stream forms of booleans,
// zero-terminated texts, bit vectors and rectangles, and image resize and
// crop; data cut short must leave values as they were.
#include "collision/rect.h"
#include "image/image.h"
#include "stream/streamData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies what a stream has written into a byte vector. A whole encoding can then be matched with
// ElementsAre or compared with another stream's bytes.
std::vector<unsigned char> bytesOf(const amb::StreamData& s)
{
    return std::vector<unsigned char>(s.data(), s.data() + s.size());
}

// Builds reader input from byte literals. Taking unsigned char lets values such as 0x80 and 0xFF
// be written plainly, and each is converted to char when stored.
std::vector<char> raw(std::initializer_list<unsigned char> bytes)
{
    return std::vector<char>(bytes.begin(), bytes.end());
}

using ::testing::ElementsAre;

TEST(GameStream, BooleansAreOneByte)
{
    amb::StreamData out;
    // Each bool takes one byte and the int four, lowest byte first: 1, then 0, then 7 0 0 0, six
    // bytes in all.
    out << true << false << 7;
    EXPECT_THAT(bytesOf(out), ElementsAre(1, 0, 7, 0, 0, 0));

    const std::vector<char> in = raw({0, 1, 0x80});
    amb::StreamReader r(in);
    bool a = true, b = false, c = false, d = true;
    // Three bytes feed a, b and c. The fourth read finds nothing, so d must keep its true.
    r >> a >> b >> c >> d;
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(c) << "any byte but 0 is true";
    EXPECT_TRUE(d) << "nothing left: unchanged";
}

TEST(GameStream, ZeroTerminatedTextMatchesTheStringForm)
{
    amb::StreamData a, b;
    a << "hi";
    b << std::string("hi");
    EXPECT_THAT(bytesOf(a), ElementsAre(2, 0, 0, 0, 'h', 'i'));
    EXPECT_EQ(bytesOf(a), bytesOf(b));

    char buffer[] = "abc\0def";
    amb::StreamData c;
    // Traced: the char* stops at the zero after "abc", giving a count of 3 and three bytes. The ""
    // and the null pointer each give a count of 0, which is four zero bytes. That makes 7 + 4 + 4
    // = 15 bytes.
    c << static_cast<char*>(buffer) << "" << static_cast<const char*>(nullptr);
    EXPECT_THAT(bytesOf(c), ElementsAre(3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0))
        << "up to the first zero; a null text writes as empty";
    // Rewinding puts the cursor back at the start, so only the first text is read back.
    c.rewind();
    std::string s;
    c >> s;
    EXPECT_EQ(s, "abc");
}

TEST(GameStream, BitVectorsPackLeastSignificantBitFirst)
{
    std::vector<bool> ten(10, false);
    // Bits 0 and 9 are set. Bit 0 is the lowest bit of byte 0 (0x01) and bit 9 is the second bit
    // of byte 1 (0x02), both after a four-byte count of 10.
    ten[0] = ten[9] = true;
    struct Case {
        std::vector<bool> bits;
        std::vector<unsigned char> bytes;
    } const cases[] = {
        {ten, {10, 0, 0, 0, 0x01, 0x02}},
        {{}, {0, 0, 0, 0}},
        {std::vector<bool>(8, true), {8, 0, 0, 0, 0xFF}},
        {{false, true, true}, {3, 0, 0, 0, 0x06}},
        {std::vector<bool>(9, true), {9, 0, 0, 0, 0xFF, 0x01}},
    };
    // In the other cases, false, true, true sets bits 1 and 2, giving 0x06. Nine true bits need a
    // second byte holding only its lowest bit, 0x01. An empty vector is just the zero count.
    for (const Case& c : cases) {
        amb::StreamData out;
        out << c.bits;
        EXPECT_EQ(bytesOf(out), c.bytes) << c.bits.size() << " bits";
        // An int written after the bits shows that the reader takes exactly as many bytes as the
        // bits fill, rounded up to whole bytes.
        out << 0x55;
        out.rewind();
        // The target starts with three true bits. Every case, the empty one included, therefore
        // shows that reading replaces the vector rather than appending to it.
        std::vector<bool> back(3, true);
        int after = 0;
        out >> back >> after;
        EXPECT_EQ(back, c.bits);
        EXPECT_EQ(after, 0x55) << "the cursor stops right after the last byte";
    }
}

TEST(GameStream, BitVectorsCutShortStayAsTheyWere)
{
    const std::vector<bool> before = {true, false, true};
    struct Case {
        const char* what;
        std::vector<char> bytes;
    } const cases[] = {
        {"no count", raw({})},
        {"partial count", raw({9, 0})},
        {"bytes missing", raw({9, 0, 0, 0, 0xFF})},
        {"huge count", raw({0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3})},
    };
    // The cases are: no count at all; two of the four count bytes; 9 bits with only one of their
    // two bytes; and a count of 0xFFFFFFFF with three bytes behind it. Each must leave v as it
    // was.
    for (const Case& c : cases) {
        amb::StreamReader in(c.bytes);
        std::vector<bool> v = before;
        in >> v;
        EXPECT_EQ(v, before) << c.what;
    }
    // Unused high bits of the last byte are ignored when reading.
    const std::vector<char> dirty = raw({2, 0, 0, 0, 0xFE});
    amb::StreamReader in(dirty);
    std::vector<bool> v;
    in >> v;
    // 0xFE has every bit set except the lowest. With a count of 2, only bits 0 and 1 are read,
    // giving false then true.
    EXPECT_EQ(v, (std::vector<bool>{false, true}));
}

TEST(GameStream, RectanglesAreFourFloats)
{
    amb::StreamData out;
    out << amb::Rect(1, 2, 3, 4);
    // Four floats of four bytes each.
    ASSERT_EQ(out.size(), 16u);
    // These are x1 = 1.0f in IEEE 754 single precision, lowest byte first.
    EXPECT_THAT(std::vector<unsigned char>(out.data(), out.data() + 4), ElementsAre(0x00, 0x00, 0x80, 0x3F));
    out.rewind();
    amb::Rect r;
    out >> r;
    EXPECT_EQ(r.x1, 1);
    EXPECT_EQ(r.y1, 2);
    EXPECT_EQ(r.x2, 3);
    EXPECT_EQ(r.y2, 4);

    // Ten bytes: x1 and y1 are read, the rest stays.
    const std::vector<char> cut(out.data(), out.data() + 10);
    amb::StreamReader in(cut);
    // Bytes 8 and 9 are only half of x2, too few for a float, so x2 and y2 keep their 9s.
    amb::Rect partial(9, 9, 9, 9);
    in >> partial;
    EXPECT_EQ(partial.x1, 1);
    EXPECT_EQ(partial.y1, 2);
    EXPECT_EQ(partial.x2, 9);
    EXPECT_EQ(partial.y2, 9);
}

std::vector<std::uint32_t> pixelsOf(const amb::Image& img)
{
    // Copies size() words from getpixels() in row order.
    return std::vector<std::uint32_t>(img.getpixels(), img.getpixels() + img.size());
}

TEST(GameImage, ResizeKeepsWordPositions)
{
    const std::uint32_t row[] = {1, 2, 3};
    amb::Image img(row, 3, 1);
    // Going from 3 by 1 to 2 by 2, the words 1, 2, 3 stay in place in the buffer and the new
    // fourth word is zero. Row 1 therefore starts with the old third pixel.
    img.resize(2, 2);
    EXPECT_EQ(img.width(), 2);
    EXPECT_EQ(img.height(), 2);
    EXPECT_THAT(pixelsOf(img), ElementsAre(1, 2, 3, 0)) << "rows are not rearranged";
    EXPECT_EQ(img.getpixel(0, 1), 3u);

    img.resize(2, 2);
    EXPECT_THAT(pixelsOf(img), ElementsAre(1, 2, 3, 0)) << "same size: nothing changes";
    img.resize(1, 1);
    EXPECT_THAT(pixelsOf(img), ElementsAre(1)) << "surplus words dropped from the end";
    // A zero width leaves no words, though the height of 5 is kept.
    img.resize(0, 5);
    EXPECT_EQ(img.size(), 0u);
    EXPECT_EQ(img.height(), 5);

    amb::Image big(row, 3, 1);
    // Width and pixels stay as before: 3 by 1, with the words 1, 2, 3.
    big.resize(0x80000000u, 1);
    EXPECT_EQ(big.width(), 3) << "a width the image cannot hold is refused";
    EXPECT_THAT(pixelsOf(big), ElementsAre(1, 2, 3));
}

TEST(GameImage, CropCutsInPlaceWithZerosOutside)
{
    // 3 by 2: 1 2 3 / 4 5 6.
    const std::uint32_t px[] = {1, 2, 3, 4, 5, 6};
    struct Case {
        int x, y, w, h;
        std::vector<std::uint32_t> pixels;
    } const cases[] = {
        {1, 0, 2, 2, {2, 3, 5, 6}},
        {-1, -1, 3, 2, {0, 0, 0, 0, 1, 2}},
        {2, 1, 2, 2, {6, 0, 0, 0}},
        {5, 5, 2, 1, {0, 0}},
        {0, 0, 0, 3, {}},
        {0, 0, -4, 2, {}},
    };
    for (const Case& c : cases) {
        amb::Image img(px, 3, 2);
        // Traced on the rows 1 2 3 / 4 5 6. Crop (-1,-1) 3 by 2 takes row -1 as zeros, then x =
        // -1, 0, 1 of row 0 as 0, 1, 2. Crop (2,1) 2 by 2 keeps only pixel 6. Crop (5,5) lies
        // wholly outside. A zero or negative width gives no pixels at all.
        img.crop(c.x, c.y, c.w, c.h);
        // A negative width is reported as 0, while the height is kept as asked even where no
        // pixels remain.
        EXPECT_EQ(img.width(), c.w < 0 ? 0 : c.w);
        EXPECT_EQ(img.height(), c.h);
        EXPECT_EQ(pixelsOf(img), c.pixels) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

} // namespace
