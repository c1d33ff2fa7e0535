// The body of the worker thread that loads or generates the world while the main thread shows
// the loading screen.
#pragma once

class Game;

void loadingThread(Game& game);
