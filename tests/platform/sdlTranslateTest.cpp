// SDL events -> window messages, as a table: virtual keys, system keys, control characters,
// Windows-1252 text, buttons, the wheel and closing.
#include "platform/sdlTranslate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace amb::platform;

WindowHandle const TARGET = reinterpret_cast<WindowHandle>(0x1000);
const TranslateTarget TARGET_AT{TARGET, Point{100, 50}};

// Builds a key event with keycode and scancode set apart, so a case can put one symbol on another
// key's position, e.g. SDLK_q on SDL_SCANCODE_A. A nonzero repeat marks an auto-repeat, which
// KeyParameters reads back in lParam bit 30.
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = 0, Uint8 repeat = 0)
{
    // Value-initialising zeroes every field a helper does not set, so unset modifiers, repeat and
    // coordinates read as 0.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event down(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = 0) { return key(SDL_KEYDOWN, sym, sc, mod); }
SDL_Event up(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = 0) { return key(SDL_KEYUP, sym, sc, mod); }

// Builds a text-input event. snprintf copies the UTF-8 bytes, cuts them to the fixed buffer and
// always leaves a terminating null.
SDL_Event text(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

// A mouse button event at client coordinates x, y; which is an SDL_BUTTON_* constant.
SDL_Event button(Uint32 type, Uint8 which, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// preciseY is the fractional scroll and y the whole-notch one. The table below shows preciseY
// setting the delta when nonzero (0.5 gives 60) and y taking over when preciseY is 0 (0.0f with y
// 1 gives 120). The flipped direction negates the delta.
SDL_Event wheel(float preciseY, int y, int x = 0, bool flipped = false)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = preciseY;
    e.wheel.y = y;
    e.wheel.x = x;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    // A fixed pointer position, so every wheel case expects the same lParam: 100 + 7 = 107 and 50
    // + 9 = 59, taken from TARGET_AT's origin.
    e.wheel.mouseX = 7;
    e.wheel.mouseY = 9;
    return e;
}

// Only the message id and wParam are compared per entry; lParam is checked on its own where a test
// cares.
struct Expected {
    std::uint32_t message;
    WParam wParam;
};

// Collects one event's messages in a fresh vector. state is passed in so tests that feed a
// sequence, such as Alt+A and then its text, carry the translator's memory between calls.
std::vector<Message> translate(const SDL_Event& e, TranslateState& state)
{
    std::vector<Message> out;
    translateEvent(e, TARGET_AT, state, out);
    return out;
}

// The size is asserted first, so the loop never indexes past either vector. Each failure is tagged
// with the case name and the message's position.
void expectMessages(const std::vector<Message>& got, const std::vector<Expected>& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].window, TARGET) << what;
        EXPECT_EQ(got[i].message, want[i].message) << what << " #" << i;
        EXPECT_EQ(got[i].wParam, want[i].wParam) << what << " #" << i;
    }
}

