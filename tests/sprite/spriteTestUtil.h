// Scratch directories and small PNG sheets made on the fly for the sprite tests.
#pragma once

#include "image/image.h"
#include "tempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace spritetest {

// A fresh scratch directory, removed at the end.
class ScratchDir : public amb::test::TempDir {
public:
    // The directory with a final '/'.
    std::string str() const { return path() + "/"; }
    std::string operator/(const std::string& name) const { return path(name); }
};

inline std::uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

// Writes a PNG and fails the test when it cannot.
inline void savePng(const amb::Image& image, const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(image.save(path, "png")) << path;
}

// A sheet of `frames` cells of w by h, each cell filled with an opaque colour
// that encodes its frame number in red.
inline amb::Image solidSheet(int frames, int w, int h)
{
    amb::Image image(frames * w, h);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setpixel(f * w + x, y, rgba(10 + f * 40, 200, 50, 255));
    return image;
}

} // namespace spritetest
