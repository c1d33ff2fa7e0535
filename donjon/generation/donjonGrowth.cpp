// Growing a layout: entrance, middle rooms, exit, dead ends on the open doors,
// then only the rooms reachable from the entrance; tried again until it holds.
#include "donjon/generation/donjonLayout.h"

#include "core/random.h"

#include <algorithm>

using donjon_gen::DonjonRoom;
using donjon_gen::RoomPtr;

// Returns false and leaves no rooms when the templates lack an entrance or exit kind, or when
// every one of maxAttempts attempts fails (0 or fewer gives none); m_attempts tells how many ran.
bool DonjonLayout::generate(int target, int maxAttempts)
{
    m_attempts = 0;
    const auto hasKind = [this](std::int32_t kind) {
        return std::any_of(
            m_templates.begin(), m_templates.end(), [kind](const DonjonRoomTemplate& t) { return t.kind == kind; });
    };
    // Without an entrance or an exit no attempt can succeed.
    if (hasKind(DonjonRoomTemplate::entrance) && hasKind(DonjonRoomTemplate::exit)) {
        while (m_attempts < maxAttempts) {
            ++m_attempts;
            if (tryGenerate(target))
                return true;
        }
    }
    // A failed attempt can stop midway with rooms still placed, so both containers are emptied.
    m_rooms.clear();
    m_queue.clear();
    return false;
}

bool DonjonLayout::tryGenerate(int target)
{
    // A failing stage ends the attempt at once; the next attempt starts over because placeEntrance
    // clears rooms and queue.
    const std::size_t wanted = static_cast<std::size_t>(std::max(target, 0));
    if (!placeEntrance() || !growRooms(target))
        return false;
    queueOpenDoors();
    if (!placeExit() || !closeWithDeadEnds())
        return false;
    keepReachedRooms();
    // Checked again at the end: growth may stop short of target when its step budget runs out, and
    // dead-end closing can remove the exit room or cut it off from the entrance.
    return m_rooms.size() >= wanted && std::any_of(m_rooms.begin(), m_rooms.end(), [this](const RoomPtr& r) {
        return kindOf(*r) == DonjonRoomTemplate::exit;
    });
}

bool DonjonLayout::placeEntrance()
{
    m_rooms.clear();
    m_queue.clear();
    std::vector<int> entrances;
    for (std::size_t i = 0; i < m_templates.size(); ++i)
        if (m_templates[i].kind == DonjonRoomTemplate::entrance)
            entrances.push_back(static_cast<int>(i));
    if (entrances.empty())
        return false;
    const int chosen = entrances[static_cast<std::size_t>(amb::rand()) % entrances.size()];
    const DonjonRoomTemplate& t = m_templates[static_cast<std::size_t>(chosen)];
    // Centred, its bottom on the top bound: the only room outside the bounds.
    m_rooms.push_back(newRoom(chosen, (m_maxX - m_minX) / 2 - t.width / 2, m_minY - t.height));
    return true;
}

bool DonjonLayout::growRooms(int target)
{
    m_queue.clear();
    m_queue.push_back(m_rooms.front());
    const Candidates middle = templatesByLevel(false);
    int counter = growthSteps;
    while (!m_queue.empty()) {
        // A negative target stops at once; because of the pre-decrement the body runs at most
        // growthSteps − 1 times, e.g. 2 passes for a budget of 3, and either stop still returns
        // true.
        if (static_cast<long long>(m_rooms.size()) >= target || --counter == 0)
            break;
        int door = -1;
        const RoomPtr front = frontWithFreeDoor(door);
        if (!front)
            continue;
        // On success the same room stays in front for its next free door.
        if (attachAtDoor(front, door, middle))
            continue;
        // The entrance cannot be removed, so a free entrance door that no candidate fits fails the
        // whole attempt.
        if (kindOf(*front) == DonjonRoomTemplate::entrance)
            return false;
        removeRoom(*front);
        m_queue.pop_front();
    }
    return true;
}

// Rooms are queued in m_rooms order, which placeExit's stable sort keeps among rooms of equal
// depth.
void DonjonLayout::queueOpenDoors()
{
    m_queue.clear();
    for (const RoomPtr& r : m_rooms)
        if (r->firstFreeDoor() >= 0)
            m_queue.push_back(r);
}

