// Reading of Donjon nodes; every room picture must exist.
#include "assets_api/donjonDefinition.h"

#include "assets_api/staticContainer.h"
#include "assets_api/treeReaders.h"
#include "files/fileSystem.h"

#include <cstdio>
#include <cstdlib>

// Ignores both packers, the sprite flag and the variant. Reads one block of entries, each holding
// a level and four file names, and prefixes every name with the definition's directory.
bool loadDonjonDefinition(
    amb::StringTree* asset, amb::TexturePacker&, amb::TexturePacker&, const std::string& directory, bool, int)
{
    DonjonDefinition donjon;
    donjon.name = asset->name();
    amb::StringTreeLayerIterator it = asset->layerIterator();
    amb::StringTreeLayerIterator list = amb::detail::enterBlock(it);
    while (list) {
        DonjonRoomFiles entry;
        list >> entry.level >> entry.file1 >> entry.file2 >> entry.file3 >> entry.file4;
        entry.file1 = directory + entry.file1;
        entry.file2 = directory + entry.file2;
        entry.file3 = directory + entry.file3;
        entry.file4 = directory + entry.file4;
        donjon.entries.push_back(entry);
    }
    // World generation cannot build a dungeon without its pictures.
    for (const DonjonRoomFiles& entry : donjon.entries) {
        // All entries are read before any is checked. The program stops at the first missing
        // picture, before the donjon is registered.
        for (const std::string* file : {&entry.file4, &entry.file3, &entry.file2, &entry.file1}) {
            if (!amb::fileExists(*file)) {
                std::printf("Unable to load %s\n", file->c_str());
                std::fflush(stdout);
                std::exit(1);
            }
        }
    }
    StaticContainer<DonjonDefinition>::_elements.push_back(donjon);
    return true;
}
