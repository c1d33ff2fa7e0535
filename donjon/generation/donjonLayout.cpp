// The layout's templates, the joining of rooms at their doors and what the
// finished layout answers about itself.
#include "donjon/generation/donjonLayout.h"

#include <algorithm>
#include <cstdio>

using donjon_gen::DonjonRoom;
using donjon_gen::RoomPtr;

// Both per-door vectors get one slot per door of the template, unjoined and with empty links, so
// door indices in joined and links match the template's door list.
DonjonRoom::DonjonRoom(std::int32_t templateIndex, std::size_t doorCount, std::int32_t x, std::int32_t y)
    : templateIndex(templateIndex), x(x), y(y), joined(doorCount, false), links(doorCount)
{
}

int DonjonRoom::firstFreeDoor() const
{
    // Scans doors in template order, so the lowest-numbered open door is worked on first; a
    // template with no doors also answers -1.
    for (std::size_t i = 0; i < joined.size(); ++i)
        if (!joined[i])
            return static_cast<int>(i);
    return -1;
}

void DonjonLayout::setBounds(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY)
{
    m_minX = minX;
    m_minY = minY;
    m_maxX = maxX;
    m_maxY = maxY;
}

bool DonjonLayout::addRoomTemplates(const std::string& layoutFile, const std::string& tileFile,
    const std::string& objectFile, const std::string& spawnFile, std::int32_t kind, std::int32_t level)
{
    // The four pictures are loaded here and passed on by reference; cutRoomTemplates reports a
    // picture with no width or height as unable to load.
    const amb::Image layout(layoutFile), tiles(tileFile), objects(objectFile), spawns(spawnFile);
    return addRoomTemplates({layout, tiles, objects, spawns, layoutFile, tileFile, objectFile, spawnFile}, kind, level);
}

bool DonjonLayout::addRoomTemplates(const DonjonRoomPictures& pictures, std::int32_t kind, std::int32_t level)
{
    std::string error;
    // The level is checked before cutting because templatesByLevel sizes its lists from m_maxLevel
    // and indexes them by level; a refused level appends no template.
    if (level < 0 || level > highestLevel)
        error = pictures.layoutFile + ": room level " + std::to_string(level) + " outside 0 to " +
            std::to_string(highestLevel);
    else
        error = cutRoomTemplates(pictures, kind, level, m_templates);
    if (!error.empty()) {
        std::printf("%s\n", error.c_str());
        return false;
    }
    // Only a successful set raises m_maxLevel, so a refused level never widens the lists
    // templatesByLevel builds.
    m_maxLevel = std::max(m_maxLevel, level);
    return true;
}

std::vector<std::vector<int>> DonjonLayout::templatesByLevel(bool deadEnds) const
{
    // One list per level from 0 to m_maxLevel, so a level with no middle template of the asked
    // sort stays an empty list rather than missing; entrance and exit templates are left out.
    std::vector<std::vector<int>> lists(static_cast<std::size_t>(m_maxLevel) + 1);
    for (std::size_t i = 0; i < m_templates.size(); ++i) {
        const DonjonRoomTemplate& t = m_templates[i];
        if (t.kind == DonjonRoomTemplate::middle && t.isDeadEnd() == deadEnds)
            lists[static_cast<std::size_t>(t.level)].push_back(static_cast<int>(i));
    }
    return lists;
}

RoomPtr DonjonLayout::newRoom(int templateIndex, std::int32_t x, std::int32_t y) const
{
    // The room gets as many door slots as its template has doors; templateIndex must be a valid
    // index into the template list.
    return std::make_shared<DonjonRoom>(
        templateIndex, m_templates[static_cast<std::size_t>(templateIndex)].doors.size(), x, y);
}

