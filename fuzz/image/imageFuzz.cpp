// Drives blits, cuts and pixel access with arbitrary coordinates: every copy
// must stay inside both images whatever the offsets and sizes.
#include "image/image.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
// Reads the next int from the input, 0 once it is used up.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    int next()
    {
        std::int32_t v = 0;
        const std::size_t n = size < sizeof v ? size : sizeof v;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
    // Sizes stay small so that cuts do not allocate gigabytes.
    int small() { return next() % 40; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in{data, size};
    amb::Image src(in.small(), in.small());
    amb::Image dst(in.small(), in.small());
    src.fill(0x11223344u);
    while (in.size > 0) {
        switch (static_cast<unsigned>(in.next()) % 5) {
        case 0:
            dst.blit(src, in.next(), in.next());
            break;
        case 1: {
            const int x = in.next(), y = in.next(), sx = in.next(), sy = in.next();
            dst.blit(src, x, y, sx, sy, in.next(), in.next());
            break;
        }
        case 2: {
            const int x = in.next(), y = in.next(), w = in.small();
            src = dst.cut(x, y, w, in.small());
            break;
        }
        case 3: {
            const int x = in.next(), y = in.next();
            dst.setpixel(x, y, static_cast<std::uint32_t>(dst.getpixel(in.next(), in.next())) + src.getpixelRgb(x, y));
            break;
        }
        case 4:
            dst.blit(dst, in.next(), in.next(), in.next(), in.next(), in.next(), in.next());
            break;
        }
    }
    return 0;
}