TEST(SdlTranslate, Keys)
{
    // The left modifiers are used here. The ctrl+v case with KMOD_RCTRL and the Alt+F4 case in
    // KeyParameters with KMOD_RALT show that either side counts.
    const Uint16 CTRL = KMOD_LCTRL, ALT = KMOD_LALT, NUM = KMOD_NUM;
    // Each case lists the messages expected in order; an empty list means the key produces
    // nothing.
    const struct {
        const char* what;
        SDL_Event event;
        std::vector<Expected> messages;
    } cases[] = {
        {"letter", down(SDLK_a, SDL_SCANCODE_A), {{WM_KEYDOWN, 'A'}}},
        {"letter by layout", down(SDLK_q, SDL_SCANCODE_A), {{WM_KEYDOWN, 'Q'}}},
        {"digit by position", down('&', SDL_SCANCODE_1), {{WM_KEYDOWN, '1'}}},
        {"non-Latin letter by position", down(0x444, SDL_SCANCODE_A), {{WM_KEYDOWN, 'A'}}},
        {"Latin letter elsewhere", down(SDLK_m, SDL_SCANCODE_SEMICOLON), {{WM_KEYDOWN, 'M'}}},
        {"digit 0", down(SDLK_0, SDL_SCANCODE_0), {{WM_KEYDOWN, '0'}}},
        {"F1", down(SDLK_F1, SDL_SCANCODE_F1), {{WM_KEYDOWN, 112}}},
        {"F12", down(SDLK_F12, SDL_SCANCODE_F12), {{WM_KEYDOWN, 123}}},
        {"arrows", down(SDLK_DOWN, SDL_SCANCODE_DOWN), {{WM_KEYDOWN, 40}}},
        {"right shift", down(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT), {{WM_KEYDOWN, 16}}},
        {"right ctrl", down(SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL), {{WM_KEYDOWN, 17}}},
        {"escape", down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {{WM_KEYDOWN, 27}, {WM_CHAR, 27}}},
        {"backspace", down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), {{WM_KEYDOWN, 8}, {WM_CHAR, 8}}},
        {"ctrl+backspace", down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, CTRL), {{WM_KEYDOWN, 8}, {WM_CHAR, 127}}},
        {"tab", down(SDLK_TAB, SDL_SCANCODE_TAB), {{WM_KEYDOWN, 9}, {WM_CHAR, 9}}},
        {"ctrl+tab", down(SDLK_TAB, SDL_SCANCODE_TAB, CTRL), {{WM_KEYDOWN, 9}}},
        {"enter", down(SDLK_RETURN, SDL_SCANCODE_RETURN), {{WM_KEYDOWN, 13}, {WM_CHAR, 13}}},
        {"ctrl+enter", down(SDLK_RETURN, SDL_SCANCODE_RETURN, CTRL), {{WM_KEYDOWN, 13}, {WM_CHAR, 10}}},
        {"keypad enter", down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), {{WM_KEYDOWN, 13}, {WM_CHAR, 13}}},
        {"ctrl+c", down(SDLK_c, SDL_SCANCODE_C, CTRL), {{WM_KEYDOWN, 'C'}, {WM_CHAR, 3}}},
        {"ctrl+v", down(SDLK_v, SDL_SCANCODE_V, KMOD_RCTRL | KMOD_LSHIFT), {{WM_KEYDOWN, 'V'}, {WM_CHAR, 22}}},
        {"keypad 5 numlock", down(SDLK_KP_5, SDL_SCANCODE_KP_5, NUM), {{WM_KEYDOWN, 101}}},
        {"keypad 0 numlock", down(SDLK_KP_0, SDL_SCANCODE_KP_0, NUM), {{WM_KEYDOWN, 96}}},
        {"keypad 5 no numlock", down(SDLK_KP_5, SDL_SCANCODE_KP_5), {{WM_KEYDOWN, 12}}},
        {"keypad 8 no numlock", down(SDLK_KP_8, SDL_SCANCODE_KP_8), {{WM_KEYDOWN, 38}}},
        {"keypad period numlock", down(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, NUM), {{WM_KEYDOWN, 110}}},
        {"keypad period", down(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD), {{WM_KEYDOWN, 46}}},
        {"keypad operators", down(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS), {{WM_KEYDOWN, 109}}},
        {"alt", down(SDLK_LALT, SDL_SCANCODE_LALT, ALT), {{WM_SYSKEYDOWN, 18}}},
        {"F10", down(SDLK_F10, SDL_SCANCODE_F10), {{WM_SYSKEYDOWN, 121}}},
        {"alt+F4", down(SDLK_F4, SDL_SCANCODE_F4, ALT), {{WM_SYSKEYDOWN, 115}}},
        {"alt+escape", down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, ALT), {{WM_SYSKEYDOWN, 27}}},
        {"ctrl+alt+a", down(SDLK_a, SDL_SCANCODE_A, CTRL | ALT), {{WM_KEYDOWN, 'A'}}},
        {"altgr+e", down(SDLK_e, SDL_SCANCODE_E, KMOD_MODE), {{WM_KEYDOWN, 'E'}}},
        {"print screen down", down(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN), {}},
        {"print screen up", up(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN), {{WM_KEYUP, 44}}},
        {"alt up", up(SDLK_LALT, SDL_SCANCODE_LALT), {{WM_SYSKEYUP, 18}}},
        {"F10 up", up(SDLK_F10, SDL_SCANCODE_F10), {{WM_SYSKEYUP, 121}}},
        {"letter up under alt", up(SDLK_a, SDL_SCANCODE_A, ALT), {{WM_KEYUP, 'A'}}},
        {"unmapped key", down(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY), {}},
    };
    // A fresh state per case, so an earlier Alt press cannot swallow or change the next case.
    for (const auto& c : cases) {
        TranslateState state;
        expectMessages(translate(c.event, state), c.messages, c.what);
    }
}

// All three presses share one state. Bit 30 of lParam reports an earlier down state and bit 29
// reports Alt held.
TEST(SdlTranslate, KeyParameters)
{
    TranslateState state;
    auto first = translate(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), state);
    auto repeat = translate(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, 1), state);
    auto alt = translate(key(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_RALT), state);
    // The first press of A has no earlier down state, so bit 30 stays clear; the repeat=1 press
    // sets it.
    EXPECT_EQ(first[0].lParam & (LParam(1) << 30), 0);
    EXPECT_NE(repeat[0].lParam & (LParam(1) << 30), 0);
    EXPECT_NE(alt[0].lParam & (LParam(1) << 29), 0); // what the default handling reads for Alt+F4
}