bool DonjonLayout::connect(const RoomPtr& room, int door, const RoomPtr& added)
{
    const DonjonRoomTemplate& own = templateOf(*room);
    const DonjonRoomTemplate& other = templateOf(*added);
    const DonjonDoor& d = own.doors[static_cast<std::size_t>(door)];
    // Tries the new room's doors in template order and keeps the first that both matches door d
    // and leaves the room fitting, so a later matching door is used only when an earlier one would
    // overlap or leave the bounds.
    for (std::size_t i = 0; i < other.doors.size(); ++i) {
        if (!d.matches(other.doors[i]))
            continue;
        // Offset along the shared side that lines the openings up: with d at position 4 and the
        // new door at 1, shift is 3, so the new room starts 3 tiles further along and both
        // openings begin on the same tile.
        const std::int32_t shift = d.position - other.doors[i].position;
        switch (d.side) {
        case DonjonDoor::top:
            added->x = room->x + shift;
            // Above: the new room's bottom edge touches the room's top edge.
            added->y = room->y - other.height;
            break;
        case DonjonDoor::bottom:
            added->x = room->x + shift;
            added->y = room->y + own.height;
            break;
        case DonjonDoor::left:
            added->x = room->x - other.width;
            added->y = room->y + shift;
            break;
        // The right side, and any side value not listed above.
        default:
            added->x = room->x + own.width;
            added->y = room->y + shift;
            break;
        }
        // The new room is not yet in the list, so fits checks it only against rooms already
        // placed, the room it joins included; touching that room's edge is allowed.
        if (!fits(*added))
            continue;
        // Both rooms record the join on their own door index and link to each other, and the new
        // room lies one join farther from the entrance than the room it hangs from.
        room->joined[static_cast<std::size_t>(door)] = true;
        added->joined[i] = true;
        room->links[static_cast<std::size_t>(door)] = added;
        added->links[i] = room;
        added->depth = room->depth + 1;
        m_rooms.push_back(added);
        return true;
    }
    return false;
}

bool DonjonLayout::fits(const DonjonRoom& room) const
{
    const DonjonRoomTemplate& t = templateOf(room);
    // Right and bottom bounds are exclusive: with maxX 640 a room of width 10 fits at x 630 but
    // not at 631.
    if (room.x < m_minX || room.y < m_minY || room.x + t.width > m_maxX || room.y + t.height > m_maxY)
        return false;
    for (const RoomPtr& other : m_rooms) {
        const DonjonRoomTemplate& o = templateOf(*other);
        // Strict comparisons let rooms touch: a room at x 0 of width 10 and one at x 10 share an
        // edge, and 10 < 0 + 10 fails, so they do not overlap.
        if (room.x < other->x + o.width && other->x < room.x + t.width && room.y < other->y + o.height &&
            other->y < room.y + t.height)
            return false;
    }
    return true;
}

void DonjonLayout::removeRoom(const DonjonRoom& room)
{
    const auto found =
        std::find_if(m_rooms.begin(), m_rooms.end(), [&](const RoomPtr& r) { return r->samePlace(room); });
    // The room may be the list's own: keep it alive while its doors are read.
    const RoomPtr keep = found != m_rooms.end() ? *found : nullptr;
    if (found != m_rooms.end())
        m_rooms.erase(found);
    // Each joined door of the removed room is checked against every remaining room; reopenDoor
    // decides by position which neighbour faced that door, so links are not read here.
    for (std::size_t j = 0; j < room.joined.size(); ++j)
        if (room.joined[j])
            for (const RoomPtr& other : m_rooms)
                reopenDoor(room, static_cast<int>(j), *other);
}

bool DonjonLayout::reopenDoor(const DonjonRoom& room, int j, DonjonRoom& other)
{
    const DonjonRoomTemplate& own = templateOf(room);
    const DonjonRoomTemplate& ot = templateOf(other);
    const DonjonDoor& d = own.doors[static_cast<std::size_t>(j)];
    // True only when the other room's edge lies exactly on the door's side of the room, as connect
    // places a neighbour.
    bool against = false;
    switch (d.side) {
    case DonjonDoor::left:
        against = other.x + ot.width == room.x;
        break;
    case DonjonDoor::right:
        against = room.x + own.width == other.x;
        break;
    case DonjonDoor::top:
        against = other.y + ot.height == room.y;
        break;
    case DonjonDoor::bottom:
        against = room.y + own.height == other.y;
        break;
    default:
        break;
    }
    if (!against)
        return false;
    const bool alongRows = d.side == DonjonDoor::left || d.side == DonjonDoor::right;
    for (std::size_t k = 0; k < ot.doors.size(); ++k) {
        const DonjonDoor& o = ot.doors[k];
        // Only a joined door on the facing side with the same length can be the partner; colours
        // are not compared again.
        if (!other.joined[k] || o.side != oppositeSide(d.side) || o.length != d.length)
            continue;
        // The offset rule connect uses, seen from the other room: both door starts must fall on
        // the same tile along the shared edge.
        const bool linedUp =
            alongRows ? room.y == other.y + o.position - d.position : room.x == other.x + o.position - d.position;
        if (linedUp) {
            // Only the first lined-up door is reopened; the other room's link entry is left as it
            // is.
            other.joined[k] = false;
            return true;
        }
    }
    return false;
}

