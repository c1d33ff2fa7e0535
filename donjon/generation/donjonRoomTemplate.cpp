// Cutting room templates out of the layout picture and its three companions.
#include "donjon/generation/donjonRoomTemplate.h"

#include <cstdio>
#include <functional>

bool DonjonDoor::matches(const DonjonDoor& other) const
{
    // The test is symmetric: a door of colour A with outer colour B matches a same-length door on
    // the opposite side of colour B with outer colour A.
    return length == other.length && side == oppositeSide(other.side) && colour == other.outerColour &&
        outerColour == other.colour;
}

std::int32_t oppositeSide(std::int32_t side)
{
    switch (side) {
    case DonjonDoor::left:
        return DonjonDoor::right;
    case DonjonDoor::right:
        return DonjonDoor::left;
    case DonjonDoor::top:
        return DonjonDoor::bottom;
    case DonjonDoor::bottom:
        return DonjonDoor::top;
    default:
        // An unknown side gives 0, which equals no side constant.
        return 0;
    }
}

namespace {

// Position of the frame marker pixel and the room's inner size in tiles.
struct Frame {
    int mx = 0, my = 0, width = 0, height = 0;
};

std::string describe(const std::string& file, const Frame& f, const char* what)
{
    char text[160];
    // snprintf cuts the text at the buffer size rather than writing past it.
    std::snprintf(text, sizeof text, ": the room frame at (%d, %d) %s", f.mx, f.my, what);
    return file + text;
}

// Runs of one colour other than the plain wall along a side. A run that
// reaches the end of the side gives no door; the pixel that closes a run
// opens nothing itself.
void findDoors(int count, std::int32_t side, const std::function<std::uint32_t(int)>& ring,
    const std::function<std::uint32_t(int)>& outside, std::vector<DonjonDoor>& doors)
{
    int start = -1;
    std::uint32_t colour = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pixel = ring(i);
        if (start < 0) {
            if (pixel != donjon_colors::plainWall) {
                start = i;
                colour = pixel;
            }
        } else if (pixel != colour) {
            // The door ends on the tile before i and its outer colour is read beside that tile:
            // ring pixels wall, A, A, wall give position 1, length 2, outer colour read at 2.
            doors.push_back({start, i - start, colour, outside(i - 1), side});
            start = -1;
        }
    }
}

DonjonRoomTemplate cutTemplate(const DonjonRoomPictures& p, const Frame& f, std::int32_t kind, std::int32_t level)
{
    DonjonRoomTemplate t;
    t.kind = kind;
    t.width = f.width;
    t.height = f.height;
    t.level = level;
    // The marker sits at (mx, my), the frame ring one pixel in and the room two pixels in; all
    // four pictures are cut at that same rectangle.
    const int x0 = f.mx + 2, y0 = f.my + 2;
    t.layoutCut = p.layout.cut(x0, y0, f.width, f.height);
    t.tileCut = p.tiles.cut(x0, y0, f.width, f.height);
    t.objectCut = p.objects.cut(x0, y0, f.width, f.height);
    t.spawnCut = p.spawns.cut(x0, y0, f.width, f.height);

    const amb::Image& img = p.layout;
    const int ringLeft = f.mx + 1, ringTop = f.my + 1;
    const int ringRight = f.mx + 2 + f.width, ringBottom = f.my + 2 + f.height;
    // Top and bottom doors are read along the room's columns, left and right along its rows, in
    // the side order the template's door list keeps; each outside pixel lies one beyond the ring.
    findDoors(
        f.width, DonjonDoor::top, [&](int i) { return img.getpixel(x0 + i, ringTop); },
        [&](int i) { return img.getpixel(x0 + i, f.my); }, t.doors);
    findDoors(
        f.width, DonjonDoor::bottom, [&](int i) { return img.getpixel(x0 + i, ringBottom); },
        [&](int i) { return img.getpixel(x0 + i, ringBottom + 1); }, t.doors);
    findDoors(
        f.height, DonjonDoor::left, [&](int i) { return img.getpixel(ringLeft, y0 + i); },
        [&](int i) { return img.getpixel(f.mx, y0 + i); }, t.doors);
    findDoors(
        f.height, DonjonDoor::right, [&](int i) { return img.getpixel(ringRight, y0 + i); },
        [&](int i) { return img.getpixel(ringRight + 1, y0 + i); }, t.doors);
    return t;
}

} // namespace

std::string cutRoomTemplates(
    const DonjonRoomPictures& p, std::int32_t kind, std::int32_t level, std::vector<DonjonRoomTemplate>& out)
{
    const amb::Image& layout = p.layout;
    // A picture of zero width or height counts as not loaded.
    if (layout.width() <= 0 || layout.height() <= 0)
        return "Unable to load " + p.layoutFile;
    const std::pair<const amb::Image*, const std::string*> companions[] = {
        {&p.tiles, &p.tilesFile}, {&p.objects, &p.objectsFile}, {&p.spawns, &p.spawnsFile}};
    for (const auto& [picture, file] : companions) {
        if (picture->width() <= 0 || picture->height() <= 0)
            return "Unable to load " + *file;
        if (picture->width() != layout.width() || picture->height() != layout.height())
            return *file + ": not the size of " + p.layoutFile;
    }

    // All frames are found before any is cut, so an error at a later marker leaves out untouched.
    std::vector<Frame> frames;
    for (int y = 0; y < layout.height(); ++y) {
        for (int x = 0; x < layout.width(); ++x) {
            if (layout.getpixel(x, y) != donjon_colors::frameMarker)
                continue;
            Frame f{x, y, 0, 0};
            int rx = x + 1;
            // End markers are looked for along the marker's row to the right and down its column;
            // the first one found closes the frame.
            while (rx < layout.width() && layout.getpixel(rx, y) != donjon_colors::endMarker)
                ++rx;
            int by = y + 1;
            while (by < layout.height() && layout.getpixel(x, by) != donjon_colors::endMarker)
                ++by;
            if (rx >= layout.width())
                return describe(p.layoutFile, f, "has no end marker to its right");
            if (by >= layout.height())
                return describe(p.layoutFile, f, "has no end marker below it");
            // Each end marker stands one pixel beyond the ring, so three pixels are not room: a
            // marker at x 10 with its end at 18 gives width 5, room columns 12 to 16 and ring
            // columns 11 and 17.
            f.width = rx - x - 3;
            f.height = by - y - 3;
            if (f.width < 1 || f.height < 1)
                return describe(p.layoutFile, f, "holds no room");
            frames.push_back(f);
        }
    }
    for (const Frame& f : frames)
        out.push_back(cutTemplate(p, f, kind, level));
    return {};
}
