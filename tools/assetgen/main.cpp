// assetgen OUTPUT_ROOT [GROUP...]: writes the game's generated data set below
// OUTPUT_ROOT. Groups: fonts, pictures, sheets, sounds, music, definitions (default:
// all). The definitions group reads the work list README-data.md beside the
// generator's sources, or the file given with --list=.
#include "generator.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
            "usage: assetgen OUTPUT_ROOT [fonts|pictures|sheets|sounds|music|definitions] [--list=WORKLIST]...\n");
        return 2;
    }
    std::string root = argv[1];
    std::string listPath = std::string(ASSETGEN_SOURCE_DIR) + "/README-data.md";
    std::set<std::string> groups;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--list=", 0) == 0)
            listPath = a.substr(7);
        else
            groups.insert(a);
    }
    const std::set<std::string> known = {"fonts", "pictures", "sheets", "sounds", "music", "definitions"};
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
    // Without a work list (no definitions yet) the default run leaves them out.
    if (groups.count("definitions") != 0 || (groups.empty() && std::filesystem::exists(listPath)))
        assetgen::makeDefinitionPictures(root, listPath);
    return 0;
}
