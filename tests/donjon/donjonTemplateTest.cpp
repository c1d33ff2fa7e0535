// Room templates cut from hand-made pictures: frame geometry, doors found on
// the ring, door matching, and pictures that cannot be used.
#include "donjonFixture.h"

#include "../assets_loader/definitionFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace donjonTest;

namespace {

// Runs call with stdout captured, stores its boolean in result, and returns whatever it printed.
std::string captured(const std::function<bool()>& call, bool& result)
{
    ::testing::internal::CaptureStdout();
    result = call();
    return ::testing::internal::GetCapturedStdout();
}

} // namespace

// Frames are scanned row by row and left to right. The frame at (14, 1) shares the first frame's
// row and comes second, and the frame on row 10 comes last.
TEST(RoomTemplates, FramesAreCutInScanOrderWithTheirPictures)
{
    PictureSet set(30, 20);
    set.frame(14, 1, 3, 2); // same row further right: scanned second
    set.frame(3, 1, 5, 4);
    set.frame(0, 10, 2, 3); // lower row: last
    // Interior pixels start two in from the frame origin. (5, 3) is cut cell (0, 0), and (9, 6) is
    // (4, 3), the last cell of the 5 by 4 room.
    set.tiles.setpixel(3 + 2, 1 + 2, word(1, 2, 3));
    set.tiles.setpixel(3 + 2 + 4, 1 + 2 + 3, word(4, 5, 6));
    set.objects.setpixel(3 + 2, 1 + 2, word(7, 8, 9));
    set.spawns.setpixel(3 + 2 + 4, 1 + 2, word(10, 11, 12));
    set.layout.setpixel(3 + 2 + 1, 1 + 2 + 1, donjon_colors::fullBlock);

    DonjonLayout layout;
    ASSERT_TRUE(layout.addRoomTemplates(set.pictures(), DonjonRoomTemplate::middle, 2));
    ASSERT_EQ(layout.templates().size(), 3u);
    const DonjonRoomTemplate& t = layout.templates()[0];
    EXPECT_EQ(t.width, 5);
    EXPECT_EQ(t.height, 4);
    EXPECT_EQ(t.level, 2);
    EXPECT_EQ(t.kind, DonjonRoomTemplate::middle);
    EXPECT_EQ(t.tileCut.getpixel(0, 0), word(1, 2, 3));
    EXPECT_EQ(t.tileCut.getpixel(4, 3), word(4, 5, 6));
    EXPECT_EQ(t.objectCut.getpixel(0, 0), word(7, 8, 9));
    EXPECT_EQ(t.spawnCut.getpixel(4, 0), word(10, 11, 12));
    EXPECT_EQ(t.layoutCut.getpixel(1, 1), donjon_colors::fullBlock);
    // The interior layout pixel at (0, 0) was never set, yet it is cut as wallOnly.
    EXPECT_EQ(t.layoutCut.getpixel(0, 0), donjon_colors::wallOnly);
    EXPECT_TRUE(t.doors.empty());
    EXPECT_EQ(layout.templates()[1].width, 3);
    EXPECT_EQ(layout.templates()[2].height, 3);
    EXPECT_EQ(layout.maxLevel(), 2);
}

TEST(RoomTemplates, DoorsAreRunsOfOneColourAlongTheRing)
{
    // Ring pixels of the top side: '.' plain wall, 'a' and 'b' two opening
    // colours. Outer pixels carry their column so the outer colour shows
    // which pixel it was read beside.
    struct Case {
        const char* ring;
        std::vector<std::array<int, 3>> doors; // position, length, colour letter
    };
    const Case cases[] = {
        {"..aa....", {{2, 2, 'a'}}},
        {"aa......", {{0, 2, 'a'}}},
        {"......aa", {}},                         // runs to the end of the side
        {"..aabb..", {{2, 2, 'a'}, {5, 1, 'b'}}}, // b closes a and opens only a pixel later
        {"..ab.a..", {{2, 1, 'a'}, {5, 1, 'a'}}},
        {"aaaaaaaa", {}},
    };
    // 'a' and 'b' map to two distinct colours, and '.' is never passed here.
    const auto colour = [](char c) { return c == 'a' ? word(200, 160, 80) : word(90, 90, 200); };
    for (const Case& c : cases) {
        PictureSet set(12, 8);
        set.frame(0, 0, 8, 3);
        // The ring runs along row 1, one above the interior. Row 0 outside it holds word(i, 0, 0),
        // so a door's outer colour records the column of its last pixel. For "..aa....", that is 2
        // + 2 - 1 = 3.
        for (int i = 0; i < 8; ++i) {
            if (c.ring[i] != '.')
                set.layout.setpixel(2 + i, 1, colour(c.ring[i]));
            set.layout.setpixel(2 + i, 0, word(i, 0, 0));
        }
        DonjonLayout layout;
        ASSERT_TRUE(layout.addRoomTemplates(set.pictures(), DonjonRoomTemplate::middle, 0));
        const auto& doors = layout.templates()[0].doors;
        ASSERT_EQ(doors.size(), c.doors.size()) << c.ring;
        for (std::size_t k = 0; k < doors.size(); ++k) {
            const auto& [position, length, letter] = c.doors[k];
            EXPECT_EQ(doors[k].side, DonjonDoor::top) << c.ring;
            EXPECT_EQ(doors[k].position, position) << c.ring;
            EXPECT_EQ(doors[k].length, length) << c.ring;
            EXPECT_EQ(doors[k].colour, colour(static_cast<char>(letter))) << c.ring;
            EXPECT_EQ(doors[k].outerColour, word(position + length - 1, 0, 0)) << c.ring;
        }
    }
}

