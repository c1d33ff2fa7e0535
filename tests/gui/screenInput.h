// Input state for the interface screens' pure tests: the pointer in view coordinates and the
// buttons that went down this frame, as the next update sees them.
#pragma once

#include "window/input.h"
#include "window/inputState.h"
#include "window/view.h"

#include <initializer_list>

namespace screentest {

inline void pointerAt(float x, float y, std::initializer_list<int> pressed = {})
{
    amb::ioClear();
    amb::inputState::storePrevious();
    for (int button : pressed)
        amb::inputState::setButton(button, true);
    amb::View::m_mouse_x = x;
    amb::View::m_mouse_y = y;
}

inline void pressAt(float x, float y, int button = amb::mb_left) { pointerAt(x, y, {button}); }

} // namespace screentest
