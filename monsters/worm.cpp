// The worm head's steering through the ground and the air, its death flight, the segments'
// following, and the two zones every worm shares.
#include "monsters/worm.h"

#include "core/random.h"
#include "living/damageZone.h"
#include "living/zoneHandle.h"
#include "math/mathFunctions.h"
#include "scene/instanceCreate.h"
#include "window/view.h"

#include <algorithm>
#include <cmath>

// Both boxes are given relative to the position: 32 wide for the head, 24 for a segment.
const amb::Rect WormBase::box(-16, -16, 16, 16);
const amb::Rect WormBasePart::box(-12, -12, 12, 12);

namespace {

// One damage zone for all heads and one for all segments, shared by every worm and made again once
// the held zone is gone.
ZoneHandle headZoneHandle;
ZoneHandle partZoneHandle;

// The shape is used only when the zone is created; on later calls a different shape is ignored.
DamageZone& sharedZone(ZoneHandle& handle, const amb::Shape* shape)
{
    if (DamageZone* zone = handle.get())
        return *zone;
    // Applied only by the worms, on the player's team, knock-back given before each use.
    DamageZone* made =
        amb::instanceCreate<DamageZone>(0.f, 0.f, 0.f, 0.f, 0.f, 0.f, shape, DamageRecord(), true, 1u, 0.18f, -1.f);
    handle.hold(*made);
    return *made;
}

// Moves the zone onto the body and applies it at once.
void strike(DamageZone& zone, float x, float y, const DamageRecord& record)
{
    // The zone is shared, so each strike sets the placement and every setting again before
    // hitting; the settings left by the previous worm must not leak into this one.
    zone.placeAt(x, y);
    zone.setLineOfSight(false);
    zone.setHitAll(true);
    zone.setRecord(record);
    zone.hitTargets();
}

} // namespace

DamageZone& WormBase::headZone(const amb::Shape* shape) { return sharedZone(headZoneHandle, shape); }
DamageZone& WormBase::partZone(const amb::Shape* shape) { return sharedZone(partZoneHandle, shape); }

WormBase::WormBase(std::uint16_t type, std::int32_t level)
    : terra::DynamicObject(0.f, 0.f, 0, nullptr), Monster(type, level)
{
}

// The id is stored with the pointer so liveParts can check that the instance exists before the
// pointer is used.
void WormBase::addPart(WormBasePart& part) { m_parts.push_back({&part, part.id()}); }

std::vector<WormBasePart*> WormBase::liveParts() const
{
    std::vector<WormBasePart*> live;
    // Without a context no part counts as live.
    const amb::InstanceContext* own = context();
    if (!own)
        return live;
    // The live parts keep the order they were added in.
    for (const Part& p : m_parts)
        if (own->instanceExists(p.id))
            live.push_back(p.part);
    return live;
}

void WormBase::update(float dt)
{
    // The move-sound timer counts down even while the worm is dying.
    m_moveSoundTimer -= dt;
    if (!isAlive()) {
        dyingFlight(dt);
        return;
    }
    if (burrowCooldown > 0)
        burrowCooldown -= dt;
    steer(dt);
    const float gravity = groundTest();

    // Speed is built up in steer and held between 2 and 6 each update before the velocity is made
    // from it.
    speed = std::clamp(speed, 2.f, 6.f);
    vx = amb::lendirx(speed, angle);
    // Gravity is 0.24 only while the head is in open air; underground it is 0.
    vy = amb::lendiry(speed, angle) + gravity * dt;
    position.x += vx * dt;
    position.y += vy * dt;
    // Gravity bends the flight into an arc.
    speed = std::sqrt(vx * vx + vy * vy);
    // The heading follows the bent velocity, so the head noses down as it falls.
    angle = amb::pointDirection(0.f, 0.f, vx, vy);

    DamageZone& zone = headZone(mask);
    // The knockback is the full horizontal velocity and half the vertical.
    zone.setKnockback(vx, 0.5f * vy);
    strike(zone, position.x, position.y, attackDamage(0));
}

void WormBase::go(float dt)
{
    // In open air or during the burrow cooldown it locks its turning for 10 updates instead of
    // speeding up.
    if (outOfGround || burrowCooldown > 0)
        turnLock = 10;
    else
        speed += 0.35f * dt;
}

void WormBase::steer(float dt)
{
    // turnLock counts updates, not frame units.
    if (turnLock != 0) {
        turnLock -= 1;
        // Curving toward straight down unless already diving steeply.
        if (amb::lendiry(angle) < 0.8f)
            angle += amb::lendirx(angle) < 0 ? 2.f : -2.f;
        go(dt);
        return;
    }
    // With no foe within 800 pixels it aims at the mouse.
    float tx = amb::View::mouse_x(), ty = amb::View::mouse_y();
    if (const AliveObject* target = nearestFoe(800)) {
        tx = target->position.x;
        ty = target->position.y;
    }
    const float d = amb::angleDifference(angle, amb::pointDirection(position.x, position.y, tx, ty));
    // Within 10 degrees of the target it goes straight. Off target in the open air it locks
    // turning. In the ground it turns 4 degrees toward the target and then does what go does.
    if (std::abs(d) <= 10) {
        go(dt);
    } else if (outOfGround) {
        turnLock = 10;
    } else {
        angle += d > 0 ? -4.f : 4.f;
        if (burrowCooldown > 0)
            turnLock = 10;
        else
            speed += 0.35f * dt;
    }
}

