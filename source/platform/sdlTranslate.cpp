// SDL event -> window messages. Keys: letters by layout keycode, the rest by scancode; either
// Shift 16, either Ctrl 17, either Alt 18. Alt, F10 and keys pressed with Alt but not Ctrl are
// system keys (WM_SYSKEYDOWN); AltGr counts as Ctrl+Alt.
#include "platform/sdlTranslate.h"
#include "platform/codePage.h"

#include <cmath>
#include <string>

namespace amb::platform {

namespace {

constexpr int VK_CLEAR = 12, VK_MENU = 18, VK_SNAPSHOT = 44, VK_F10 = 121;

// Returns 0 for every key outside the keypad digits and period, so virtualKey falls through to
// scancodeKey. For example, keypad 7 gives 96 + 7 = 103 with NumLock on, and NAV[7] = 36 without
// it, the same code scancodeKey gives Home.
int keypadKey(SDL_Scancode sc, bool numLock)
{
    // Without NumLock the keypad acts as the navigation block.
    static constexpr int NAV[10] = {45, 35, 40, 34, 37, VK_CLEAR, 39, 36, 38, 33};
    int digit = -1;
    switch (sc) {
    case SDL_SCANCODE_KP_0:
        digit = 0;
        break;
    case SDL_SCANCODE_KP_1:
        digit = 1;
        break;
    case SDL_SCANCODE_KP_2:
        digit = 2;
        break;
    case SDL_SCANCODE_KP_3:
        digit = 3;
        break;
    case SDL_SCANCODE_KP_4:
        digit = 4;
        break;
    case SDL_SCANCODE_KP_5:
        digit = 5;
        break;
    case SDL_SCANCODE_KP_6:
        digit = 6;
        break;
    case SDL_SCANCODE_KP_7:
        digit = 7;
        break;
    case SDL_SCANCODE_KP_8:
        digit = 8;
        break;
    case SDL_SCANCODE_KP_9:
        digit = 9;
        break;
    case SDL_SCANCODE_KP_PERIOD:
        return numLock ? 110 : 46;
    default:
        return 0;
    }
    return numLock ? 96 + digit : NAV[digit];
}

int scancodeKey(SDL_Scancode sc)
{
    // Letters of a layout without Latin letters: by position.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return 'A' + (sc - SDL_SCANCODE_A);
    // SDL_SCANCODE_0 comes after 9 and is outside this range, so it has its own case in the switch
    // below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return '1' + (sc - SDL_SCANCODE_1);
    // The range arithmetic relies on the scancodes being consecutive: F3 gives 112 + 2 = 114. F13
    // to F24 form a separate range starting at 124.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24)
        return 124 + (sc - SDL_SCANCODE_F13);
    switch (sc) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_TAB:
        return 9;
    case SDL_SCANCODE_RETURN:
    // Keypad Enter shares 13 with Return. Keypad digits and the period never reach this function
    // unless keypadKey returned 0 for them.
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return VK_MENU;
    case SDL_SCANCODE_PAUSE:
        return 19;
    case SDL_SCANCODE_CAPSLOCK:
        return 20;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_SPACE:
        return 32;
    case SDL_SCANCODE_PAGEUP:
        return 33;
    case SDL_SCANCODE_PAGEDOWN:
        return 34;
    case SDL_SCANCODE_END:
        return 35;
    case SDL_SCANCODE_HOME:
        return 36;
    case SDL_SCANCODE_LEFT:
        return 37;
    case SDL_SCANCODE_UP:
        return 38;
    case SDL_SCANCODE_RIGHT:
        return 39;
    case SDL_SCANCODE_DOWN:
        return 40;
    case SDL_SCANCODE_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDL_SCANCODE_INSERT:
        return 45;
    case SDL_SCANCODE_DELETE:
        return 46;
    case SDL_SCANCODE_LGUI:
        return 91;
    case SDL_SCANCODE_RGUI:
        return 92;
    case SDL_SCANCODE_APPLICATION:
        return 93;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 106;
    case SDL_SCANCODE_KP_PLUS:
        return 107;
    case SDL_SCANCODE_KP_MINUS:
        return 109;
    case SDL_SCANCODE_KP_DIVIDE:
        return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return 144;
    case SDL_SCANCODE_SCROLLLOCK:
        return 145;
    case SDL_SCANCODE_SEMICOLON:
        return 0xBA;
    case SDL_SCANCODE_EQUALS:
        return 0xBB;
    case SDL_SCANCODE_COMMA:
        return 0xBC;
    case SDL_SCANCODE_MINUS:
        return 0xBD;
    case SDL_SCANCODE_PERIOD:
        return 0xBE;
    case SDL_SCANCODE_SLASH:
        return 0xBF;
    case SDL_SCANCODE_GRAVE:
        return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET:
        return 0xDB;
    case SDL_SCANCODE_BACKSLASH:
        return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 0xDD;
    case SDL_SCANCODE_APOSTROPHE:
        return 0xDE;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return 0xE2;
    default:
        return 0;
    }
}

// KMOD_MODE (AltGr) counts in both ctrlHeld and altHeld. AltGr with a letter is therefore
// Ctrl+Alt, which is not a system key and types no control character.
bool ctrlHeld(Uint16 mod) { return (mod & (KMOD_CTRL | KMOD_MODE)) != 0; }
bool altHeld(Uint16 mod) { return (mod & (KMOD_ALT | KMOD_MODE)) != 0; }

// The character a key types by itself that SDL never sends as text.
int controlCharacter(const SDL_Keysym& key, int vk)
{
    bool ctrl = ctrlHeld(key.mod), alt = altHeld(key.mod);
    switch (vk) {
    // Backspace, Tab, Enter and Escape get a character whatever the letters' rule says. With Ctrl
    // they become 127, 0 and 10 respectively.
    case 8:
        return ctrl ? 127 : 8;
    case 9:
        return ctrl ? 0 : 9;
    case 13:
        return ctrl ? 10 : 13;
    case 27:
        return 27;
    default:
        break;
    }
    // Ctrl plus a letter gives its position in the alphabet: Ctrl+C gives 'C' - 'A' + 1 = 3. If
    // Alt or AltGr is also held, no character is produced.
    if (ctrl && !alt && vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 1;
    return 0;
}

void pushButton(std::vector<Message>& out, WindowHandle w, Uint8 button, bool down, int x, int y)
{
    std::uint32_t message;
    switch (button) {
    case SDL_BUTTON_LEFT:
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    // Buttons other than left, right and middle produce no message.
    default:
        return;
    }
    // x and y are the event's own coordinates, passed to pointParam unchanged.
    out.push_back(Message{w, message, 0, pointParam(x, y)});
}

} // namespace

int virtualKey(const SDL_Keysym& key)
{
    // For letters, the layout's keycode wins over the scancode. A layout whose letters are not
    // Latin gives a keycode outside a..z and falls back to the key's position.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + (key.sym - SDLK_a);
    // The keypad is checked before scancodeKey because only keypadKey looks at NumLock.
    if (int kp = keypadKey(key.scancode, (key.mod & KMOD_NUM) != 0))
        return kp;
    return scancodeKey(key.scancode);
}

std::uint32_t eventWindowId(const SDL_Event& event)
{
    // Only the event types handled by translateEvent carry an id here; every other type gives 0.
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    default:
        return 0;
    }
}

