// A thrown seed: it flies in an arc and plants its Plant where it falls onto the block the plant
// grows on; anything else it passes through until it vanishes.
#pragma once

#include "scene/object.h"

#include <cstdint>

class SeedHarvest : public amb::Object {
public:
    // Two draws: the horizontal speed, then the upward one.
    SeedHarvest(float x, float y, unsigned seedDrop, bool toTheLeft);

    void step(float dt) override;
    void draw() const override;

    float vx = 0;
    float vy = 0;
    float age = 0;

    // The seed's picture, loaded on the first draw; released before the window closes.
    static void releaseTexture();

private:
    // The Plant the seed grows into and the block it grows on; false when the drop is no seed.
    bool plant(unsigned& decoration, unsigned& soil) const;

    std::uint32_t m_seed;
};
