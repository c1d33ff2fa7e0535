// Fuzzes the collision shapes and the collision grid with arbitrary sizes,
// positions and offsets (huge, infinite and non-numeric ones included).
#include "collision/collisionGrid.h"
#include "collision/disk.h"
#include "collision/entity2d.h"
#include "collision/line.h"
#include "collision/mask.h"
#include "collision/rect.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <vector>

namespace {

float anyFloat(FuzzedDataProvider& in) { return in.ConsumeFloatingPoint<float>(); }

// Chooses one of four shape kinds from a value in 0..3; the fourth always builds a Mask, either
// from a byte grid or from an RGBA picture, as a further input bool decides.
std::unique_ptr<amb::Shape> makeShape(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return std::make_unique<amb::Rect>(anyFloat(in), anyFloat(in), anyFloat(in), anyFloat(in));
    case 1:
        return std::make_unique<amb::Line>(anyFloat(in), anyFloat(in), anyFloat(in), anyFloat(in));
    case 2:
        return std::make_unique<amb::Disk>(anyFloat(in), anyFloat(in), anyFloat(in));
    default: {
        // Sizes run from -2 to 24, so zero and negative widths and heights reach both Mask
        // constructors.
        const int w = in.ConsumeIntegralInRange<int>(-2, 24);
        const int h = in.ConsumeIntegralInRange<int>(-2, 24);
        // Origins come from assets: keep them in a sane range.
        const int ox = in.ConsumeIntegral<short>(), oy = in.ConsumeIntegral<short>();
        if (in.ConsumeBool()) {
            // Bytes are asked for only when both sizes are positive: w 3 and h 4 ask for 12. A
            // short input gives fewer, and the rest of full keeps its fill of 1, so the copy below
            // never writes past full.
            const std::vector<char> bytes = in.ConsumeBytes<char>(w > 0 && h > 0 ? w * h : 0);
            std::vector<char> full(w > 0 && h > 0 ? w * h : 0, 1);
            std::copy(bytes.begin(), bytes.end(), full.begin());
            return std::make_unique<amb::Mask>(full.data(), w, h, ox, oy);
        }
        // Each pixel takes 4 bytes, so 16 by 16 gives 1024. Where the input runs out, the
        // remaining bytes stay 0.
        const unsigned pw = in.ConsumeIntegralInRange<unsigned>(0, 16), ph = in.ConsumeIntegralInRange<unsigned>(0, 16);
        std::vector<unsigned char> pixels(pw * ph * 4, 0);
        const std::vector<unsigned char> given = in.ConsumeBytes<unsigned char>(pixels.size());
        std::copy(given.begin(), given.end(), pixels.begin());
        // x and y lie in -20..20 and may fall outside the pw by ph picture, including when pw or
        // ph is 0.
        const int x = in.ConsumeIntegralInRange<int>(-20, 20), y = in.ConsumeIntegralInRange<int>(-20, 20);
        return std::make_unique<amb::Mask>(pixels.data(), pw, ph, x, y, w, h, ox, oy);
    }
    }
}

} // namespace

// Keeps the answers observable so that no test is optimised away.
volatile int answerSink;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    std::vector<std::unique_ptr<amb::Shape>> shapes;
    // At least one shape is made, which the i % shapes.size() below needs to avoid a division by
    // zero.
    const int n = in.ConsumeIntegralInRange<int>(1, 6);
    for (int i = 0; i < n; ++i)
        shapes.push_back(makeShape(in));

    int answers = 0;
    // Every ordered pair is tested, each shape against itself included, and each call gets fresh
    // offsets: 6 shapes give 36 collide calls.
    for (const auto& a : shapes) {
        answers += a->intersect(anyFloat(in), anyFloat(in));
        for (const auto& b : shapes)
            answers += a->collide(*b, anyFloat(in), anyFloat(in));
    }

    // The first two arguments range over -4..4096 and the last two over -2..64, so zero and
    // negative values reach the grid.
    amb::CollisionGrid grid(in.ConsumeIntegralInRange<int>(-4, 4096), in.ConsumeIntegralInRange<int>(-4, 4096),
        in.ConsumeIntegralInRange<int>(-2, 64), in.ConsumeIntegralInRange<int>(-2, 64));
    std::vector<amb::Entity2d> entities;
    const int m = in.ConsumeIntegralInRange<int>(0, 32);
    // The grid is given entity addresses, so the vector must not reallocate while entities are
    // added, which would leave those pointers dangling.
    entities.reserve(m);
    for (int i = 0; i < m; ++i) {
        // An entity may have a null shape, so the grid queries also meet shapeless entities.
        const amb::Shape* mask = in.ConsumeBool() ? shapes[i % shapes.size()].get() : nullptr;
        entities.emplace_back(anyFloat(in), anyFloat(in), mask);
        grid.insert(&entities.back());
    }
    for (const auto& e : entities) {
        answers += grid.collision(&e, anyFloat(in), anyFloat(in));
        answers += static_cast<int>(grid.instancesCollision(&e, anyFloat(in), anyFloat(in)).size());
    }
    answers += static_cast<int>(
        grid.retrieve(anyFloat(in), anyFloat(in), anyFloat(in), anyFloat(in), in.ConsumeIntegralInRange<int>(0, 2))
            .size());
    // The grid is destroyed after entities, so every entity is taken out of it while the grid
    // still sees live objects.
    for (const auto& e : entities)
        grid.remove(&e);
    answerSink = answers;
    return 0;
}
