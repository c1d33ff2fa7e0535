// The fourmilion's ambush cycle, bite, fading death and draw.
#include "monsters/unique/fourmilion.h"

#include "common/objectType.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

#include <GL/gl.h>

const amb::Rect Fourmilion::collisionBox(0, 0, 16, 16);
const amb::Rect Fourmilion::biteBox(0, -32, 16, 16);

// The starting y is kept as home, the spot it rises from and returns to.
Fourmilion::Fourmilion(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Fourmilion, &collisionBox), Monster(MonsterTypes::Fourmilion, level),
      m_homeY(y)
{
}

bool Fourmilion::preyAbove() const
{
    const amb::Rect f = boundingBox();
    for (const AliveObject* o : livingObjects()) {
        if (o == this || o->team() == team())
            continue;
        const amb::Rect p = o->boundingBox();
        // `above` is the prey's bottom minus the fourmilion's top. For example, a top at 200 and a
        // prey bottom at 120 give -80, which triggers. The prey must also overlap it horizontally.
        const float above = p.y2 - f.y1;
        if (p.x1 < f.x2 && f.x1 < p.x2 && above > -150.f && above < 0.f)
            return true;
    }
    return false;
}

bool Fourmilion::countDown(float dt)
{
    // The timer is a whole number, so the fraction is dropped on each call. For example, 6 - 1.5 =
    // 4.5 becomes 4.
    m_stateTimer = static_cast<std::int32_t>(static_cast<float>(m_stateTimer) - dt);
    // A large frame factor may step past 0; that ends the count too.
    return m_stateTimer <= 0;
}

void Fourmilion::update(float dt)
{
    if (!isAlive()) {
        position.y = m_homeY;
        // The body fades out in 20 units of dt.
        m_alpha -= 0.05f * dt;
        if (m_alpha <= 0)
            instanceDestroy();
        return;
    }
    switch (m_state) {
    case Hidden:
        if (preyAbove()) {
            m_stateTimer = 6;
            m_state = Rising;
            playSoundUnplaced(MonsterSoundBank::FourmilionAttack);
        }
        break;
    case Rising:
        // At dt 1 it rises for 6 steps of 4 px, 24 px in all. Sinking takes 12 steps of 2 px,
        // which brings it back the same distance.
        if (m_stateTimer <= 0) {
            m_state = Biting;
            m_stateTimer = 20;
        } else {
            position.y -= 4.f * dt;
            countDown(dt);
        }
        break;
    case Biting:
        // The bite lands on every update while in Biting, including the update on which the state
        // ends.
        apply(position.x, position.y, 0.f, -5.f, &biteBox, attackDamage(0), false, 3u);
        // Because of short-circuiting, countDown only runs while the timer is still positive.
        if (m_stateTimer <= 0 || countDown(dt)) {
            m_state = Sinking;
            m_stateTimer = 12;
        }
        break;
    default:
        if (m_stateTimer <= 0) {
            m_state = Hidden;
            // Snapping back to home removes any drift left by fractional dt and truncated counts.
            position.y = m_homeY;
        } else {
            position.y += 2.f * dt;
            countDown(dt);
        }
        break;
    }
}

void Fourmilion::onHurt()
{
    if (isAlive())
        playSoundUnplaced(MonsterSoundBank::FourmilionHurt);
}

void Fourmilion::onDeath()
{
    Monster::onDeath();
    // The dead branch of the update takes over from whatever state it was in.
    playSoundUnplaced(MonsterSoundBank::FourmilionDie);
}

void Fourmilion::draw() const
{
    // Hidden uses frame 0, Rising frame 1, and Biting and Sinking both frame 2. The `& 3` keeps
    // the index inside the table.
    static const unsigned frames[] = {0, 1, 2, 2};
    amb::metatextureUse("fourmilion_monster");
    glColor4f(1.f, 1.f, 1.f, m_alpha);
    amb::drawSprite("fourmilion", frames[m_state & 3], position.x, position.y);
    glColor4f(1.f, 1.f, 1.f, 1.f);
}
