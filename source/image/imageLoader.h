// The image codec: decodes picture files (through stb_image) into RGBA images
// and writes PNG, BMP and TGA files (through stb_image_write). One per process.
#pragma once

#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Image;

class ImageLoader {
public:
    static ImageLoader& get();

    // Decodes to 4 channels whatever the file holds. On failure width and
    // height become 0, the image's pixels stay, and a message is printed.
    bool load(const std::string& path, Image& image, int& width, int& height);
    // Writes the first width * height pixels of the image in the format
    // "png", "bmp" or "tga" (either case).
    bool save(const std::string& path, const std::string& format, const Image& image, int width, int height);
    // As load, from an encoded picture held in memory.
    bool loadFromMemory(const unsigned char* data, int length, Image& image, int& width, int& height);

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

private:
    ImageLoader() = default;
};

} // namespace amb
#pragma GCC visibility pop
