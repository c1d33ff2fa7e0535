// The day's colours read from a small picture written by the test: one column per hour, the
// day wrapping from hour 23 to hour 0, and a missing or short picture keeping the old colours.
#include "ambience/skyColorRamps.h"

#include "image/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct SkyColorRampsTest : ::testing::Test {
    void SetUp() override
    {
        char pattern[] = "/tmp/skyRampsXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Hour h: sky (10h, 0, 255 - 10h), tint (0, 10h, 7), night (255 - 10h, 1, 2); rows 0 to 2
    // and 5 hold white, which no ramp may read.
    std::string writePicture(const std::string& name, int w = 24, int h = 7)
    {
        amb::Image picture(w, h);
        picture.fill(0xFFFFFFFFu);
        for (int hour = 0; hour < w; ++hour) {
            const auto v = static_cast<std::uint32_t>(10 * hour);
            picture.setpixel(hour, 3, 0xFF000000u | (255 - v) << 16 | v);
            picture.setpixel(hour, 4, 0xFF000000u | 7u << 16 | v << 8);
            picture.setpixel(hour, 6, 0xFF000000u | 2u << 16 | 1u << 8 | (255 - v));
        }
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(picture.save(path, "png"));
        return path;
    }

    std::string dir;
};

TEST_F(SkyColorRampsTest, HoursAreColumnsAndTheDayWraps)
{
    SkyColorRamps ramps;
    ASSERT_TRUE(ramps.loadFile(writePicture("day.png")));
    struct Case {
        float t;
        amb::Color sky, tint, night;
    };
    const Case cases[] = {
        {0.f, {0, 0, 255, 255}, {0, 0, 7, 255}, {255, 1, 2, 255}},
        {6.f / 24, {60, 0, 195, 255}, {0, 60, 7, 255}, {195, 1, 2, 255}},
        {12.5f / 24, {125, 0, 130, 255}, {0, 125, 7, 255}, {130, 1, 2, 255}},
        {23.f / 24, {230, 0, 25, 255}, {0, 230, 7, 255}, {25, 1, 2, 255}},
        // Half way from hour 23 back to hour 0.
        {23.5f / 24, {115, 0, 140, 255}, {0, 115, 7, 255}, {140, 1, 2, 255}},
        {1.f, {0, 0, 255, 255}, {0, 0, 7, 255}, {255, 1, 2, 255}},
        // Beyond the ends: the end colours.
        {1.5f, {0, 0, 255, 255}, {0, 0, 7, 255}, {255, 1, 2, 255}},
        {-0.2f, {0, 0, 255, 255}, {0, 0, 7, 255}, {255, 1, 2, 255}},
    };
    auto near = [](amb::Color a, amb::Color b) {
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
    };
    auto text = [](amb::Color c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        EXPECT_TRUE(near(ramps.sky().color(c.t), c.sky)) << text(ramps.sky().color(c.t));
        EXPECT_TRUE(near(ramps.tint().color(c.t), c.tint)) << text(ramps.tint().color(c.t));
        EXPECT_TRUE(near(ramps.night().color(c.t), c.night)) << text(ramps.night().color(c.t));
    }
}

TEST_F(SkyColorRampsTest, AMissingOrShortPictureIsReportedAndKeepsTheColours)
{
    SkyColorRamps ramps;
    ASSERT_TRUE(ramps.loadFile(writePicture("day.png")));
    const amb::Color noon = ramps.sky().color(0.5f);
    for (const std::string& path :
        {dir + "/missing.png", writePicture("narrow.png", 23, 7), writePicture("short.png", 24, 6)}) {
        SCOPED_TRACE(path);
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(ramps.loadFile(path));
        EXPECT_NE(::testing::internal::GetCapturedStdout().find(path), std::string::npos) << "the file is named";
        EXPECT_EQ(ramps.sky().color(0.5f), noon);
    }
    // Edited in place and loaded again: the new colours from then on.
    amb::Image edited(24, 7);
    edited.fill(0xFF204060u);
    ASSERT_TRUE(edited.save(dir + "/day.png", "png"));
    ASSERT_TRUE(ramps.loadFile(dir + "/day.png"));
    EXPECT_EQ(ramps.sky().color(0.5f), amb::Color(0x60, 0x40, 0x20, 255));
}

} // namespace