void DonjonLayout::removeUnreached()
{
    // Rooms whose reached flag is still false are dropped from the list; unlike removeRoom, no
    // door is reopened here.
    std::erase_if(m_rooms, [](const RoomPtr& r) { return !r->reached; });
}

amb::Pt2 DonjonLayout::anchorPosition() const
{
    // List order decides which entrance counts when there is more than one.
    for (const RoomPtr& r : m_rooms)
        if (kindOf(*r) == DonjonRoomTemplate::entrance)
            return amb::Pt2(static_cast<float>(r->x), static_cast<float>(r->y));
    return amb::Pt2(0, 0);
}

amb::Rect DonjonLayout::boundingRect() const
{
    // Starting from zero keeps the layout origin inside the rectangle: a single room at (5, 60) of
    // size 10 by 8 gives (0, 0) to (15, 68).
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (const RoomPtr& r : m_rooms) {
        const DonjonRoomTemplate& t = templateOf(*r);
        x1 = std::min(x1, r->x);
        y1 = std::min(y1, r->y);
        x2 = std::max(x2, r->x + t.width);
        y2 = std::max(y2, r->y + t.height);
    }
    return amb::Rect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

std::vector<amb::Rect> DonjonLayout::rects() const
{
    // Element 0 is the bounding rectangle, so room k's rectangle is element k + 1.
    std::vector<amb::Rect> out{boundingRect()};
    for (const RoomPtr& r : m_rooms) {
        const DonjonRoomTemplate& t = templateOf(*r);
        out.emplace_back(static_cast<float>(r->x), static_cast<float>(r->y), static_cast<float>(r->x + t.width),
            static_cast<float>(r->y + t.height));
    }
    return out;
}

std::vector<const amb::Image*> DonjonLayout::spawnPictures() const
{
    std::vector<const amb::Image*> out;
    for (const RoomPtr& r : m_rooms)
        out.push_back(&templateOf(*r).spawnCut);
    return out;
}

amb::Image DonjonLayout::renderImage() const
{
    const amb::Rect bounds = boundingRect();
    // The picture's origin is the bounding rectangle's top-left corner, so each room is drawn at
    // its layout position minus that corner.
    const int left = static_cast<int>(bounds.x1), top = static_cast<int>(bounds.y1);
    amb::Image image(static_cast<int>(bounds.width()), static_cast<int>(bounds.height()));
    for (const RoomPtr& r : m_rooms)
        image.blit(templateOf(*r).layoutCut, r->x - left, r->y - top);
    // Doors over the rooms, on the tiles along the side they open.
    for (const RoomPtr& r : m_rooms) {
        const DonjonRoomTemplate& t = templateOf(*r);
        for (std::size_t k = 0; k < t.doors.size(); ++k) {
            const DonjonDoor& d = t.doors[k];
            const std::uint32_t colour = r->joined[k] ? donjon_colors::joinedDoor : donjon_colors::openDoor;
            for (int i = d.position; i < d.position + d.length; ++i) {
                // i runs along the side and the other coordinate is pinned to the room's first or
                // last row or column: a left door at position 2 of length 3 colours column 0, rows
                // 2 to 4.
                int x = i, y = i;
                if (d.side == DonjonDoor::top || d.side == DonjonDoor::bottom)
                    y = d.side == DonjonDoor::top ? 0 : t.height - 1;
                else
                    x = d.side == DonjonDoor::left ? 0 : t.width - 1;
                image.setpixel(r->x - left + x, r->y - top + y, colour);
            }
        }
    }
    return image;
}
