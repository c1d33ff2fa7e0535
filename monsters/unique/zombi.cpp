// The zombi's walk, jumps, strikes, vomit, rising from the ground, death and draw; the skeleton
// runs the same code with its own figures.
#include "monsters/unique/zombi.h"

#include "core/random.h"
#include "common/objectType.h"
#include "living/damageZone.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

#include <algorithm>

// Size classes 1 and 2 are exactly twice and three times class 0.
const std::array<amb::Rect, 3> Zombi::collisionBoxes = {
    amb::Rect(0, 0, 24, 48), amb::Rect(0, 0, 48, 96), amb::Rect(0, 0, 72, 144)};

// A function-local static is built on its first call, so zombiFigures can hold a pointer to this
// function whatever order the static tables are built in.
const std::array<amb::Rect, 3>& Zombi::meleeBoxes()
{
    static const std::array<amb::Rect, 3> boxes = {
        amb::Rect(0, 0, 40, 50), amb::Rect(0, 0, 80, 100), amb::Rect(0, 0, 120, 150)};
    return boxes;
}

const std::array<amb::Rect, 3>& Zombi::vomitBoxes()
{
    // At size class 0 the vomit box is 126 wide, which matches the reach that update passes for
    // the vomit.
    static const std::array<amb::Rect, 3> boxes = {
        amb::Rect(0, 0, 126, 50), amb::Rect(0, 0, 252, 100), amb::Rect(0, 0, 378, 150)};
    return boxes;
}

// In order: melee boxes, reach 40, attack over at clock 8, spawn over at 27, body gone at 9, melee
// window strictly between 4 and 5, vomits, hops, and jump frames not run on.
const Zombi::Figures Zombi::zombiFigures = {
    {MonsterTypes::Zombi, "zombi_monster", collisionBoxes.data(), Die, MonsterSoundBank::ZombiHurt,
        MonsterSoundBank::ZombiDie, MonsterSoundBank::ZombiAttack},
    &meleeBoxes, 40, 8, 27, 9, 4, 5, true, true, false};

Zombi::Zombi(std::int32_t level, float x, float y, bool emerging)
    : Zombi(zombiFigures, level, x, y, ObjectType::Zombi, emerging)
{
}

// DynamicObject starts on the class-0 box; mask is repointed further down once the giant size
// class is known.
Zombi::Zombi(const Figures& figures, std::int32_t level, float x, float y, int objectIndex, bool emerging)
    : terra::DynamicObject(x, y, objectIndex, &figures.boxes[0]), Walker(figures, level, Idle), m_figures(figures)
{
    // A hopper is only ever drawn when the figures allow hops, at 1 chance in 10.
    if (figures.hops)
        m_hopper = amb::rand() % 10 == 0;
    // The zombi is passed as its own alteration status, so a giant bonus sets the size class.
    m_sizeClass = walking::giantSizeClass(*this);
    // The constructor used the class-0 box, so the mask has to be repointed to the box of the
    // actual size class.
    mask = &box();
    if (emerging)
        m_state = Spawn;
}

