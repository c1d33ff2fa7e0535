// Colour values: integer forms, wrapping arithmetic and the HSL readings.
#include "color/color.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The game's build names no colours (they live in the engine library).
template <class C>
concept NamesColors = requires
{
    C::Lime;
};
// NamesColors holds only when C::Lime names something, so this fails to compile if Color in this
// build declares named colours.
static_assert(!NamesColors<amb::Color>);

TEST(Color, IntegerFormsKeepTheirByteOrders)
{
    // Red 1 in the low byte, green 2 next, blue 3 in bits 16 to 23.
    const int rgb = 3 * 65536 + 2 * 256 + 1;
    const amb::Color c(rgb);
    EXPECT_EQ(c, amb::Color(1, 2, 3, 255));
    EXPECT_EQ(c.toRgb(), static_cast<std::uint32_t>(rgb));
    EXPECT_EQ(c.toRgba(), static_cast<std::uint32_t>(rgb) + 255u * (1u << 24));
    // toBgra places red in the top byte, then green, blue and alpha in the low byte.
    EXPECT_EQ(c.toBgra(), 1u * (1u << 24) + 2u * (1u << 16) + 3u * (1u << 8) + 255u);
    EXPECT_EQ(amb::Color(static_cast<int>(0xAB010203u)), amb::Color(3, 2, 1, 255)) << "bits 24 to 31 ignored";
    EXPECT_EQ(amb::Color(1, 2, 3, 4).toRgb(), static_cast<std::uint32_t>(rgb)) << "alpha not in the RGB form";

    // fromBgra reads alpha from the top byte, then red, green and blue, so 128, 16, 32, 48 gives
    // (16, 32, 48, 128).
    EXPECT_EQ(amb::Color::fromBgra(128u * (1u << 24) + 16u * (1u << 16) + 32u * (1u << 8) + 48u),
        amb::Color(16, 32, 48, 128));
    EXPECT_NE(amb::Color::fromBgra(amb::Color(1, 2, 3, 4).toBgra()), amb::Color(1, 2, 3, 4))
        << "the two forms are not each other's inverse";

    EXPECT_EQ(amb::Color(), amb::Color(0, 0, 0, 255));
    // Equality compares alpha too, so 254 differs from the default's 255.
    EXPECT_NE(amb::Color(0, 0, 0, 254), amb::Color());

    // The memory layout of an image pixel: red first.
    const amb::Color px(0x11, 0x22, 0x33, 0x44);
    std::uint32_t word = 0;
    static_assert(sizeof word == sizeof px);
    std::memcpy(&word, &px, sizeof word);
    // memcpy copies the four bytes in member order, so the word equals toRgba where the low byte
    // sits first in memory.
    EXPECT_EQ(word, px.toRgba());
}

TEST(Color, ArithmeticWrapsPerChannelAlphaIncluded)
{
    // 300 wraps to 44, and the alphas 255 + 255 = 510 wrap to 254.
    EXPECT_EQ(amb::Color(200, 0, 0, 255) + amb::Color(100, 0, 0, 255), amb::Color(44, 0, 0, 254));
    // 10 - 20 wraps to 246, and 40 - 41 to 255.
    EXPECT_EQ(amb::Color(10, 20, 30, 40) - amb::Color(20, 10, 30, 41), amb::Color(246, 10, 0, 255));
    EXPECT_EQ(amb::Color(255, 128, 7, 200) * amb::Color(255, 255, 255, 255), amb::Color(255, 128, 7, 200));
    // Products are scaled by 255 and truncated: 255 * 128 / 255 = 128 and 128 * 128 / 255 = 64.25
    // gives 64.
    EXPECT_EQ(amb::Color(255, 128, 100, 255) * amb::Color(128, 128, 0, 51), amb::Color(128, 64, 0, 51));

    amb::Color c(1, 2, 3, 4);
    for (int i = 0; i < 4; ++i)
        c[i] = static_cast<unsigned char>(c[i] * 10);
    EXPECT_EQ(c, amb::Color(10, 20, 30, 40));
    const amb::Color& k = c;
    EXPECT_EQ(k[0], 10);
    // Indices 0 to 2 are red, green and blue; 7 and -1 both reach alpha.
    EXPECT_EQ(k[7], 40) << "any other index is alpha";
    EXPECT_EQ(k[-1], 40);
}

TEST(Color, ClampRaisesThenLowersSoTheHighBoundWins)
{
    const amb::Color lo(10, 10, 200, 0), hi(100, 100, 100, 255);
    // Blue 150 is raised to lo's 200, then lowered to hi's 100; alpha 30 already lies inside
    // 0..255.
    EXPECT_EQ(amb::Color(5, 50, 150, 30).clamped(lo, hi), amb::Color(10, 50, 100, 30));
    amb::Color c(255, 0, 150, 255);
    c.clamp(lo, hi);
    EXPECT_EQ(c, amb::Color(100, 10, 100, 255));
    // min and max work per channel, alpha included.
    EXPECT_EQ(amb::Color::min(amb::Color(1, 9, 3, 200), amb::Color(5, 2, 8, 100)), amb::Color(1, 2, 3, 100));
    EXPECT_EQ(amb::Color::max(amb::Color(1, 9, 3, 200), amb::Color(5, 2, 8, 100)), amb::Color(5, 9, 8, 200));
}

TEST(Color, HslReadings)
{
    struct Case {
        amb::Color c;
        float hue, saturation, brightness;
    };
    // Brightness is (max + min) / 2 / 255: for 0, 51, 102 it is 102 / 510 = 0.2, and for 204, 255,
    // 255 it is 459 / 510. Grey and white give hue and saturation 0, and alpha changes no reading.
    const Case cases[] = {
        {amb::Color(0, 255, 0, 255), 120.0f, 1.0f, 0.5f},
        {amb::Color(0, 0, 255, 255), 240.0f, 1.0f, 0.5f},
        {amb::Color(128, 128, 128, 255), 0.0f, 0.0f, 128.0f / 255.0f},
        {amb::Color(255, 0, 0, 0), 0.0f, 1.0f, 0.5f},
        {amb::Color(255, 0, 255, 255), 300.0f, 1.0f, 0.5f}, // red is largest: 60 (g - b) / d + 360
        {amb::Color(255, 255, 0, 255), 60.0f, 1.0f, 0.5f},  // red and green tie: red tested first
        {amb::Color(0, 51, 102, 255), 210.0f, 1.0f, 0.2f},
        {amb::Color(204, 255, 255, 255), 180.0f, 1.0f, 229.5f / 255.0f},
        {amb::Color(255, 255, 255, 255), 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Copied into ints so the failure message prints the channels as numbers.
        const int r = c.c.r, g = c.c.g, b = c.c.b;
        EXPECT_NEAR(c.c.getHue(), c.hue, 1e-3f) << r << "," << g << "," << b;
        EXPECT_NEAR(c.c.getSaturation(), c.saturation, 1e-5f) << r << "," << g << "," << b;
        EXPECT_NEAR(c.c.getBrightness(), c.brightness, 1e-6f) << r << "," << g << "," << b;
    }
}

} // namespace
