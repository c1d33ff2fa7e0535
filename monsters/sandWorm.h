// The worms of the desert and the mountains (types 10 and 11): the worm behaviour with their
// sounds and sprites; the two types differ only in the frame they are drawn with.
#pragma once

#include "monsters/worm.h"

class SandWorm : public WormBase {
public:
    // Builds the head at (x, y) and `partCount` segments there behind it; the flag has no effect.
    SandWorm(std::uint16_t type, std::int32_t level, float x, float y, std::int32_t partCount, bool flag);

    void onHurt() override;
    void onDeath() override;
    void draw() const override;
    void inGround() override;

    float moveSoundTimer() const { return m_moveSoundTimer; }
    bool flag() const { return m_flag; }

private:
    bool m_flag;
};

class SandWormPart : public WormBasePart {
public:
    SandWormPart(std::uint16_t type, std::int32_t level, float x, float y, float bodyPosition, AliveObject* leader,
        unsigned headId);

    void onHurt() override;
    void drawSegment() const override;
    // The body sprite at this place along the body: top, middle, bottom, and the tail last.
    const char* spriteName() const;
};

// Frame 1 of every worm sprite for the rock worm, 0 for the sand worm.
unsigned wormFrame(std::uint16_t type);
