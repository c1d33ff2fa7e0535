// Keeps Mesa's driver module loaded for the rest of a test program. The driver is unloaded with
// the last context; blocks it still holds would then read as leaks of an unknown module.
#pragma once

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace amb::test {

inline void pinDriverModules()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace amb::test
