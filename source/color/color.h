// The engine's colour: four bytes red, green, blue, alpha, in the memory
// order of an image pixel. Particles, lighting and the game's definitions
// pass it by value; the library also names the CSS colours.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)
namespace amb {

class Color {
public:
    // Opaque black.
    constexpr Color() : r(0), g(0), b(0), a(255) {}
    // From the integer 0xBBGGRR (bits 24 to 31 ignored), opaque.
    constexpr Color(int rgb)
        : r(static_cast<unsigned char>(rgb)), g(static_cast<unsigned char>(rgb >> 8)),
          b(static_cast<unsigned char>(rgb >> 16)), a(255)
    {
    }
    constexpr Color(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
    // Per channel, alpha included, wrapping modulo 256 (no saturation).
    constexpr Color operator+(const Color& o) const
    {
        return Color(static_cast<unsigned char>(r + o.r), static_cast<unsigned char>(g + o.g),
            static_cast<unsigned char>(b + o.b), static_cast<unsigned char>(a + o.a));
    }
    constexpr Color operator-(const Color& o) const
    {
        return Color(static_cast<unsigned char>(r - o.r), static_cast<unsigned char>(g - o.g),
            static_cast<unsigned char>(b - o.b), static_cast<unsigned char>(a - o.a));
    }
    // Per channel, alpha included: x * y / 255, 255 being neutral.
    constexpr Color operator*(const Color& o) const
    {
        return Color(static_cast<unsigned char>(r * o.r / 255), static_cast<unsigned char>(g * o.g / 255),
            static_cast<unsigned char>(b * o.b / 255), static_cast<unsigned char>(a * o.a / 255));
    }

    // 0xBBGGRR.
    constexpr std::uint32_t toRgb() const { return r | g << 8 | b << 16; }
    // 0xAABBGGRR: the four bytes in memory order, an image pixel word.
    constexpr std::uint32_t toRgba() const { return toRgb() | static_cast<std::uint32_t>(a) << 24; }
    // 0xRRGGBBAA.
    constexpr std::uint32_t toBgra() const { return a | b << 8 | g << 16 | static_cast<std::uint32_t>(r) << 24; }
    // Reads 0xAARRGGBB; not the inverse of toBgra.
    static constexpr Color fromBgra(std::uint32_t v)
    {
        return Color(static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 24));
    }

    // HSL lightness, hue in degrees [0, 360) and saturation, from red, green, blue.
    float getBrightness() const;
    float getHue() const;
    float getSaturation() const;

    // Each channel raised to lo's, then lowered to hi's (hi wins).
    void clamp(Color lo, Color hi);
    Color clamped(Color lo, Color hi) const;

    // Per channel a + t (b - a), truncated toward zero, low 8 bits kept.
    static Color lerp(Color from, Color to, float t);
    // lerp at t^2 (3 - 2t), t limited to [0, 1].
    static Color smoothStep(Color from, Color to, float t);
    static Color min(Color x, Color y);
    static Color max(Color x, Color y);

    // 0 red, 1 green, 2 blue, any other index alpha.
    unsigned char& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    unsigned char operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }

#ifndef AMB_GAME_BUILD
    // The CSS extended colour keywords (opaque), plus the two transparents.
    // Exported by the engine library only: the game's build names its colours.
    static const Color AliceBlue, AntiqueWhite, Aqua, Aquamarine, Azure, Beige, Bisque, Black, BlanchedAlmond, Blue,
        BlueViolet, Brown, BurlyWood, CadetBlue, Chartreuse, Chocolate, Coral, CornflowerBlue, Cornsilk, Crimson, Cyan,
        DarkBlue, DarkCyan, DarkGoldenrod, DarkGray, DarkGreen, DarkKhaki, DarkMagenta, DarkOliveGreen, DarkOrange,
        DarkOrchid, DarkRed, DarkSalmon, DarkSeaGreen, DarkSlateBlue, DarkSlateGray, DarkTurquoise, DarkViolet,
        DeepPink, DeepSkyBlue, DimGray, DodgerBlue, Firebrick, FloralWhite, ForestGreen, Fuchsia, Gainsboro, GhostWhite,
        Gold, Goldenrod, Gray, Green, GreenYellow, Honeydew, HotPink, IndianRed, Indigo, Ivory, Khaki, Lavender,
        LavenderBlush, LawnGreen, LemonChiffon, LightBlue, LightCoral, LightCyan, LightGoldenrodYellow, LightGray,
        LightGreen, LightPink, LightSalmon, LightSeaGreen, LightSkyBlue, LightSlateGray, LightSteelBlue, LightYellow,
        Lime, LimeGreen, Linen, Magenta, Maroon, MediumAquamarine, MediumBlue, MediumOrchid, MediumPurple,
        MediumSeaGreen, MediumSlateBlue, MediumSpringGreen, MediumTurquoise, MediumVioletRed, MidnightBlue, MintCream,
        MistyRose, Moccasin, NavajoWhite, Navy, OldLace, Olive, OliveDrab, Orange, OrangeRed, Orchid, PaleGoldenrod,
        PaleGreen, PaleTurquoise, PaleVioletRed, PapayaWhip, PeachPuff, Peru, Pink, Plum, PowderBlue, Purple, Red,
        RosyBrown, RoyalBlue, SaddleBrown, Salmon, SandyBrown, SeaGreen, SeaShell, Sienna, Silver, SkyBlue, SlateBlue,
        SlateGray, Snow, SpringGreen, SteelBlue, Tan, Teal, Thistle, Tomato, Transparent, TransparentBlack, Turquoise,
        Violet, Wheat, White, WhiteSmoke, Yellow, YellowGreen;
#endif

    unsigned char r, g, b, a;
};

static_assert(sizeof(Color) == 4, "a colour is one image pixel");

} // namespace amb
#pragma GCC visibility pop
