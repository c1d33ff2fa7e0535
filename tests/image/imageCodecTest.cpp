// The image codec: files it writes read back equal, and missing, truncated or
// corrupt pictures fail with their message instead of misbehaving.
#include "image/image.h"
#include "image/imageLoader.h"

#include "core/random.h"
#include "tempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header ships with clang only).
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));
#endif

namespace {

using ::testing::HasSubstr;

// size() counts the stored buffer, which a failed load keeps while width and height drop to 0. So
// this compares stored pixels, not the declared extent.
std::vector<std::uint32_t> pixelsOf(const amb::Image& img)
{
    return std::vector<std::uint32_t>(img.getpixels(), img.getpixels() + img.size());
}

// Reads the whole file as bytes. A file that can't be opened gives an empty vector.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// trunc makes a shorter write fully replace an earlier file of the same name, such as the reused
// bad.img.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A picture with varied colours and alpha, so channel order mistakes show.
amb::Image sample(int w, int h)
{
    // Reseeding with 7 on each call makes sample(2, 2) give the same picture every time it is
    // called.
    amb::srand(7);
    amb::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha runs from 1 to 255 and is never 0.
            const std::uint32_t alpha = 1 + amb::rand() % 255;
            const std::uint32_t low = static_cast<std::uint32_t>(amb::rand());
            const std::uint32_t high = static_cast<std::uint32_t>(amb::rand());
            // Two draws, the second shifted 15 bits, are masked to the low 24 bits for the colour
            // channels, with alpha in the top byte.
            img.setpixel(x, y, ((low | high << 15) & 0xFFFFFFu) | alpha << 24);
        }
    return img;
}

class ImageFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }

    amb::test::TempDir m_tmp;
    // Built from m_tmp, so it must stay declared after m_tmp; members are initialised in
    // declaration order.
    std::filesystem::path dir{m_tmp.path()};
};

TEST_F(ImageFiles, PngBmpAndTgaWrittenByTheCodecLoadBackEqual)
{
    const amb::Image original = sample(13, 7); // odd width: BMP rows need no padding at 4 bytes
    // Upper-case extensions must pick the same formats as the lower-case ones.
    for (const char* ext : {"png", "bmp", "tga", "PNG", "BMP", "TGA"}) {
        const std::string file = path(std::string("pic.") + ext);
        ASSERT_TRUE(original.save(file, ext)) << ext;
        amb::Image back;
        ASSERT_TRUE(back.load(file)) << ext;
        EXPECT_EQ(back.width(), 13) << ext;
        EXPECT_EQ(back.height(), 7) << ext;
        EXPECT_EQ(pixelsOf(back), pixelsOf(original)) << ext;
    }
    // The constructor that takes a path loads the file as load() does.
    amb::Image byPath(path("pic.bmp"));
    EXPECT_EQ(pixelsOf(byPath), pixelsOf(original));
}

TEST_F(ImageFiles, TheFormatComesFromTheFileNamesExtension)
{
    const amb::Image img = sample(2, 2);
    const std::vector<unsigned char> pngMagic{0x89, 'P', 'N', 'G'};
    const std::vector<unsigned char> bmpMagic{'B', 'M'};

    // The extension is read case-blind ("upper.PNG"). A name without one, even inside a directory
    // named v1.2, falls back to PNG, checked by the magic bytes below.
    img.save(path("upper.PNG"));
    img.save(path("plain"));
    std::filesystem::create_directories(dir / "v1.2");
    img.save(path("v1.2/shot"));
    img.save(path("low.bmp"));
    for (const char* name : {"upper.PNG", "plain", "v1.2/shot"}) {
        const auto bytes = fileBytes(path(name));
        ASSERT_GE(bytes.size(), 4u) << name;
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4), pngMagic) << name;
    }
    const auto bmp = fileBytes(path("low.bmp"));
    ASSERT_GE(bmp.size(), 2u);
    EXPECT_EQ(std::vector<unsigned char>(bmp.begin(), bmp.begin() + 2), bmpMagic);

    ::testing::internal::CaptureStderr();
    // jpg prints two messages and leaves no file behind.
    img.save(path("photo.jpg"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("Format jpg not supported.\n"));
    EXPECT_THAT(err, HasSubstr("Failed to save image " + path("photo.jpg") + ".\n"));
    EXPECT_FALSE(std::filesystem::exists(path("photo.jpg")));
}

