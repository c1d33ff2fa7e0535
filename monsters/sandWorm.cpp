// The sand worm's segments, sounds and sprites.
#include "monsters/sandWorm.h"

#include "common/objectType.h"
#include "monsters/monsterSoundBank.h"
#include "scene/instanceCreate.h"
#include "sprite/sprites.h"

// Rock worms use frame 1 of each worm sprite, and every other type frame 0.
unsigned wormFrame(std::uint16_t type) { return type == MonsterTypes::WormRock ? 1u : 0u; }

SandWorm::SandWorm(std::uint16_t type, std::int32_t level, float x, float y, std::int32_t partCount, bool flag)
    : terra::DynamicObject(x, y, ObjectType::SandWorm, &box), WormBase(type, level), m_flag(flag)
{
    // Each segment follows the one before it, and the first follows the head.
    AliveObject* previous = this;
    for (std::int32_t i = 0; i < partCount; ++i) {
        // A single segment is the tail.
        const float place = partCount > 1 ? static_cast<float>(i) / static_cast<float>(partCount - 1) : 1.f;
        // Each segment is a separate instance that carries the head's id.
        auto* part = amb::instanceCreate<SandWormPart>(type, level, x, y, place, previous, id());
        addPart(*part);
        previous = part;
    }
}

// Unplaced, so the worm is heard wherever it is; a killing blow plays no hurt sound.
void SandWorm::onHurt()
{
    if (isAlive())
        playSoundUnplaced(MonsterSoundBank::WormHurt);
}

void SandWorm::onDeath()
{
    // Souls and loot first, then the worm-wide death, then the die sound.
    Monster::onDeath();
    WormBase::onDeath();
    playSoundUnplaced(MonsterSoundBank::WormDie);
}

void SandWorm::inGround()
{
    // While m_moveSoundTimer is above 0, no move sound plays.
    if (m_moveSoundTimer > 0)
        return;
    // Placed at the head, with attenuation 5 in place of the default.
    playSound(MonsterSoundBank::WormMove, soundMinDistance, 5.f);
    m_moveSoundTimer = 45;
}

void SandWorm::draw() const
{
    // The segments are drawn before the head, so the head covers them.
    drawParts();
    amb::metatextureUse("worm_monster");
    amb::drawSpriteRotated("wormMediumHead", wormFrame(type()), position.x, position.y, angle - 90);
}

SandWormPart::SandWormPart(
    std::uint16_t type, std::int32_t level, float x, float y, float bodyPosition, AliveObject* leader, unsigned headId)
    : terra::DynamicObject(x, y, ObjectType::SandWormPart, &box),
      WormBasePart(type, level, bodyPosition, leader, headId)
{
}

void SandWormPart::onHurt()
{
    if (isAlive())
        playSoundUnplaced(MonsterSoundBank::WormHurt);
}

const char* SandWormPart::spriteName() const
{
    static const char* const names[] = {"wormMediumTop", "wormMediumMiddle", "wormMediumBottom", "wormMediumTail"};
    // Example: a body position of 0.5 gives 1, the middle sprite, and 1 gives 3, the tail; the
    // index is clamped to 0 through 3.
    const int k = static_cast<int>(bodyPosition() * 3);
    return names[k < 0 ? 0 : (k > 3 ? 3 : k)];
}

void SandWormPart::drawSegment() const
{
    amb::metatextureUse("worm_monster");
    // The same frame choice as the head, rotated by the segment's own angle.
    amb::drawSpriteRotated(spriteName(), wormFrame(type()), position.x, position.y, angle());
}
