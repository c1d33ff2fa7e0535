// Double presses and the player's keyboard and mouse reading.
#include "living/input.h"

#include "living/wallClock.h"
#include "window/input.h"

// True only on the frame Left is newly down, when the press stored by recordPresses came less than
// 0.2 s earlier.
bool CharacterInputs::doublePressedLeft() const
{
    return pressed(InputBits::Left) && wallClockNanoseconds() - m_lastLeft < doublePressNanoseconds;
}

bool CharacterInputs::doublePressedRight() const
{
    return pressed(InputBits::Right) && wallClockNanoseconds() - m_lastRight < doublePressNanoseconds;
}

// Must run after the frame's double-press tests. If the time were stored first, the gap would be
// about zero and every press would count as a double.
void CharacterInputs::recordPresses()
{
    if (pressed(InputBits::Left))
        m_lastLeft = wallClockNanoseconds();
    if (pressed(InputBits::Right))
        m_lastRight = wallClockNanoseconds();
}

void CharacterBrainPlayer::readInput(float)
{
    struct Key {
        int code;
        std::uint32_t bit;
    };
    static constexpr Key keys[] = {{'A', InputBits::Left}, {'D', InputBits::Right}, {'W', InputBits::Up},
        {'S', InputBits::Down}, {'Q', InputBits::Q}, {'E', InputBits::E}, {'F', InputBits::F},
        {amb::vk_space, InputBits::Jump}, {amb::vk_shift, InputBits::Run}, {amb::vk_control, InputBits::Ctrl}};
    // The old mask moves to m_previous before the rebuild, so pressed and released compare this
    // read with the last one.
    m_previous = m_current;
    m_current = 0;
    for (const Key& k : keys)
        if (amb::keyPressed(k.code) || amb::keyCheck(k.code))
            m_current |= k.bit;
    if (amb::mousePressed(amb::mb_left) || amb::mouseCheck(amb::mb_left))
        m_current |= InputBits::Primary;
    if (amb::mousePressed(amb::mb_right) || amb::mouseCheck(amb::mb_right))
        m_current |= InputBits::Secondary;
}
