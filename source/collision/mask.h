// Per-pixel collision mask: one byte per pixel (1 solid, 0 empty) and an
// origin pixel that sits at the mask's local (0, 0).
#pragma once

#include "collision/rect.h"

#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Mask : public Shape {
public:
    // pixels: width x height RGBA pixels; a pixel is solid when its red byte is not 0.
    Mask(const void* pixels, unsigned width, unsigned height, int originX, int originY);
    // The width x height sub-rectangle at (x, y) of an RGBA picture; pixels
    // outside the picture read as empty.
    Mask(const void* pixels, unsigned pictureWidth, unsigned pictureHeight, int x, int y, int width, int height,
        int originX, int originY);
    // width x height bytes copied as they are.
    Mask(const char* bytes, int width, int height, int originX, int originY);
    Mask(const Mask&) = default;
    Mask& operator=(const Mask&) = default;

    // The box is always the whole picture, so there is nothing to compute.
    void calculateBoundingBox() {}

    int originX() const { return m_originX; }
    int originY() const { return m_originY; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Byte of picture pixel (column, row); both must lie in the picture.
    unsigned char at(int column, int row) const { return m_bytes[static_cast<std::size_t>(row) * m_width + column]; }

    bool intersect(float px, float py) const override;
    bool intersect(const Line& l, float dx, float dy) const override;
    bool intersect(const Rect& r, float dx, float dy) const override;
    bool intersect(const Disk& d, float dx, float dy) const override;
    bool intersect(const Mask& m, float dx, float dy) const override;
    bool intersect(const ConvexPolygon& p, float dx, float dy) const override;
    bool intersect(const Polygon& p, float dx, float dy) const override;
    bool collide(const Shape& other, float dx, float dy) const override;
    Rect boundingBox() const override;

private:
    void resize(int width, int height);

    int m_originX = 0, m_originY = 0;
    // Inclusive picture box, always (0, 0, width - 1, height - 1).
    int m_x1 = 0, m_y1 = 0, m_x2 = -1, m_y2 = -1;
    int m_width = 0, m_height = 0;
    std::vector<unsigned char> m_bytes;
};

} // namespace amb
#pragma GCC visibility pop
