// A door one tile wide and three high: solid while closed, it swings open toward the side
// column that is free, trying first the side it did not open to last.
#pragma once

#include "living/decoration.h"

#include <cstdint>

class Door : public Decoration {
public:
    static constexpr int rows = 3;

    // Closed; its column keeps the footprint marks until the door is first used.
    Door(float x, float y, unsigned definition);

    void eventDestroyed() override;
    void step(float dt) override;
    void draw() const override;
    // Mode 2 closes it at once; any other mode toggles it (false when it cannot).
    bool use(int mode) override;

    bool isOpen() const { return m_open != 0; }
    // The side column: right of the door unless flipped.
    int sideColumn() const { return column() + (m_flipX ? -1 : 1); }

private:
    bool sideFree() const;
    bool tryOpen();
    void writeTiles() const;

    std::uint32_t m_open = 0;
};
