// The committed data set is what the generator makes, byte for byte; the slope
// pictures agree with the outline tables; sheets and sounds have the form the
// game's loaders accept.
#include "image/image.h"
#include "terra/slopeShape.h"
#include "sound/vorbis.h"
#include "sound/wave.h"
#include "tempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool solid(const amb::Image& img, int code, int x, int y)
{
    return img.getpixelR(16 * (code % 8) + x, 16 * (code / 8) + y) != 0;
}

} // namespace

TEST(AssetGen, RegeneratesTheCommittedFilesByteForByte)
{
    const amb::test::TempDir scratch;
    const fs::path out = scratch.path();
    std::string cmd =
        std::string("\"") + ASSETGEN_EXE + "\" \"" + out.string() + "\" fonts pictures sheets sounds definitions";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    int compared = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file())
            continue;
        fs::path rel = fs::relative(e.path(), out);
        fs::path committed = fs::path(AMB_SOURCE_DIR) / rel;
        ASSERT_TRUE(fs::exists(committed)) << rel << " is generated but not committed";
        EXPECT_TRUE(readAll(e.path()) == readAll(committed)) << rel << " differs from the committed file";
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

// Checked against the tile world's own tables, which the game uses with them.
TEST(AssetGen, SlopeMasksFollowTheTurnAndEdgeTables)
{
    amb::Image mask(std::string(AMB_SOURCE_DIR) + "/assets/slopesMask.png");
    amb::Image mask2(std::string(AMB_SOURCE_DIR) + "/assets/slopesMask2.png");
    ASSERT_GE(mask.width(), 128);
    ASSERT_GE(mask.height(), 96);
    ASSERT_EQ(mask2.width(), 128);
    ASSERT_EQ(mask2.height(), 128);
    for (int s = 0; s < terra::slopeShapeCount; ++s) {
        int count = 0;
        bool top = true, right = true, bottom = true, left = true;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool p = solid(mask, s, x, y);
                EXPECT_EQ(p, solid(mask2, s, x, y)) << "code " << s;
                count += p;
                // One quarter turn clockwise moves (x, y) to (15 - y, x).
                EXPECT_EQ(p, solid(mask, terra::rotatedShape(s * 4 + 1), 15 - y, x)) << "code " << s;
            }
        for (int i = 0; i < 16; ++i) {
            top = top && solid(mask, s, i, 0);
            bottom = bottom && solid(mask, s, i, 15);
            left = left && solid(mask, s, 0, i);
            right = right && solid(mask, s, 15, i);
        }
        EXPECT_EQ(top, terra::shapeFullTop(s)) << "code " << s;
        EXPECT_EQ(right, terra::shapeFullRight(s)) << "code " << s;
        EXPECT_EQ(bottom, terra::shapeFullBottom(s)) << "code " << s;
        EXPECT_EQ(left, terra::shapeFullLeft(s)) << "code " << s;
        EXPECT_NEAR(count / 256.0, terra::shapeFill(s), 0.12) << "code " << s;
    }
    // The shadow sheet holds one 32 x 32 frame for each of the first 46 codes.
    amb::Image shadows(std::string(AMB_SOURCE_DIR) + "/assets/slopesShadows_46.png");
    EXPECT_EQ(shadows.width(), 46 * 32);
    EXPECT_EQ(shadows.height(), 32);
}

// Effects are played positionally, so they must be mono; music is streamed and
// restarted when it ends, so each loop should last a while. Read with the
// engine's own WAV and Vorbis sources.
TEST(AssetGen, SoundsAndMusicDecodeWithTheEngineReaders)
{
    int effects = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(AMB_SOURCE_DIR) / "assets/sfx")) {
        if (e.path().extension() != ".wav")
            continue;
        ++effects;
        amb::Wave wave(e.path().string());
        ASSERT_TRUE(wave.isOpen()) << e.path();
        EXPECT_EQ(wave.channelCount(), 1) << e.path();
        EXPECT_EQ(wave.bitsPerSample(), 16) << e.path();
        EXPECT_GT(wave.length(), static_cast<unsigned>(wave.sampleRate()) / 50) << e.path() << " is nearly empty";
        EXPECT_LT(wave.length(), static_cast<unsigned>(wave.sampleRate()) * 3) << e.path() << " is long for an effect";
    }
    EXPECT_GT(effects, 0);
    int tracks = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(AMB_SOURCE_DIR) / "bgm")) {
        if (e.path().extension() != ".ogg")
            continue;
        ++tracks;
        amb::Vorbis music(e.path().string());
        ASSERT_TRUE(music.isOpen()) << e.path();
        EXPECT_EQ(music.channelCount(), 1) << e.path();
        double seconds = static_cast<double>(music.length()) / music.sampleRate();
        EXPECT_GE(seconds, 20.0) << e.path();
        EXPECT_LE(seconds, 40.0) << e.path();
        EXPECT_LT(fs::file_size(e.path()), 300u * 1024u) << e.path();
    }
    EXPECT_GT(tracks, 0);
}
