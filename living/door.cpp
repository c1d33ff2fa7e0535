// Doors: closing, opening toward a free side (clearing weak decorations there), and the tile ids
// each state writes.
#include "living/door.h"

#include "common/gameWide.h"
#include "living/aliveObject.h"
#include "living/worldEditing.h"
#include "sprite/sprites.h"
#include "terra/world.h"

Door::Door(float x, float y, unsigned definition) : Decoration(x, y, definition, false, false) {}

void Door::step(float) {}

bool Door::sideFree() const
{
    // Every row of the side column must have front id 0; any mark there, even the 1 an open door
    // writes, blocks it.
    for (int j = 0; j < rows; ++j)
        if (terra::World::instance->tileAt(sideColumn(), row() + j).frontId != 0)
            return false;
    return true;
}

bool Door::tryOpen()
{
    // Each try turns to the other side first.
    m_flipX ^= 1;
    // A blocked side gets one more check after the weak decorations in that column are cleared.
    if (sideFree())
        return true;
    clearWeakDecorations(*terra::World::instance, sideColumn(), row(), 1, rows);
    return sideFree();
}

bool Door::use(int mode)
{
    if (mode == 2) {
        m_open = 0;
    } else if (m_open != 0) {
        // Closing is refused while a living object overlaps the door's column; mode 2 closes
        // without this check.
        const amb::Rect doorway(position.x, position.y, position.x + 16, position.y + 16 * rows);
        if (!noLivingObjectOverlaps(doorway))
            return false;
        m_open = 0;
    } else {
        // Two tries cover both sides; when both fail the flip has been toggled twice and is back
        // where it was.
        if (!tryOpen() && !tryOpen())
            return false;
        m_open = 1;
    }
    writeTiles();
    return true;
}

void Door::writeTiles() const
{
    terra::World& world = *terra::World::instance;
    for (int j = 0; j < rows; ++j) {
        // Open writes 1 to the door and side columns; closed writes 5 to the door column and
        // clears the side column to 0.
        world.tileAt(column(), row() + j).frontId = m_open != 0 ? 1 : 5;
        world.tileAt(sideColumn(), row() + j).frontId = m_open != 0 ? 1 : 0;
    }
}

void Door::eventDestroyed()
{
    // An open door also frees the column it swung into.
    if (m_open != 0 && !destroyEffectsSuppressed()) {
        for (int j = 0; j < rows; ++j) {
            terra::Tile& t = terra::World::instance->tileAt(sideColumn(), row() + j);
            // Only tiles still holding the open door's 1 are cleared, so any other mark there
            // stays.
            if (t.frontId == 1)
                t.frontId = 0;
        }
    }
    Decoration::eventDestroyed();
}

void Door::draw() const
{
    // Frame 0 is closed and frame 1 open; a door open to the left is mirrored and drawn 16 pixels
    // left, over that column.
    if (m_open == 0)
        amb::drawSprite(def().sprite, 0, position.x, position.y);
    else if (m_flipX == 0)
        amb::drawSprite(def().sprite, 1, position.x, position.y);
    else
        amb::drawSpriteReversed(def().sprite, 1, position.x - 16, position.y, true, false);
}
