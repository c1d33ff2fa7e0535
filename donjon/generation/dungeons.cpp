// Generation of a new world's three dungeons.
#include "donjon/generation/dungeons.h"

#include "assets_api/biomeDefinition.h"
#include "assets_api/donjonDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/templateObjectsDefinition.h"
#include "assets_api/templateSpawnsDefinition.h"
#include "assets_api/templateTilesDefinition.h"

#include <cstdio>

// fits keeps each joined room within x 0 to 640 and y 48 to 320 of layout space, right and bottom
// exclusive.
void setDungeonBounds(DonjonLayout& layout) { layout.setBounds(0, 48, 640, 320); }

bool addDonjonTemplates(DonjonLayout& layout, const DonjonDefinition& definition)
{
    if (definition.entries.size() < 2) {
        std::printf("Donjon %s needs an entrance entry and an exit entry\n", definition.name.c_str());
        return false;
    }
    for (std::size_t i = 0; i < definition.entries.size(); ++i) {
        const DonjonRoomFiles& e = definition.entries[i];
        // Entry order decides kind: the first entry is the entrance, the second the exit, every
        // later one a middle room.
        const std::int32_t kind = i == 0 ? DonjonRoomTemplate::entrance
            : i == 1                     ? DonjonRoomTemplate::exit
                                         : DonjonRoomTemplate::middle;
        // Entrance and exit stay at level 0 whatever their entry says; only middle entries use
        // their own level.
        const std::int32_t level = i < 2 ? 0 : e.level;
        // Files go from file4 down to file1 as layout, tile, object and spawn picture; templates
        // from earlier entries stay in the layout when a later entry fails.
        if (!layout.addRoomTemplates(e.file4, e.file3, e.file2, e.file1, kind, level))
            return false;
    }
    return true;
}

int generateDungeons(terra::World& world, terra::RegionGrid& grid)
{
    // All four definition kinds are needed, and of the Donjon definitions only the first is used.
    if (StaticContainer<DonjonDefinition>::_elements.empty() ||
        StaticContainer<TemplateTilesDefinition>::_elements.empty() ||
        StaticContainer<TemplateObjectsDefinition>::_elements.empty() ||
        StaticContainer<TemplateSpawnsDefinition>::_elements.empty()) {
        std::printf("No dungeons: a Donjon, TemplateTiles, TemplateObjects and TemplateSpawns definition are "
                    "all needed\n");
        return 0;
    }
    DonjonLayout layout;
    setDungeonBounds(layout);
    if (!addDonjonTemplates(layout, StaticContainer<DonjonDefinition>::_elements.front())) {
        std::printf("No dungeons: the rooms of Donjon %s are unusable\n",
            StaticContainer<DonjonDefinition>::_elements.front().name.c_str());
        return 0;
    }
    int placed = 0;
    // One layout and one template set serve every column, with a separate generate call per
    // column.
    for (const int column : dungeonColumns) {
        if (!layout.generate(dungeonRooms)) {
            // Zero attempts is read as generate having no entrance or exit template to start from.
            if (layout.attemptsMade() == 0)
                std::printf("No dungeon at column %d: there is no entrance or no exit room\n", column);
            else
                std::printf("No dungeon at column %d: no layout of %d rooms with an exit in %d attempts\n", column,
                    dungeonRooms, layout.attemptsMade());
            continue;
        }
        // A failed place has printed its own reason; that column gets no biome and is not counted.
        if (!layout.place(world, grid, column, dungeonRow))
            continue;
        const amb::Pt2 anchor = layout.anchorPosition();
        // The biome gets the room rectangles, the entrance's layout position and the spawn
        // pictures, at the column and row the entrance was stamped on.
        createDonjonBiome(layout.rects(), anchor.x, anchor.y, layout.spawnPictures(), column, dungeonRow);
        ++placed;
    }
    return placed;
}
