// The slime's hops, attacks, kin alert, death and draw, and the slime particle.
#include "monsters/unique/slime.h"

#include "core/random.h"
#include "common/objectType.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

#include <algorithm>
#include <cmath>

// The boxes are 20, 40 and 60 px square, one per size class.
const std::array<amb::Rect, 3> Slime::sizeBoxes = {
    amb::Rect(0, 0, 20, 20), amb::Rect(0, 0, 40, 40), amb::Rect(0, 0, 60, 60)};

Slime::Slime(std::int32_t level, float x, float y, std::uint16_t type)
    : terra::DynamicObject(x, y, ObjectType::Slime, &sizeBoxes[0]), Monster(type, level), m_passive(true)
{
    if (const Alteration* giant = find(Alter::GiantBonus)) {
        // Giant values run 1 to 3; a larger one would have no box.
        m_sizeClass = std::clamp(static_cast<int>(giant->value() - 1.0f), 0, 2);
        mask = &sizeBoxes[static_cast<std::size_t>(m_sizeClass)];
    }
    // Only kind 1 starts out passive; every other slime attacks from the start.
    if (kindId() != 1)
        m_passive = false;
}

// An odd random number gives -1, an even one gives 1.
void Slime::randomDirection() { m_direction = (amb::rand() % 2 != 0) ? -1.f : 1.f; }

void Slime::decide()
{
    AliveObject* target = nearestFoe(350);
    // A passive slime hops in a random direction. Without a target it hops on in its last
    // direction.
    if (!target || m_passive) {
        if (m_passive)
            randomDirection();
        m_timer = 0;
        m_state = JumpStart;
        return;
    }
    m_direction = target->position.x > position.x ? 1.f : -1.f;
    m_timer = 0;
    m_state = JumpStart;
    // While the attack cooldown runs it only hops toward the target.
    if (m_attackCooldown != 0)
        return;
    int attack = -1; // 0 bite, 1 dash, 2 spike
    switch (type()) {
    case MonsterTypes::Slime:
        attack = 0;
        break;
    case MonsterTypes::SandSlime:
        attack = 1;
        break;
    case MonsterTypes::SnowSlime:
        attack = 2;
        break;
    case MonsterTypes::CavernSlime:
        // A cavern slime draws a new attack at random on each decision.
        attack = amb::rand() % 3;
        break;
    default:
        break;
    }
    const float dx = std::fabs(target->position.x - position.x);
    const float dy = std::fabs(target->position.y - position.y);
    const float s = static_cast<float>(m_sizeClass);
    // The bite reach grows with size: at class 1 it is 96 px across and 64 up. The dash range is
    // fixed, and the spike range at class 2 is 76 px. If the foe is out of range the slime simply
    // hops.
    if (attack == 0 && dx <= 48 * (s + 1) && dy <= 32 * (s + 1)) {
        playSound(MonsterSoundBank::SlimeBite);
        m_state = Bite;
    } else if (attack == 1 && dx <= 80 && dy < 32) {
        playSound(MonsterSoundBank::SlimeDash);
        m_state = Dash;
    } else if (attack == 2 && dx <= 22 * s + 32 && dy <= 22 * s + 32) {
        playSound(MonsterSoundBank::SlimeSpike);
        m_state = Spike;
    }
}

void Slime::jump(float dt)
{
    m_timer = 0;
    // The velocity is cleared so the push step starts from rest.
    setVelocity(0, 0);
    // A step with the push alone takes the slime off the ground before it flies.
    stepPhysics(dt, 0.f, 10.f * m_direction, -10.f, 0.f, 0.f, 0.f, true);
    int height = 7;
    if (wallAhead(box(), m_direction)) {
        const std::int32_t rows = wallHeight(box(), m_direction, 6);
        // For example, a wall 5 rows high gives 5 × 1.2 + 4 = 10. A wall 2 rows high gives 6,
        // raised to the minimum of 7.
        height = std::max(static_cast<int>(static_cast<float>(rows) * 1.2f + 4.f), 7);
    }
    // For example, size class 1 facing right with no wall gives vx 6 and vy -8.
    setVelocity(static_cast<float>(m_sizeClass + 5) * m_direction, -static_cast<float>(height + m_sizeClass));
    m_state = Jumping;
}

void Slime::strike(std::int32_t attack, const amb::Rect& shape, float knockbackX)
{
    // apply takes the box by pointer, so the shape is kept in a member where it has a lasting
    // address.
    m_strikeBox = shape;
    apply(position.x, position.y, knockbackX, -5.f, &m_strikeBox, attackDamage(attack), false, 3u);
}

// When the attack ends it returns true, and on that frame the caller skips its strike. It also
// starts a cooldown of 50.
bool Slime::attackOver(float length)
{
    if (m_timer < length)
        return false;
    m_timer = 0;
    m_attackCooldown = 50;
    m_state = Idle;
    return true;
}

