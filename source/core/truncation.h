// Float-to-int conversion toward zero for tile, cell, pixel and damage arithmetic,
// saturated so that far-away or non-numeric coordinates never overflow an int.
#pragma once

#include <climits>

#pragma GCC visibility push(default)
namespace amb {

inline int truncToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace amb
#pragma GCC visibility pop
