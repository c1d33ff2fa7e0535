// The prowlers' wandering, chase, leaps, strike, death and draw.
#include "monsters/prowler.h"

#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

#include <algorithm>

// The first box serves only until the size class is known; mask is set after m_sizeClass, so box()
// is read with the size already chosen.
Prowler::Prowler(const Figures& figures, std::int32_t level, float x, float y, int objectIndex)
    : terra::DynamicObject(x, y, objectIndex, &figures.boxes[0]), Walker(figures, level, Decide), m_figures(figures)
{
    m_sizeClass = walking::giantSizeClass(*this);
    mask = &box();
}

void Prowler::update(float dt)
{
    if (!isAlive()) {
        // The death clock ends at a fixed 10 for every prowler.
        walking::deadBody(*this, m_clock, 10, dt);
        return;
    }
    // Both cooldowns fall by dt in every living state, floored at 0 so that the == 0 test in
    // updateWalk can pass.
    for (float* cooldown : {&m_strikeCooldown, &m_secondCooldown})
        if (*cooldown != 0)
            *cooldown = std::max(0.f, *cooldown - dt);

    float push = 0;
    switch (m_state) {
    case Decide:
        m_facing = walking::facingToward(*this, nearestFoe(400));
        m_clock = 0;
        m_state = Walk;
        m_wander.startWalk();
        break;
    case Rest:
        // The rest animation speed is the class's own restRate.
        m_clock += m_figures.restRate * dt;
        if (m_wander.restOver(*this, dt))
            m_state = Decide;
        break;
    case Walk:
        updateWalk(push, dt);
        break;
    case Strike:
        m_clock += 0.3f * dt;
        // The hit window is clock 4 to 5, about 3.3 frame units at 0.3 per unit, so the blow may
        // be applied on several updates.
        if (m_clock > 4 && m_clock < 5)
            hitAhead(0, walking::blowSquares()[static_cast<std::size_t>(m_sizeClass)], 64, m_figures.strikeLift);
        // The strike ends at clock 8, about 26.7 frame units, followed by 30 units of cooldown.
        if (m_clock >= 8) {
            m_strikeCooldown = 30;
            m_clock = 0;
            m_state = Decide;
        }
        break;
    default:
        // States past Strike go to the class's own handler, except its die state, which only takes
        // the step.
        if (m_state != m_figures.dieState)
            updateOwnState(push, dt);
        break;
    }
    walking::step(*this, dt, push);
}

void Prowler::updateWalk(float& push, float dt)
{
    // Example: a walkSpeed of 2 at size class 2 walks at 3.
    const float speed = m_figures.walkSpeed + 0.5f * static_cast<float>(m_sizeClass);
    // Without turnsBeforePush, the push takes the facing from before the chase.
    if (!m_figures.turnsBeforePush)
        push = speed * m_facing;
    m_clock += m_figures.walkRate * dt;
    AliveObject* target = nearestFoe(400);
    const bool grounded = onGround();
    // Jumps are only started from the ground, for a drop without the foe below or a touched wall
    // ahead.
    if (grounded) {
        if (cliffAhead(box(), m_facing) && !walking::foeBelow(*this, target))
            jump();
        else if ((contactLeft || contactRight) && wallAhead(box(), m_facing))
            jump();
    }
    if (target) {
        m_wander.chase(m_facing, *this, *target, dt);
        // The distance is truncated to whole pixels.
        const int d = static_cast<int>(distanceTo(*target));
        // The class's own attack is tried first; the strike also needs a spent cooldown and the
        // foe within 45 per size step, such as 135 at size 2.
        if (grounded && !chooseOwnAttack(*target, d) && m_strikeCooldown == 0 && d <= 45 * (m_sizeClass + 1)) {
            playSound(m_figures.attackSound);
            m_state = Strike;
            m_clock = 0;
        }
    } else if (m_wander.walkOver(dt)) {
        m_clock = 0;
        m_state = Rest;
    }
    if (m_figures.turnsBeforePush)
        push = speed * m_facing;
}

void Prowler::hitAhead(std::int32_t attack, const amb::Rect& shape, float reach, float lift) const
{
    const amb::Rect& b = box();
    const float s = scale();
    // zx is the box's horizontal centre, truncated to whole pixels.
    const float zx = static_cast<float>(static_cast<int>(position.x + b.width() / 2));
    // The top sits 64 x scale pixels above the lower edge, which is the feet minus lift.
    const float top = static_cast<float>(static_cast<int>(position.y + b.height() - lift) - static_cast<int>(64 * s));
    // Reach grows with the scale, and the last factor is 1, 1.5 and 2 for sizes 0, 1 and 2.
    walking::blowAhead(*this, attackDamage(attack), shape, zx, top, reach * s, m_facing, 1 + 0.5f * (s - 1));
}

const char* Prowler::spriteName() const
{
    // A derived class's own states show "die" unless it overrides this.
    switch (m_state) {
    case Decide:
    case Rest:
        return "idle";
    case Walk:
        return "walk";
    case Strike:
        return "attack";
    default:
        return "die";
    }
}

void Prowler::draw() const
{
    amb::metatextureUse(m_figures.atlas);
    amb::Pt2 at = walking::feet(*this, box());
    if (m_figures.wholeAnchor)
        at = {static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y))};
    const float s = scale();
    // Size and facing scale x, while size alone scales y.
    amb::drawSpriteScaled(spriteName(), static_cast<unsigned>(m_clock), at.x, at.y, s * m_facing, s);
    // drawOver gets the same anchor and draws after the body.
    drawOver(at.x, at.y);
}