void Zombi::update(float dt)
{
    if (!isAlive()) {
        // The dead body keeps falling until the clock reaches deadEnd. The update returns straight
        // after, so nothing touches a destroyed body.
        walking::deadBody(*this, m_clock, m_figures.deadEnd, dt);
        return;
    }
    // Counts down to 0 and never below.
    if (m_cooldown > 0)
        m_cooldown = std::max(0.f, m_cooldown - dt);

    // Only Move and Jumping set a push; every other state just slides under friction.
    float input = 0;
    switch (m_state) {
    case Spawn:
        // With spawnEnd 27 the zombi rises for 180 frame units; its life bar stays hidden and it
        // cannot be knocked back.
        m_clock += 0.15f * dt;
        if (m_clock >= m_figures.spawnEnd) {
            m_state = Move;
            m_clock = 0;
        }
        break;
    case Idle:
        updateIdle();
        break;
    case Rest:
        m_clock += 0.2f * dt;
        if (m_wander.restOver(*this, dt))
            m_state = Idle;
        break;
    case Move:
        updateMove(input, dt);
        break;
    case Attack:
        // The clock is exactly 0 only on the first update of the attack, so the sound plays once.
        if (m_clock == 0)
            playSound(m_figures.attackSound);
        m_clock += 0.2f * dt;
        if (m_clock >= m_figures.attackEnd) {
            m_state = Idle;
            m_clock = 0;
        } else if (m_clock > m_figures.meleeFrom && m_clock < m_figures.meleeTo) {
            // The knockback factor is 1, 1.5 or 2 by size class; inside strike the reach of 40 is
            // multiplied by the same scale.
            strike(0, m_figures.meleeBoxes()[static_cast<std::size_t>(m_sizeClass)], m_figures.meleeReach,
                1 + 0.5f * static_cast<float>(m_sizeClass));
        }
        break;
    case Vomit:
        if (m_clock == 0)
            playSound(MonsterSoundBank::ZombiAttackAlt);
        m_clock += 0.2f * dt;
        // A vomit lasts 125 frame units, and the zone is laid each update while the clock is from
        // 9 up to but not including 12, about 15 frame units.
        if (m_clock >= 25) {
            m_state = Idle;
            m_clock = 0;
        } else if (m_clock >= 9 && m_clock < 12) {
            strike(1, vomitBoxes()[static_cast<std::size_t>(m_sizeClass)], 126, 1);
        }
        break;
    case JumpStart:
        m_clock += 0.2f * dt;
        // Leaving the crouch off the ground skips the leap velocity and keeps the clock, so it
        // simply falls into Jumping.
        if (m_clock >= 3) {
            m_state = Jumping;
            // Off the ground it just falls.
            if (onGround()) {
                m_clock = 0;
                walking::leap(*this, box(), m_facing);
            }
        }
        break;
    case Jumping:
        updateJumping(input, dt);
        break;
    case Die:
        break;
    default:
        // States above Jumping that are not Die belong to the derived walkers.
        updateOwnState(dt);
        break;
    }
    // Every live update ends with the physics step, with the push chosen above.
    walking::step(*this, dt, input);
}

void Zombi::updateJumping(float& input, float dt)
{
    if (m_figures.runsJumpFrames) {
        // Frames 0 to 2 on the way up, held; then on to 7 on the way down, held.
        m_clock += 0.2f * dt;
        // Rising holds the clock at 2 once it passes 2; falling lets it climb, capped at 7.
        if (vy < 0 && m_clock > 2)
            m_clock = 2;
        else
            m_clock = std::min(m_clock, 7.f);
    } else {
        // Frame 0 while rising, frame 1 while falling.
        m_clock = vy >= 0 ? 1.f : 0.f;
    }
    input = m_facing;
    if (onGround()) {
        m_clock = 0;
        m_state = Idle;
    }
}

void Zombi::updateIdle()
{
    // Without a foe within 400 pixels the facing becomes a random coin toss each Idle update.
    AliveObject* target = nearestFoe(400);
    m_facing = walking::facingToward(*this, target);
    if (target)
        chooseAttack(*target);
    // chooseAttack may already have moved the zombi into Attack or Vomit.
    if (m_state != Idle)
        return;
    m_clock = 0;
    // A hopper never walks: each Idle update sends it into a jump.
    if (m_hopper) {
        m_state = JumpStart;
    } else {
        m_state = Move;
        m_wander.startWalk();
    }
}

void Zombi::chooseAttack(const AliveObject& target)
{
    // Attacks only start on the ground, so a zombi in mid-jump does not strike.
    if (!onGround())
        return;
    // The distance is truncated to an int. At size class 1 (scale 2) it strikes under 60, and
    // vomits under 200 when the vertical gap is under 48 and the cooldown has run out.
    const int d = static_cast<int>(distanceTo(target));
    const int scale = m_sizeClass + 1;
    if (d < 30 * scale) {
        m_state = Attack;
        m_clock = 0;
    } else if (m_figures.vomits && d < 100 * scale && verticalDistanceTo(target) < 24.f * static_cast<float>(scale) &&
        m_cooldown <= 0) {
        m_state = Vomit;
        m_clock = 0;
        // The next vomit can come 600 frame units later at the earliest.
        m_cooldown = 600;
    }
}

