// The process-wide key and button tables (current and at the start of the last pump) and the
// wheel value. Window-thread only.
#include "window/input.h"
#include "window/inputState.h"

#include <array>
#include <cstdint>

namespace amb {

namespace {

struct InputTables {
    std::array<std::uint8_t, 256> keys{};
    std::array<std::uint8_t, 256> previousKeys{};
    std::array<std::uint8_t, 3> buttons{};
    std::array<std::uint8_t, 3> previousButtons{};
    int wheel = 0;
};

InputTables input;

// The three tests share one shape: a single code (first..last), "any" (-1) over the whole
// table, or "none" (0); other codes are false. test takes a table index.
template <class Test> bool query(int code, int first, int last, int tableSize, int indexOffset, Test test)
{
    if (code >= first && code <= last)
        return test(code - indexOffset);
    if (code != -1 && code != 0)
        return false;
    bool any = false;
    for (int i = 0; i < tableSize && !any; ++i)
        any = test(i);
    return code == -1 ? any : !any;
}

bool keyHeld(int i) { return input.keys[i] != 0; }
bool keyWentDown(int i) { return input.keys[i] && !input.previousKeys[i]; }
bool keyWentUp(int i) { return !input.keys[i] && input.previousKeys[i]; }
bool buttonHeld(int i) { return input.buttons[i] != 0; }
bool buttonWentDown(int i) { return input.buttons[i] && !input.previousButtons[i]; }
bool buttonWentUp(int i) { return !input.buttons[i] && input.previousButtons[i]; }

} // namespace

bool keyCheck(int code) { return query(code, 1, 255, 256, 0, keyHeld); }

bool keyPressed(int code) { return query(code, 1, 255, 256, 0, keyWentDown); }

bool keyReleased(int code) { return query(code, 1, 255, 256, 0, keyWentUp); }

bool mouseCheck(int button) { return query(button, 1, 3, 3, 1, buttonHeld); }

bool mousePressed(int button) { return query(button, 1, 3, 3, 1, buttonWentDown); }

bool mouseReleased(int button) { return query(button, 1, 3, 3, 1, buttonWentUp); }

int mouseWheel() { return input.wheel; }

void keyClear(int code)
{
    if (code < 0 || code > 255)
        return;
    input.keys[code] = 0;
    input.previousKeys[code] = 0;
}

void mouseClear(int button)
{
    if (button < 1 || button > 3)
        return;
    input.buttons[button - 1] = 0;
    input.previousButtons[button - 1] = 0;
}

void ioClear()
{
    input.keys.fill(0);
    input.previousKeys.fill(0);
    input.buttons.fill(0);
    input.previousButtons.fill(0);
}

namespace inputState {

void storePrevious()
{
    input.previousKeys = input.keys;
    input.previousButtons = input.buttons;
}

void setKey(unsigned long long code, bool down)
{
    if (code < 256)
        input.keys[code] = down ? 1 : 0;
}

void setButton(int button, bool down)
{
    if (button >= 1 && button <= 3)
        input.buttons[button - 1] = down ? 1 : 0;
}

void setWheel(int steps) { input.wheel = steps; }

} // namespace inputState

} // namespace amb
