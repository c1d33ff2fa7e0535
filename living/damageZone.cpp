// Target choice of damage zones, their line-of-sight walk and their two knock-back rules.
#include "living/damageZone.h"

#include "common/objectType.h"
#include "living/aliveObject.h"
#include "scene/instanceContext.h"
#include "terra/world.h"

#include <cmath>
#include <vector>

namespace {

amb::Vec2 boxCentre(const amb::Entity2d& e)
{
    const amb::Rect b = e.boundingBox();
    return {b.x1 + b.width() * 0.5f, b.y1 + b.height() * 0.5f};
}

// Only full-square front blocks with an id above 4 stop sight. Partial shapes let it through.
bool blocks(const terra::Tile& t) { return t.frontId > 4 && t.frontShape == terra::fullSquareShape; }

} // namespace

// Moves forward by step before testing, so the tile containing from itself is never checked. The
// walk can end up to one step past to. Example: length 2.5 with step 1 tests 3 points. It returns
// how far the walk got, and on invalid input it returns the zero offset with blocked false.
amb::Vec2 lineOfSight(const terra::ChunkMap& world, amb::Vec2 from, amb::Vec2 to, float step, bool& blocked)
{
    blocked = false;
    const amb::Vec2 d = to - from;
    const float length = d.length();
    amb::Vec2 offset;
    // Not finite or not positive: nothing to walk (and no endless walk).
    if (!(length > 0) || !std::isfinite(length) || !(step > 0))
        return offset;
    const amb::Vec2 n = d.normalized();
    float travelled = 0;
    do {
        offset += amb::Vec2(n.x * step, n.y * step);
        const int column = static_cast<int>(std::floor((from.x + offset.x) / terra::World::tileSize));
        const int row = static_cast<int>(std::floor((from.y + offset.y) / terra::World::tileSize));
        if (blocks(world.tileAt(column, row))) {
            blocked = true;
            break;
        }
        travelled += step;
    } while (travelled < length);
    return offset;
}

DamageZoneBase::DamageZoneBase(float originX, float originY, float x, float y, const amb::Shape* shape,
    const DamageRecord& record, bool hitAll, std::uint32_t targetMask, float extraInvincibility, float duration)
    : amb::Object(x, y, ObjectType::DamageZone, shape), m_originX(originX), m_originY(originY), m_duration(duration),
      m_record(record), m_extraInvincibility(extraInvincibility), m_targetMask(targetMask), m_hitAll(hitAll)
{
}

// Moving the zone also moves its line-of-sight origin, so the two stay together.
void DamageZoneBase::placeAt(float x, float y)
{
    position.x = m_originX = x;
    position.y = m_originY = y;
}

void DamageZoneBase::step(float dt)
{
    // A duration of -1 marks a zone that only acts when its owner calls hitTargets. Otherwise the
    // zone hits on each step until its age reaches the duration, and a duration of 0 destroys it
    // before any hit.
    if (m_duration == -1.f)
        return;
    if (m_age >= m_duration) {
        instanceDestroy();
        return;
    }
    hitTargets();
    m_age += dt;
}

bool DamageZoneBase::hitTargets()
{
    // A negative age makes the zone inert until it ages past zero. Without a mask nothing can
    // overlap it.
    if (m_age < 0 || !mask)
        return false;
    const amb::Vec2 origin(m_originX, m_originY);
    const terra::World* world = terra::World::instance;
    std::vector<AliveObject*> candidates;
    for (AliveObject* o : AliveObject::livingObjects()) {
        // A candidate must be alive, share a team bit with the mask, and overlap the zone at its
        // current position.
        if (!o->isAlive() || (o->team() & m_targetMask) == 0 || !placeMeeting(position.x, position.y, o, 0))
            continue;
        if (m_lineOfSight && world) {
            bool blocked = false;
            lineOfSight(*world, origin, boxCentre(*o), 1.f, blocked);
            if (blocked)
                continue;
        }
        candidates.push_back(o);
    }
    if (candidates.empty())
        return false;
    if (m_hitAll) {
        // Ids are saved before any hit, so instanceExists can later tell which candidates still
        // exist.
        std::vector<unsigned> ids;
        for (AliveObject* o : candidates)
            ids.push_back(o->id());
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            // A death hook run by an earlier hit may have ended a later candidate.
            const amb::InstanceContext* c = context();
            // The first candidate is hit unchecked, since no earlier hit could have removed it.
            // Without a context, only the first is hit.
            if (i == 0 || (c && c->instanceExists(ids[i])))
                hit(*candidates[i]);
        }
        return true;
    }
    // Without hitAll, only the candidate whose box centre is nearest the origin is hit. On equal
    // distances the earlier one wins.
    AliveObject* nearest = nullptr;
    float best = 0;
    for (AliveObject* o : candidates) {
        const amb::Vec2 c = boxCentre(*o) - origin;
        const float d = c.lengthSquared();
        if (!nearest || d < best) {
            nearest = o;
            best = d;
        }
    }
    hit(*nearest);
    return true;
}

DamageZone::DamageZone(float originX, float originY, float x, float y, float knockbackX, float knockbackY,
    const amb::Shape* shape, const DamageRecord& record, bool hitAll, std::uint32_t targetMask,
    float extraInvincibility, float duration)
    : DamageZoneBase(originX, originY, x, y, shape, record, hitAll, targetMask, extraInvincibility, duration),
      m_knockbackX(knockbackX), m_knockbackY(knockbackY)
{
}

// The knock-back is fixed, whatever the target's place in the zone.
void DamageZone::hit(AliveObject& target) { target.hitByZone(m_knockbackX, m_knockbackY, *this); }

DamageZoneCircular::DamageZoneCircular(float x, float y, float radius, float forceAtCentre, float forceAtRadius,
    const DamageRecord& record, std::uint32_t targetMask, float extraInvincibility, float duration)
    : DamageZoneBase(x, y, x, y, nullptr, record, true, targetMask, extraInvincibility, duration), m_radius(radius),
      m_forceAtCentre(forceAtCentre), m_forceAtRadius(forceAtRadius), m_disk(0, 0, radius)
{
    // The disk is centred on the zone's position, so the mask follows the zone as it moves.
    mask = &m_disk;
}

// Pushes outward from the centre, or straight up at the exact centre. The force changes linearly
// from the centre value to the edge value and stays at the edge value beyond the radius. Example:
// radius 100, centre force 10, edge force 2 and a target 50 away give 6. A radius of 0 or less
// gives the edge force.
amb::Vec2 DamageZoneCircular::knockbackAt(float cx, float cy) const
{
    const amb::Vec2 d(cx - position.x, cy - position.y);
    const float length = d.length();
    const amb::Vec2 direction = length != 0 ? amb::Vec2(d.x / length, d.y / length) : amb::Vec2(0, -1);
    const float ratio = m_radius > 0 ? std::fmin(length / m_radius, 1.f) : 1.f;
    const float force = m_forceAtCentre + ratio * (m_forceAtRadius - m_forceAtCentre);
    return {direction.x * force, direction.y * force};
}

void DamageZoneCircular::hit(AliveObject& target)
{
    const amb::Vec2 c = boxCentre(target);
    const amb::Vec2 k = knockbackAt(c.x, c.y);
    target.hitByZone(k.x, k.y, *this);
}
