// Drift, light and death of the wisp.
#include "monsters/wisp.h"

#include "core/random.h"
#include "common/objectType.h"
#include "monsters/drift.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

#include <algorithm>

// The box's corners are given relative to the position.
const amb::Rect Wisp::box(-5, -5, 8, 8);

Wisp::Wisp(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Wisp, &box), Monster(MonsterTypes::Wisp, level)
{
}

void Wisp::update(float dt)
{
    // No death animation: the wisp is destroyed on its first update after dying.
    if (!isAlive()) {
        instanceDestroy();
        return;
    }
    m_frame += 0.15f * dt;
    // While the hurt timer is above 0, lightColor returns 0, so the wisp gives no light.
    if (m_hurtTimer > 0)
        m_hurtTimer = std::max(0.f, m_hurtTimer - dt);

    // The probes are taken every update, so biasDrift can correct the drift between random picks.
    const DriftProbes probes = probeDrift(*this, false);
    m_driftTimer -= dt;
    if (m_driftTimer <= 0) {
        m_drift = randomDrift(probes);
        // A new random drift is picked every 100 to 199 frame units.
        m_driftTimer = static_cast<float>(amb::rand() % 100 + 100);
    }
    biasDrift(probes, m_drift);
    nudgeVelocity(vx, vy, m_drift);
    // No gravity and no push: the drift nudge is all that moves it.
    stepPhysics(dt, 0.f, 0.f, 0.f, 0.05f, 0.1f, 4.f, true);
    stopAtContacts(*this);
}

void Wisp::onHurt()
{
    // Dark for 5 frame units after each hit.
    m_hurtTimer = 5;
    hurtSound(MonsterSoundBank::WispHurt);
}

void Wisp::onDeath()
{
    Monster::onDeath();
    playSound(MonsterSoundBank::WispDie);
}

void Wisp::draw() const
{
    amb::metatextureUse("wisp_monster");
    amb::drawSprite("move", static_cast<unsigned>(m_frame), position.x, position.y);
}