// Each character becomes one WM_CHAR in Windows-1252. A character 1252 lacks becomes '?', and so
// does one outside the BMP, even though it takes four UTF-8 bytes.
TEST(SdlTranslate, TextInWindows1252)
{
    const struct {
        const char* utf8;
        std::vector<Expected> messages;
    } cases[] = {
        {"a", {{WM_CHAR, 'a'}}}, {"\xC3\xA9\xE2\x82\xAC", {{WM_CHAR, 0xE9}, {WM_CHAR, 0x80}}}, // é €
        {"\xE6\x97\xA5", {{WM_CHAR, '?'}}},                                                    // a character 1252 lacks
        {"\xF0\x9F\x98\x80", {{WM_CHAR, '?'}}},                                                // outside the BMP
    };
    // A fresh state per string, so no earlier system key can drop its text.
    for (const auto& c : cases) {
        TranslateState state;
        expectMessages(translate(text(c.utf8), state), c.messages, c.utf8);
    }
}

// After a system-key press only the next text event is swallowed; later text and text after a
// plain key press are delivered.
TEST(SdlTranslate, TextTypedWithASystemKeyIsDropped)
{
    TranslateState state;
    expectMessages(translate(down(SDLK_a, SDL_SCANCODE_A, KMOD_LALT), state), {{WM_SYSKEYDOWN, 'A'}}, "alt+a");
    // The text SDL reports for the Alt+A press is dropped, so no stray 'a' reaches the window.
    expectMessages(translate(text("a"), state), {}, "its text");
    // Only one text event is swallowed; the next one passes through.
    expectMessages(translate(text("b"), state), {{WM_CHAR, 'b'}}, "later text");
    // A plain key press re-enables text at once.
    translate(down(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), state);
    // The Alt press arms the drop again, but this plain C press clears it before any text arrives,
    // so "c" is delivered.
    translate(down(SDLK_c, SDL_SCANCODE_C), state);
    expectMessages(translate(text("c"), state), {{WM_CHAR, 'c'}}, "after a plain key");
}

TEST(SdlTranslate, ButtonsMotionWheelAndClose)
{
    TranslateState state;
    // One state shared by every event in this test, in the order they are sent.
    auto one = [&](const SDL_Event& e) { return translate(e, state); };

    auto left = one(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    expectMessages(left, {{WM_LBUTTONDOWN, 0}}, "left");
    // pointParam packs the client x and y into lParam, with x in the low word and y in the high
    // word.
    EXPECT_EQ(left[0].lParam, pointParam(10, 20));
    expectMessages(one(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2)), {{WM_LBUTTONUP, 0}}, "left up");
    expectMessages(one(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2)), {{WM_RBUTTONDOWN, 0}}, "right");
    expectMessages(one(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 2)), {{WM_MBUTTONUP, 0}}, "middle");
    // X1 has no message mapped, so nothing is produced.
    expectMessages(one(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2)), {}, "x1");
    // A release outside the client area is delivered, its point packed in 16 bits.
    auto outside = one(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, -5, 700));
    expectMessages(outside, {{WM_RBUTTONUP, 0}}, "outside");
    // -5 kept as a 16-bit two's-complement word is 0xFFFB; 700 fits the high word unchanged.
    EXPECT_EQ(loWord(outside[0].lParam), 0xFFFB);
    EXPECT_EQ(hiWord(outside[0].lParam), 700);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 3;
    motion.motion.y = 4;
    auto moved = one(motion);
    expectMessages(moved, {{WM_MOUSEMOVE, 0}}, "motion");
    EXPECT_EQ(moved[0].lParam, pointParam(3, 4));

    // Deltas are in units of 120 per notch, scaled by the precise value: -2.0 gives -240.
    const struct {
        SDL_Event event;
        int delta; // 0: no message
    } wheels[] = {
        {wheel(1.0f, 1), 120},
        {wheel(-2.0f, -2), -240},
        {wheel(0.5f, 0), 60},
        {wheel(0.0f, 1), 120},
        {wheel(1.0f, 1, 0, true), -120},
        {wheel(0.0f, 0, 1), 0},
    };
    for (const auto& w : wheels) {
        auto got = one(w.event);
        // A horizontal-only scroll (x = 1, y = 0) is expected to produce no message at all.
        if (w.delta == 0) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        // Each vertical wheel event yields exactly one WM_MOUSEWHEEL; wheelDelta unpacks the
        // signed delta from wParam.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].message, WM_MOUSEWHEEL);
        EXPECT_EQ(wheelDelta(got[0].wParam), w.delta);
        EXPECT_EQ(got[0].lParam, pointParam(107, 59)); // screen point: client origin + pointer
    }

    // The window's close request becomes WM_CLOSE, and eventWindowId reads back its windowID (4).
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_CLOSE;
    window.window.windowID = 4;
    expectMessages(one(window), {{WM_CLOSE, 0}}, "close");
    EXPECT_EQ(eventWindowId(window), 4u);
    // The same event with another subtype: a resize produces no message.
    window.window.event = SDL_WINDOWEVENT_RESIZED;
    expectMessages(one(window), {}, "resized");
    // SDL_QUIT names no window, so eventWindowId gives 0 for it and it produces no message.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    expectMessages(one(quit), {}, "quit");
    EXPECT_EQ(eventWindowId(quit), 0u);
}

} // namespace