TEST_F(ImageFiles, GreyAndRgbFilesLoadAsOpaqueRgba)
{
    const unsigned char grey[] = {0, 128, 255, 7};
    const unsigned char rgb[] = {10, 20, 30, 40, 50, 60};
    ASSERT_NE(stbi_write_png(path("grey.png").c_str(), 2, 2, 1, grey, 2), 0);
    ASSERT_NE(stbi_write_png(path("rgb.png").c_str(), 2, 1, 3, rgb, 6), 0);

    amb::Image g(path("grey.png"));
    // Grey 128 becomes 0xFF808080: the grey value is copied into all three colour bytes, with
    // alpha 0xFF.
    EXPECT_EQ(pixelsOf(g), (std::vector<std::uint32_t>{0xFF000000u, 0xFF808080u, 0xFFFFFFFFu, 0xFF070707u}));
    amb::Image c(path("rgb.png"));
    // Red 10, green 20, blue 30 read as 0xFF1E140A: red sits in the lowest byte and alpha in the
    // highest.
    EXPECT_EQ(pixelsOf(c), (std::vector<std::uint32_t>{0xFF1E140Au, 0xFF3C3228u}));
}

TEST_F(ImageFiles, AMissingFileFailsNamingItAndKeepsThePixels)
{
    amb::Image img = sample(2, 2);
    const auto before = pixelsOf(img);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(img.load(path("nowhere.png")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("Failed to load image " + path("nowhere.png") + ".\n\t-> "));
    EXPECT_EQ(img.width(), 0);
    EXPECT_EQ(img.height(), 0);
    EXPECT_EQ(pixelsOf(img), before);
    // With width 0, even (0, 0) lies outside, so getpixel returns 0.
    EXPECT_EQ(img.getpixel(0, 0), 0u) << "no size, so nothing inside";
}

TEST_F(ImageFiles, TruncatedAndCorruptFilesFailWithTheLoadMessage)
{
    const amb::Image original = sample(16, 16);
    ASSERT_TRUE(original.save(path("good.png"), "png"));
    ASSERT_TRUE(original.save(path("good.bmp"), "bmp"));
    ASSERT_TRUE(original.save(path("good.tga"), "tga"));
    const auto png = fileBytes(path("good.png"));
    const auto bmp = fileBytes(path("good.bmp"));
    const auto tga = fileBytes(path("good.tga"));

    std::vector<std::pair<std::string, std::vector<unsigned char>>> bad;
    bad.emplace_back("empty", std::vector<unsigned char>{});
    bad.emplace_back("text", std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'});
    // A cut at 8 keeps only the PNG signature and a cut at 20 ends inside IHDR. size − 12 drops
    // exactly the final IEND chunk (length, type and CRC, 4 bytes each).
    for (std::size_t cut : {std::size_t(8), std::size_t(20), png.size() / 2, png.size() - 12})
        bad.emplace_back(
            "png cut at " + std::to_string(cut), std::vector<unsigned char>(png.begin(), png.begin() + cut));
    bad.emplace_back("bmp header cut", std::vector<unsigned char>(bmp.begin(), bmp.begin() + 10));
    bad.emplace_back("tga header cut", std::vector<unsigned char>(tga.begin(), tga.begin() + 8));
    auto zeroWidth = png;
    // In PNG the 8-byte signature, the 4-byte chunk length and the "IHDR" type come first, so the
    // big-endian width sits at bytes 16 to 19.
    zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0; // IHDR width
    bad.emplace_back("png of width 0", zeroWidth);
    auto hugeWidth = png;
    // Setting the top byte makes the width at least 0x7F000000.
    hugeWidth[16] = 0x7F; // IHDR width beyond any limit, data unchanged
    bad.emplace_back("png of absurd width", hugeWidth);
    auto scrambled = png;
    // From byte 40 on, every third byte is XORed with 0x5A, leaving the signature and IHDR as
    // written.
    for (std::size_t k = 40; k < scrambled.size(); k += 3)
        scrambled[k] ^= 0x5A;
    bad.emplace_back("png with scrambled data", scrambled);

    for (const auto& [what, bytes] : bad) {
        writeBytes(path("bad.img"), bytes);
        // Starts with three pixels, so the check below shows that a failed load keeps the buffer
        // while the size drops to 0.
        amb::Image img(3, 1);
        ::testing::internal::CaptureStderr();
        const bool loaded = img.load(path("bad.img"));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded) << what;
        EXPECT_THAT(err, HasSubstr("Failed to load image " + path("bad.img") + ".\n\t-> ")) << what;
        EXPECT_EQ(img.width(), 0) << what;
        EXPECT_EQ(img.height(), 0) << what;
        EXPECT_EQ(img.size(), 3u) << what;

        // The same bytes from memory.
        int w = -1, h = -1;
        amb::Image fromMemory;
        ::testing::internal::CaptureStderr();
        // Empty bytes skip loadFromMemory through the && short circuit. For size 0 it prints a
        // line without the "\t->" detail and leaves w and h unset, as ImageMemory shows.
        const bool decoded = !bytes.empty() &&
            amb::ImageLoader::get().loadFromMemory(bytes.data(), static_cast<int>(bytes.size()), fromMemory, w, h);
        const std::string memErr = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(decoded) << what;
        if (!bytes.empty()) {
            EXPECT_THAT(memErr, HasSubstr("Failed to load image from memory.\n\t->")) << what;
            EXPECT_EQ(w, 0) << what;
            EXPECT_EQ(h, 0) << what;
        }
    }
}

TEST_F(ImageFiles, BmpAndTgaCutShortFailAndTrailingBytesDoNot)
{
    const amb::Image original = sample(9, 5);
    ASSERT_TRUE(original.save(path("good.bmp"), "bmp"));
    ASSERT_TRUE(original.save(path("rle.tga"), "tga"));
    // The RLE switch of stb_image_write is global. It is turned off for one save and restored, so
    // later saves keep the default.
    const int rle = stbi_write_tga_with_rle;
    stbi_write_tga_with_rle = 0;
    ASSERT_TRUE(original.save(path("raw.tga"), "tga"));
    stbi_write_tga_with_rle = rle;

    for (const char* name : {"good.bmp", "rle.tga", "raw.tga"}) {
        const auto whole = fileBytes(path(name));
        // Half a file and a file one byte short must both fail.
        for (std::size_t cut : {whole.size() / 2, whole.size() - 1}) {
            writeBytes(path("short.img"), std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
            amb::Image img;
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(img.load(path("short.img"))) << name << " cut at " << cut;
            EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("Failed to load image " + path("short.img") + ".\n\t-> "))
                << name;
            EXPECT_EQ(img.width(), 0) << name;
        }
        auto longer = whole;
        // 300 extra bytes after a whole file are ignored, and the pixels still match.
        longer.insert(longer.end(), 300, 0x5A);
        writeBytes(path("long.img"), longer);
        amb::Image img;
        ASSERT_TRUE(img.load(path("long.img"))) << name;
        EXPECT_EQ(pixelsOf(img), pixelsOf(original)) << name;
    }
}

#if defined(__SANITIZE_ADDRESS__)
std::size_t largestAllocation = 0;
// The malloc hook keeps the largest single request seen, and the free hook does nothing.
void noteAllocation(const volatile void*, std::size_t size) { largestAllocation = std::max(largestAllocation, size); }
void noteFree(const volatile void*) {}
#endif

std::vector<unsigned char> le16(unsigned v)
{
    // Little-endian: 12000 is 0x2EE0, so this gives {0xE0, 0x2E}.
    return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
}

// Concatenation. The left vector is taken by value and extended, so chains of + build one header.
std::vector<unsigned char> operator+(std::vector<unsigned char> a, const std::vector<unsigned char>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<unsigned char> bytesOf(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Headers declaring 12000 x 12000 pixels over a few bytes: refused before any
// decoder allocates for them.
TEST_F(ImageFiles, HugeDeclaredSizesAreRefusedBeforeAllocating)
{
    // An 18-byte TGA header: id length, colour map type, image type (2 raw truecolour, 10
    // run-length), nine zero bytes of map spec and origin, then width, height, bits per pixel and
    // a descriptor of 8 alpha bits.
    const auto tga = [](unsigned char type, unsigned char bits) {
        return std::vector<unsigned char>{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0} + le16(12000) + le16(12000) +
            std::vector<unsigned char>{bits, 8};
    };
    // "BM" plus 8 zero bytes (file size, reserved) plus the pixel offset 54 make the 14-byte file
    // header. Then come a 40-byte info header with 32-bit width and height of 12000, one plane, 24
    // bits per pixel and 24 zero bytes.
    std::vector<unsigned char> bmp = bytesOf("BM") + std::vector<unsigned char>(8, 0) +
        std::vector<unsigned char>{54, 0, 0, 0, 40, 0, 0, 0} + le16(12000) + le16(0) + le16(12000) + le16(0) + le16(1) +
        le16(24) + std::vector<unsigned char>(24, 0);
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"tga, 32-bit, header only", tga(2, 32)},
        {"tga, run-length, a few packets",
            tga(10, 32) + std::vector<unsigned char>{0xFF, 1, 2, 3, 4, 0xFF, 1, 2, 3, 4}},
        {"bmp, 24-bit, header only", bmp},
        {"pnm, a few samples", bytesOf("P6\n12000 12000\n255\n") + std::vector<unsigned char>(30, 7)},
        {"gif, logical screen only",
            bytesOf("GIF89a") + le16(12000) + le16(12000) + std::vector<unsigned char>{0, 0, 0, ';'}},
    };
#if defined(__SANITIZE_ADDRESS__)
    // Installed only for this test and removed at its end, so the hook sees only these loads.
    __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree);
#endif
    for (const auto& c : cases) {
        writeBytes(path("huge.img"), c.bytes);
        amb::Image img;
#if defined(__SANITIZE_ADDRESS__)
        largestAllocation = 0;
#endif
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(img.load(path("huge.img"))) << c.name;
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("Failed to load image")) << c.name;
        EXPECT_EQ(img.width(), 0) << c.name;
#if defined(__SANITIZE_ADDRESS__)
        // A full 12000 × 12000 RGBA buffer is 576,000,000 bytes, so staying under 1 MiB shows the
        // size was refused before that buffer was allocated.
        EXPECT_LT(largestAllocation, std::size_t(1) << 20) << c.name;
#endif
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
#endif
}

