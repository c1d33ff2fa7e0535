// The repties (batfrogs): they wander through the air away from walls and the ground, drift
// toward a foe close by and charge a foe seen from afar, hurting only while charging.
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/flight.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"

class Batfrog : public Monster, public terra::DynamicForSlopes, public DamageContact {
public:
    static const amb::Rect box;

    Batfrog(std::uint16_t type, std::int32_t level, float x, float y);

    void onHurt() override;
    void update(float dt) override;
    void onDeath() override;
    void draw() const override;

    // 0 wander, 1 charge.
    std::int32_t mode() const { return m_flight.charging ? 1 : 0; }
    const FlightState& flight() const { return m_flight; }

private:
    FlightState m_flight;
};
