// The scorpion's figures, its spit and the spit's draw.
#include "monsters/unique/scorpion.h"

#include "common/objectType.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"

const std::array<amb::Rect, 3> Scorpion::collisionBoxes = {
    amb::Rect(0, 0, 32, 32), amb::Rect(0, 0, 64, 64), amb::Rect(0, 0, 96, 96)};

// The spit reaches 140 px at size class 0 and grows with size.
const std::array<amb::Rect, 3>& Scorpion::spitBoxes()
{
    static const std::array<amb::Rect, 3> boxes = {
        amb::Rect(0, 0, 140, 64), amb::Rect(0, 0, 280, 128), amb::Rect(0, 0, 420, 192)};
    return boxes;
}

const Prowler::Figures Scorpion::scorpionFigures = {
    {MonsterTypes::Scorpion, "scorpion_monster", collisionBoxes.data(), Die, MonsterSoundBank::ScorpionHurt,
        MonsterSoundBank::ScorpionDie, MonsterSoundBank::ScorpionAttack},
    1, 0.3f, 0.2f, 16, true, false};

Scorpion::Scorpion(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Scorpion, &collisionBoxes[0]),
      Prowler(scorpionFigures, level, x, y, ObjectType::Scorpion)
{
}

bool Scorpion::chooseOwnAttack(const AliveObject&, int d)
{
    // The spit needs its own cooldown at 0 and a distance within 80 px per size step; at size
    // class 2 that is 240 px. Returning false leaves the choice to the prowler.
    if (m_secondCooldown != 0 || d > 80 * (m_sizeClass + 1))
        return false;
    m_state = Spit;
    m_clock = 0;
    return true;
}

void Scorpion::updateOwnState(float&, float dt)
{
    if (m_state != Spit)
        return;
    m_clock += 0.2f * dt;
    // The spit hits on each update while the clock is between 5 and 6, about 5 units of dt.
    if (m_clock >= 5 && m_clock < 6)
        hitAhead(1, spitBoxes()[static_cast<std::size_t>(m_sizeClass)], 140, 0);
    if (m_clock >= 16) {
        // The cooldown is only set when the spit ends, and then the scorpion decides again.
        m_secondCooldown = 120;
        m_clock = 0;
        m_state = Decide;
    }
}

const char* Scorpion::spriteName() const { return m_state == Spit ? "attack2" : Prowler::spriteName(); }

void Scorpion::drawOver(float x, float y) const
{
    // Spit frames 0 to 9 play across clock 3 to 13. They are flipped with facing and scaled like
    // the body.
    if (m_state == Spit && m_clock >= 3 && m_clock < 13)
        amb::drawSpriteScaled("spit", static_cast<unsigned>(m_clock - 3), x, y, scale() * m_facing, scale());
}
