// The wander-and-charge flight of the batfrog and the eagle: drifting away from walls and the
// ground, toward a foe close by, and charging at a foe seen from afar.
#pragma once

#include "math/vec2.h"

class DamageContact;
class Monster;

struct FlightState {
    amb::Vec2 wander;
    float wanderTimer = 0;
    // Animation clock, and the charge's clock while charging.
    float frame = 0;
    float facing = 1;
    bool charging = false;
};

struct FlightRules {
    // The charge ends when the clock reaches this.
    float chargeLength;
    // The charge aims this far below the foe's position.
    float aimBelow;
};

// One frame of the flight before the physics step; true when a charge starts in it (only when
// mayCharge is set).
bool fly(Monster& self, DamageContact& contact, FlightState& state, const FlightRules& rules, bool mayCharge, float dt);

// The touch hit of the flying monsters: attack 0 with the collision mask, knocking along facing.
void contactHit(Monster& self, DamageContact& contact, float facing);
