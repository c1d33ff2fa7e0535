// The game program: start-up, loading screen, frame loop and shut-down (game/gameApp.h).
#include "game/gameApp.h"

int main()
{
    GameApp app;
    return app.run();
}
