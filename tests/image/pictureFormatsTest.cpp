// Every layout of every format the codec reads still loads, with its own pixels, from a file and
// from memory: the checks against cut-short and oversized pictures refuse none of them.
#include "pictureFiles.h"

#include "image/image.h"
#include "image/imageLoader.h"
#include "tempDir.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using imgtest::Bytes;
using imgtest::Picture;

// Opaque red, green, blue, white, black and yellow, written 0xAABBGGRR as the codec gives them;
// every channel of these is 0 or 255.
constexpr std::uint32_t R = 0xFF0000FF, G = 0xFF00FF00, B = 0xFFFF0000, W = 0xFFFFFFFF, K = 0xFF000000, Y = 0xFF00FFFF;

// Five wide, so most row sizes need padding; runs for the run-length layouts; rows that differ,
// so a picture read upside down shows.
const Picture colour{5, 2, {R, R, R, G, B, W, K, K, Y, Y}};
// Only black and white, so the 1-bit palette and 1-bit grey layouts can hold it.
const Picture twoColours{5, 2, {K, W, K, K, W, W, W, K, W, K}};
// Red, green and blue are equal in every pixel, so grey layouts that keep only the red byte give
// the same words back.
const Picture greys{5, 2,
    {0xFF000000, 0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF, 0xFF1E1E1E, 0xFF1E1E1E, 0xFFC8C8C8, 0xFFC8C8C8,
        0xFF646464}};
// Alphas range from 0x01 to 0xFF and differ between neighbours, so a layout that drops alpha or
// mixes up pixels fails the comparison.
const Picture translucent{5, 2,
    {0x800000FF, 0x800000FF, 0x800000FF, 0x4000FF00, 0xFFFF0000, 0x01FFFFFF, 0xC0000000, 0xC0000000, 0xFF00FFFF,
        0xFF00FFFF}};
// Colours fully opaque or fully transparent, as formats with a transparent index store them.
const Picture cutOut{5, 2, {R, R, 0, G, B, W, 0, 0, Y, Y}};

// Grey with alpha: the red byte as the level, alpha as it was.
Picture greyAlpha(Picture p)
{
    // Keeps the alpha byte and copies the red byte into all three colour bytes; for example
    // 0x800000FF becomes 0x80FFFFFF and 0x4000FF00 becomes 0x40000000.
    for (std::uint32_t& word : p.pixels)
        word = imgtest::alpha(word) << 24 | imgtest::red(word) * 0x010101u;
    return p;
}

// One colour all over.
Picture filled(int width, int height, std::uint32_t word)
{
    // The count is taken in std::size_t so that width times height is not an int product.
    return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, word)};
}

// Encodes through stb_image_write at quality 95 from the first comp channels of each pixel: with
// comp 1 only the red byte is written, with comp 3 red, green and blue.
Bytes jpeg(const Picture& p, int comp)
{
    std::vector<unsigned char> samples;
    for (std::uint32_t word : p.pixels)
        for (int c = 0; c < comp; ++c)
            samples.push_back(static_cast<unsigned char>(word >> (8 * c)));
    Bytes out;
    // stb hands the encoded file over in chunks; the callback appends each one to out, passed as
    // ctx.
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* bytes = static_cast<Bytes*>(ctx);
            bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &out, p.width, p.height, comp, samples.data(), 95);
    return out;
}