void Zombi::updateMove(float& input, float dt)
{
    // The walk animation runs at one pace whatever the frame factor.
    m_clock += 0.2f;
    // Walk speed is 1, 1.5 or 2 times the facing, by size class.
    input = (1 + 0.5f * static_cast<float>(m_sizeClass)) * m_facing;
    AliveObject* target = nearestFoe(400);
    // Both branches return early, so the chase and the walk timer do not run on a cliff edge;
    // without the jump the push carries it over the edge.
    if (cliffAhead(box(), m_facing)) {
        // Down to a foe well below; otherwise across.
        if (!walking::foeBelow(*this, target)) {
            m_state = JumpStart;
            m_clock = 0;
        }
        return;
    }
    // Jumping needs contact on the side it faces and a wall found by wallAhead; contact alone does
    // not trigger it.
    const bool blocked = (m_facing < 0 && contactLeft) || (m_facing > 0 && contactRight);
    if (blocked && wallAhead(box(), m_facing)) {
        m_state = JumpStart;
        m_clock = 0;
        return;
    }
    // While a foe is in range the walk timer does not count down, so it never rests during a
    // chase.
    if (target) {
        m_wander.chase(m_facing, *this, *target, dt);
        chooseAttack(*target);
        return;
    }
    // walkOver has already drawn the rest span of 150 to 199, which Rest counts down through the
    // same timer.
    if (m_wander.walkOver(dt)) {
        m_clock = 0;
        m_state = Rest;
    }
}

void Zombi::strike(std::int32_t attack, const amb::Rect& shape, float reach, float knockbackFactor)
{
    const amb::Rect& b = box();
    const float scale = static_cast<float>(m_sizeClass + 1);
    // The zone's x is the box centre, truncated to a whole pixel.
    const float zx = static_cast<float>(static_cast<int>(position.x + b.width() / 2));
    // The zone's top is 50 pixels per scale above the feet. Example: size 0 with a box of height
    // 48 gives position.y - 2.
    const float zy = static_cast<float>(static_cast<int>(position.y + b.height() - 50 * scale));
    // Facing left, blowAhead starts the shape reach x scale left of the centre.
    walking::blowAhead(*this, attackDamage(attack), shape, zx, zy, reach * scale, m_facing, knockbackFactor);
}

void Zombi::drawLifeBar() const
{
    // Rising zombis show no life bar.
    if (m_state != Spawn)
        AliveObject::drawLifeBar();
}

const char* Zombi::spriteName() const
{
    // Rest shares the idle sprite; Die and any derived state not overridden draw "die".
    switch (m_state) {
    case Idle:
    case Rest:
        return "idle";
    case Move:
        return "move";
    case Spawn:
        return "spawn";
    case Attack:
        return "attack";
    case Vomit:
        return "vomit";
    case JumpStart:
        return "jump_start";
    case Jumping:
        return "jumping";
    default:
        return "die";
    }
}

void Zombi::draw() const
{
    amb::metatextureUse(m_figures.atlas);
    const amb::Pt2 at = walking::feet(*this, box());
    const float scale = static_cast<float>(m_sizeClass + 1);
    // The frame is the clock truncated to an integer; a negative x scale mirrors the sprite when
    // facing left.
    amb::drawSpriteScaled(spriteName(), static_cast<unsigned>(m_clock), at.x, at.y, scale * m_facing, scale);
    // The puke overlay starts at its own frame 0 when the clock reaches 7, two clock units before
    // the vomit zone appears.
    if (m_state == Vomit && m_clock >= 7 && m_clock < 21)
        amb::drawSpriteScaled("puke", static_cast<unsigned>(m_clock - 7), at.x, at.y, scale * m_facing, scale);
}
