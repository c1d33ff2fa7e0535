// Helpers of the dungeon tests: room pictures drawn in memory (frames, rings
// and doors in the layout picture's colour code) and the shipped crypt rooms.
#pragma once

#include "assets_api/donjonDefinition.h"
#include "assets_api/staticContainer.h"
#include "donjon/generation/donjonLayout.h"
#include "donjon/generation/dungeons.h"
#include "image/image.h"
#include "sprite/texturePacker.h"
#include "text/stringTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace donjonTest {

using donjon_colors::word;
constexpr std::uint32_t doorColour = word(200, 160, 80);
constexpr std::uint32_t otherColour = word(90, 90, 200);

// Four pictures of one size; frames drawn into the layout picture.
struct PictureSet {
    PictureSet(int w, int h) : layout(w, h), tiles(w, h), objects(w, h), spawns(w, h) { layout.fill(word(10, 10, 10)); }

    // A room frame of w x h tiles with its marker at (mx, my): plain walls on
    // the ring, the room filled with black (open, wall behind).
    void frame(int mx, int my, int w, int h)
    {
        layout.setpixel(mx, my, donjon_colors::frameMarker);
        layout.setpixel(mx + w + 3, my, donjon_colors::endMarker);
        layout.setpixel(mx, my + h + 3, donjon_colors::endMarker);
        for (int i = 0; i < w + 2; ++i) {
            layout.setpixel(mx + 1 + i, my + 1, donjon_colors::plainWall);
            layout.setpixel(mx + 1 + i, my + 2 + h, donjon_colors::plainWall);
        }
        for (int i = 0; i < h + 2; ++i) {
            layout.setpixel(mx + 1, my + 1 + i, donjon_colors::plainWall);
            layout.setpixel(mx + 2 + w, my + 1 + i, donjon_colors::plainWall);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                layout.setpixel(mx + 2 + x, my + 2 + y, donjon_colors::wallOnly);
    }

    // An opening on a side of the frame at (mx, my) of a w x h room, with the
    // outer colour beside its last tile.
    void door(
        int mx, int my, int w, int h, int side, int position, int length, std::uint32_t colour, std::uint32_t outer)
    {
        for (int i = position; i < position + length; ++i) {
            const bool last = i == position + length - 1;
            switch (side) {
            case DonjonDoor::top:
                layout.setpixel(mx + 2 + i, my + 1, colour);
                if (last)
                    layout.setpixel(mx + 2 + i, my, outer);
                break;
            case DonjonDoor::bottom:
                layout.setpixel(mx + 2 + i, my + 2 + h, colour);
                if (last)
                    layout.setpixel(mx + 2 + i, my + 3 + h, outer);
                break;
            case DonjonDoor::left:
                layout.setpixel(mx + 1, my + 2 + i, colour);
                if (last)
                    layout.setpixel(mx, my + 2 + i, outer);
                break;
            default:
                layout.setpixel(mx + 2 + w, my + 2 + i, colour);
                if (last)
                    layout.setpixel(mx + 3 + w, my + 2 + i, outer);
                break;
            }
        }
    }

    DonjonRoomPictures pictures() const
    {
        return {layout, tiles, objects, spawns, "layout.png", "tiles.png", "objects.png", "spawns.png"};
    }

    amb::Image layout, tiles, objects, spawns;
};

// One room of w x h tiles per picture set, with doors of length 2 in the
// middle of the listed sides (letters T, B, L, R), all of one colour pair.
inline void addRoom(DonjonLayout& layout, int kind, int level, int w, int h, const std::string& sides)
{
    PictureSet set(w + 4, h + 4);
    set.frame(0, 0, w, h);
    for (char c : sides) {
        const int side = c == 'T' ? DonjonDoor::top
            : c == 'B'            ? DonjonDoor::bottom
            : c == 'L'            ? DonjonDoor::left
                                  : DonjonDoor::right;
        const int span = side == DonjonDoor::top || side == DonjonDoor::bottom ? w : h;
        set.door(0, 0, w, h, side, span / 2 - 1, 2, doorColour, doorColour);
    }
    ASSERT_TRUE(layout.addRoomTemplates(set.pictures(), kind, level));
}

// The first Donjon definition of the shipped data, read by its loader.
inline DonjonDefinition shippedDonjon()
{
    StaticContainer<DonjonDefinition>::_elements.clear();
    const std::unique_ptr<amb::StringTree> root(amb::StringTreeParser().parseFile("assets/moddable/donjon/donjon.txt"));
    EXPECT_NE(root, nullptr);
    amb::TexturePacker packer, icons;
    for (amb::StringTree* category : root->childs())
        if (category->name() == "Donjon")
            for (amb::StringTree* definition : category->childs())
                loadDonjonDefinition(definition, packer, icons, "assets/moddable/donjon/", false, 0);
    EXPECT_FALSE(StaticContainer<DonjonDefinition>::_elements.empty());
    DonjonDefinition first = StaticContainer<DonjonDefinition>::_elements.front();
    StaticContainer<DonjonDefinition>::_elements.clear();
    return first;
}

// A layout with the shipped rooms and the world's bounds.
inline void loadShippedLayout(DonjonLayout& layout)
{
    setDungeonBounds(layout);
    ASSERT_TRUE(addDonjonTemplates(layout, shippedDonjon()));
}

} // namespace donjonTest
