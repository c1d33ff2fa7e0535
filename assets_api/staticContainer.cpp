// The failure path of the definition tables' index check, in the runtime's
// assertion format, and the sprite lookup of the atlas hooks.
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

int linkSprite(
    const amb::MetaTextureData& atlas, const char* atlasName, const std::string& definition, const std::string& sprite)
{
    const int index = atlas.spriteIndex(sprite);
    if (index < 0 && !definition.empty())
        std::printf(
            "warning: %s: no sprite \"%s\" in the \"%s\" atlas\n", definition.c_str(), sprite.c_str(), atlasName);
    return index;
}
