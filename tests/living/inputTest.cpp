// The button bit mask: held, pressed and released across frames, the AI's hold and press, the
// double tap on the wall clock, and which key or button sets which bit.
#include "living/input.h"
#include "living/wallClock.h"
#include "window/input.h"
#include "window/inputState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A bit counts as pressed on the frame it appears, held on later frames while it stays set (not on
// the press frame), and released on the first frame without it.
TEST(InputBase, HeldPressedReleasedOverFrames)
{
    InputBase in;
    const std::uint32_t masks[] = {0, 1, 1, 1, 0, 0};
    const struct {
        bool pressed, held, released;
    } expected[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, true, false},
        {false, false, true}, {false, false, false}};
    for (int frame = 0; frame < 6; ++frame) {
        in.advance(masks[frame]);
        EXPECT_EQ(in.pressed(InputBits::Left), expected[frame].pressed) << frame;
        EXPECT_EQ(in.held(InputBits::Left), expected[frame].held) << frame;
        EXPECT_EQ(in.released(InputBits::Left), expected[frame].released) << frame;
    }
    // Only Jump is new here and Left has been clear for two frames, so asking about Left | Jump is
    // true while asking about Left alone is false.
    in.advance(InputBits::Jump);
    EXPECT_TRUE(in.pressed(InputBits::Left | InputBits::Jump)) << "any of the bits qualifies";
    EXPECT_FALSE(in.pressed(InputBits::Left));

    // hold sets a bit in both the current and the previous mask, so it reads as held and never as
    // a press.
    in.reset();
    in.hold(InputBits::Right);
    EXPECT_TRUE(in.held(InputBits::Right));
    EXPECT_FALSE(in.pressed(InputBits::Right)) << "held bits never read as a press";
    // press sets bits in the current mask only; Right is already in the previous mask from hold,
    // so only Primary counts as pressed.
    in.press(InputBits::Right | InputBits::Primary);
    EXPECT_FALSE(in.pressed(InputBits::Right)) << "already set in the previous mask";
    EXPECT_TRUE(in.pressed(InputBits::Primary));
}

// One frame of the player's step: the new mask, the states' question, then the press times.
struct Frame {
    std::uint32_t mask;
    std::int64_t atMilliseconds;
    bool doubleLeft, doubleRight;
};

// A second tap of the same direction within 200 ms counts as a double tap; taps 250 ms apart,
// different directions or a key held down do not.
TEST(CharacterInputs, DoubleTapsWithinTwoTenthsOfASecond)
{
    const struct {
        std::string name;
        std::vector<Frame> frames;
    } cases[] = {
        {"two taps 0.15 s apart", {{1, 0, false, false}, {0, 50, false, false}, {1, 150, true, false}}},
        {"two taps 0.25 s apart", {{1, 0, false, false}, {0, 50, false, false}, {1, 250, false, false}}},
        {"left then right", {{1, 0, false, false}, {0, 50, false, false}, {2, 100, false, false}}},
        {"right twice", {{2, 0, false, false}, {0, 50, false, false}, {2, 199, false, true}}},
        {"held is not a tap", {{1, 0, false, false}, {1, 50, false, false}, {1, 100, false, false}}},
    };
    for (const auto& c : cases) {
        std::int64_t now = 0;
        // The wall clock reads now by reference, so changing now sets the time for each frame; it
        // is reset to nullptr after each case.
        setWallClock([&now] { return now; });
        CharacterInputs in;
        for (const Frame& f : c.frames) {
            // The clock counts nanoseconds: a base of ten seconds plus the frame's milliseconds ×
            // 1,000,000.
            now = 10'000'000'000 + f.atMilliseconds * 1'000'000;
            in.advance(f.mask);
            EXPECT_EQ(in.doublePressedLeft(), f.doubleLeft) << c.name << " at " << f.atMilliseconds;
            EXPECT_EQ(in.doublePressedRight(), f.doubleRight) << c.name << " at " << f.atMilliseconds;
            // The question is asked before recordPresses stores this frame's press times, so each
            // check compares against the earlier tap.
            in.recordPresses();
        }
        setWallClock(nullptr);
    }
}

// Each key or mouse button must set exactly its bit: pressed on the first read, held on the
// second, released on the third; 'G' and 18 set no bit.
TEST(CharacterBrainPlayer, KeysAndButtonsSetTheirBits)
{
    const struct {
        int key;
        int button;
        std::uint32_t bit;
    } cases[] = {{'A', 0, InputBits::Left}, {'D', 0, InputBits::Right}, {'W', 0, InputBits::Up},
        {'S', 0, InputBits::Down}, {' ', 0, InputBits::Jump}, {0, 1, InputBits::Primary}, {0, 2, InputBits::Secondary},
        {16, 0, InputBits::Run}, {17, 0, InputBits::Ctrl}, {'Q', 0, InputBits::Q}, {'E', 0, InputBits::E},
        {'F', 0, InputBits::F}, {'G', 0, 0}, {18, 0, 0}};
    for (const auto& c : cases) {
        // Clears the input state and stores it as the previous state before each change, so every
        // read sees exactly one transition.
        amb::ioClear();
        CharacterBrainPlayer brain;
        amb::inputState::storePrevious();
        if (c.key)
            amb::inputState::setKey(static_cast<unsigned long long>(c.key), true);
        if (c.button)
            amb::inputState::setButton(c.button, true);
        brain.readInput(1);
        EXPECT_EQ(brain.current(), c.bit) << c.key << " " << c.button;
        EXPECT_TRUE(c.bit == 0 || brain.pressed(c.bit));
        amb::inputState::storePrevious();
        brain.readInput(1);
        EXPECT_TRUE(c.bit == 0 || brain.held(c.bit)) << "a key held down stays set";
        amb::inputState::storePrevious();
        if (c.key)
            amb::inputState::setKey(static_cast<unsigned long long>(c.key), false);
        if (c.button)
            amb::inputState::setButton(c.button, false);
        brain.readInput(1);
        EXPECT_TRUE(c.bit == 0 || brain.released(c.bit));
    }
    amb::ioClear();
}

} // namespace
