// Keeps Mesa's driver modules loaded for the rest of a test program. A driver is unloaded with
// the last context; blocks it still holds would then read as leaks of an unknown module. EGL's
// comes in when the video system cannot reach the X server and falls back to another backend.
#pragma once

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace amb::test {

inline void pinDriverModules()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name &&
                (std::strstr(info->dlpi_name, "_dri.so") || std::strstr(info->dlpi_name, "libEGL_mesa")))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace amb::test
