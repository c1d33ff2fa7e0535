// Presence and emptiness checks of the definition files, run before they are loaded.
#include "assets_api/definitionFiles.h"

#include "files/dir.h"

#include <cstdio>
#include <filesystem>
#include <memory>

// The static list is built on the first call, and every caller shares that one vector.
const std::vector<std::string>& requiredDefinitionFiles()
{
    static const std::vector<std::string> files = {"/armours/armours.txt", "/biomes/biomes.txt", "/blocks/blocks.txt",
        "/bullets/bullets.txt", "/crafts/crafts.txt", "/decorations/decorations.txt", "/donjon/donjon.txt",
        "/grounds/grounds.txt", "/items/drops.txt", "/items/edibles.txt", "/loot/chests.txt", "/monsters/monsters.txt",
        "/ores/ores.txt", "/sounds/sounds.txt", "/weapons/weapons.txt"};
    return files;
}

namespace {

// Counts the children of each top-level category node, so a file made only of empty categories
// counts 0.
std::size_t definitionCount(const amb::StringTree& tree)
{
    std::size_t n = 0;
    for (const amb::StringTree* category : tree.childs())
        n += category->childs().size();
    return n;
}

} // namespace

// The single parser is reused, so each file's problem is copied right after its own parse, before
// the next parse replaces it.
std::vector<DefinitionFile> parseDefinitionFiles(const std::string& directory)
{
    std::vector<DefinitionFile> files;
    amb::StringTreeParser parser;
    for (const std::string& path : amb::Dir::listFilesPath(directory, {"*.txt"}, true, true)) {
        DefinitionFile file{path, std::unique_ptr<amb::StringTree>(parser.parseFile(directory + path)), {}};
        file.problem = parser.problem();
        files.push_back(std::move(file));
    }
    return files;
}

// Both loops run to the end without stopping early, so every faulty file is printed in one pass.
// The error_code form makes a filesystem failure count as a missing file instead of throwing.
bool checkDefinitionFiles(const std::string& directory, const std::vector<DefinitionFile>& files)
{
    bool sound = true;
    for (const std::string& file : requiredDefinitionFiles()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(directory + file, error)) {
            std::printf("Error: %s%s\n\tThe definition file is missing.\n\n", directory.c_str(), file.c_str());
            sound = false;
        }
    }
    for (const DefinitionFile& file : files) {
        if (!file.tree) {
            std::printf("Error: %s%s\n\tUnable to read the file.\n\n", directory.c_str(), file.path.c_str());
            sound = false;
        } else if (definitionCount(*file.tree) == 0) {
            std::printf(
                "Error: %s%s\n\tThe definition file defines nothing.\n\n", directory.c_str(), file.path.c_str());
            sound = false;
        }
    }
    // Flushes so the errors appear before whatever the caller does on failure.
    std::fflush(stdout);
    return sound;
}

bool checkDefinitionFiles(const std::string& directory)
{
    // Parses the directory only to check it. The parsed trees are discarded when the call returns.
    return checkDefinitionFiles(directory, parseDefinitionFiles(directory));
}
