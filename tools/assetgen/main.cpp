// assetgen OUTPUT_ROOT [GROUP...]: writes the game's generated data set below
// OUTPUT_ROOT. Groups: fonts, pictures, sheets, sounds, music (default: all).
#include "generator.h"

#include <cstdio>
#include <set>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_ROOT [fonts|pictures|sheets|sounds|music]...\n");
        return 2;
    }
    std::string root = argv[1];
    std::set<std::string> groups(argv + 2, argv + argc);
    const std::set<std::string> known = {"fonts", "pictures", "sheets", "sounds", "music"};
    for (const std::string& g : groups)
        if (!known.count(g)) {
            std::fprintf(stderr, "assetgen: unknown group %s\n", g.c_str());
            return 2;
        }
    auto want = [&](const char* g) { return groups.empty() || groups.count(g) != 0; };
    if (want("fonts"))
        assetgen::makeFonts(root);
    if (want("pictures"))
        assetgen::makeFixedPictures(root);
    if (want("sheets"))
        assetgen::makeSpriteLists(root);
    if (want("sounds"))
        assetgen::makeSounds(root);
    if (want("music"))
        assetgen::makeMusic(root);
    return 0;
}
