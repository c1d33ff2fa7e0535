// The harness's input: SDL events pushed to the game window's queue, so they pass the platform
// layer's translation as a player's keys, text, buttons and wheel do; the pointer is warped on
// the display, where the engine reads it.
#include "gameHarness.h"

#include "game/game.h"

#include "platform/platform.h"
#include "platform/sdlTranslate.h"
#include "window/input.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace hvtest {

namespace {

// The key an X keyboard would report for a virtual-key code (keypad digits with NumLock on).
SDL_Keysym keysymFor(int vk)
{
    // Letters map straight onto SDLK_a to SDLK_z.
    SDL_Keysym key{};
    if (vk >= 'A' && vk <= 'Z') {
        key.sym = SDLK_a + (vk - 'A');
        key.scancode = SDL_GetScancodeFromKey(key.sym);
        return key;
    }
    // Searches every scancode, first without modifiers and then with NumLock, so a key that needs
    // NumLock is only chosen when no unmodified key gives vk. Within a pass the lowest scancode
    // wins. Letter keysyms are skipped here because the branch above handles them. If nothing
    // matches, it throws.
    for (Uint16 mod : {Uint16(KMOD_NONE), Uint16(KMOD_NUM)})
        for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
            key.scancode = static_cast<SDL_Scancode>(code);
            key.sym = SDL_GetKeyFromScancode(key.scancode);
            key.mod = mod;
            if (!(key.sym >= SDLK_a && key.sym <= SDLK_z) && amb::platform::virtualKey(key) == vk)
                return key;
        }
    throw std::invalid_argument("no key gives virtual-key code " + std::to_string(vk));
}

// The left-hand bits. Any other key gives 0, which pushKey reads as "not a modifier".
Uint16 modifierBit(int vk)
{
    switch (vk) {
    case amb::vk_shift:
        return KMOD_LSHIFT;
    case amb::vk_control:
        return KMOD_LCTRL;
    case amb::vk_alt:
        return KMOD_LALT;
    default:
        return 0;
    }
}

void push(SDL_Event& event)
{
    // SDL_PushEvent returns 1 when the event is queued. 0 (filtered) and negative results (errors)
    // both throw.
    if (SDL_PushEvent(&event) != 1)
        throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
}

// One lock per display, taken with flock: released when the descriptor closes, also on a crash.
int lockPointer()
{
    // Characters of DISPLAY that are not alphanumeric become '_', so ":0.0" gives
    // halvane-pointer_0_0.lock in the temp directory. An unset DISPLAY gives halvane-pointer.lock.
    // LOCK_EX blocks until the current holder closes its descriptor.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::replace_if(
        display.begin(), display.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    const std::string path =
        (std::filesystem::temp_directory_path() / ("halvane-pointer" + display + ".lock")).string();
    int fd = open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0 || flock(fd, LOCK_EX) != 0)
        throw std::runtime_error("cannot lock " + path);
    return fd;
}

} // namespace

// The held list is updated before the event is built. A repeated press is not added twice, and a
// release removes the entry, so a modifier's own key-up carries no bit of its own. For Ctrl+S:
// Ctrl down, S down and S up each carry LCTRL; Ctrl up carries none.
void GameHarness::pushKey(int vk, bool down)
{
    auto held = std::find(m_heldModifiers.begin(), m_heldModifiers.end(), vk);
    // A modifier's own press carries its bit, its release no longer does.
    if (modifierBit(vk) && down && held == m_heldModifiers.end())
        m_heldModifiers.push_back(vk);
    if (modifierBit(vk) && !down && held != m_heldModifiers.end())
        m_heldModifiers.erase(held);
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = m_windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym = keysymFor(vk);
    // These bits are OR'd onto the mod bits keysymFor may already have set, such as NumLock.
    for (int modifier : m_heldModifiers)
        event.key.keysym.mod |= modifierBit(modifier);
    push(event);
}

void GameHarness::keyDown(int vk) { pushKey(vk, true); }

void GameHarness::keyUp(int vk) { pushKey(vk, false); }

// The member pointer lets keys and buttons share this helper. If the first frame ends the loop,
// the release is never pushed.
bool GameHarness::downForAFrame(void (GameHarness::*press)(int, bool), int code)
{
    (this->*press)(code, true);
    if (!frame())
        return false;
    (this->*press)(code, false);
    return frame();
}

bool GameHarness::tap(int vk) { return downForAFrame(&GameHarness::pushKey, vk); }

// Takes count + 1 frames in all.
bool GameHarness::hold(int vk, int count)
{
    keyDown(vk);
    if (!frames(count))
        return false;
    keyUp(vk);
    return frame();
}

bool GameHarness::chord(std::initializer_list<int> modifiers, int vk)
{
    for (int modifier : modifiers)
        keyDown(modifier);
    keyDown(vk);
    if (!frame())
        return false;
    keyUp(vk);
    // Modifiers are released in reverse order, all before the second frame.
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        keyUp(*it);
    return frame();
}

bool GameHarness::save()
{
    if (!chord({amb::vk_control}, 'S'))
        return false;
    // Called straight after the chord, with no frame run between them.
    m_app.game().finishSave();
    return true;
}

void GameHarness::typeText(const std::string& utf8)
{
    // One event per character, as an input method commits them.
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        // UTF-8 continuation bytes have the form 10xxxxxx, so a character is its lead byte plus
        // the continuation bytes that follow. "é" (0xC3 0xA9) gives one event of 2 bytes.
        while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
            ++length;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = m_windowId;
        // The event was zeroed, so the copied bytes end with a terminator; the copy is cut to the
        // buffer size minus one.
        utf8.copy(event.text.text, std::min(length, sizeof event.text.text - 1), at);
        push(event);
        at += length;
    }
}

void GameHarness::movePointer(int x, int y)
{
    // The lock is taken on the first move only and kept until the destructor.
    if (m_pointerLock < 0)
        m_pointerLock = lockPointer();
    amb::platform::Point point{x, y};
    amb::platform::clientToScreen(m_app.window().platformRecord()->window, point);
    amb::platform::setCursorPos(point.x, point.y);
}

amb::platform::Point GameHarness::pointer()
{
    amb::platform::Point point;
    amb::platform::cursorPos(point);
    amb::platform::screenToClient(m_app.window().platformRecord()->window, point);
    return point;
}

void GameHarness::pushButton(int button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = m_windowId;
    // Any button other than left or right is sent as middle.
    event.button.button = button == amb::mb_left ? SDL_BUTTON_LEFT
        : button == amb::mb_right                ? SDL_BUTTON_RIGHT
                                                 : SDL_BUTTON_MIDDLE;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // The position is the display pointer in client pixels, so buttons land where movePointer put
    // it.
    const amb::platform::Point at = pointer();
    event.button.x = at.x;
    event.button.y = at.y;
    push(event);
}

void GameHarness::buttonDown(int button) { pushButton(button, true); }

void GameHarness::buttonUp(int button) { pushButton(button, false); }

bool GameHarness::click(int button) { return downForAFrame(&GameHarness::pushButton, button); }

void GameHarness::wheel(int steps)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = m_windowId;
    // With the normal direction, positive steps scroll up. The integer and precise amounts are set
    // to the same value.
    event.wheel.y = steps;
    event.wheel.preciseY = static_cast<float>(steps);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    const amb::platform::Point at = pointer();
    event.wheel.mouseX = at.x;
    event.wheel.mouseY = at.y;
    push(event);
}

void GameHarness::closeWindow()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = m_windowId;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    push(event);
}

} // namespace hvtest
