// Runs Game::loadWorld between two lines on the standard output; the Game's world-loaded flag,
// set by loadWorld, is the only thing the main thread reads before joining.
#include "game/loadingThread.h"

#include "game/game.h"

#include <cstdio>

void loadingThread(Game& game)
{
    std::printf("===> loadingThread Start <===\n");
    std::fflush(stdout);
    game.loadWorld();
    std::printf("===> loadingThread End <===\n");
    std::fflush(stdout);
}