// Writes red, green and blue scaled to 0..1 and drops alpha; the callers expect full alpha back
// with no tolerance.
Bytes hdr(const Picture& p)
{
    std::vector<float> samples;
    for (std::uint32_t word : p.pixels)
        for (unsigned v : {imgtest::red(word), imgtest::green(word), imgtest::blue(word)})
            samples.push_back(static_cast<float>(v) / 255.0f);
    Bytes out;
    stbi_write_hdr_to_func(
        [](void* ctx, void* data, int size) {
            auto* bytes = static_cast<Bytes*>(ctx);
            bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &out, p.width, p.height, 3, samples.data());
    return out;
}

// One file to load: its name for failure messages, its bytes and the pixels it must give.
struct Case {
    std::string name;
    Bytes bytes;
    Picture expected;
    // Zero means every channel must match exactly.
    int tolerance = 0; // lossy formats: largest difference of a channel
};

// Builds the whole list of files afresh on each call, each paired with the picture it encodes.
std::vector<Case> cases()
{
    using imgtest::BmpLayout;
    using imgtest::PngLayout;
    using imgtest::TgaLayout;
    std::vector<Case> all;
    const auto add = [&](std::string name, Bytes bytes, const Picture& expected, int tolerance = 0) {
        all.push_back(Case{std::move(name), std::move(bytes), expected, tolerance});
    };

    // The picture of the report: 2 x 2, 24 bits, rows from the top, 16 pixel bytes.
    const Picture square{2, 2, {R, G, B, W}};
    // BmpLayout fields in order: header size, bits, top-down, bit-field masks, last row padded.
    add("bmp 2x2 24-bit top-down", imgtest::bmp(square, BmpLayout{40, 24, true}), square);
    for (bool topDown : {false, true}) {
        const std::string order = topDown ? " top-down" : " bottom-up";
        add("bmp 24-bit" + order, imgtest::bmp(colour, BmpLayout{40, 24, topDown}), colour);
        // lastRowPadded false: the file ends right after the last row's 15 pixel bytes.
        add("bmp 24-bit, last row unpadded" + order, imgtest::bmp(colour, BmpLayout{40, 24, topDown, false, false}),
            colour);
        add("bmp 32-bit" + order, imgtest::bmp(translucent, BmpLayout{40, 32, topDown}), translucent);
        add("bmp 16-bit 5-5-5" + order, imgtest::bmp(colour, BmpLayout{40, 16, topDown}), colour);
        add("bmp 16-bit 5-6-5 masks" + order, imgtest::bmp(colour, BmpLayout{40, 16, topDown, true}), colour);
        add("bmp 8-bit palette" + order, imgtest::bmp(colour, BmpLayout{40, 8, topDown}), colour);
        add("bmp 4-bit palette" + order, imgtest::bmp(colour, BmpLayout{40, 4, topDown}), colour);
        // The 1-bit palette holds only two colours, hence twoColours.
        add("bmp 1-bit palette" + order, imgtest::bmp(twoColours, BmpLayout{40, 1, topDown}), twoColours);
        add("bmp v4 32-bit masks" + order, imgtest::bmp(translucent, BmpLayout{108, 32, topDown, true}), translucent);
        add("bmp v5 32-bit masks" + order, imgtest::bmp(translucent, BmpLayout{124, 32, topDown, true}), translucent);
        add("bmp v5 24-bit" + order, imgtest::bmp(colour, BmpLayout{124, 24, topDown}), colour);
    }
    // A 12-byte core header, with the default bottom-up rows.
    add("bmp core header 24-bit", imgtest::bmp(colour, BmpLayout{12, 24}), colour);

    // Each TGA layout in all four combinations of raw or run-length and bottom-up or top-down.
    for (bool topDown : {false, true})
        for (bool packed : {false, true}) {
            const std::string layout =
                std::string(packed ? " run-length" : " raw") + (topDown ? " top-down" : " bottom-up");
            // TgaLayout fields in order: bits, colour-mapped, grey, run-length, top-down; the
            // image id length stays 0.
            add("tga 24-bit" + layout, imgtest::tga(colour, TgaLayout{24, false, false, packed, topDown}), colour);
            add("tga 32-bit" + layout, imgtest::tga(translucent, TgaLayout{32, false, false, packed, topDown}),
                translucent);
            add("tga 16-bit" + layout, imgtest::tga(colour, TgaLayout{16, false, false, packed, topDown}), colour);
            add("tga grey" + layout, imgtest::tga(greys, TgaLayout{8, false, true, packed, topDown}), greys);
            add("tga colour-mapped" + layout, imgtest::tga(colour, TgaLayout{8, true, false, packed, topDown}), colour);
        }
    // Seven bytes of image id follow the header and must be skipped before the pixels.
    add("tga with an image id", imgtest::tga(colour, TgaLayout{24, false, false, false, false, 7}), colour);

    // PngLayout fields in order: colour type, depth, tRNS, interlaced.
    add("png rgba", imgtest::png(translucent, PngLayout{6, 8}), translucent);
    add("png rgba 16-bit", imgtest::png(translucent, PngLayout{6, 16}), translucent);
    add("png rgb", imgtest::png(colour, PngLayout{2, 8}), colour);
    add("png rgb 16-bit", imgtest::png(colour, PngLayout{2, 16}), colour);
    add("png grey", imgtest::png(greys, PngLayout{0, 8}), greys);
    add("png grey 1-bit", imgtest::png(twoColours, PngLayout{0, 1}), twoColours);
    // Colour type 4 keeps only red as the grey level plus alpha, so the expected picture is
    // greyAlpha of the source.
    add("png grey and alpha", imgtest::png(translucent, PngLayout{4, 8}), greyAlpha(translucent));
    add("png palette 8-bit", imgtest::png(colour, PngLayout{3, 8}), colour);
    add("png palette 4-bit", imgtest::png(colour, PngLayout{3, 4}), colour);
    add("png palette 1-bit", imgtest::png(twoColours, PngLayout{3, 1}), twoColours);
    add("png palette with alpha", imgtest::png(translucent, PngLayout{3, 8, true}), translucent);
    add("png rgba interlaced", imgtest::png(translucent, PngLayout{6, 8, false, true}), translucent);

    add("pnm P6", imgtest::pnm(colour, true, false), colour);
    add("pnm P6 16-bit", imgtest::pnm(colour, true, true), colour);
    add("pnm P5 16-bit", imgtest::pnm(greys, false, true), greys);
    add("pnm P5", imgtest::pnm(greys, false, false), greys);

    add("gif", imgtest::gif(colour), colour);
    // The three zero words are fully transparent; the loaded pixels must be all-zero words there
    // too.
    add("gif with a transparent colour", imgtest::gif(cutOut), cutOut);

    add("psd raw", imgtest::psd(colour, false, false), colour);
    add("psd packbits", imgtest::psd(colour, false, true), colour);
    // Arguments are the picture, alpha as a fourth channel, then PackBits rows.
    add("psd with alpha", imgtest::psd(cutOut, true, true), cutOut);

    add("hdr flat rows", hdr(colour), colour);
    // stb's HDR writer uses run-length rows only for widths of 8 and more, so the 5-wide colour
    // gives flat rows and a 40-wide picture gives runs.
    add("hdr run-length rows", hdr(filled(40, 3, Y)), filled(40, 3, Y));

    // Lossy: each channel near its value (flat areas, quality 95).
    const Picture flat = filled(16, 16, 0xFF3C78B4);
    // Channels may differ by up to 8 from the source.
    add("jpeg colour", jpeg(flat, 3), flat, 8);
    // comp 1 writes only the red byte, 0x80, so the expected picture is opaque grey 0x808080.
    add("jpeg grey", jpeg(filled(16, 16, 0xFF808080), 1), filled(16, 16, 0xFF808080), 8);
    return all;
}

// Returns an empty string on a match; otherwise it describes the first difference, a pixel count
// before any pixel.
std::string differences(const std::vector<std::uint32_t>& got, const Picture& expected, int tolerance)
{
    if (got.size() != expected.pixels.size())
        return "has " + std::to_string(got.size()) + " pixels";
    for (std::size_t i = 0; i < got.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            const int a = static_cast<int>((got[i] >> (8 * c)) & 0xFF);
            const int b = static_cast<int>((expected.pixels[i] >> (8 * c)) & 0xFF);
            if (std::abs(a - b) > tolerance) {
                // The message has at most 22 fixed characters, 20 digits of index and two 8-digit
                // words, within 96.
                char text[96];
                std::snprintf(text, sizeof text, "pixel %zu is %08X instead of %08X", i, got[i], expected.pixels[i]);
                return text;
            }
        }
    return "";
}

TEST(PictureFormats, EveryValidLayoutLoadsWithItsPixels)
{
    amb::test::TempDir dir;
    // One path serves every case; each write truncates what the previous case left there.
    const std::string file = (std::filesystem::path(dir.path()) / "picture").string();
    for (const Case& c : cases()) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        amb::Image image;
        ::testing::internal::CaptureStderr();
        const bool loaded = image.load(file);
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (!loaded) {
            ADD_FAILURE() << c.name << ": " << err;
            // Continues with the next case, so an image that did not load is not compared.
            continue;
        }
        EXPECT_EQ(image.width(), c.expected.width) << c.name;
        EXPECT_EQ(image.height(), c.expected.height) << c.name;
        // Copies size() words starting at getpixels().
        const std::vector<std::uint32_t> got(image.getpixels(), image.getpixels() + image.size());
        EXPECT_EQ(differences(got, c.expected, c.tolerance), "") << c.name;

        amb::Image fromMemory;
        int w = 0, h = 0;
        // Loads the same bytes from memory; its pixels must equal those loaded from the file, so
        // both paths are checked against the expected picture.
        EXPECT_TRUE(
            amb::ImageLoader::get().loadFromMemory(c.bytes.data(), static_cast<int>(c.bytes.size()), fromMemory, w, h))
            << c.name;
        EXPECT_EQ(std::vector<std::uint32_t>(fromMemory.getpixels(), fromMemory.getpixels() + fromMemory.size()), got)
            << c.name;
    }
}

} // namespace
