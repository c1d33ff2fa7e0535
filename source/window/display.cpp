// Screen queries through the platform layer.
#include "window/display.h"

#include "platform/platform.h"

namespace amb {

// Each call reads the cursor again, so an X and a Y taken by two separate calls can come from
// different positions of a moving pointer.
int displayMouseGetX()
{
    platform::Point p;
    platform::cursorPos(p);
    return p.x;
}

int displayMouseGetY()
{
    platform::Point p;
    platform::cursorPos(p);
    return p.y;
}

// Nothing here caches the screen size; it is asked for on every call.
int displayGetWidth() { return platform::screenWidth(); }

int displayGetHeight() { return platform::screenHeight(); }

std::string clipboardGetText() { return platform::clipboardText(); }

bool clipboardSetText(const std::string& text) { return platform::setClipboardText(text); }

void displayClose() { platform::closeDisplay(); }

std::int64_t wallClockNanoseconds() { return platform::wallClockNanoseconds(); }

} // namespace amb