// Doors are added right, left, bottom, top, but they are read back as top, bottom, left, right.
// That is why outer[3 - k] pairs each door with its outer colour.
TEST(RoomTemplates, DoorsOfEverySideInTheirOrder)
{
    PictureSet set(14, 12);
    set.frame(1, 1, 8, 6);
    const std::uint32_t outer[] = {word(1, 0, 0), word(2, 0, 0), word(3, 0, 0), word(4, 0, 0)};
    set.door(1, 1, 8, 6, DonjonDoor::right, 1, 3, doorColour, outer[0]);
    set.door(1, 1, 8, 6, DonjonDoor::left, 2, 2, doorColour, outer[1]);
    set.door(1, 1, 8, 6, DonjonDoor::bottom, 4, 2, doorColour, outer[2]);
    set.door(1, 1, 8, 6, DonjonDoor::top, 3, 4, doorColour, outer[3]);
    DonjonLayout layout;
    ASSERT_TRUE(layout.addRoomTemplates(set.pictures(), DonjonRoomTemplate::middle, 0));
    const auto& d = layout.templates()[0].doors;
    ASSERT_EQ(d.size(), 4u);
    const std::array<int, 4> sides = {DonjonDoor::top, DonjonDoor::bottom, DonjonDoor::left, DonjonDoor::right};
    const std::array<int, 4> positions = {3, 4, 2, 1}, lengths = {4, 2, 2, 3};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(d[k].side, sides[k]);
        EXPECT_EQ(d[k].position, positions[k]);
        EXPECT_EQ(d[k].length, lengths[k]);
        EXPECT_EQ(d[k].outerColour, outer[3 - k]);
    }
    // A room with four doors is not a dead end. The single-door room read from files below is one.
    EXPECT_FALSE(layout.templates()[0].isDeadEnd());
}

// A match needs equal length, opposite sides, and each door's colour equal to the other's outer
// colour. The second check shows the relation holds both ways.
TEST(RoomTemplates, DoorsMatchByLengthOppositeSideAndCrossedColours)
{
    const std::uint32_t a = word(1, 1, 1), b = word(2, 2, 2);
    const DonjonDoor bottomAB{0, 4, a, b, DonjonDoor::bottom};
    struct Case {
        DonjonDoor other;
        bool matches;
    };
    const Case cases[] = {
        {{5, 4, b, a, DonjonDoor::top}, true}, // positions play no part
        {{0, 3, b, a, DonjonDoor::top}, false},
        {{0, 4, b, a, DonjonDoor::bottom}, false},
        {{0, 4, b, a, DonjonDoor::left}, false},
        {{0, 4, a, b, DonjonDoor::top}, false},
        {{0, 4, b, b, DonjonDoor::top}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bottomAB.matches(c.other), c.matches) << c.other.length << " " << c.other.side;
        EXPECT_EQ(c.other.matches(bottomAB), c.matches);
    }
    // The same rule holds for the left and right pair, again whatever the positions.
    EXPECT_TRUE((DonjonDoor{0, 2, a, b, DonjonDoor::left}.matches({1, 2, b, a, DonjonDoor::right})));
}

