// The zombi's walk, jumps, strikes, vomit, rising from the ground, death and draw; the skeleton
// runs the same code with its own figures.
#include "monsters/unique/zombi.h"

#include "core/random.h"
#include "game/objectType.h"
#include "living/damageZone.h"
#include "monsters/leap.h"
#include "monsters/monsterSoundBank.h"
#include "scene/instanceCreate.h"
#include "sprite/sprites.h"

#include <algorithm>
#include <cassert>

const std::array<amb::Rect, 3> Zombi::collisionBoxes = {
    amb::Rect(0, 0, 24, 48), amb::Rect(0, 0, 48, 96), amb::Rect(0, 0, 72, 144)};

const std::array<amb::Rect, 3>& Zombi::meleeBoxes()
{
    static const std::array<amb::Rect, 3> boxes = {
        amb::Rect(0, 0, 40, 50), amb::Rect(0, 0, 80, 100), amb::Rect(0, 0, 120, 150)};
    return boxes;
}

const std::array<amb::Rect, 3>& Zombi::vomitBoxes()
{
    static const std::array<amb::Rect, 3> boxes = {
        amb::Rect(0, 0, 126, 50), amb::Rect(0, 0, 252, 100), amb::Rect(0, 0, 378, 150)};
    return boxes;
}

const Zombi::Figures Zombi::zombiFigures = {5, "zombi_monster", 27, 9, 4, 5, true, true, false};

Zombi::Zombi(std::int32_t level, float x, float y, bool emerging)
    : Zombi(zombiFigures, level, x, y, ObjectType::Zombi, emerging)
{
}

Zombi::Zombi(const Figures& figures, std::int32_t level, float x, float y, int objectIndex, bool emerging)
    : terra::DynamicObject(x, y, objectIndex, &collisionBoxes[0]), Monster(figures.type, level), m_figures(figures)
{
    if (figures.hops)
        m_hopper = amb::rand() % 10 == 0;
    if (const Alteration* giant = find(Alter::GiantBonus)) {
        const int size = static_cast<int>(giant->value() - 1.f);
        assert(size <= 2 && "size <= 2");
        m_sizeClass = std::clamp(size, 0, 2);
        mask = &collisionBoxes[static_cast<std::size_t>(m_sizeClass)];
    }
    if (emerging)
        m_state = Spawn;
}

void Zombi::play(std::size_t entry) const { MonsterSoundBank::instance().playAt(entry, position.x, position.y); }

void Zombi::update(float dt)
{
    if (!isAlive()) {
        m_clock += 0.22f * dt;
        if (m_clock >= m_figures.deadEnd) {
            instanceDestroy();
            return;
        }
        stepPhysics(dt, 0.34f, 0.f, 0.f, 0.05f, 0.1f, 4.f, true);
        return;
    }
    if (m_vomitCooldown > 0)
        m_vomitCooldown = std::max(0.f, m_vomitCooldown - dt);

    float input = 0;
    switch (m_state) {
    case Spawn:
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
        m_walkTime -= dt;
        if (m_walkTime <= 0 || nearestFoe(400))
            m_state = Idle;
        break;
    case Move:
        updateMove(input, dt);
        break;
    case Attack:
        if (m_clock == 0)
            play(MonsterSoundBank::ZombiAttack);
        m_clock += 0.2f * dt;
        if (m_clock >= 8) {
            m_state = Idle;
            m_clock = 0;
        } else if (m_clock > m_figures.meleeFrom && m_clock < m_figures.meleeTo) {
            strike(0, meleeBoxes()[static_cast<std::size_t>(m_sizeClass)], 40, 1 + 0.5f * m_sizeClass);
        }
        break;
    case Vomit:
        if (m_clock == 0)
            play(MonsterSoundBank::ZombiAttackAlt);
        m_clock += 0.2f * dt;
        if (m_clock >= 25) {
            m_state = Idle;
            m_clock = 0;
        } else if (m_clock >= 9 && m_clock < 12) {
            strike(1, vomitBoxes()[static_cast<std::size_t>(m_sizeClass)], 126, 1);
        }
        break;
    case JumpStart:
        m_clock += 0.2f * dt;
        if (m_clock >= 3) {
            m_state = Jumping;
            // Off the ground it just falls.
            if (onGround()) {
                m_clock = 0;
                jumpImpulse();
            }
        }
        break;
    case Jumping:
        updateJumping(input, dt);
        break;
    default:
        break;
    }

    stepPhysics(dt, 0.34f, input, 0.f, 0.05f, 0.1f, 4.f, true);
    if (contactUp || contactDown)
        vy = 0;
    if (contactLeft || contactRight)
        vx = 0;
}

void Zombi::updateJumping(float& input, float dt)
{
    if (m_figures.runsJumpFrames) {
        // Frames 0 to 2 on the way up, held; then on to 7 on the way down, held.
        m_clock += 0.2f * dt;
        if (vy < 0 && m_clock > 2)
            m_clock = 2;
        else
            m_clock = std::min(m_clock, 7.f);
    } else {
        m_clock = vy >= 0 ? 1.f : 0.f;
    }
    input = m_facing;
    if (onGround()) {
        m_clock = 0;
        m_state = Idle;
    }
}

