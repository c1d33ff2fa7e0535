// The ground monsters' AI and physics step.
#include "monsters/groundMonster.h"

#include "collision/rect.h"
#include "living/damageZone.h"
#include "monsters/walking.h"
#include "scene/instanceCreate.h"

#include <cmath>

// DynamicObject is a virtual base, so these arguments are ignored whenever a further-derived class
// initialises it. Reversable(1) makes the monster face right.
GroundMonster::GroundMonster(std::uint16_t type, std::int32_t level)
    : terra::DynamicObject(0.f, 0.f, 0, nullptr), Reversable(1), Monster(type, level)
{
}

void GroundMonster::onHurt()
{
    if (isAlive())
        playHurtSound();
}

void GroundMonster::think(std::int32_t verticalReach)
{
    // Every bit set below belongs to this frame alone.
    input.reset();
    if (!isAlive() || !onGround())
        return;
    const AliveObject* target = nearestFoe(600.f);
    if (!target)
        return;
    const float w = boundingBoxRelative().width();
    const float centre = position.x + w / 2;
    const float targetCentre = target->position.x + target->boundingBoxRelative().width() / 2;
    // The monster walks while the centres are more than 1.5 widths apart: with a width of 32, it
    // walks while more than 48 px away.
    if (std::abs(centre - targetCentre) > 1.5f * w) {
        const bool left = position.x > target->position.x;
        // Both facing fields are set here: 0 means left, 1 means right.
        facing = facingCopy = left ? 0 : 1;
        input.hold(left ? InputBits::Left : InputBits::Right);
    } else if (std::abs(position.y - target->position.y) < static_cast<float>(verticalReach)) {
        input.press(InputBits::Primary);
    }
}

void GroundMonster::update(float dt)
{
    // Lighter and with no vertical friction, unlike the other walkers.
    walking::step(*this, dt, walkVelocity, 0.2f, 0.1f, 0.f);
}

void GroundMonster::swing(const DamageRecord& record)
{
    static const amb::Rect blow(0, 0, 64, 64);
    const bool left = isReversed();
    const amb::Pt2 origin = boundingBox().center();
    // The zone comes from the box centre, sits 29 px left or 22 px right of the position and 16 px
    // up, and knocks 3 away and 2 upward.
    amb::instanceCreate<DamageZone>(origin.x, origin.y, left ? position.x - 29.f : position.x + 22.f, position.y - 16.f,
        left ? -3.f : 3.f, -2.f, &blow, record, true, 3u, 0.3f, 0.01f);
}
