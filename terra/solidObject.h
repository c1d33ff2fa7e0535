// The four contact flags that the tile physics sets on each move: which sides
// of the object ran into something.
#pragma once

#include <cstdint>

namespace terra {

class SolidObject {
public:
    SolidObject() = default;
    virtual ~SolidObject() = default;
    virtual bool onGround() = 0;

    // Blocked while moving left, right, up, down.
    std::uint8_t contactLeft = 0;
    std::uint8_t contactRight = 0;
    std::uint8_t contactUp = 0;
    std::uint8_t contactDown = 0;

protected:
    void clearContacts() { contactLeft = contactRight = contactUp = contactDown = 0; }
};

} // namespace terra
