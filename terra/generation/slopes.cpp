// Slope shapes from the encoded cave map, and their material from the neighbouring tiles.
#include "terra/generation/slopes.h"

#include "terra/world.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace terra {

namespace {

// The encoded solid full square, (1 << 7) | 38. Slope cells are written as 128 plus a code that is
// never 38, so they never test as solid.
constexpr std::uint8_t solidCell = 166;

} // namespace

void encodeSolidCells(CaveMap& map, int width, int height)
{
    // Expects cells of 0 or 1: 1 becomes 166 and 0 becomes 38.
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < n; ++i)
        map[i] = static_cast<std::uint8_t>((map[i] << 7) | fullSquareShape);
}

void chooseSlopeShapes(CaveMap& map, int width, int height)
{
    // The loops skip the outer ring, so neighbours at ±1 and ±width are always inside. Smaller
    // maps are left unchanged.
    if (width < 3 || height < 3)
        return;
    const std::size_t w = static_cast<std::size_t>(width);
    // Marks are 16-bit because the third pass stores corner codes times 256, up to 2560.
    std::vector<std::uint16_t> mark(w * static_cast<std::size_t>(height), 0);
    std::uint8_t* cell = map.data();
    auto solid = [cell](std::size_t i) { return cell[i] == solidCell; };
    const std::size_t up = w;

    // 1. Contacts: 4 left, 8 right, 1 above, 2 below.
    for (int y = 1; y < height - 1; ++y)
        for (std::size_t i = y * w + 1, end = y * w + w - 1; i < end; ++i) {
            if (solid(i))
                continue;
            // A corner is an open cell with two perpendicular solid sides: 10 is right and below,
            // 6 is left and below, 9 is right and above, and 5 is left and above.
            mark[i] = static_cast<std::uint16_t>(
                (solid(i - 1) ? 4 : 0) | (solid(i + 1) ? 8 : 0) | (solid(i - up) ? 1 : 0) | (solid(i + up) ? 2 : 0));
        }

    // 2 and 3. Second and third cells of a slope next to a corner; later
    // matches override earlier ones.
    for (int divisor : {1, 16}) {
        // The first pass marks a cell with one solid side next to a matching corner as code * 16.
        // The second pass reads marks divided by 16, so it finds those cells, and marks the cell
        // beyond as code * 256.
        const std::uint16_t factor = divisor == 1 ? 16 : 256;
        for (int y = 1; y < height - 1; ++y)
            for (std::size_t i = y * w + 1, end = y * w + w - 1; i < end; ++i) {
                const std::uint16_t m = mark[i];
                if (solid(i) || !(m == 1 || m == 2 || m == 4 || m == 8))
                    continue;
                const int wL = mark[i - 1] / divisor, wR = mark[i + 1] / divisor;
                const int wU = mark[i - up] / divisor, wD = mark[i + up] / divisor;
                const bool below = solid(i + up), above = solid(i - up);
                const bool left = solid(i - 1), right = solid(i + 1);
                int code = 0;
                // Example: take a corner marked 10. The open cell to its left has only its bottom
                // solid, so it is marked 2; its wR is 10 with solid below, so it becomes 160. The
                // next cell left, also marked 2, sees 160 / 16 = 10 in the second pass and becomes
                // 2560.
                if ((wL == 6 && below) || (wL == 5 && above))
                    code = wL;
                if ((wR == 10 && below) || (wR == 9 && above))
                    code = wR;
                if ((wU == 5 && left) || (wU == 9 && right))
                    code = wU;
                if ((wD == 6 && left) || (wD == 10 && right))
                    code = wD;
                if (code != 0)
                    mark[i] = static_cast<std::uint16_t>(code * factor);
            }
    }

    // 4. Shapes at the corners: three-cell, two-cell or single slopes along
    // the horizontal side first, then the vertical one.
    struct Corner {
        int code;
        int hStep;      // towards the horizontal neighbour, in cells
        int vStep;      // towards the vertical neighbour
        int hCodes[3];  // three-cell: cell, neighbour, beyond
        int h2Codes[2]; // two-cell: cell, neighbour
        int single;
        int vCodes[3];
        int v2Codes[2];
    };
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(w);
    const Corner corners[] = {
        {10, -1, -1, {4, 3, 2}, {21, 20}, 36, {16, 8, 0}, {26, 18}},
        {6, 1, -1, {5, 6, 7}, {22, 23}, 37, {17, 9, 1}, {27, 19}},
        {9, -1, 1, {12, 11, 10}, {29, 28}, 44, {24, 32, 40}, {34, 42}},
        {5, 1, 1, {13, 14, 15}, {30, 31}, 45, {25, 33, 41}, {35, 43}},
    };
    // Bit 7 makes the slope solid, and the low bits hold the shape code, matching the encoding.
    auto write = [cell](std::ptrdiff_t i, int code) { cell[i] = static_cast<std::uint8_t>(128 + code); };
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < width - 1; ++x) {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(y) * row + x;
            const std::uint16_t m = mark[static_cast<std::size_t>(i)];
            if (solid(static_cast<std::size_t>(i)) || !(m == 10 || m == 6 || m == 9 || m == 5))
                continue;
            // A match is always found because m passed the corner test above.
            const Corner& c =
                *std::find_if(std::begin(corners), std::end(corners), [m](const Corner& k) { return k.code == m; });
            auto markAt = [&mark](std::ptrdiff_t k) { return mark[static_cast<std::size_t>(k)]; };
            const std::ptrdiff_t h1 = i + c.hStep, h2 = i + 2 * c.hStep;
            const std::ptrdiff_t v1 = i + c.vStep * row, v2 = i + 2 * c.vStep * row;
            // The first neighbour is always inside because x and y are interior. Only the second
            // neighbour needs this check.
            const bool h2Inside = x + 2 * c.hStep >= 0 && x + 2 * c.hStep < width;
            const bool v2Inside = y + 2 * c.vStep >= 0 && y + 2 * c.vStep < height;
            // Horizontal ramps come first; a vertical one is tried only when the horizontal
            // neighbour is unmarked. In the example, the corner and the two cells to its left
            // become 4, 3 and 2. A corner with no marked neighbour either way gets a single slope.
            if (markAt(h1) == c.code * 16) {
                if (h2Inside && markAt(h2) == c.code * 256) {
                    write(i, c.hCodes[0]);
                    write(h1, c.hCodes[1]);
                    write(h2, c.hCodes[2]);
                } else {
                    write(i, c.h2Codes[0]);
                    write(h1, c.h2Codes[1]);
                }
            } else if (markAt(v1) != c.code * 16) {
                write(i, c.single);
            } else if (v2Inside && markAt(v2) == c.code * 256) {
                write(i, c.vCodes[0]);
                write(v1, c.vCodes[1]);
                write(v2, c.vCodes[2]);
            } else {
                write(i, c.v2Codes[0]);
                write(v1, c.v2Codes[1]);
            }
        }
}

void fillSlopeMaterial(World& world)
{
    const int columns = world.columns(), rows = world.rows();
    // Skipping the outer ring guarantees that all four neighbours exist. Columns are the outer
    // loop and rows the inner one.
    for (int x = 1; x < columns - 1; ++x)
        for (int y = 1; y < rows - 1; ++y) {
            Tile& tile = world.tileAt(x, y);
            if (tile.frontShape == fullSquareShape)
                continue;
            for (const auto& [dx, dy] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{-1, 0}, std::pair{1, 0}}) {
                // Neighbours are read as they are now, so one filled earlier in this scan passes
                // on its new id. The order below, above, left, right and the scan order decide the
                // material. If all four are 0, the tile keeps its id.
                const std::uint16_t id = world.tileAt(x + dx, y + dy).frontId;
                if (id != 0) {
                    tile.frontId = id;
                    break;
                }
            }
        }
}

} // namespace terra
