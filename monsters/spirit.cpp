// The ghost's course, halts, hit flicker, death and draw.
#include "monsters/spirit.h"

#include "common/objectType.h"
#include "math/mathFunctions.h"
#include "math/vec2.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

#include <GL/gl.h>

// The box runs from -12 to 12 on both axes, so the ghost's position is the middle of a 24 by 24
// square.
const amb::Rect Spirit::box(-12, -12, 12, 12);

Spirit::Spirit(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Spirit, &box), Monster(MonsterTypes::Spirit, level)
{
}

void Spirit::chooseTarget()
{
    const AliveObject* foe = nearestFoe(800);
    if (!foe) {
        // With no foe it drifts right at 2 px per unit of dt. The target is left as it was, so
        // overshot() still measures from the old point.
        m_moveVx = 2;
        m_moveVy = 0;
        return;
    }
    m_targetX = foe->position.x;
    m_targetY = foe->position.y;
    amb::Vec2 course(m_targetX - position.x, m_targetY - position.y);
    // On the foe already: it holds still until the next halt.
    if (course.lengthSquared() > 0)
        course.normalize();
    // The unit course is scaled to a speed of 2. For example, a foe 30 px right and 40 px below
    // gives a course of (0.6, 0.8) and a velocity of (1.2, 1.6).
    m_moveVx = course.x * 2;
    m_moveVy = course.y * 2;
    // Facing depends only on x. A foe straight above or below gives -1.
    m_facing = m_targetX > position.x ? 1.f : -1.f;
}

bool Spirit::overshot() const
{
    // Inside 400 px the ghost never counts as past the target, so it always flies on well beyond
    // the point before it halts. The distance includes the vertical gap.
    if (amb::pointDistance(position.x, position.y, m_targetX, m_targetY) < 400)
        return false;
    return (m_facing > 0 && position.x > m_targetX) || (m_facing < 0 && position.x < m_targetX);
}

void Spirit::update(float dt)
{
    if (!isAlive()) {
        // The death animation runs 8 frames at 0.2 per dt, which is 40 units of dt, and then the
        // ghost is removed.
        m_frame += 0.2f * dt;
        if (m_frame >= 8)
            instanceDestroy();
        return;
    }
    if (m_hitTimer != -1) {
        // Renewed on every frame of the flicker: no hit lands until it is over.
        start(0.1f);
        // At 0.22 per dt the flicker lasts about 77 units of dt.
        m_hitTimer += 0.22f * dt;
        if (m_hitTimer >= 17)
            m_hitTimer = -1;
    } else {
        // It only does contact damage outside the flicker. The knockback is 5 px in its facing
        // direction and 5 px upward, and the hit uses its own mask.
        apply(position.x, position.y, 5 * m_facing, -5, mask, attackDamage(0), false, 3u);
    }
    m_frame += 0.2f * dt;
    switch (m_state) {
    case Appear:
        if (m_frame >= 9) {
            chooseTarget();
            m_frame = 0;
            m_state = Move;
        }
        break;
    case Move:
        // A flickering ghost cannot halt; it keeps flying on its course until the flicker ends.
        if (m_hitTimer == -1 && overshot()) {
            m_frame = 0;
            m_state = Shift;
        }
        break;
    case Shift:
        // The velocity is cleared on every frame of the halt. After 8 frames (40 units of dt) a
        // new course is chosen.
        m_moveVx = 0;
        m_moveVy = 0;
        if (m_frame >= 8) {
            chooseTarget();
            m_frame = 0;
            m_state = Move;
        }
        break;
    default:
        break;
    }
    // Movement is added directly with no collision step, which is why it passes through walls.
    position.x += m_moveVx * dt;
    position.y += m_moveVy * dt;
}

void Spirit::onHurt()
{
    hurtSound(MonsterSoundBank::GhostHurt);
    // Each new hit restarts the flicker from its beginning.
    m_hitTimer = 0;
}

void Spirit::onDeath()
{
    Monster::onDeath();
    m_state = Dead;
    // Ending the flicker here means draw() falls through to the default "hit" sprite and plays it
    // with m_frame counting from 0 to 8.
    m_hitTimer = -1;
    m_moveVx = 0;
    m_moveVy = 0;
    m_frame = 0;
    playSound(MonsterSoundBank::GhostDie);
}

void Spirit::draw() const
{
    amb::metatextureUse("ghost_monster");
    glColor4f(1.f, 1.f, 1.f, 0.8f);
    const char* sprite = "hit";
    float frame = m_frame;
    if (m_hitTimer != -1) {
        // It vanishes, then comes back.
        sprite = m_hitTimer < 8 ? "hit" : "spawn";
        // For example, a hit timer of 10 draws frame 2 of "spawn".
        frame = m_hitTimer < 8 ? m_hitTimer : m_hitTimer - 8;
    } else if (m_state == Appear) {
        sprite = "spawn";
    } else if (m_state == Move) {
        sprite = "move";
    } else if (m_state == Shift) {
        sprite = "shift";
    }
    amb::drawSpriteScaled(sprite, static_cast<unsigned>(frame), position.x, position.y, m_facing, 1);
    glColor4f(1.f, 1.f, 1.f, 1.f);
}
