// stb_image and stb_image_write behind the engine's image codec. The
// implementations come from Debian's libstb shared object; files are read
// whole, checked against the size they declare and decoded from memory.
#include "image/imageLoader.h"

#include "image/image.h"
#include "image/pictureCheck.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace amb {

namespace {

// Pixels from the decoder, or converted here (then ours to delete).
struct PixelsFree {
    bool ours = false;
    void operator()(stbi_uc* p) const
    {
        if (ours)
            delete[] p;
        else
            stbi_image_free(p);
    }
};
using Decoded = std::unique_ptr<stbi_uc, PixelsFree>;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Bytes a decoder may read beyond the end of a cut-short picture before the
// difference shows; any over-read at all changes decoded pixels.
constexpr int kTail = 256;

const char* failureReason()
{
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown error";
}

// The whole file, or false with a reason.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes, const char*& reason)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = "can't fopen";
        return false;
    }
    unsigned char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > static_cast<std::size_t>(INT_MAX - kTail)) {
            reason = "too large";
            return false;
        }
        if (got < sizeof chunk)
            break;
    }
    if (std::ferror(file.get())) {
        reason = "can't fread";
        return false;
    }
    return true;
}

// A PNM of 16-bit samples: the decoder would convert its channels with its 8-bit converter and
// read past its own buffer, so the samples are taken as they are and narrowed here.
Decoded decodeWidePnm(const unsigned char* data, int length, int& w, int& h, const char*& reason)
{
    int channels = 0;
    std::unique_ptr<stbi_us, void (*)(void*)> samples(
        stbi_load_16_from_memory(data, length, &w, &h, &channels, 0), stbi_image_free);
    if (!samples || w <= 0 || h <= 0 || (channels != 1 && channels != 3)) {
        reason = failureReason();
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    Decoded pixels(new stbi_uc[count * 4], PixelsFree{true});
    for (std::size_t i = 0; i < count; ++i) {
        const stbi_us* in = samples.get() + i * static_cast<std::size_t>(channels);
        stbi_uc* out = pixels.get() + i * 4;
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<stbi_uc>(in[channels == 3 ? c : 0] >> 8);
        out[3] = 255;
    }
    return pixels;
}

// Decodes to 4 channels. The declared size is checked against the data
// first, so that no header makes the decoder allocate for pixels the file
// cannot hold, and TGA, BMP and PNM data cut short is refused before its
// missing rows could be read. For the other formats whose decoders read
// zeros past the end, a cut is caught by decoding again followed by non-zero
// bytes: only a decoder that read past the end can give different pixels.
Decoded decode(const unsigned char* data, int length, int& w, int& h, const char*& reason)
{
    static const unsigned char none = 0;
    if (length == 0)
        data = &none;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        reason = failureReason();
        return nullptr;
    }
    if (const char* why = detail::checkDeclaredSize(data, static_cast<std::size_t>(length), w, h)) {
        reason = why;
        return nullptr;
    }
    const detail::PictureFormat format = detail::pictureFormat(data, static_cast<std::size_t>(length));
    if (format == detail::PictureFormat::Pnm && stbi_is_16_bit_from_memory(data, length))
        return decodeWidePnm(data, length, w, h, reason);
    Decoded pixels(stbi_load_from_memory(data, length, &w, &h, &channels, 4));
    if (!pixels || w <= 0 || h <= 0) {
        reason = failureReason();
        return nullptr;
    }
    if (detail::needsTailCheck(format)) {
        std::vector<unsigned char> padded(data, data + length);
        padded.resize(padded.size() + kTail, 0xA5);
        int w2 = 0, h2 = 0;
        Decoded again(stbi_load_from_memory(padded.data(), static_cast<int>(padded.size()), &w2, &h2, &channels, 4));
        const bool same = again && w2 == w && h2 == h &&
            std::memcmp(again.get(), pixels.get(), static_cast<std::size_t>(w) * h * 4) == 0;
        if (!same) {
            reason = "image data cut short";
            return nullptr;
        }
    }
    return pixels;
}

// Decoded bytes are red, green, blue, alpha: taken over as words unchanged.
void takePixels(const stbi_uc* bytes, int w, int h, std::vector<std::uint32_t>& pixels)
{
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::memcpy(pixels.data(), bytes, pixels.size() * sizeof(std::uint32_t));
}

} // namespace

ImageLoader& ImageLoader::get()
{
    static ImageLoader loader;
    return loader;
}

bool ImageLoader::load(const std::string& path, Image& image, int& width, int& height)
{
    std::vector<unsigned char> bytes;
    const char* reason = nullptr;
    int w = 0, h = 0;
    Decoded pixels;
    if (readFile(path, bytes, reason))
        pixels = decode(bytes.data(), static_cast<int>(bytes.size()), w, h, reason);
    if (!pixels) {
        width = 0;
        height = 0;
        std::fprintf(stderr, "Failed to load image %s.\n\t-> %s\n", path.c_str(), reason);
        return false;
    }
    takePixels(pixels.get(), w, h, image.m_pixels);
    width = w;
    height = h;
    return true;
}

bool ImageLoader::loadFromMemory(const unsigned char* data, int length, Image& image, int& width, int& height)
{
    if (data == nullptr || length <= 0) {
        std::fprintf(stderr, "Failed to load image from memory.\n");
        return false;
    }
    const char* reason = nullptr;
    int w = 0, h = 0;
    Decoded pixels = decode(data, length, w, h, reason);
    if (!pixels) {
        width = 0;
        height = 0;
        std::fprintf(stderr, "Failed to load image from memory.\n\t->%s\n", reason);
        return false;
    }
    takePixels(pixels.get(), w, h, image.m_pixels);
    width = w;
    height = h;
    return true;
}

bool ImageLoader::save(const std::string& path, const std::string& format, const Image& image, int width, int height)
{
    // The encoder reads width * height pixels: never more than the image holds.
    const bool usable = image.size() > 0 && width > 0 && height > 0 &&
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= image.size();
    int written = 0;
    if (usable) {
        const void* bytes = image.getpixels();
        if (format == "bmp" || format == "BMP")
            written = stbi_write_bmp(path.c_str(), width, height, 4, bytes);
        else if (format == "tga" || format == "TGA")
            written = stbi_write_tga(path.c_str(), width, height, 4, bytes);
        else if (format == "png" || format == "PNG")
            written = stbi_write_png(path.c_str(), width, height, 4, bytes, width * 4);
        else
            std::fprintf(stderr, "Format %s not supported.\n", format.c_str());
    }
    if (written == 0) {
        std::fprintf(stderr, "Failed to save image %s.\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace amb
