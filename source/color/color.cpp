// Colour arithmetic, the HSL readings and the library's named colours.
#include "color/color.h"

#include <algorithm>
#include <cmath>

namespace amb {

namespace {

// Truncated toward zero and kept to its low 8 bits, as a wrapping byte
// conversion would; values that are not finite give 0 instead of undefined
// behaviour.
unsigned char wrapToByte(float v)
{
    if (!std::isfinite(v))
        return 0;
    // fmod keeps the sign, and masking a negative remainder wraps it. Example: -1.5 gives -1 and
    // then 255, while 300.7 gives 300 and then 44.
    const int low = static_cast<int>(std::fmod(std::trunc(static_cast<double>(v)), 256.0));
    return static_cast<unsigned char>(low & 0xFF);
}

// The three channels as fractions of 255, with their largest (hi) and smallest (lo).
struct Channels {
    float r, g, b, hi, lo;
};

Channels fractions(const Color& c)
{
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    return {r, g, b, std::max({r, g, b}), std::min({r, g, b})};
}

} // namespace

float Color::getBrightness() const
{
    const Channels f = fractions(*this);
    // HSL lightness: pure red gives (1 + 0) / 2 = 0.5.
    return (f.hi + f.lo) / 2.0f;
}

float Color::getHue() const
{
    // Greys return 0 first, because their largest and smallest channels are equal and delta would
    // be 0.
    if (r == g && g == b)
        return 0.0f;
    const Channels f = fractions(*this);
    const float delta = f.hi - f.lo;
    float hue;
    // Ties pick red, then green. The red branch can go negative and is brought into [0, 360).
    // Example: (255, 0, 128) gives about -30.1, returned as 329.9, while pure blue takes the last
    // branch, 60 * (0 + 4) = 240.
    if (f.r == f.hi)
        hue = 60.0f * (f.g - f.b) / delta;
    else if (f.g == f.hi)
        hue = 60.0f * ((f.b - f.r) / delta + 2.0f);
    else
        hue = 60.0f * ((f.r - f.g) / delta + 4.0f);
    return hue < 0.0f ? hue + 360.0f : hue;
}

float Color::getSaturation() const
{
    const Channels f = fractions(*this);
    // Grey returns 0 here. This also covers black and white, where the divisors below would be 0.
    if (f.hi == f.lo)
        return 0.0f;
    // The divisor depends on which half of the lightness range the colour falls in. Example: pure
    // red, lightness 0.5, gives 1 / 1 = 1.
    if ((f.hi + f.lo) / 2.0f <= 0.5f)
        return (f.hi - f.lo) / (f.hi + f.lo);
    return (f.hi - f.lo) / (2.0f - f.hi - f.lo);
}

void Color::clamp(Color lo, Color hi)
{
    // Raising before lowering means a channel where lo exceeds hi ends at hi's value. Index 3 is
    // alpha, so alpha is clamped too.
    for (int i = 0; i < 4; ++i) {
        unsigned char& c = (*this)[i];
        c = std::max(c, lo[i]);
        c = std::min(c, hi[i]);
    }
}

Color Color::clamped(Color lo, Color hi) const
{
    // Works on a copy and leaves this colour unchanged.
    Color c = *this;
    c.clamp(lo, hi);
    return c;
}

Color Color::lerp(Color from, Color to, float t)
{
    Color c;
    // t is not limited. The difference is taken in int, so it may be negative, and t outside [0,
    // 1] extrapolates and then wraps. Example: 100 to 200 gives 150 at t 0.5, and at t 2 gives
    // 300, stored as 44.
    for (int i = 0; i < 4; ++i)
        c[i] = wrapToByte(from[i] + t * static_cast<float>(to[i] - from[i]));
    return c;
}

Color Color::smoothStep(Color from, Color to, float t)
{
    // NaN is mapped to 0 first, because std::clamp would pass it through unchanged. Example: t
    // 0.25 eases to 0.0625 * 2.5 = 0.15625.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    return lerp(from, to, t * t * (3.0f - 2.0f * t));
}

Color Color::min(Color x, Color y)
{
    // Works per channel, alpha included, so the result may mix channels from both inputs.
    return Color(std::min(x.r, y.r), std::min(x.g, y.g), std::min(x.b, y.b), std::min(x.a, y.a));
}

Color Color::max(Color x, Color y)
{
    return Color(std::max(x.r, y.r), std::max(x.g, y.g), std::max(x.b, y.b), std::max(x.a, y.a));
}

#ifndef AMB_GAME_BUILD
// CSS values, except DarkSeaGreen's blue (139) and the two transparents.
const Color Color::AliceBlue(240, 248, 255, 255);
// Each name is a static built by the constexpr constructor from constant arguments, so it is
// constant-initialized.
const Color Color::AntiqueWhite(250, 235, 215, 255);
// Aqua and Cyan hold the same channels, as do Fuchsia and Magenta below, so operator== cannot tell
// such pairs apart.
const Color Color::Aqua(0, 255, 255, 255);
const Color Color::Aquamarine(127, 255, 212, 255);
const Color Color::Azure(240, 255, 255, 255);
const Color Color::Beige(245, 245, 220, 255);
const Color Color::Bisque(255, 228, 196, 255);
// Black equals a default-constructed Color.
const Color Color::Black(0, 0, 0, 255);
const Color Color::BlanchedAlmond(255, 235, 205, 255);
const Color Color::Blue(0, 0, 255, 255);
const Color Color::BlueViolet(138, 43, 226, 255);
const Color Color::Brown(165, 42, 42, 255);
const Color Color::BurlyWood(222, 184, 135, 255);
const Color Color::CadetBlue(95, 158, 160, 255);
const Color Color::Chartreuse(127, 255, 0, 255);
const Color Color::Chocolate(210, 105, 30, 255);
const Color Color::Coral(255, 127, 80, 255);
const Color Color::CornflowerBlue(100, 149, 237, 255);
const Color Color::Cornsilk(255, 248, 220, 255);
const Color Color::Crimson(220, 20, 60, 255);
const Color Color::Cyan(0, 255, 255, 255);
const Color Color::DarkBlue(0, 0, 139, 255);
const Color Color::DarkCyan(0, 139, 139, 255);
const Color Color::DarkGoldenrod(184, 134, 11, 255);
// DarkGray (169) is lighter than Gray (128), as in CSS.
const Color Color::DarkGray(169, 169, 169, 255);
const Color Color::DarkGreen(0, 100, 0, 255);
const Color Color::DarkKhaki(189, 183, 107, 255);
const Color Color::DarkMagenta(139, 0, 139, 255);
const Color Color::DarkOliveGreen(85, 107, 47, 255);
const Color Color::DarkOrange(255, 140, 0, 255);
const Color Color::DarkOrchid(153, 50, 204, 255);
const Color Color::DarkRed(139, 0, 0, 255);
const Color Color::DarkSalmon(233, 150, 122, 255);
const Color Color::DarkSeaGreen(143, 188, 139, 255);
const Color Color::DarkSlateBlue(72, 61, 139, 255);
const Color Color::DarkSlateGray(47, 79, 79, 255);
const Color Color::DarkTurquoise(0, 206, 209, 255);
const Color Color::DarkViolet(148, 0, 211, 255);
const Color Color::DeepPink(255, 20, 147, 255);
const Color Color::DeepSkyBlue(0, 191, 255, 255);
const Color Color::DimGray(105, 105, 105, 255);
const Color Color::DodgerBlue(30, 144, 255, 255);
const Color Color::Firebrick(178, 34, 34, 255);
const Color Color::FloralWhite(255, 250, 240, 255);
const Color Color::ForestGreen(34, 139, 34, 255);
const Color Color::Fuchsia(255, 0, 255, 255);
const Color Color::Gainsboro(220, 220, 220, 255);
const Color Color::GhostWhite(248, 248, 255, 255);
const Color Color::Gold(255, 215, 0, 255);
const Color Color::Goldenrod(218, 165, 32, 255);
// Gray, Green, Maroon, Navy, Olive, Purple and Teal use 128 for each of their non-zero colour
// channels.
const Color Color::Gray(128, 128, 128, 255);
const Color Color::Green(0, 128, 0, 255);
const Color Color::GreenYellow(173, 255, 47, 255);
const Color Color::Honeydew(240, 255, 240, 255);
const Color Color::HotPink(255, 105, 180, 255);
const Color Color::IndianRed(205, 92, 92, 255);
const Color Color::Indigo(75, 0, 130, 255);
const Color Color::Ivory(255, 255, 240, 255);
const Color Color::Khaki(240, 230, 140, 255);
const Color Color::Lavender(230, 230, 250, 255);
const Color Color::LavenderBlush(255, 240, 245, 255);
const Color Color::LawnGreen(124, 252, 0, 255);
const Color Color::LemonChiffon(255, 250, 205, 255);
const Color Color::LightBlue(173, 216, 230, 255);
const Color Color::LightCoral(240, 128, 128, 255);
const Color Color::LightCyan(224, 255, 255, 255);
const Color Color::LightGoldenrodYellow(250, 250, 210, 255);
const Color Color::LightGray(211, 211, 211, 255);
const Color Color::LightGreen(144, 238, 144, 255);
const Color Color::LightPink(255, 182, 193, 255);
const Color Color::LightSalmon(255, 160, 122, 255);
const Color Color::LightSeaGreen(32, 178, 170, 255);
const Color Color::LightSkyBlue(135, 206, 250, 255);
const Color Color::LightSlateGray(119, 136, 153, 255);
const Color Color::LightSteelBlue(176, 196, 222, 255);
const Color Color::LightYellow(255, 255, 224, 255);
// Lime is full green (255); Green above is 128.
const Color Color::Lime(0, 255, 0, 255);
const Color Color::LimeGreen(50, 205, 50, 255);
const Color Color::Linen(250, 240, 230, 255);
const Color Color::Magenta(255, 0, 255, 255);
const Color Color::Maroon(128, 0, 0, 255);
const Color Color::MediumAquamarine(102, 205, 170, 255);
const Color Color::MediumBlue(0, 0, 205, 255);
const Color Color::MediumOrchid(186, 85, 211, 255);
const Color Color::MediumPurple(147, 112, 219, 255);
const Color Color::MediumSeaGreen(60, 179, 113, 255);
const Color Color::MediumSlateBlue(123, 104, 238, 255);
const Color Color::MediumSpringGreen(0, 250, 154, 255);
const Color Color::MediumTurquoise(72, 209, 204, 255);
const Color Color::MediumVioletRed(199, 21, 133, 255);
const Color Color::MidnightBlue(25, 25, 112, 255);
const Color Color::MintCream(245, 255, 250, 255);
const Color Color::MistyRose(255, 228, 225, 255);
const Color Color::Moccasin(255, 228, 181, 255);
const Color Color::NavajoWhite(255, 222, 173, 255);
const Color Color::Navy(0, 0, 128, 255);
const Color Color::OldLace(253, 245, 230, 255);
const Color Color::Olive(128, 128, 0, 255);
const Color Color::OliveDrab(107, 142, 35, 255);
const Color Color::Orange(255, 165, 0, 255);
const Color Color::OrangeRed(255, 69, 0, 255);
const Color Color::Orchid(218, 112, 214, 255);
const Color Color::PaleGoldenrod(238, 232, 170, 255);
const Color Color::PaleGreen(152, 251, 152, 255);
const Color Color::PaleTurquoise(175, 238, 238, 255);
const Color Color::PaleVioletRed(219, 112, 147, 255);
const Color Color::PapayaWhip(255, 239, 213, 255);
const Color Color::PeachPuff(255, 218, 185, 255);
const Color Color::Peru(205, 133, 63, 255);
const Color Color::Pink(255, 192, 203, 255);
const Color Color::Plum(221, 160, 221, 255);
const Color Color::PowderBlue(176, 224, 230, 255);
const Color Color::Purple(128, 0, 128, 255);
const Color Color::Red(255, 0, 0, 255);
const Color Color::RosyBrown(188, 143, 143, 255);
const Color Color::RoyalBlue(65, 105, 225, 255);
const Color Color::SaddleBrown(139, 69, 19, 255);
const Color Color::Salmon(250, 128, 114, 255);
const Color Color::SandyBrown(244, 164, 96, 255);
const Color Color::SeaGreen(46, 139, 87, 255);
const Color Color::SeaShell(255, 245, 238, 255);
const Color Color::Sienna(160, 82, 45, 255);
const Color Color::Silver(192, 192, 192, 255);
const Color Color::SkyBlue(135, 206, 235, 255);
const Color Color::SlateBlue(106, 90, 205, 255);
const Color Color::SlateGray(112, 128, 144, 255);
const Color Color::Snow(255, 250, 250, 255);
const Color Color::SpringGreen(0, 255, 127, 255);
const Color Color::SteelBlue(70, 130, 180, 255);
const Color Color::Tan(210, 180, 140, 255);
const Color Color::Teal(0, 128, 128, 255);
const Color Color::Thistle(216, 191, 216, 255);
const Color Color::Tomato(255, 99, 71, 255);
// Transparent and TransparentBlack are the same value: every channel, alpha included, is 0.
const Color Color::Transparent(0, 0, 0, 0);
const Color Color::TransparentBlack(0, 0, 0, 0);
const Color Color::Turquoise(64, 224, 208, 255);
const Color Color::Violet(238, 130, 238, 255);
const Color Color::Wheat(245, 222, 179, 255);
// White is 255 in every channel, the neutral value for operator*.
const Color Color::White(255, 255, 255, 255);
const Color Color::WhiteSmoke(245, 245, 245, 255);
const Color Color::Yellow(255, 255, 0, 255);
const Color Color::YellowGreen(154, 205, 50, 255);
#endif

} // namespace amb
