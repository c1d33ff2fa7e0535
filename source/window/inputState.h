// Writers of the input state, for the window procedure and the message pump only.
#pragma once

namespace amb::inputState {

// Start of a pump: previous keys and buttons := current.
void storePrevious();
// Codes outside 0..255 (keys) or 1..3 (buttons) are ignored.
void setKey(unsigned long long code, bool down);
void setButton(int button, bool down);
void setWheel(int steps);

} // namespace amb::inputState
