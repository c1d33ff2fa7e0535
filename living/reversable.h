// The facing of the player and of walking monsters: non-zero faces right. States multiply
// speeds and offsets by direction() and pick mirrored sprites by isReversed().
#pragma once

#include <cstdint>

class Reversable {
public:
    explicit Reversable(std::int32_t facing) : facing(facing), facingCopy(facing) {}

    float direction() const { return facing != 0 ? 1.f : -1.f; }
    bool isReversed() const { return facing == 0; }

    std::int32_t facing;
    std::int32_t facingCopy;
};
