// The engine library's named colours.
#include "color/color.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorLibrary, NamedColoursAreTheCssKeywordsWithTheirExceptions)
{
    struct Case {
        const char* name;
        // A reference to the library's own object, so the table checks the named statics rather
        // than copies.
        const amb::Color& c;
        amb::Color expected;
    };
    // The expected values follow the CSS keywords: Gray is 128 while DarkGray is the lighter 169,
    // and Green is 0, 128, 0 with Lime the full 0, 255, 0.
    const Case cases[] = {
        {"Green", amb::Color::Green, amb::Color(0, 128, 0, 255)},
        {"Lime", amb::Color::Lime, amb::Color(0, 255, 0, 255)},
        {"Orange", amb::Color::Orange, amb::Color(255, 165, 0, 255)},
        {"Gray", amb::Color::Gray, amb::Color(128, 128, 128, 255)},
        {"DarkGray", amb::Color::DarkGray, amb::Color(169, 169, 169, 255)},
        {"LightGoldenrodYellow", amb::Color::LightGoldenrodYellow, amb::Color(250, 250, 210, 255)},
        {"Purple", amb::Color::Purple, amb::Color(128, 0, 128, 255)},
        {"AliceBlue", amb::Color::AliceBlue, amb::Color(240, 248, 255, 255)},
        {"YellowGreen", amb::Color::YellowGreen, amb::Color(154, 205, 50, 255)},
        {"DarkSeaGreen", amb::Color::DarkSeaGreen, amb::Color(143, 188, 139, 255)},
        {"Transparent", amb::Color::Transparent, amb::Color(0, 0, 0, 0)},
        {"TransparentBlack", amb::Color::TransparentBlack, amb::Color(0, 0, 0, 0)},
        {"Black", amb::Color::Black, amb::Color()},
        {"White", amb::Color::White, amb::Color(0xFFFFFF)},
    };
    // Black must equal a default-constructed colour and White the integer form 0xFFFFFF.
    for (const Case& c : cases)
        EXPECT_EQ(c.c, c.expected) << c.name;
    // These pairs are expected to hold equal values, not two different colours.
    EXPECT_EQ(amb::Color::Aqua, amb::Color::Cyan);
    EXPECT_EQ(amb::Color::Fuchsia, amb::Color::Magenta);
}

} // namespace