void Zombi::jumpImpulse()
{
    const amb::Vec2 v = leapVelocity(*this, box(), m_facing, -4.5f, 4.f);
    setVelocity(v.x, v.y);
}

void Zombi::updateIdle()
{
    AliveObject* target = nearestFoe(400);
    if (!target) {
        m_facing = amb::rand() % 2 != 0 ? 1.f : -1.f;
    } else {
        m_facing = target->position.x > position.x ? 1.f : -1.f;
        chooseAttack(*target);
    }
    if (m_state != Idle)
        return;
    m_clock = 0;
    if (m_hopper) {
        m_state = JumpStart;
    } else {
        m_state = Move;
        m_walkTime = static_cast<float>(amb::rand() % 50 + 100);
    }
}

void Zombi::chooseAttack(const AliveObject& target)
{
    if (!onGround())
        return;
    const int d = static_cast<int>(distanceTo(target));
    const int scale = m_sizeClass + 1;
    if (d < 30 * scale) {
        m_state = Attack;
        m_clock = 0;
    } else if (m_figures.vomits && d < 100 * scale && verticalDistanceTo(target) < 24.f * static_cast<float>(scale) &&
        m_vomitCooldown <= 0) {
        m_state = Vomit;
        m_clock = 0;
        m_vomitCooldown = 600;
    }
}

void Zombi::updateMove(float& input, float dt)
{
    // The walk animation runs at one pace whatever the frame factor.
    m_clock += 0.2f;
    input = (1 + 0.5f * static_cast<float>(m_sizeClass)) * m_facing;
    AliveObject* target = nearestFoe(400);
    if (cliffAhead(box(), m_facing)) {
        // Down to a foe well below; otherwise across.
        if (!(target && target->position.y >= position.y + 48)) {
            m_state = JumpStart;
            m_clock = 0;
        }
        return;
    }
    const bool blocked = (m_facing < 0 && contactLeft) || (m_facing > 0 && contactRight);
    if (blocked && wallAhead(box(), m_facing)) {
        m_state = JumpStart;
        m_clock = 0;
        return;
    }
    if (target) {
        if (m_retargetTime <= 0) {
            m_facing = target->position.x > position.x ? 1.f : -1.f;
            m_retargetTime = static_cast<float>(amb::rand() % 10 + 10);
        } else {
            m_retargetTime -= dt;
        }
        chooseAttack(*target);
        return;
    }
    m_walkTime -= dt;
    if (m_walkTime <= 0) {
        m_clock = 0;
        m_state = Rest;
        m_walkTime = static_cast<float>(amb::rand() % 50 + 150);
    }
}

void Zombi::strike(std::int32_t attack, const amb::Rect& shape, float reach, float knockbackFactor)
{
    const amb::Rect& b = box();
    const float scale = static_cast<float>(m_sizeClass + 1);
    const float zx = static_cast<float>(static_cast<int>(position.x + b.width() / 2));
    const float zy = static_cast<float>(static_cast<int>(position.y + b.height() - 50 * scale));
    const DamageRecord record = attackDamage(attack);
    const float kx = knockbackFactor * record.further[0];
    const float ky = -knockbackFactor * record.further[1];
    const amb::Pt2 origin = boundingBox().center();
    const bool right = m_facing > 0;
    amb::instanceCreate<DamageZone>(origin.x, origin.y, right ? zx : zx - reach * scale, zy, right ? kx : -kx, ky,
        &shape, record, true, 3u, 0.3f, 0.01f);
}

void Zombi::onHurt()
{
    if (isAlive())
        play(MonsterSoundBank::ZombiHurt);
}

void Zombi::onDeath()
{
    Monster::onDeath();
    play(MonsterSoundBank::ZombiDie);
    m_state = Die;
    m_clock = 0;
}

void Zombi::drawLifeBar() const
{
    if (m_state != Spawn)
        AliveObject::drawLifeBar();
}

void Zombi::draw() const
{
    amb::metatextureUse(m_figures.atlas);
    const char* sprite = "die";
    switch (m_state) {
    case Idle:
    case Rest:
        sprite = "idle";
        break;
    case Move:
        sprite = "move";
        break;
    case Spawn:
        sprite = "spawn";
        break;
    case Attack:
        sprite = "attack";
        break;
    case Vomit:
        sprite = "vomit";
        break;
    case JumpStart:
        sprite = "jump_start";
        break;
    case Jumping:
        sprite = "jumping";
        break;
    default:
        break;
    }
    const amb::Rect& b = box();
    const float scale = static_cast<float>(m_sizeClass + 1);
    const float x = position.x + static_cast<float>(static_cast<int>(b.width() / 2));
    const float y = position.y + static_cast<float>(static_cast<int>(b.height()));
    amb::drawSpriteScaled(sprite, static_cast<unsigned>(m_clock), x, y, scale * m_facing, scale);
    if (m_state == Vomit && m_clock >= 7 && m_clock < 21)
        amb::drawSpriteScaled("puke", static_cast<unsigned>(m_clock - 7), x, y, scale * m_facing, scale);
}