bool DonjonLayout::placeExit()
{
    std::vector<int> exits;
    for (std::size_t i = 0; i < m_templates.size(); ++i)
        if (m_templates[i].kind == DonjonRoomTemplate::exit)
            exits.push_back(static_cast<int>(i));
    // Only live rooms count; the exit goes on the first free door, shallowest room first, that
    // some exit template fits, and it is queued last so that dead ends close its own doors.
    std::vector<RoomPtr> open;
    for (const auto& weak : m_queue)
        if (RoomPtr r = weak.lock())
            open.push_back(r);
    // Shallowest first; equal depths keep their order.
    std::stable_sort(open.begin(), open.end(), [](const RoomPtr& a, const RoomPtr& b) { return a->depth < b->depth; });
    for (const RoomPtr& r : open) {
        const int door = r->firstFreeDoor();
        if (door >= 0 && attachFromCandidates(r, door, exits))
            return true;
    }
    return false;
}

bool DonjonLayout::closeWithDeadEnds()
{
    const Candidates deadEnds = templatesByLevel(true);
    for (int step = 0; !m_queue.empty(); ++step) {
        // Every pass counts against the budget, including those that only pop a room with no free
        // door; running out fails the attempt rather than leaving doors open.
        if (step == deadEndSteps)
            return false;
        int door = -1;
        const RoomPtr front = frontWithFreeDoor(door);
        if (!front)
            continue;
        if (attachAtDoor(front, door, deadEnds))
            continue;
        if (kindOf(*front) == DonjonRoomTemplate::entrance)
            return false;
        // The room goes; the neighbours it leaves with an open door come back
        // for a dead end of their own.
        const auto self = std::find(m_rooms.begin(), m_rooms.end(), front);
        // The room is erased before the neighbour scan so that reopenDoor never pairs it with
        // itself; the local front keeps it alive until the scan ends.
        if (self != m_rooms.end())
            m_rooms.erase(self);
        for (std::size_t j = 0; j < front->joined.size(); ++j) {
            if (!front->joined[j])
                continue;
            for (const RoomPtr& other : m_rooms)
                if (reopenDoor(*front, static_cast<int>(j), *other))
                    m_queue.push_back(other);
        }
        m_queue.pop_front();
    }
    return true;
}

// This is a breadth-first walk over links from the entrance, with reached marking each room once;
// expired links and queue entries are skipped.
void DonjonLayout::keepReachedRooms()
{
    m_queue.clear();
    for (const RoomPtr& r : m_rooms)
        r->reached = false;
    const auto entrance = std::find_if(m_rooms.begin(), m_rooms.end(),
        [this](const RoomPtr& r) { return kindOf(*r) == DonjonRoomTemplate::entrance; });
    if (entrance != m_rooms.end()) {
        (*entrance)->reached = true;
        m_queue.push_back(*entrance);
    }
    while (!m_queue.empty()) {
        if (const RoomPtr front = m_queue.front().lock()) {
            for (const auto& link : front->links) {
                const RoomPtr next = link.lock();
                if (next && !next->reached) {
                    next->reached = true;
                    m_queue.push_back(next);
                }
            }
        }
        m_queue.pop_front();
    }
    removeUnreached();
}

// Needs a non-empty queue; it returns the front with its first free door and leaves it queued, or
// pops it and returns null when it has expired or has no free door.
RoomPtr DonjonLayout::frontWithFreeDoor(int& door)
{
    RoomPtr front = m_queue.front().lock();
    door = front ? front->firstFreeDoor() : -1;
    if (door >= 0)
        return front;
    m_queue.pop_front();
    return nullptr;
}

bool DonjonLayout::attachAtDoor(const RoomPtr& room, int door, const Candidates& candidates)
{
    // The candidate level rises every six depths: depths 0 to 5 use level 0, depth 13 uses level
    // 2, and the level never goes above m_maxLevel.
    const std::size_t level = static_cast<std::size_t>(std::min(m_maxLevel, room->depth / 6));
    return attachFromCandidates(room, door, candidates[level]);
}

bool DonjonLayout::attachFromCandidates(const RoomPtr& room, int door, const std::vector<int>& candidates)
{
    // Works on a copy so that a failed pick is dropped only from this call's list; a template
    // listed twice is drawn more often and tried twice.
    std::vector<int> left = candidates;
    while (!left.empty()) {
        const std::size_t pick = static_cast<std::size_t>(amb::rand()) % left.size();
        const RoomPtr added = newRoom(left[pick], 0, 0);
        if (connect(room, door, added)) {
            m_queue.push_back(added);
            return true;
        }
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return false;
}
