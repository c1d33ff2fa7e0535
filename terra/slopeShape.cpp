// Slope shape tables and the collision masks cut from the slope mask picture.
#include "terra/slopeShape.h"

#include "collision/mask.h"
#include "image/image.h"

#include <memory>
#include <vector>

namespace terra {

// clang-format off
const float slopeFill[slopeShapeCount] = {
    0.25f, 0.25f, 0.25f, 0.5f, 0.8f, 0.8f, 0.5f, 0.25f,
    0.5f, 0.5f, 0.25f, 0.5f, 0.8f, 0.8f, 0.5f, 0.25f,
    0.8f, 0.8f, 0.33f, 0.33f, 0.33f, 0.75f, 0.75f, 0.33f,
    0.8f, 0.8f, 0.75f, 0.75f, 0.33f, 0.75f, 0.75f, 0.33f,
    0.5f, 0.5f, 0.75f, 0.75f, 0.5f, 0.5f, 1.0f, 0.0f,
    0.25f, 0.25f, 0.33f, 0.33f, 0.5f, 0.5f, 0.0f, 0.0f,
};

// Each group of four starts with the code itself (no turn); codes 38, 39, 46 and 47 map to
// themselves for every turn. Example: rotatedShape(0 * 4 + 1) gives 7, and rotatedShape(7 * 4 + 1)
// = 41 matches rotatedShape(0 * 4 + 2).
const std::uint8_t slopeRotation[slopeShapeCount * 4] = {
    0, 7, 41, 10,  1, 15, 40, 2,  2, 1, 15, 40,  3, 9, 14, 32,
    4, 17, 13, 24,  5, 25, 12, 16,  6, 33, 11, 8,  7, 41, 10, 0,
    8, 6, 33, 11,  9, 14, 32, 3,  10, 0, 7, 41,  11, 8, 6, 33,
    12, 16, 5, 25,  13, 24, 4, 17,  14, 32, 3, 9,  15, 40, 2, 1,
    16, 5, 25, 12,  17, 13, 24, 4,  18, 23, 43, 28,  19, 31, 42, 20,
    20, 19, 31, 42,  21, 27, 30, 34,  22, 35, 29, 26,  23, 43, 28, 18,
    24, 4, 17, 13,  25, 12, 16, 5,  26, 22, 35, 29,  27, 30, 34, 21,
    28, 18, 23, 43,  29, 26, 22, 35,  30, 34, 21, 27,  31, 42, 20, 19,
    32, 3, 9, 14,  33, 11, 8, 6,  34, 21, 27, 30,  35, 29, 26, 22,
    36, 37, 45, 44,  37, 45, 44, 36,  38, 38, 38, 38,  39, 39, 39, 39,
    40, 2, 1, 15,  41, 10, 0, 7,  42, 20, 19, 31,  43, 28, 18, 23,
    44, 36, 37, 45,  45, 44, 36, 37,  46, 46, 46, 46,  47, 47, 47, 47,
};

namespace {

// Indexed by code; nonzero marks an edge fully solid. The full square 38 has all four edges set,
// and 39, whose fill is 0, has none.
const std::uint8_t fullEdgeTop[slopeShapeCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0,
};
const std::uint8_t fullEdgeRight[slopeShapeCount] = {
    1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0,
    1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0,
};
const std::uint8_t fullEdgeBottom[slopeShapeCount] = {
    0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1,
    0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
const std::uint8_t fullEdgeLeft[slopeShapeCount] = {
    0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0,
    0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0,
};

// clang-format on
// Filled on first build and kept for the whole run.
std::vector<std::unique_ptr<amb::Mask>>& maskTable()
{
    // Function-local so that it is made on first call; the masks live until the program ends.
    static std::vector<std::unique_ptr<amb::Mask>> masks;
    return masks;
}

bool known(int code) { return code >= 0 && code < slopeShapeCount; }

} // namespace

// Unknown codes count as fully solid, matching the edge answers below.
float shapeFill(int code) { return known(code) ? slopeFill[code] : 1.0f; }

int rotatedShape(int index)
{
    // An index past the table gives index / 4, the code with no turn (e.g. 200 gives 50), and a
    // negative index comes back unchanged.
    if (index < 0 || index >= slopeShapeCount * 4)
        return index >= 0 ? index / 4 : index;
    return slopeRotation[index];
}

// Unknown codes read as a full edge, so edge pieces and neighbours treat them like the full
// square.
bool shapeFullTop(int code) { return !known(code) || fullEdgeTop[code] != 0; }

bool shapeFullBottom(int code) { return !known(code) || fullEdgeBottom[code] != 0; }

bool shapeFullLeft(int code) { return !known(code) || fullEdgeLeft[code] != 0; }

bool shapeFullRight(int code) { return !known(code) || fullEdgeRight[code] != 0; }

void buildSlopeMasks()
{
    // Checked before the picture is loaded so a second call reads no file.
    if (!maskTable().empty())
        return;
    const amb::Image picture("assets/slopesMask.png");
    buildSlopeMasks(picture);
}

void buildSlopeMasks(const amb::Image& picture)
{
    auto& masks = maskTable();
    // Also guards direct calls with an in-memory picture, so the table is filled at most once.
    if (!masks.empty())
        return;
    // A failed load may leave fewer pixels than width x height: cut nothing then.
    const bool whole = picture.size() == static_cast<std::uint32_t>(picture.width()) * picture.height();
    const void* pixels = whole ? picture.getpixels() : nullptr;
    const unsigned w = whole ? static_cast<unsigned>(picture.width()) : 0;
    const unsigned h = whole ? static_cast<unsigned>(picture.height()) : 0;
    masks.reserve(slopeShapeCount);
    // Rows outside, columns inside: push order is row * 8 + col, which is the code. Example: code
    // 13 is cut at column 5, row 1, from pixel (80, 16).
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col)
            masks.push_back(std::make_unique<amb::Mask>(
                pixels, w, h, col * slopeCellSize, row * slopeCellSize, slopeCellSize, slopeCellSize, 0, 0));
}

const amb::Mask* slopeMask(int code)
{
    const auto& masks = maskTable();
    // A table of any other size means the masks were never built, so callers get null instead of
    // an out-of-range read.
    if (!known(code) || masks.size() != slopeShapeCount)
        return nullptr;
    return masks[code].get();
}

} // namespace terra
