// What a ground wave raises on its tiles: a generator spawns on a tile's surface, and the magma
// generator raises a short burst of magma that burns the player while it lasts.
#pragma once

#include "collision/rect.h"
#include "living/damageZoneAttached.h"
#include "scene/object.h"
#include "terra/slopeShape.h"

class GroundMagma : public amb::Object, public DamageZoneAttached {
public:
    static constexpr float frameRate = 0.24f;
    static constexpr float frameCount = 11.f;

    GroundMagma(float x, float y);

    // Burns the player's team every step until its last frame.
    void step(float dt) override;
    void draw() const override;
    DamageRecord damage() const override;

    float frame() const { return m_frame; }

private:
    float m_frame = 0;
};

class SpikeGenerator {
public:
    SpikeGenerator() = default;
    SpikeGenerator(const SpikeGenerator&) = delete;
    SpikeGenerator& operator=(const SpikeGenerator&) = delete;
    virtual ~SpikeGenerator() = default;

    virtual void spawn(float x, float y) = 0;
    // On the surface of the tile: its top for a full square, else the slope's height above its
    // bottom edge.
    void spawnAtTile(int column, int row, terra::SlopeShape shape);
};

class MagmaGenerator : public SpikeGenerator {
public:
    void spawn(float x, float y) override;
};
