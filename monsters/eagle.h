// The ice eagle: perched until a foe comes near, it takes off, then wanders like the batfrog and
// dives at a foe seen from afar, at most once every 80 frame units; a hit breaks the dive off.
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/flight.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"

class Eagle : public Monster, public terra::DynamicForSlopes, public DamageContact {
public:
    enum State : std::int32_t { Perched = 0, TakeOff = 1, Flying = 2, Dive = 3, Dead = 4 };
    // The position is the eagle's feet.
    static const amb::Rect perchedBox;
    static const amb::Rect flyingBox;

    Eagle(std::int32_t level, float x, float y);

    void onHurt() override;
    void update(float dt) override;
    void onDeath() override;
    void draw() const override;

    std::int32_t state() const { return m_state; }
    float diveCooldown() const { return m_diveCooldown; }
    const FlightState& flight() const { return m_flight; }

private:
    std::int32_t m_state = Perched;
    FlightState m_flight;
    float m_diveCooldown = 0;
};
