// The yeti's figures and its crouch, leap and landing.
#include "monsters/unique/superYeti.h"

#include "common/objectType.h"
#include "monsters/monsterSoundBank.h"

// Collision boxes for size classes 0, 1 and 2, each anchored at its top-left corner; class 1 is a
// little over twice class 0 and class 2 about three times.
const std::array<amb::Rect, 3> SuperYeti::sizeBoxes = {
    amb::Rect(0, 0, 40, 52), amb::Rect(0, 0, 108, 104), amb::Rect(0, 0, 168, 156)};

// The look points at sizeBoxes.data(), so Walker::box() picks a box by indexing with the size
// class; the yeti's die state is Die, value 6.
const Prowler::Figures SuperYeti::yetiFigures = {
    {MonsterTypes::Yeti, "yeti_monster", sizeBoxes.data(), Die, MonsterSoundBank::YetiHurt, MonsterSoundBank::YetiDie,
        MonsterSoundBank::YetiAttack},
    3, 0.2f, 0.25f, 0, false, true};

// DynamicObject is built here, starting on the class-0 box, because the most-derived class
// constructs that base.
SuperYeti::SuperYeti(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Yeti, &sizeBoxes[0]), Prowler(yetiFigures, level, x, y, ObjectType::Yeti)
{
}

void SuperYeti::jump()
{
    // This only starts the crouch; the leap itself is launched later in updateOwnState.
    m_state = JumpPrepare;
    m_clock = 0;
}

void SuperYeti::updateOwnState(float& push, float dt)
{
    if (m_state == JumpPrepare) {
        // The clock gains 0.2 per frame unit, so the crouch takes 15 frame units to reach 3.
        m_clock += 0.2f * dt;
        if (m_clock >= 3) {
            m_state = Jump;
            // Crouched off the ground it just falls.
            if (onGround()) {
                m_clock = 0;
                // The leap uses walking::leap's default numbers, the zombi's.
                walking::leap(*this, box(), m_facing);
            }
        }
    } else if (m_state == Jump) {
        // 0 while rising and 1 while falling, which picks the frame of the "jump" sprite.
        m_clock = vy < 0 ? 0.f : 1.f;
        // Keeps pushing forward for the whole flight, and the landing check runs in the same
        // update.
        push = m_facing;
        if (onGround()) {
            m_clock = 0;
            m_state = Decide;
        }
    }
}

const char* SuperYeti::spriteName() const
{
    if (m_state == JumpPrepare)
        return "jump_prepare";
    if (m_state == Jump)
        return "jump";
    return Prowler::spriteName();
}
