// Key and button queries over the state tables, written as the window procedure writes them.
#include "window/input.h"
#include "window/inputState.h"

#include <gtest/gtest.h>

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ioClear resets the current and previous key and button tables but keeps the wheel, so
        // the wheel is reset separately.
        amb::ioClear();
        amb::inputState::setWheel(0);
    }
    // One pump: the state at its start becomes the previous state.
    void pump() { amb::inputState::storePrevious(); }
};

TEST_F(InputTest, AnyNoneAndOutOfRangeCodes)
{
    // With nothing held, vk_nokey and mb_none read as held, while vk_anykey and mb_any do not.
    EXPECT_TRUE(amb::keyCheck(amb::vk_nokey));
    EXPECT_FALSE(amb::keyCheck(amb::vk_anykey));
    EXPECT_TRUE(amb::mouseCheck(amb::mb_none));
    EXPECT_FALSE(amb::mouseCheck(amb::mb_any));

    // The pump comes before the writes, so the previous state has W and the right button up and
    // both count as pressed.
    pump();
    amb::inputState::setKey('W', true);
    amb::inputState::setButton(amb::mb_right, true);
    struct Case {
        int code;
        bool check, pressed, released;
    };
    // vk_nokey counts as released because it was true before the pump and is false now; 256 and -2
    // fall outside the table and give false for every query.
    const Case keys[] = {{'W', true, true, false}, {'S', false, false, false}, {amb::vk_anykey, true, true, false},
        {amb::vk_nokey, false, false, true}, {256, false, false, false}, {-2, false, false, false}};
    for (const Case& c : keys) {
        EXPECT_EQ(amb::keyCheck(c.code), c.check) << c.code;
        EXPECT_EQ(amb::keyPressed(c.code), c.pressed) << c.code;
        EXPECT_EQ(amb::keyReleased(c.code), c.released) << c.code;
    }
    const Case buttons[] = {{amb::mb_right, true, true, false}, {amb::mb_left, false, false, false},
        {amb::mb_any, true, true, false}, {amb::mb_none, false, false, true}, {4, false, false, false},
        {-2, false, false, false}};
    for (const Case& c : buttons) {
        EXPECT_EQ(amb::mouseCheck(c.code), c.check) << c.code;
        EXPECT_EQ(amb::mousePressed(c.code), c.pressed) << c.code;
        EXPECT_EQ(amb::mouseReleased(c.code), c.released) << c.code;
    }

    // Next frame: held, no longer pressed; then released.
    pump();
    EXPECT_TRUE(amb::keyCheck('W'));
    EXPECT_FALSE(amb::keyPressed('W'));
    EXPECT_TRUE(amb::keyPressed(amb::vk_nokey));
    pump();
    amb::inputState::setKey('W', false);
    // The release is written after the pump, so W is held in the previous state and up in the
    // current one.
    EXPECT_TRUE(amb::keyReleased('W'));
    EXPECT_TRUE(amb::keyReleased(amb::vk_anykey));
    EXPECT_FALSE(amb::keyCheck('W'));
}

TEST_F(InputTest, ClearingKeysAndButtons)
{
    pump();
    amb::inputState::setKey(amb::vk_space, true);
    amb::inputState::setKey(amb::vk_enter, true);
    amb::inputState::setButton(amb::mb_left, true);
    amb::inputState::setButton(amb::mb_middle, true);
    amb::inputState::setWheel(-2);

    // keyClear removes the key from the current state, so it is neither held nor pressed, while
    // other keys such as enter stay pressed.
    amb::keyClear(amb::vk_space);
    EXPECT_FALSE(amb::keyPressed(amb::vk_space));
    EXPECT_FALSE(amb::keyCheck(amb::vk_space));
    EXPECT_TRUE(amb::keyPressed(amb::vk_enter));
    amb::keyClear(300); // out of range: nothing
    amb::keyClear(-1);

    amb::mouseClear(amb::mb_left);
    EXPECT_FALSE(amb::mouseCheck(amb::mb_left));
    EXPECT_TRUE(amb::mouseCheck(amb::mb_middle));
    // 0 and 4 lie outside the button table, the same codes setButton ignores, so the middle button
    // stays held.
    amb::mouseClear(0);
    amb::mouseClear(4);
    EXPECT_TRUE(amb::mouseCheck(amb::mb_middle));

    amb::ioClear();
    EXPECT_TRUE(amb::keyCheck(amb::vk_nokey));
    EXPECT_TRUE(amb::mouseCheck(amb::mb_none));
    EXPECT_FALSE(amb::keyReleased(amb::vk_anykey)); // previous state cleared too
    EXPECT_EQ(amb::mouseWheel(), -2);               // the wheel stays
}

TEST_F(InputTest, WritersIgnoreCodesOutsideTheTables)
{
    amb::inputState::setKey(256, true);
    // A code far above the table must not wrap into it.
    amb::inputState::setKey(1ull << 40, true);
    amb::inputState::setButton(0, true);
    amb::inputState::setButton(4, true);
    EXPECT_TRUE(amb::keyCheck(amb::vk_nokey));
    EXPECT_TRUE(amb::mouseCheck(amb::mb_none));
}

} // namespace
