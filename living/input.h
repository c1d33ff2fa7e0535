// The button bit mask that steers the player and the walking monsters: this frame's mask and the
// previous one give held, pressed and released. The player's brain fills it from the keyboard
// and mouse and remembers when left and right were last pressed (a quick double tap dashes).
#pragma once

#include <cstdint>

namespace InputBits {
constexpr std::uint32_t Left = 1;
constexpr std::uint32_t Right = 2;
constexpr std::uint32_t Up = 4;
constexpr std::uint32_t Down = 8;
constexpr std::uint32_t Jump = 16;
constexpr std::uint32_t Primary = 32;
constexpr std::uint32_t Secondary = 64;
constexpr std::uint32_t Run = 128;
constexpr std::uint32_t Ctrl = 256;
constexpr std::uint32_t Q = 512;
constexpr std::uint32_t E = 1024;
constexpr std::uint32_t F = 2048;
} // namespace InputBits

class InputBase {
public:
    // Each test is true when any of the bits qualifies.
    bool held(std::uint32_t bits) const { return (bits & m_current) && (bits & m_previous); }
    bool pressed(std::uint32_t bits) const { return (bits & m_current) && !(bits & m_previous); }
    bool released(std::uint32_t bits) const { return !(bits & m_current) && (bits & m_previous); }
    void advance(std::uint32_t mask)
    {
        m_previous = m_current;
        m_current = mask;
    }
    void reset() { m_previous = m_current = 0; }
    // Read as held, never as a new press (monster AI).
    void hold(std::uint32_t bits)
    {
        m_current |= bits;
        m_previous |= bits;
    }
    // Read as pressed this frame unless already set in the previous mask (monster AI).
    void press(std::uint32_t bits) { m_current |= bits; }
    std::uint32_t current() const { return m_current; }
    std::uint32_t previous() const { return m_previous; }

protected:
    std::uint32_t m_previous = 0;
    std::uint32_t m_current = 0;
};

class Input : public InputBase {
public:
    virtual ~Input() = default;
};

class CharacterInputs : public Input {
public:
    // Less than this since the last press of the same direction makes a double press.
    static constexpr std::int64_t doublePressNanoseconds = 200'000'000;

    CharacterInputs() = default;

    bool doublePressedLeft() const;
    bool doublePressedRight() const;
    // Stores the time of this frame's left and right presses; runs after the states have asked.
    void recordPresses();

private:
    std::int64_t m_lastLeft = 0;
    std::int64_t m_lastRight = 0;
};

class CharacterBrain : public CharacterInputs {
public:
    virtual void readInput(float dt) = 0;
    virtual void postUpdate(float dt) = 0;
};

class CharacterBrainPlayer : public CharacterBrain {
public:
    // The new mask from the keys (A D W S Q E F Space Shift Ctrl) and mouse buttons 1 and 2,
    // each set when pressed this frame or held down.
    void readInput(float dt) override;
    void postUpdate(float) override { recordPresses(); }
};
