// The pointer in screen pixels, the primary screen's size, the system clipboard and the wall clock.
#pragma once

#include <cstdint>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

int displayMouseGetX();
int displayMouseGetY();
int displayGetWidth();
int displayGetHeight();

// Clipboard text in the window system's single-byte code page; empty when there is none.
std::string clipboardGetText();
bool clipboardSetText(const std::string& text);

// Ends the connection to the display once every window is gone: the OpenGL driver joins its
// worker threads now, not while the process ends under the leak check. The next window opens it
// again.
void displayClose();

// Nanoseconds of the wall clock, for timers that run on real time (pinned in repeatable runs).
std::int64_t wallClockNanoseconds();

} // namespace amb
#pragma GCC visibility pop
