// The failure path of the definition tables' index check, in the runtime's
// assertion format.
#include "assets_api/staticContainer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

[[noreturn]] void failAssertion(const char* expression, const char* file, unsigned line, const char* function)
{
    std::fprintf(stderr, "%s: %s:%u: %s: Assertion `%s' failed.\n", program_invocation_short_name, file, line, function,
        expression);
    std::fflush(stderr);
    std::abort();
}
