// Wander, charge and touch hits of the flying monsters.
#include "monsters/flight.h"

#include "core/random.h"
#include "living/damageContact.h"
#include "monsters/drift.h"
#include "monsters/monster.h"

#include <cmath>

void contactHit(Monster& self, DamageContact& contact, float facing)
{
    // The hit knocks back 5 along facing and 5 upward, using attack 0 and the current mask.
    contact.apply(self.position.x, self.position.y, 5.f * facing, -5.f, self.mask, self.attackDamage(0), false, 3u);
}

bool fly(Monster& self, DamageContact& contact, FlightState& state, const FlightRules& rules, bool mayCharge, float dt)
{
    const DriftProbes probes = probeDrift(self, true);
    // This timer keeps counting down during a charge, so a new wander direction may be picked on
    // the first frame after one ends.
    state.wanderTimer -= dt;
    float limit = 5;
    bool started = false;
    const float x = self.position.x, y = self.position.y;
    if (!state.charging) {
        if (state.wanderTimer <= 0) {
            // If a foe is within 128, the monster heads straight at it; otherwise it picks a
            // random drift away from nearby walls.
            if (const AliveObject* foe = self.nearestFoe(128))
                state.wander = unitOrZero(amb::Vec2(foe->position.x - x, foe->position.y - y));
            else
                state.wander = randomDrift(probes);
            state.facing = state.wander.x < 0 ? -1.f : 1.f;
            // The next direction change comes after 100 to 199 dt units.
            state.wanderTimer = static_cast<float>(amb::rand() % 100 + 100);
        }
        if (const AliveObject* foe = self.nearestFoe(256)) {
            const amb::Vec2 d(foe->position.x - x, foe->position.y - y);
            // A charge needs a foe within 256 that is at least 200 away and more than 128 away
            // horizontally. A foe at (150, 150), about 212 away, starts a charge. A foe at (100,
            // 180), about 206 away, does not.
            if (mayCharge && d.length() >= 200 && std::fabs(d.x) > 128) {
                state.charging = true;
                state.frame = 0;
                started = true;
            }
        }
        biasDrift(probes, state.wander);
        nudgeVelocity(self.vx, self.vy, state.wander);
    } else {
        contactHit(self, contact, state.facing);
        if (state.frame >= rules.chargeLength) {
            state.charging = false;
            state.frame = 0;
        } else if (const AliveObject* foe = self.nearestFoe(256)) {
            const amb::Vec2 d(foe->position.x - x, foe->position.y + rules.aimBelow - y);
            // The pull grows with distance, so the steer is strongest when the foe is far: at 256
            // away, pull is 1 and the full offset is blended in at 0.2.
            const float pull = d.length() / 256.f;
            self.vx = 0.8f * self.vx + 0.2f * d.x * pull;
            self.vy = 0.8f * self.vy + 0.2f * d.y * pull;
            // A speed under 2 is raised to exactly 2 along the current heading; a zero velocity
            // stays zero.
            if (self.vx * self.vx + self.vy * self.vy < 4) {
                const amb::Vec2 u = unitOrZero(amb::Vec2(self.vx, self.vy));
                self.vx = 2 * u.x;
                self.vy = 2 * u.y;
            }
            // The limit of 8 applies only while steering at a foe. A charge with no foe in range
            // keeps the limit of 5.
            limit = 8;
        }
    }
    limitSpeed(self.vx, self.vy, limit);
    // Facing is taken from the velocity plus the wander, so it can turn before the velocity does.
    state.facing = self.vx + state.wander.x < 0 ? -1.f : 1.f;
    return started;
}
