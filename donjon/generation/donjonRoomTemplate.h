// Room templates of the dungeons: rooms cut out of the four pictures of an
// entry, with the doors found on the frame each room has in the layout picture.
#pragma once

#include "image/image.h"

#include <cstdint>
#include <string>
#include <vector>

// One opening in a room's frame.
struct DonjonDoor {
    static constexpr std::int32_t left = 1, right = 2, top = 3, bottom = 4;

    // First tile along the side: from the room's left column (top and bottom
    // sides) or top row (left and right sides).
    std::int32_t position = 0;
    std::int32_t length = 0;
    // Picture words (bytes red, green, blue, alpha): the opening's own colour
    // and the one just outside the frame beside its last tile.
    std::uint32_t colour = 0;
    std::uint32_t outerColour = 0;
    std::int32_t side = 0;

    // Same length, opposite sides, and each one's colour is the other's outer
    // colour: the colour pair says which neighbour an opening accepts.
    bool matches(const DonjonDoor& other) const;
};

// The side facing a side: left with right, top with bottom.
std::int32_t oppositeSide(std::int32_t side);

struct DonjonRoomTemplate {
    enum Kind : std::int32_t { entrance = 0, exit = 1, middle = 2 };

    std::int32_t kind = middle;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Depth band: level n serves rooms 6n to 6n + 5 joins away from the entrance.
    std::int32_t level = 0;
    amb::Image layoutCut; // shape codes
    amb::Image tileCut;   // blocks
    amb::Image objectCut; // decorations
    amb::Image spawnCut;  // monster spawn points
    // Top side, bottom, left, right; along each side in order.
    std::vector<DonjonDoor> doors;

    bool isDeadEnd() const { return doors.size() == 1; }
};

// Colour words of the layout picture.
namespace donjon_colors {
constexpr std::uint32_t word(unsigned r, unsigned g, unsigned b, unsigned a = 255)
{
    return r | g << 8 | b << 16 | a << 24;
}
constexpr std::uint32_t frameMarker = word(255, 0, 0);
constexpr std::uint32_t endMarker = word(0, 255, 0);
constexpr std::uint32_t plainWall = word(68, 36, 52);
constexpr std::uint32_t wallOnly = word(0, 0, 0);
constexpr std::uint32_t fullBlock = word(255, 255, 255);
constexpr std::uint32_t joinedDoor = word(0, 255, 255);
constexpr std::uint32_t openDoor = word(255, 0, 0);
} // namespace donjon_colors

// The four pictures of one entry, with their file names for messages.
struct DonjonRoomPictures {
    const amb::Image& layout;
    const amb::Image& tiles;
    const amb::Image& objects;
    const amb::Image& spawns;
    std::string layoutFile;
    std::string tilesFile;
    std::string objectsFile;
    std::string spawnsFile;
};

// Appends one template per frame marker of the layout picture, scanning rows
// from the top and each row from the left. Answers an empty text, or what
// makes the pictures unusable (naming the file) and appends nothing: an
// unreadable picture, companions of another size than the layout picture, a
// marker without its end markers, a frame with no room inside.
std::string cutRoomTemplates(
    const DonjonRoomPictures& pictures, std::int32_t kind, std::int32_t level, std::vector<DonjonRoomTemplate>& out);
