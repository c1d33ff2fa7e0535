// A moving object 8 pixels wide and 16 high over a terrain of solid pixels, for exact worked
// cases of the tile physics and of what moves through it.
#pragma once

#include "terra/dynamicObject.h"

#include <cmath>
#include <functional>
#include <utility>

namespace terraTest {

using Terrain = std::function<bool(int, int)>;

template <class Base> class PixelMover : public Base {
public:
    PixelMover(Terrain solid, float x, float y) : terra::DynamicObject(x, y, 1, nullptr), solid(std::move(solid)) {}
    bool placeFree(float x, float y) const override
    {
        const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 8; ++i)
                if (solid(px + i, py + j))
                    return false;
        return true;
    }
    Terrain solid;
};

} // namespace terraTest
