// The committed data set is what the generator makes, byte for byte; the slope
// pictures agree with the outline tables; sheets and sounds have the form the
// game's loaders accept.
#include "image/image.h"
#include "slopes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using assetgen::kSlopeCodes;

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
    fs::path out = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(getpid()));
    fs::remove_all(out);
    std::string cmd = std::string("\"") + ASSETGEN_EXE + "\" \"" + out.string() + "\" fonts pictures sheets sounds definitions";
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
    fs::remove_all(out);
}

TEST(AssetGen, SlopeMasksFollowTheTurnAndEdgeTables)
{
    amb::Image mask(std::string(AMB_SOURCE_DIR) + "/assets/slopesMask.png");
    amb::Image mask2(std::string(AMB_SOURCE_DIR) + "/assets/slopesMask2.png");
    ASSERT_GE(mask.width(), 128);
    ASSERT_GE(mask.height(), 96);
    ASSERT_EQ(mask2.width(), 128);
    ASSERT_EQ(mask2.height(), 128);
    for (int s = 0; s < kSlopeCodes; ++s) {
        int count = 0;
        bool top = true, right = true, bottom = true, left = true;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool p = solid(mask, s, x, y);
                EXPECT_EQ(p, solid(mask2, s, x, y)) << "code " << s;
                count += p;
                // One quarter turn clockwise moves (x, y) to (15 - y, x).
                EXPECT_EQ(p, solid(mask, assetgen::kSlopeTurns[s][1], 15 - y, x)) << "code " << s;
            }
        for (int i = 0; i < 16; ++i) {
            top = top && solid(mask, s, i, 0);
            bottom = bottom && solid(mask, s, i, 15);
            left = left && solid(mask, s, 0, i);
            right = right && solid(mask, s, 15, i);
        }
        unsigned char edges = assetgen::kSlopeEdges[s];
        EXPECT_EQ(top, (edges & 1) != 0) << "code " << s;
        EXPECT_EQ(right, (edges & 2) != 0) << "code " << s;
        EXPECT_EQ(bottom, (edges & 4) != 0) << "code " << s;
        EXPECT_EQ(left, (edges & 8) != 0) << "code " << s;
        EXPECT_NEAR(count / 256.0, assetgen::kSlopeFill[s], 0.12) << "code " << s;
    }
    // The shadow sheet holds one 32 x 32 frame for each of the first 46 codes.
    amb::Image shadows(std::string(AMB_SOURCE_DIR) + "/assets/slopesShadows_46.png");
    EXPECT_EQ(shadows.width(), 46 * 32);
    EXPECT_EQ(shadows.height(), 32);
}

// The game's WAV reader stops at any chunk other than "fmt " and "data" before
// the samples; effects are played positionally, so they must be mono.
TEST(AssetGen, SoundEffectsAreMonoPcmWithOnlyFormatAndDataChunks)
{
    auto u32 = [](const std::string& s, std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(s[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(s[at + 1])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(s[at + 2])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(s[at + 3])) << 24;
    };
    auto u16 = [](const std::string& s, std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(s[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(s[at + 1])) << 8;
    };
    int files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(AMB_SOURCE_DIR) / "assets/sfx")) {
        if (e.path().extension() != ".wav")
            continue;
        ++files;
        std::string s = readAll(e.path());
        ASSERT_GE(s.size(), 46u) << e.path();
        EXPECT_EQ(s.substr(0, 4), "RIFF") << e.path();
        EXPECT_EQ(u32(s, 4), s.size() - 8) << e.path();
        EXPECT_EQ(s.substr(8, 8), "WAVEfmt ") << e.path();
        EXPECT_EQ(u32(s, 16), 16u) << e.path();
        EXPECT_EQ(u16(s, 20), 1u) << e.path() << " is not PCM";
        EXPECT_EQ(u16(s, 22), 1u) << e.path() << " is not mono";
        EXPECT_EQ(u16(s, 34), 16u) << e.path();
        EXPECT_EQ(s.substr(36, 4), "data") << e.path();
        EXPECT_EQ(u32(s, 40), s.size() - 44) << e.path();
        EXPECT_GT(u32(s, 40), 1000u) << e.path() << " is nearly empty";
    }
    EXPECT_GT(files, 0);
}
