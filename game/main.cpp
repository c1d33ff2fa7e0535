// The game program: start-up, loading screen, frame loop and shut-down (game/gameApp.h).
#include "game/gameApp.h"

#if defined(__SANITIZE_ADDRESS__)
#define HV_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HV_LEAK_CHECK 1
#endif
#endif

#ifdef HV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

int main()
{
    int status = 0;
    {
        GameApp app;
        status = app.run();
    }
#ifdef HV_LEAK_CHECK
    // In sanitized builds the leaks are looked for here, once the game is shut down: at exit the
    // GL driver's threads end while the leak checker stops them, which crashes its tracer.
    __lsan_do_leak_check();
#endif
    return status;
}
