// The golem's figures on the zombi's walker, its choice of attack by distance, its magma wave and
// its magma ball.
#include "monsters/unique/golem.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/bulletDefinition.h"
#include "assets_api/staticContainer.h"
#include "common/objectType.h"
#include "living/bullet.h"
#include "magic/groundMagma.h"
#include "magic/spikeSpell.h"
#include "monsters/monsterSoundBank.h"
#include "scene/instanceCreate.h"

#include <memory>

// There is one box per size class, 0 to 2, each a whole multiple of the smallest.
const std::array<amb::Rect, 3> GolemHell::collisionBoxes = {
    amb::Rect(0, 0, 48, 64), amb::Rect(0, 0, 96, 128), amb::Rect(0, 0, 144, 192)};

// The melee boxes are built on the first call. The figures hold a pointer to this function rather
// than to the array.
const std::array<amb::Rect, 3>& GolemHell::meleeBoxes()
{
    static const std::array<amb::Rect, 3> boxes = {
        amb::Rect(0, 0, 90, 50), amb::Rect(0, 0, 180, 100), amb::Rect(0, 0, 270, 150)};
    return boxes;
}

// This reuses the zombi's walker with the golem's atlas, sounds and death state.
const Zombi::Figures GolemHell::golemFigures = {
    {MonsterTypes::LavaGolem, "golem_monster", collisionBoxes.data(), Die, MonsterSoundBank::GolemHurt,
        MonsterSoundBank::GolemDie, MonsterSoundBank::GolemAttack},
    &meleeBoxes, 90, 16, 16, 24, 6, 8, false, false, false};

GolemHell::GolemHell(std::int32_t level, float x, float y, bool emerging)
    : terra::DynamicObject(x, y, ObjectType::GolemHell, &collisionBoxes[0]),
      Zombi(golemFigures, level, x, y, ObjectType::GolemHell, emerging)
{
}

void GolemHell::chooseAttack(const AliveObject& target)
{
    // Attacks are only chosen while it stands on the ground.
    if (!onGround())
        return;
    const int d = static_cast<int>(distanceTo(target));
    const int k = m_sizeClass + 1;
    // Ranges scale with size. For example, size class 1 (k = 2) gives a blow under 160 px, a wave
    // under 320 and a ball under 600 when the cooldown is 0. Beyond that it returns without
    // touching the state or the clock.
    if (d < 80 * k)
        m_state = Attack;
    else if (d < 150 * k)
        m_state = AttackGround;
    else if (d < 300 * k && m_cooldown == 0)
        m_state = Shoot;
    else
        return;
    m_clock = 0;
}

void GolemHell::updateOwnState(float dt)
{
    if (m_state == AttackGround) {
        // The wave can only start between clock 4 and 7. Setting the cooldown to 20 keeps a second
        // wave from starting in that window while the cooldown stays above zero.
        if (m_clock >= 4 && m_clock <= 7 && m_cooldown == 0) {
            raiseMagmaWave();
            m_cooldown = 20;
        }
        m_clock += 0.2f * dt;
        // The ground attack lasts 16 clock units, which is 80 units of dt.
        if (m_clock >= 16) {
            m_state = Idle;
            m_clock = 0;
        }
    } else if (m_state == Shoot) {
        if (m_clock >= 9 && m_cooldown == 0) {
            shootMagmaBall();
            // This cooldown also blocks chooseAttack from picking Shoot again.
            m_cooldown = 100;
        }
        m_clock += 0.2f * dt;
        // The shot animation lasts 20 clock units, which is 100 units of dt.
        if (m_clock >= 20) {
            m_state = Idle;
            m_clock = 0;
        }
    }
}

void GolemHell::raiseMagmaWave()
{
    const amb::Rect& b = box();
    const float s = static_cast<float>(m_sizeClass + 1);
    // Starts just above the feet so that it finds the ground the golem stands on.
    amb::instanceCreate<SpikeSpellDirectionnal>(std::make_unique<MagmaGenerator>(),
        position.x + b.width() / 2 + 40 * s * m_facing, position.y + b.height() - 1, 6.f, 6, 3, m_facing != -1 ? 1 : 0);
}

void GolemHell::shootMagmaBall()
{
    // The bullet is looked up by name each time a ball is shot.
    const unsigned ball = assetIdFromName("hv_bullet_magmaball").index;
    // Without any bullet record there is nothing to fly.
    if (StaticContainer<BulletDefinition>::find(ball) == nullptr)
        return;
    const amb::Rect& b = box();
    const float s = static_cast<float>(m_sizeClass + 1);
    // For example, at size class 0 facing left the ball leaves from x + 24 - 65 = x - 41 and y +
    // 32 - 8 = y + 24.
    const float x = position.x + b.width() / 2 + 65 * s * m_facing;
    const float y = position.y + b.height() / 2 - 8 * s;
    // The ball flies at 180 degrees when facing left and 0 degrees otherwise, at speed 8, with a
    // 24 by 24 hit box centred on it.
    amb::instanceCreate<Bullet>(std::make_unique<BulletDirectional>(m_facing == -1 ? 180.f : 0.f, 8.f), ball, x, y,
        ObjectType::Bullet, std::make_unique<amb::Rect>(-12.f, -12.f, 12.f, 12.f));
}

const char* GolemHell::spriteName() const
{
    switch (m_state) {
    case Idle:
    case Rest:
        return "idle";
    case Move:
    case JumpStart:
    case Jumping:
        return "move";
    case Spawn:
        return "spawn";
    case Attack:
        return "attack";
    case AttackGround:
        return "attack_ground";
    case Shoot:
        return "shoot";
    // Every state not listed, the death among them, draws "die".
    default:
        return "die";
    }
}