void Slime::update(float dt)
{
    if (!isAlive()) {
        m_timer += 0.2f * dt;
        // The death animation lasts 3 clock units, 15 units of dt, before the slime is removed.
        if (m_timer >= 3)
            instanceDestroy();
        return;
    }
    if (m_attackCooldown > 0)
        m_attackCooldown = std::max(0.f, m_attackCooldown - dt);

    const float s = static_cast<float>(m_sizeClass);
    float push = 0;
    switch (m_state) {
    case Idle:
        if (!onGround()) {
            m_state = Jumping;
            // A slime off the ground goes straight to the mid-air frame, 7.
            m_timer = 7;
        } else {
            decide();
        }
        break;
    case JumpStart:
        if (!onGround()) {
            m_state = Jumping;
            m_timer = 7;
            break;
        }
        m_timer += 0.2f * dt;
        if (m_timer >= 5)
            jump(dt);
        break;
    case Jumping: {
        // The atlas is selected first because spriteGetNumber reads the frame count from the
        // current atlas.
        amb::metatextureUse("slime_monster");
        m_timer += 0.3f * dt;
        // The last two frames loop while the slime is in the air.
        if (m_timer >= static_cast<float>(amb::spriteGetNumber("jumping")))
            m_timer -= 2;
        if (onGround()) {
            m_hurtInAir = false;
            m_state = JumpEnd;
            m_timer = 0;
            vx = 0;
            if (isInView())
                playSound(MonsterSoundBank::SlimeCrash);
        } else if (!m_hurtInAir && !m_passive) {
            strike(0, box(), vx);
        }
        break;
    }
    case JumpEnd:
        m_timer += 0.2f * dt;
        // Landing takes 14 clock units, 70 units of dt, and ends early if it leaves the ground.
        if (m_timer >= 14 || !onGround()) {
            m_timer = 0;
            m_state = Idle;
        }
        break;
    case Spike:
        m_timer += 0.2f * dt;
        if (!attackOver(6)) {
            // The spike box grows on every side by 6 px at class 0 and by 38 px at class 2.
            const float g = 16 * s + 6;
            const amb::Rect& b = box();
            strike(3, amb::Rect(b.x1 - g, b.y1 - g, b.x2 + g, b.y2 + g), vx);
        }
        break;
    case Dash:
        m_timer += 0.2f * dt;
        // The dash push applies only for clock 4 to 5 and is passed to stepPhysics below.
        if (m_timer >= 4 && m_timer <= 5)
            push = 20 * m_direction;
        if (!attackOver(10))
            strike(1, box(), vx);
        break;
    case Bite:
        m_timer += 0.2f * dt;
        // The bite hits during clock 4 to 6. The box grows upward and forward by 16 and 32 px per
        // size step; with a direction of 0 it does not reach forward.
        if (!attackOver(14) && m_timer >= 4 && m_timer <= 6) {
            amb::Rect r = box();
            r.y1 -= 16 * (s + 1);
            if (m_direction < 0)
                r.x1 -= 32 * (s + 1);
            else if (m_direction > 0)
                r.x2 += 32 * (s + 1);
            strike(2, r, 5 * m_direction);
        }
        break;
    default:
        break;
    }

    stepPhysics(dt, 0.34f, push, 0.f, 0.05f, 0.1f, 4.f, true);
    // Any contact above or below stops the vertical speed.
    if (contactUp || contactDown)
        vy = 0;
}

void Slime::onHurt()
{
    if (isAlive())
        playSound(MonsterSoundBank::SlimeHurt);
    m_hurtInAir = true;
    // A hit early in a jump skips to the mid-air frame. On the ground it resets to Idle with a
    // cooldown of 30; in the air it falls as Jumping.
    if (m_state == Jumping && m_timer < 7) {
        m_timer = 7;
    } else if (onGround()) {
        m_state = Idle;
        m_timer = 0;
        m_attackCooldown = 30;
    } else {
        m_state = Jumping;
        m_timer = 7;
    }
    // Any hit ends its passivity and alerts every living object of its kind, itself included.
    m_passive = false;
    for (AliveObject* o : livingObjects())
        if (o->kindId() == kindId())
            o->alert();
}

void Slime::onDeath()
{
    Monster::onDeath();
    playSound(MonsterSoundBank::SlimeDie);
    m_state = Death;
    setVelocity(0, 0);
    m_timer = 0;
}

void Slime::draw() const
{
    amb::metatextureUse("slime_monster");
    // Each type has its own palette row. Other types draw without the shader, but it is still
    // unused at the end.
    int row = -1;
    switch (type()) {
    case MonsterTypes::Slime:
        row = 0;
        break;
    case MonsterTypes::SandSlime:
        row = 1;
        break;
    case MonsterTypes::SnowSlime:
        row = 2;
        break;
    case MonsterTypes::CavernSlime:
        row = 7;
        break;
    default:
        break;
    }
    if (row >= 0)
        usePaletteShader(row);
    // Idle and JumpStart both draw "jump_start".
    const char* sprite = "jump_start";
    switch (m_state) {
    case Jumping:
        sprite = "jumping";
        break;
    case JumpEnd:
        sprite = "jump_end";
        break;
    case Spike:
        sprite = "spike";
        break;
    case Dash:
        sprite = "dash";
        break;
    case Bite:
        sprite = "bite";
        break;
    case Death:
        sprite = "death";
        break;
    default:
        break;
    }
    const amb::Rect& b = box();
    const float scale = static_cast<float>(m_sizeClass + 1);
    // The sprite is drawn at the box's bottom centre, with the half width cut to whole pixels.
    // Size scales it and direction flips it.
    amb::drawSpriteScaled(sprite, static_cast<unsigned>(m_timer),
        position.x + static_cast<float>(static_cast<int>(b.width() * 0.5f)),
        position.y + static_cast<float>(static_cast<int>(b.height())), scale * m_direction, scale);
    unusePaletteShader();
}

SlimeParticle::SlimeParticle(float x, float y) : amb::Object(x, y, ObjectType::SlimeParticle, nullptr) {}

void SlimeParticle::step(float dt)
{
    m_frame += 0.2f * dt;
    // The particle lives for 6 frames, 30 units of dt.
    if (m_frame >= 6) {
        instanceDestroy();
        return;
    }
}

void SlimeParticle::draw() const
{
    amb::metatextureUse("slime_monster");
    amb::drawSprite("particle", static_cast<unsigned>(m_frame), position.x, position.y);
}
