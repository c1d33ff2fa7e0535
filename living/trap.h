// Traps: decorations that hurt. Spikes are always armed; a pressure plate arms a moment after it
// is stepped on, a periodic trap on a cycle; a dart trap shoots bullets on a cooldown away from
// what holds it; a moving trap slides a blade along its length. They cannot be mined.
#pragma once

#include "living/decoration.h"

#include <cstdint>

class Trap : public Decoration {
public:
    // The blade of a moving trap, in pixels.
    static constexpr float bladeLength = 38.f;
    static constexpr float bladeWidth = 16.f;
    // Rest between two cycles of a periodic trap.
    static constexpr float periodicRest = 50.f;
    // Most shots one radial dart volley may fire.
    static constexpr int maxRadialShots = 360;

    // Armed, idle; pressure and periodic traps start disarmed. Draws nothing from the random
    // stream: traps are made during world generation.
    Trap(float x, float y, unsigned definition, bool flipX, bool flipY);

    void step(float dt) override;
    int frameIndex() const override;
    bool isRemovable() const override { return false; }
    bool isArmed() const override { return m_armed != 0; }
    void touched() override;
    bool strikes(const amb::Shape& mask, float x, float y) const override;

    float timer() const { return m_timer; }
    float counter() const { return m_counter; }
    // The blade of a moving trap in the trap's own coordinates.
    amb::Rect blade() const;
    // Where shots leave from, relative to the trap's position, and their angle in degrees.
    struct Muzzle {
        float dx = 0;
        float dy = 0;
        float angle = 0;
    };
    Muzzle muzzle() const;

private:
    void stepPressure(float dt);
    void stepPeriodic(float dt);
    void stepDart(float dt);
    void stepMoving(float dt);
    // One volley of the dart's BulletSpawn definition; nothing for a missing or bad definition.
    void shoot() const;

    std::uint32_t m_armed = 1;
    float m_timer = 0;
    float m_counter = 0;
};