TEST(ImageMemory, DecodesPicturesAndRejectsNoData)
{
    int w = -1, h = -1;
    amb::Image img;
    ::testing::internal::CaptureStderr();
    // A null pointer with size 10 and a valid pointer with size 0 both fail with one short line
    // each and leave w and h at −1.
    EXPECT_FALSE(amb::ImageLoader::get().loadFromMemory(nullptr, 10, img, w, h));
    const unsigned char one = 0;
    EXPECT_FALSE(amb::ImageLoader::get().loadFromMemory(&one, 0, img, w, h));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
        "Failed to load image from memory.\nFailed to load image from memory.\n");
    EXPECT_EQ(w, -1) << "untouched without data";
    EXPECT_EQ(h, -1);

    // stb_image_write can hand its PNG to a callback: decode that from memory.
    std::vector<unsigned char> encoded;
    const unsigned char rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_NE(stbi_write_png_to_func(
                  [](void* ctx, void* data, int size) {
                      auto* out = static_cast<std::vector<unsigned char>*>(ctx);
                      // stb_image_write may call this more than once, so each chunk is appended to
                      // the vector passed as ctx.
                      out->insert(
                          out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
                  },
                  &encoded, 2, 1, 4, rgba, 8),
        0);
    ASSERT_TRUE(amb::ImageLoader::get().loadFromMemory(encoded.data(), static_cast<int>(encoded.size()), img, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    // Bytes 1, 2, 3, 4 read as 0x04030201, with red lowest and alpha highest.
    EXPECT_EQ(pixelsOf(img), (std::vector<std::uint32_t>{0x04030201u, 0x08070605u}));
}

TEST_F(ImageFiles, SavingNothingOrToNowhereFails)
{
    const std::string target = path("out.png");
    struct Case {
        const char* what;
        amb::Image img;
        int w, h;
    };
    // Explicit sizes that are zero, negative, or larger than the pixels held (3 × 3 is 9 against
    // 4) must fail with one line and no file.
    const Case cases[] = {
        {"no pixels", amb::Image(), 1, 1},
        {"zero width", amb::Image(2, 2), 0, 2},
        {"zero height", amb::Image(2, 2), 2, 0},
        {"negative size", amb::Image(2, 2), -2, -2},
        {"more pixels than the image holds", amb::Image(2, 2), 3, 3},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(amb::ImageLoader::get().save(target, "png", c.img, c.w, c.h)) << c.what;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to save image " + target + ".\n") << c.what;
        EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
    }

    // An image whose load failed keeps its pixels but has no size.
    amb::Image failed = sample(2, 2);
    ::testing::internal::CaptureStderr();
    failed.load(path("missing.png"));
    // After the failed load, width and height are 0, so saving fails even though the pixels
    // remain.
    EXPECT_FALSE(failed.save(target, "png"));
    ::testing::internal::GetCapturedStderr();

    ::testing::internal::CaptureStderr();
    // A missing parent directory also fails with the single save message.
    EXPECT_FALSE(sample(2, 2).save(path("no/dir/x.png"), "png"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to save image " + path("no/dir/x.png") + ".\n");
}

} // namespace
