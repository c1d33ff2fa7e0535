// Decodes arbitrary bytes as a picture through the image codec (PNG, JPEG,
// BMP, GIF, PSD, PIC, PNM, HDR, TGA). Run with a memory limit: a header that
// declares a size its data cannot hold must fail before anything is
// allocated for it (fuzz.options also closes the target's stderr, where each
// refused picture is reported).
#include "image/image.h"
#include "image/imageLoader.h"

#include <cstddef>
#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return 0;
    amb::Image image;
    int width = 0, height = 0;
    if (!amb::ImageLoader::get().loadFromMemory(data, static_cast<int>(size), image, width, height))
        return 0;
    // What was decoded must be all there: every pixel is read.
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) != image.size())
        __builtin_trap();
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < image.size(); ++i)
        sum += image.getpixels()[i];
    volatile std::uint32_t sink = sum;
    (void)sink;
    return 0;
}
