// Keyboard and mouse state as the window procedure keeps it, queried per frame: held, went down
// this frame, went up this frame. Key codes are Windows virtual-key codes; letters and digits
// are their character codes ('A'..'Z', '0'..'9').
#pragma once

#pragma GCC visibility push(default)
namespace amb {

constexpr int vk_anykey = -1;
constexpr int vk_nokey = 0;
constexpr int vk_backspace = 8;
constexpr int vk_tab = 9;
constexpr int vk_enter = 13;
constexpr int vk_shift = 16;
constexpr int vk_control = 17;
constexpr int vk_alt = 18;
constexpr int vk_pause = 19;
constexpr int vk_escape = 27;
constexpr int vk_space = 32;
constexpr int vk_pageup = 33;
constexpr int vk_pagedown = 34;
constexpr int vk_end = 35;
constexpr int vk_home = 36;
constexpr int vk_left = 37;
constexpr int vk_up = 38;
constexpr int vk_right = 39;
constexpr int vk_down = 40;
constexpr int vk_printscreen = 44;
constexpr int vk_insert = 45;
constexpr int vk_delete = 46;
constexpr int vk_numpad0 = 96;
constexpr int vk_numpad1 = 97;
constexpr int vk_numpad2 = 98;
constexpr int vk_numpad3 = 99;
constexpr int vk_numpad4 = 100;
constexpr int vk_numpad5 = 101;
constexpr int vk_numpad6 = 102;
constexpr int vk_numpad7 = 103;
constexpr int vk_numpad8 = 104;
constexpr int vk_numpad9 = 105;
constexpr int vk_multiply = 106;
constexpr int vk_add = 107;
constexpr int vk_subtract = 109;
constexpr int vk_decimal = 110;
constexpr int vk_divide = 111;
constexpr int vk_f1 = 112;
constexpr int vk_f2 = 113;
constexpr int vk_f3 = 114;
constexpr int vk_f4 = 115;
constexpr int vk_f5 = 116;
constexpr int vk_f6 = 117;
constexpr int vk_f7 = 118;
constexpr int vk_f8 = 119;
constexpr int vk_f9 = 120;
constexpr int vk_f10 = 121;
constexpr int vk_f11 = 122;
constexpr int vk_f12 = 123;

constexpr int mb_any = -1;
constexpr int mb_none = 0;
constexpr int mb_left = 1;
constexpr int mb_right = 2;
constexpr int mb_middle = 3;

// code 1..255: that key; vk_anykey: some key; vk_nokey: no key; anything else: false.
bool keyCheck(int code);
bool keyPressed(int code);
bool keyReleased(int code);
// button 1..3: that button; mb_any / mb_none as for keys; anything else: false.
bool mouseCheck(int button);
bool mousePressed(int button);
bool mouseReleased(int button);
// Steps of the last wheel message of the last pump; 0 when it saw none.
int mouseWheel();

// Clear current and previous state of one key (0..255) or button (1..3).
void keyClear(int code);
void mouseClear(int button);
// Clears every key and button; the wheel value stays.
void ioClear();

} // namespace amb
#pragma GCC visibility pop
