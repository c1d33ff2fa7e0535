// Turns SDL events into the window messages a Win32 window would receive: virtual-key codes,
// system keys, WM_CHAR in Windows-1252 bytes (control characters included), mouse buttons and
// the wheel. Pure: the caller supplies the target window and its client origin.
#pragma once

#include "platform/platform.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace amb::platform {

// What the caller knows of the event's window.
struct TranslateTarget {
    WindowHandle window = nullptr;
    Point clientOrigin; // client area's top-left in screen pixels (for the wheel's screen point)
};

// Carried from one event to the next: text typed with a system key (Alt+letter) is dropped, as
// Windows sends it as WM_SYSCHAR, which the engine does not handle.
struct TranslateState {
    bool dropNextText = false;
};

// The Windows virtual-key code of a key; 0 for keys without one. Letters follow the layout,
// other keys their position; the keypad gives digits only with NumLock on.
int virtualKey(const SDL_Keysym& key);

// The window id an event is addressed to; 0 for events without a window.
std::uint32_t eventWindowId(const SDL_Event& event);

// Appends the messages of one event to out.
void translateEvent(
    const SDL_Event& event, const TranslateTarget& target, TranslateState& state, std::vector<Message>& out);

} // namespace amb::platform