void translateEvent(
    const SDL_Event& event, const TranslateTarget& target, TranslateState& state, std::vector<Message>& out)
{
    WindowHandle w = target.window;
    switch (event.type) {
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        int vk = virtualKey(key);
        if (vk == 0)
            return;
        // A key counts as a system key when Alt is held without Ctrl. Alt and F10 are system keys
        // even on their own.
        bool system = vk == VK_MENU || vk == VK_F10 || (altHeld(key.mod) && !ctrlHeld(key.mod));
        // Every key press overwrites dropNextText. A system key drops the text event that follows
        // it, and an ordinary key lets its text through.
        state.dropNextText = system;
        // dropNextText is set before this return. Print Screen's release is not filtered, so it
        // still sends WM_KEYUP 44.
        if (vk == VK_SNAPSHOT) // Windows keeps the press of Print Screen for itself
            return;
        // Bit 0 holds a repeat count of 1, bit 30 marks an auto-repeat, and bit 29 is set whenever
        // Alt or AltGr is down.
        LParam lParam = 1 | (event.key.repeat ? LParam(1) << 30 : 0) | (altHeld(key.mod) ? LParam(1) << 29 : 0);
        out.push_back(Message{w, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WParam>(vk), lParam});
        // SDL sends no text for control characters, so the WM_CHAR for them is added right after
        // the key press.
        if (!system)
            if (int c = controlCharacter(key, vk))
                out.push_back(Message{w, WM_CHAR, static_cast<WParam>(c), 1});
        return;
    }
    case SDL_KEYUP: {
        int vk = virtualKey(event.key.keysym);
        if (vk == 0)
            return;
        // Only Alt and F10 release as system keys, so no key stays held after an Alt chord.
        bool system = vk == VK_MENU || vk == VK_F10;
        // 0xC0000001 sets bits 31 and 30, marking a key that was down and is being released, plus
        // a repeat count of 1.
        out.push_back(Message{w, system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WParam>(vk), LParam(0xC0000001)});
        return;
    }
    case SDL_TEXTINPUT: {
        if (state.dropNextText) {
            state.dropNextText = false;
            return;
        }
        // Each byte returned by utf8ToCp1252 becomes its own WM_CHAR, so one text event can
        // produce several messages.
        for (unsigned char c : utf8ToCp1252(event.text.text))
            out.push_back(Message{w, WM_CHAR, c, 1});
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        pushButton(out, w, event.button.button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
        return;
    case SDL_MOUSEMOTION:
        out.push_back(Message{w, WM_MOUSEMOVE, 0, pointParam(event.motion.x, event.motion.y)});
        return;
    case SDL_MOUSEWHEEL: {
        // preciseY keeps fractional scrolling: half a notch (0.5) becomes half of WHEEL_DELTA
        // after rounding. The integer y is used only when preciseY is 0.
        float steps = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        long delta = std::lround(steps * WHEEL_DELTA);
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            delta = -delta;
        if (delta == 0) // horizontal only
            return;
        // The delta is clamped to the signed 16-bit range before it is packed into the high word
        // of wParam. For example, -240 is stored as 0xFF10.
        delta = delta > 32767 ? 32767 : delta < -32768 ? -32768 : delta;
        WParam wParam = static_cast<WParam>(static_cast<std::uint16_t>(delta)) << 16;
        // The wheel point is in screen coordinates, so the client origin is added. Button and
        // motion messages keep client coordinates.
        int x = target.clientOrigin.x + event.wheel.mouseX, y = target.clientOrigin.y + event.wheel.mouseY;
        out.push_back(Message{w, WM_MOUSEWHEEL, wParam, pointParam(x, y)});
        return;
    }
    case SDL_WINDOWEVENT:
        // Every window event other than close is dropped.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            out.push_back(Message{w, WM_CLOSE, 0, 0});
        return;
    default:
        return;
    }
}

} // namespace amb::platform
