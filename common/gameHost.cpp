// The running game's registration.
#include "common/gameHost.h"

namespace {
// Stays null until a game registers itself.
GameHost* currentHost = nullptr;
}

GameHost* GameHost::current() { return currentHost; }

// Passing null clears the registration.
void GameHost::setCurrent(GameHost* host) { currentHost = host; }
