// Atlas descriptions: sprite tables from packed sheets, origin changes, and
// the METABIN file: round trips, exact sizes, and refusal of bad files.
#include "sprite/metaTextureData.h"

#include "stream/streamData.h"

#include "spriteTestUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using amb::MetaTextureData;
using amb::StreamData;
using amb::TexturePacker;

// Builds the packer information for a sheet, as a loader would give it.
TexturePacker::TextureInfo sheet(const std::string& name, int frames, int w, int h, int xo, int yo, int margin = 0)
{
    TexturePacker::TextureInfo info;
    info.name = name;
    info.frames = frames;
    info.frameWidth = w;
    info.frameHeight = h;
    info.xOrigin = xo;
    info.yOrigin = yo;
    info.margin = margin;
    for (int i = 0; i < frames; ++i)
        info.bounds.push_back({i, 2 * i, w + 2 * margin, h + 2 * margin});
    return info;
}

// Two sheets of 3 and 2 frames, as a build would add them.
MetaTextureData twoSheets()
{
    MetaTextureData data;
    // The atlas size is the divisor for the texture coordinates: 128 across and 64 down.
    data.setSize(128, 64);
    data.addAnimation(sheet("walk", 3, 16, 24, 8, 24, 1));
    // Walk frames are 18 by 26 in the atlas: 16 by 24 plus a margin of 1 on every side.
    for (int i = 0; i < 3; ++i)
        data.addFrame(18 * i, 0, 18, 26);
    data.addAnimation(sheet("coin", 2, 8, 8, 4, 4));
    data.addFrame(0, 32, 8, 8);
    data.addFrame(8, 32, 8, 8);
    return data;
}

void expectSame(const MetaTextureData& a, const MetaTextureData& b)
{
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    EXPECT_EQ(a.getNames(), b.getNames());
    // ASSERT, so the loop never reads past the shorter list.
    ASSERT_EQ(a.spriteCount(), b.spriteCount());
    for (int i = 0; i < a.spriteCount(); ++i) {
        const auto& s = a.sprites()[static_cast<std::size_t>(i)];
        const auto& t = b.sprites()[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.first, t.first);
        EXPECT_EQ(s.count, t.count);
        EXPECT_EQ(s.xo, t.xo);
        EXPECT_EQ(s.yo, t.yo);
        EXPECT_EQ(s.width, t.width);
        EXPECT_EQ(s.height, t.height);
        EXPECT_EQ(s.xoF, t.xoF);
        EXPECT_EQ(s.yoF, t.yoF);
    }
    ASSERT_EQ(a.frameRects().size(), b.frameRects().size());
    for (std::size_t i = 0; i < a.frameRects().size(); ++i) {
        EXPECT_EQ(a.frameRects()[i].x, b.frameRects()[i].x);
        EXPECT_EQ(a.frameRects()[i].y, b.frameRects()[i].y);
        EXPECT_EQ(a.frameRects()[i].w, b.frameRects()[i].w);
        EXPECT_EQ(a.frameRects()[i].h, b.frameRects()[i].h);
    }
}

