// A ground wave: walks along the ground surface tile by tile, climbing one-tile steps and going down
// one-tile drops, and every few tiles has its generator raise something there.
#pragma once

#include "scene/object.h"

#include <memory>

class SpikeGenerator;

class SpikeSpellDirectionnal : public amb::Object {
public:
    // Stands on the tile under (x, y); count raises, one every `every` tiles, a step each period
    // frame units; direction non-zero walks right.
    SpikeSpellDirectionnal(
        std::unique_ptr<SpikeGenerator> generator, float x, float y, float period, int count, int every, int direction);
    ~SpikeSpellDirectionnal() override;

    void step(float dt) override;

    int column() const { return m_column; }
    int row() const { return m_row; }
    int remaining() const { return m_remaining; }

private:
    // One tile further along the ground; false when a wall or a drop ends the wave.
    bool walk();

    std::unique_ptr<SpikeGenerator> m_generator;
    int m_column;
    int m_row;
    int m_remaining;
    float m_timer = 0;
    float m_period;
    int m_every;
    int m_direction;
};