float WormBase::groundTest()
{
    if (tileFree(position.x, position.y)) {
        outOfGround = true;
        // The cooldown of 100 to 149 is drawn only when none is running, so a long flight does not
        // keep extending it.
        if (burrowCooldown <= 0)
            burrowCooldown = static_cast<float>(amb::rand() % 50 + 100);
        return 0.24f;
    }
    outOfGround = false;
    // Runs every update the head spends in the ground.
    inGround();
    return 0.f;
}

void WormBase::dyingFlight(float dt)
{
    // Horizontal speed falls toward 0 by 0.1 per frame unit without crossing it, while gravity
    // pulls at 0.24.
    vx = vx > 0 ? std::max(0.f, vx - 0.1f * dt) : std::min(0.f, vx + 0.1f * dt);
    vy += 0.24f * dt;
    position.x += vx * dt;
    position.y += vy * dt;
    // The spin follows the horizontal speed.
    angle += vx * dt;
    if (deathTimer > 0) {
        deathTimer -= dt;
        return;
    }
    // A death timer of 0 or less destroys the head on its first dying update.
    instanceDestroy();
}

void WormBase::onDeath()
{
    const std::vector<WormBasePart*> parts = liveParts();
    for (WormBasePart* p : parts) {
        // rand % 4 is 0 to 3, so each axis gains +2 to -1 before the result is scaled by 0.7.
        p->vx = (p->vx + 2 - static_cast<float>(amb::rand() % 4)) * 0.7f;
        p->vy = (p->vy + 2 - static_cast<float>(amb::rand() % 4)) * 0.7f;
    }
    // Every velocity is set before any part is detached.
    for (WormBasePart* p : parts)
        p->detach();
    // The head keeps 70% of its heading's velocity for dyingFlight.
    vx = 0.7f * amb::lendirx(speed, angle);
    vy = 0.7f * amb::lendiry(speed, angle);
}

void WormBase::destroyParts()
{
    // Collected first: destroying changes what the context lists.
    for (WormBasePart* p : liveParts()) {
        p->detach();
        p->instanceDestroy();
    }
}

void WormBase::drawParts() const
{
    const std::vector<WormBasePart*> parts = liveParts();
    // Parts are drawn from the last added to the first.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        (*it)->drawSegment();
}

WormBasePart::WormBasePart(
    std::uint16_t type, std::int32_t level, float bodyPosition, AliveObject* leader, unsigned headId)
    : terra::DynamicObject(0.f, 0.f, 0, nullptr), Monster(type, level), m_leader(leader),
      m_leaderId(leader ? leader->id() : 0), m_headId(headId), m_bodyPosition(bodyPosition)
{
}

AliveObject* WormBasePart::leader() const
{
    const amb::InstanceContext* own = context();
    // The stored id is checked before the pointer is used; a detached or destroyed leader gives
    // nullptr.
    return (m_leader && own && own->instanceExists(m_leaderId)) ? m_leader : nullptr;
}

bool WormBasePart::isAlive() const
{
    // The leader may be another segment, so life follows the chain up to the head.
    const AliveObject* l = leader();
    return l && l->isAlive();
}

std::int32_t WormBasePart::receiveDamage(const DamageRecord& record)
{
    AliveObject* l = leader();
    // Damage goes to the leader, up to the head; a part without a leader takes none and returns 0.
    return l ? l->receiveDamage(record) : 0;
}

void WormBasePart::loseLife(float amount)
{
    if (AliveObject* l = leader())
        l->loseLife(amount);
}

void WormBasePart::onDeath()
{
    if (AliveObject* l = leader())
        l->onDeath();
}

void WormBasePart::update(float dt)
{
    if (const AliveObject* l = leader()) {
        const float dx = l->position.x - position.x, dy = l->position.y - position.y;
        // It only moves when more than 10 pixels away (100 is 10 squared), and then lands exactly
        // 10 from the leader. Example: at 15 it moves 5 along the line. The move is not scaled by
        // dt.
        if (dx * dx + dy * dy > 100) {
            const float dist = std::sqrt(dx * dx + dy * dy);
            vx = (dist - 10) * dx / dist;
            vy = (dist - 10) * dy / dist;
            position.x += vx;
            position.y += vy;
        }
        // The angle is the direction to the leader minus 90 degrees.
        m_angle = amb::pointDirection(0.f, 0.f, dx, dy) - 90;
    } else {
        // Its head gone without taking it along (never in play): nothing would ever remove it.
        const amb::InstanceContext* own = context();
        if (own && !own->instanceExists(m_headId)) {
            instanceDestroy();
            return;
        }
        // Without a leader it falls like the dying head, but its horizontal speed does not decay.
        vy += 0.24f * dt;
        position.x += vx * dt;
        position.y += vy * dt;
        m_angle += vx * dt;
    }
    // Without a leader isAlive is false, so detached parts never strike.
    if (isAlive())
        strike(WormBase::partZone(mask), position.x, position.y, attackDamage(1));
}