// Returns the runtime_error text, or "(no exception)"; other exception types are not caught.
std::string message(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(MetaTextureData, SpritesFollowEachOther)
{
    const MetaTextureData data = twoSheets();
    ASSERT_EQ(data.spriteCount(), 3);
    // Sprite 0 is the placeholder with no frames; the sheets follow it.
    EXPECT_EQ(data.sprites()[0].count, 0);
    EXPECT_EQ(data.sprites()[1].first, 0);
    EXPECT_EQ(data.sprites()[1].count, 3);
    // Coin's frames start right after walk's three.
    EXPECT_EQ(data.sprites()[2].first, 3);
    EXPECT_EQ(data.sprites()[2].count, 2);
    EXPECT_EQ(data.frameRects().size(), 5u);
    EXPECT_EQ(data.spriteIndex("walk"), 1);
    EXPECT_EQ(data.spriteIndex("coin"), 2);
    EXPECT_EQ(data.spriteIndex("nothing"), -1);
    EXPECT_TRUE(data.spriteExists("coin"));
    EXPECT_FALSE(data.spriteExists("nothing"));
    EXPECT_EQ(data.frames(0), 0);
    // Width and height are those of the frame, without the margin.
    EXPECT_EQ(data.getWidth(1), 16.0f);
    EXPECT_EQ(data.getHeight(1), 24.0f);
    // margin + origin - left of each frame.
    EXPECT_EQ(data.sprites()[1].xoF, (std::vector<float>{9, 8, 7}));
    EXPECT_EQ(data.sprites()[1].yoF, (std::vector<float>{25, 23, 21}));

    float uv[4];
    // Coin frame 1 at (8, 32), size 8 by 8: u from 8/128 to 16/128, v from 32/64 to 40/64.
    data.getTexCoords(2, 1, uv);
    EXPECT_FLOAT_EQ(uv[0], 8.0f / 128);
    EXPECT_FLOAT_EQ(uv[1], 32.0f / 64);
    EXPECT_FLOAT_EQ(uv[2], 16.0f / 128);
    EXPECT_FLOAT_EQ(uv[3], 40.0f / 64);
    // Walk frame 1 starts at x 18: left 18 + 2 = 20, top 0 + 3 = 3, and the 4 by 5 part ends at 24
    // and 8.
    data.getPartialTexCoords(1, 1, 2, 3, 4, 5, uv);
    EXPECT_FLOAT_EQ(uv[0], 20.0f / 128);
    EXPECT_FLOAT_EQ(uv[1], 3.0f / 64);
    EXPECT_FLOAT_EQ(uv[2], 24.0f / 128);
    EXPECT_FLOAT_EQ(uv[3], 8.0f / 64);
}

TEST(MetaTextureData, SpriteErrors)
{
    const MetaTextureData data = twoSheets();
    float uv[4];
    // Each call paired with the exact message its runtime_error must carry.
    const struct {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[&] { data.checkSpriteBasic(-1); }, "Sprite -1 doesn't exists."},
        {[&] { data.checkSpriteBasic(3); }, "Sprite 3 doesn't exists."},
        {[&] { data.checkSprite(0); }, "Sprite 0 have no frames."},
        {[&] { data.frames(7); }, "Sprite 7 doesn't exists."},
        {[&] { data.getXOffset(-2); }, "Sprite -2 doesn't exists."},
        {[&] { data.getTexCoords(0, 0, uv); }, "Sprite 0 have no frames."},
        {[&] { data.getTexCoords(2, 2, uv); }, "Sprite 2 has no frame 2."},
        {[&] { data.getPartialTexCoords(1, -1, 0, 0, 1, 1, uv); }, "Sprite 1 has no frame -1."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(message(c.call), c.text);
    // A sprite with frames passes the full check.
    EXPECT_EQ(message([&] { data.checkSprite(1); }), "(no exception)");
}

TEST(MetaTextureData, OffsetChangesMoveFrameOriginsByTheirIntegerPart)
{
    MetaTextureData data = twoSheets();
    data.setXOffset(2, 6.5f); // from 4: d = int(-2.5) = -2
    EXPECT_EQ(data.getXOffset(2), 6.5f);
    // Coin's origins were 4 - 0 and 4 - 1 = {4, 3}; the shift of -2 gives {2, 1}.
    EXPECT_EQ(data.sprites()[2].xoF, (std::vector<float>{2, 1}));

    MetaTextureData zero;
    TexturePacker::TextureInfo info = sheet("z", 2, 4, 4, 0, 0);
    zero.addAnimation(info);
    // Truncation toward zero: int(-2.5) is -2, not -3, so the origins {0, -1} become {-2, -3}.
    zero.setXOffset(1, 2.5f); // d = int(0 - 2.5) = -2
    EXPECT_EQ(zero.getXOffset(1), 2.5f);
    EXPECT_EQ(zero.sprites()[1].xoF, (std::vector<float>{-2, -3}));
    zero.setOffset(1, 0.0f, 3.0f);
    // Going back from 2.5 to 0 shifts by int(2.5) = 2, so the x origins are exactly their first
    // values again.
    EXPECT_EQ(zero.sprites()[1].xoF, (std::vector<float>{0, -1}));
    // The y origins 0 - 2 i = {0, -2} move by int(0 - 3) = -3.
    EXPECT_EQ(zero.sprites()[1].yoF, (std::vector<float>{-3, -5}));
    // Offset setters check the sprite index like the getters.
    EXPECT_EQ(message([&] { zero.setYOffset(5, 1.0f); }), "Sprite 5 doesn't exists.");
}

TEST(MetaTextureData, SameNameTwicePointsToTheLaterSprite)
{
    MetaTextureData data;
    data.addAnimation(sheet("dup", 1, 4, 4, 0, 0));
    data.addAnimation(sheet("dup", 2, 4, 4, 0, 0));
    EXPECT_EQ(data.spriteCount(), 3);
    // Both sheets stay as sprites; the name leads only to the second, whose frames start after the
    // first's single one.
    EXPECT_EQ(data.spriteIndex("dup"), 2);
    EXPECT_EQ(data.sprites()[2].first, 1);
}

TEST(MetaTextureData, MetabinRoundTripAndLayout)
{
    const MetaTextureData data = twoSheets();
    StreamData out;
    ASSERT_TRUE(data.save(out));
    ASSERT_GE(out.size(), 8u);
    // The file opens with the 8-byte tag "METABIN ", its last byte a space.
    EXPECT_EQ(std::string(out.data(), 8), "METABIN ");

    // Rewound, so the load reads from the first byte.
    out.rewind();
    MetaTextureData back;
    ASSERT_TRUE(back.loadFromMemory(out));
    expectSame(data, back);

    // Only the placeholder: 8 + 4 + 4 + 4 + 4 + (6 x 4 + 4 + 4) + 4 bytes.
    StreamData empty;
    MetaTextureData().save(empty);
    EXPECT_EQ(empty.size(), 60u);

    spritetest::ScratchDir dir;
    ASSERT_TRUE(data.save(dir / "atlas.meta"));
    MetaTextureData fromFile;
    ASSERT_TRUE(fromFile.load(dir / "atlas.meta"));
    expectSame(data, fromFile);
    // A missing file fails and leaves the loaded description as it was.
    EXPECT_FALSE(fromFile.load(dir / "missing.meta"));
    expectSame(data, fromFile);
}

TEST(MetaTextureData, RefusedFilesLeaveTheAtlasAsItWas)
{
    const MetaTextureData original = twoSheets();
    StreamData good;
    original.save(good);
    const std::string bytes(good.data(), good.size());

    // Puts the bytes into a fresh stream, rewound to read from the start.
    auto stream = [](const std::string& b) {
        StreamData s;
        s.write(b.data(), 1, static_cast<std::uint32_t>(b.size()));
        s.rewind();
        return s;
    };
    // Overwrites the four bytes at `at` with `value`, low byte first.
    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string b = bytes;
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
        return b;
    };
    // Offsets in this file: names from 16 ("coin" then "walk"), sprites after them.
    const std::size_t names = 16;
    // 20: length of "coin"; its four letters follow at 24, then its index at 28, then walk's entry
    // up to 44.
    const std::size_t firstName = names + 4;         // length of "coin"
    const std::size_t coinIndex = firstName + 4 + 4; // its sprite index
    const std::size_t sprites = coinIndex + 4 + 4 + 4 + 4;
    // Sprite 1 begins at 80: the count at 44, then the 32-byte placeholder; its count field is at
    // 84 and its origin count at 104.
    const std::size_t sprite1 = sprites + 4 + 32; // after the placeholder
    std::vector<std::string> bad;
    bad.push_back(bytes);
    // The eighth byte of the tag.
    bad.back()[7] = '_'; // eighth byte not a space
    // Every proper prefix, from the empty file on, must be refused.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        bad.push_back(bytes.substr(0, n));                // every truncation
    bad.push_back(patched(names, 1000000));               // name count past the end
    bad.push_back(patched(firstName, 0xFFFFFFF0u));       // name length past the end
    bad.push_back(patched(coinIndex, 9));                 // name of a missing sprite
    bad.push_back(patched(coinIndex, 0xFFFFFFFFu));       // index -1
    bad.push_back(patched(sprites, 0x7FFFFFFF));          // sprite count past the end
    bad.push_back(patched(sprite1, 4));                   // first + count past the frames
    bad.push_back(patched(sprite1 + 4, 0xFFFFFFFFu));     // count -1
    bad.push_back(patched(sprite1 + 4, 2));               // count differs from the origins
    bad.push_back(patched(sprite1 + 24, 0x40000000));     // origin count past the end
    // The frame count stands just before the five 16-byte frame rectangles at the end.
    bad.push_back(patched(bytes.size() - 5 * 16 - 4, 6)); // frame count past the end

    for (std::size_t i = 0; i < bad.size(); ++i) {
        // Each bad file is loaded over a filled description, which must come through unchanged.
        MetaTextureData data = twoSheets();
        EXPECT_FALSE(data.loadFromMemory(stream(bad[i]))) << "case " << i << " (" << bad[i].size() << " bytes)";
        expectSame(original, data);
    }
    // Extra bytes after the last frame are not part of the form and do no harm.
    MetaTextureData data;
    // Four trailing bytes are ignored, and the description loads as saved.
    EXPECT_TRUE(data.loadFromMemory(stream(bytes + "tail")));
    expectSame(original, data);
}

} // namespace
