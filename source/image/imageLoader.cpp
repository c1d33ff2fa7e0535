// stb_image and stb_image_write behind the engine's image codec. The
// implementations come from Debian's libstb shared object.
#include "image/imageLoader.h"

#include "image/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace amb {

namespace {

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};
using Decoded = std::unique_ptr<stbi_uc, StbFree>;

const char* failureReason()
{
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown error";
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
    int w = 0, h = 0, channels = 0;
    Decoded bytes(stbi_load(path.c_str(), &w, &h, &channels, 4));
    if (!bytes || w <= 0 || h <= 0) {
        width = 0;
        height = 0;
        std::fprintf(stderr, "Failed to load image %s.\n\t-> %s\n", path.c_str(), failureReason());
        return false;
    }
    takePixels(bytes.get(), w, h, image.m_pixels);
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
    int w = 0, h = 0, channels = 0;
    Decoded bytes(stbi_load_from_memory(data, length, &w, &h, &channels, 4));
    if (!bytes || w <= 0 || h <= 0) {
        width = 0;
        height = 0;
        std::fprintf(stderr, "Failed to load image from memory.\n\t->%s\n", failureReason());
        return false;
    }
    takePixels(bytes.get(), w, h, image.m_pixels);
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