TEST(RoomTemplates, UnusablePicturesAddNothingAndNameTheFile)
{
    struct Case {
        const char* what;
        std::function<void(PictureSet&)> spoil;
        const char* message;
    };
    // For the 6 by 4 frame at (0, 0), the end markers sit at 0 + 6 + 3 = 9 to the right and 0 + 4
    // + 3 = 7 below. Overwriting either one spoils the frame.
    const Case cases[] = {
        {"no end marker right", [](PictureSet& s) { s.layout.setpixel(9, 0, word(10, 10, 10)); },
            "layout.png: the room frame at (0, 0) has no end marker to its right"},
        {"no end marker below", [](PictureSet& s) { s.layout.setpixel(0, 7, word(10, 10, 10)); },
            "layout.png: the room frame at (0, 0) has no end marker below it"},
        {"empty frame",
            [](PictureSet& s) {
                // With its right end marker at 6 = 3 + w + 3, this frame has a width of 0, so it
                // holds no room.
                s.layout.setpixel(3, 9, donjon_colors::frameMarker);
                s.layout.setpixel(6, 9, donjon_colors::endMarker);
                s.layout.setpixel(3, 11, donjon_colors::endMarker);
            },
            "layout.png: the room frame at (3, 9) holds no room"},
        {"unreadable layout", [](PictureSet& s) { s.layout = amb::Image(); }, "Unable to load layout.png"},
        {"unreadable tiles", [](PictureSet& s) { s.tiles = amb::Image(); }, "Unable to load tiles.png"},
        {"spawns of another size", [](PictureSet& s) { s.spawns = amb::Image(12, 11); },
            "spawns.png: not the size of layout.png"},
    };
    for (const Case& c : cases) {
        PictureSet set(12, 12);
        set.frame(0, 0, 6, 4);
        c.spoil(set);
        DonjonLayout layout;
        bool added = true;
        const std::string out =
            captured([&] { return layout.addRoomTemplates(set.pictures(), DonjonRoomTemplate::middle, 1); }, added);
        // Whatever went wrong, nothing is added, maxLevel stays 0, and exactly one message line is
        // printed.
        EXPECT_FALSE(added) << c.what;
        EXPECT_TRUE(layout.templates().empty()) << c.what;
        EXPECT_EQ(layout.maxLevel(), 0) << c.what;
        EXPECT_EQ(out, std::string(c.message) + "\n") << c.what;
    }
}

TEST(RoomTemplates, LevelsOutsideTheirRangeAreRefused)
{
    // One step outside each end of the range 0 to highestLevel.
    for (const int level : {-1, DonjonLayout::highestLevel + 1}) {
        PictureSet set(10, 8);
        set.frame(0, 0, 4, 3);
        DonjonLayout layout;
        bool added = true;
        const std::string out =
            captured([&] { return layout.addRoomTemplates(set.pictures(), DonjonRoomTemplate::middle, level); }, added);
        EXPECT_FALSE(added);
        EXPECT_TRUE(layout.templates().empty());
        EXPECT_NE(out.find("layout.png: room level"), std::string::npos) << out;
    }
}

TEST(RoomTemplates, PicturesAreReadFromTheirFiles)
{
    testdefs::ScratchDir dir;
    PictureSet set(16, 10);
    set.frame(0, 0, 6, 4);
    // A bottom door whose outer colour differs from its own colour. After the PNG round trip, that
    // outer colour has to be read back exactly.
    set.door(0, 0, 6, 4, DonjonDoor::bottom, 2, 2, doorColour, otherColour);
    set.tiles.setpixel(2, 2, word(100, 100, 100));
    const std::string base = dir.path() + "/room_";
    ASSERT_TRUE(set.layout.save(base + "layout.png", "png"));
    ASSERT_TRUE(set.tiles.save(base + "tiles.png", "png"));
    ASSERT_TRUE(set.objects.save(base + "objects.png", "png"));
    ASSERT_TRUE(set.spawns.save(base + "spawns.png", "png"));

    DonjonLayout layout;
    // The last two arguments are the room kind and the level, both 0 here.
    ASSERT_TRUE(layout.addRoomTemplates(
        base + "layout.png", base + "tiles.png", base + "objects.png", base + "spawns.png", 0, 0));
    ASSERT_EQ(layout.templates().size(), 1u);
    const DonjonRoomTemplate& t = layout.templates()[0];
    EXPECT_EQ(t.tileCut.getpixel(0, 0), word(100, 100, 100));
    ASSERT_EQ(t.doors.size(), 1u);
    EXPECT_EQ(t.doors[0].outerColour, otherColour);
    EXPECT_TRUE(t.isDeadEnd());

    bool added = true;
    const std::string out = captured(
        [&] {
            // When the layout file is missing, the message names its full path, and the template
            // added earlier stays.
            return layout.addRoomTemplates(
                base + "missing.png", base + "tiles.png", base + "objects.png", base + "spawns.png", 0, 0);
        },
        added);
    EXPECT_FALSE(added);
    EXPECT_EQ(out, "Unable to load " + base + "missing.png\n");
    EXPECT_EQ(layout.templates().size(), 1u);
}
