// Cell rows and sliders against the pointer and the left button.
#include "gui/cellRow.h"
#include "gui/slider.h"

#include "window/input.h"
#include "window/inputState.h"
#include "window/view.h"

#include <gtest/gtest.h>

namespace {

// The pointer at (x, y) in view coordinates for the next update, the left button pressed this
// frame, held from an earlier frame, or up.
enum class Button { Pressed, Held, Up };

void pointer(float x, float y, Button button)
{
    amb::ioClear();
    if (button == Button::Held)
        amb::inputState::setButton(amb::mb_left, true);
    amb::inputState::storePrevious();
    if (button != Button::Up)
        amb::inputState::setButton(amb::mb_left, true);
    amb::View::m_mouse_x = x;
    amb::View::m_mouse_y = y;
}

TEST(CellRow, OnlyTheOptionsTakeClicksAndTheRightEdgeIsTheLastOption)
{
    // Origin (100, 50), row at (10, 20): options start at x 110, y 70; 8 cells, 3 options.
    CellRow row;
    row.setup(10.f, 20.f, 8, 0, 3);
    struct Case {
        float x, y;
        Button button;
        int option;   // optionAt
        int selected; // after update, starting from 0
    };
    const Case cases[] = {
        {110.f, 70.f, Button::Pressed, 0, 0},
        {138.f, 80.f, Button::Pressed, 1, 1},
        {193.9f, 98.f, Button::Pressed, 2, 2},
        {194.f, 98.f, Button::Pressed, 2, 2},   // the right edge of the last option
        {194.5f, 80.f, Button::Pressed, -1, 0}, // cells past the options take no click
        {300.f, 80.f, Button::Pressed, -1, 0},  // still one of the 8 cells drawn
        {150.f, 69.5f, Button::Pressed, -1, 0}, // above
        {150.f, 98.5f, Button::Pressed, -1, 0}, // below
        {109.5f, 80.f, Button::Pressed, -1, 0}, // left
        {150.f, 80.f, Button::Held, 1, 0},      // only a press selects
        {150.f, 80.f, Button::Up, 1, 0},
    };
    for (const Case& c : cases) {
        row.setup(10.f, 20.f, 8, 0, 3);
        pointer(c.x, c.y, c.button);
        EXPECT_EQ(row.optionAt(100.f, 50.f), c.option) << c.x << ", " << c.y;
        row.update(100.f, 50.f);
        EXPECT_EQ(row.selected(), c.selected) << c.x << ", " << c.y;
    }

    // A hidden row (no options) takes no click, not even on its own corner.
    row.setup(0.f, 0.f, 8, 0, 0);
    pointer(0.f, 0.f, Button::Pressed);
    EXPECT_EQ(row.optionAt(0.f, 0.f), -1);
}

TEST(Slider, PressSetsTheKnobAndDraggingStaysOnTheTrack)
{
    // Origin (100, 50), track at (20, 30): x 120 to 165, y 80 to 88; range 40 to 400.
    Slider slider;
    slider.setup(20.f, 30.f, 40.f, 400.f);
    EXPECT_FLOAT_EQ(slider.value(), 40.f);

    struct Step {
        float x, y;
        Button button;
        int knob;
        bool dragging;
    };
    const Step steps[] = {
        {129.f, 84.f, Button::Pressed, 9, true},  // knob 9: 40 + 9/45 x 360 = 112
        {165.f, 88.f, Button::Pressed, 45, true}, // a press on the right edge reaches the end
        {165.f, 88.f, Button::Held, 44, true},    // dragging there stops one short
        {300.f, 10.f, Button::Held, 44, true},    // past the end, far off the track
        {60.f, 10.f, Button::Held, 0, true},      // before the start
        {140.f, 84.f, Button::Up, 0, false},      // release
        {140.f, 84.f, Button::Held, 0, false},    // held without a press on the track: no drag
        {166.f, 84.f, Button::Pressed, 0, false}, // a press off the track
        {119.5f, 84.f, Button::Pressed, 0, false},
        {140.f, 88.5f, Button::Pressed, 0, false},
    };
    for (const Step& s : steps) {
        pointer(s.x, s.y, s.button);
        slider.update(100.f, 50.f);
        EXPECT_EQ(slider.knob(), s.knob) << s.x << ", " << s.y;
        EXPECT_EQ(slider.dragging(), s.dragging) << s.x << ", " << s.y;
        if (s.knob == 9) {
            EXPECT_FLOAT_EQ(slider.value(), 112.f);
        }
        if (s.knob == 45) {
            EXPECT_FLOAT_EQ(slider.value(), 400.f);
        }
    }
    pointer(164.f, 84.f, Button::Pressed);
    slider.update(100.f, 50.f);
    pointer(165.f, 84.f, Button::Held);
    slider.update(100.f, 50.f);
    EXPECT_FLOAT_EQ(slider.value(), 40.f + 44.f / 45.f * 360.f);
}

} // namespace
