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
#include "window/display.h"

#include <sanitizer/lsan_interface.h>

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace {

// In sanitized builds the leaks are looked for once the game is shut down. The display is closed
// first so that the GL driver's threads are joined rather than ending under the leak checker
// (which crashes its tracer); the driver stays loaded so that its caches still read as reachable.
void checkLeaksAfterShutDown()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
    amb::displayClose();
    __lsan_do_leak_check();
}

} // namespace
#endif

int main()
{
    int status = 0;
    {
        GameApp app;
        status = app.run();
    }
#ifdef HV_LEAK_CHECK
    checkLeaksAfterShutDown();
#endif
    return status;
}
