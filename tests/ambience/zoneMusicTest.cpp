// The zone's track: one per biome kind, the night track on the surface at night, a fade of up
// to 100 frames before a change, and 100 frames of hold between two decisions.
#include "ambience/zoneMusic.h"

#include "common/time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZoneMusic, EachKindHasItsTrack)
{
    struct Case {
        std::uint16_t kind;
        std::int32_t zone;
        const char* track;
    };
    const Case cases[] = {{0, 0, nullptr}, {1, 0, "bgm/plain.ogg"}, {2, 0, "bgm/snowplain.ogg"},
        {3, 0, "bgm/mountain.ogg"}, {4, 0, "bgm/desert.ogg"}, {5, 0, "bgm/cave1.ogg"}, {6, 0, "bgm/cave2.ogg"},
        {7, 0, "bgm/cave3.ogg"}, {8, 0, "bgm/donjon1.ogg"}, {8, 1, nullptr}, {9, 0, nullptr}};
    for (const Case& c : cases) {
        const char* track = ZoneMusic::trackForKind(c.kind, c.zone);
        EXPECT_EQ(std::string(track ? track : ""), std::string(c.track ? c.track : ""))
            << "kind " << c.kind << " zone " << c.zone;
    }
}

struct ZoneMusicTest : ::testing::Test {
    // Runs n frames of dt 1 in a zone.
    void run(std::uint16_t kind, int n, std::int32_t zone = 0)
    {
        for (int i = 0; i < n; ++i)
            music.update(kind, zone, 1.f);
    }
    // Frames until the wanted track changes (at most limit).
    int framesUntilChange(std::uint16_t kind, int limit = 400)
    {
        const std::string before = music.wantedTrack();
        for (int i = 1; i <= limit; ++i) {
            music.update(kind, 0, 1.f);
            if (music.wantedTrack() != before)
                return i;
        }
        return -1;
    }

    GameTime clock;
    ZoneMusic music{clock};
};

TEST_F(ZoneMusicTest, TheFirstTrackStartsAfterTheHoldWithoutFade)
{
    clock.setDayFraction(0.5f);
    EXPECT_EQ(framesUntilChange(1), 100);
    EXPECT_EQ(music.wantedTrack(), "bgm/plain.ogg");
    EXPECT_TRUE(music.trackLoaded());
    EXPECT_FLOAT_EQ(music.volume(), 100.f);
    EXPECT_FLOAT_EQ(music.holdTimer(), ZoneMusic::holdTime);
    EXPECT_FALSE(music.playingNightTrack());
}

TEST_F(ZoneMusicTest, AChangeWaitsForTheHoldThenFadesTheOldTrackOut)
{
    clock.setDayFraction(0.5f);
    run(1, 100);
    ASSERT_EQ(music.wantedTrack(), "bgm/plain.ogg");
    // Into the desert and back within the hold: nothing restarts.
    run(4, 50);
    run(1, 60);
    EXPECT_EQ(music.wantedTrack(), "bgm/plain.ogg");
    EXPECT_FLOAT_EQ(music.volume(), 100.f) << "no fade began";
    // Hold over: 100 frames of fade, then the desert at full volume.
    EXPECT_EQ(framesUntilChange(4), 101);
    EXPECT_EQ(music.wantedTrack(), "bgm/desert.ogg");
    EXPECT_EQ(music.currentKind(), 4);
    EXPECT_FLOAT_EQ(music.volume(), 100.f);
    EXPECT_FLOAT_EQ(music.holdTimer(), ZoneMusic::holdTime);
}

TEST_F(ZoneMusicTest, TheSurfaceTakesTheNightTrackAndCavesKeepTheirOwn)
{
    clock.setDayFraction(0.5f);
    run(1, 100);
    clock.setDayFraction(0.9f);
    ASSERT_TRUE(clock.isNight());
    // The rest of the hold, the fade, then the change.
    run(1, 201);
    EXPECT_EQ(music.wantedTrack(), ZoneMusic::nightTrack);
    EXPECT_TRUE(music.playingNightTrack());
    // Night in a cave: the cave's track.
    run(5, 201);
    EXPECT_EQ(music.wantedTrack(), "bgm/cave1.ogg");
    EXPECT_FALSE(music.playingNightTrack());
    // Any surface kind at night: the night track again.
    run(3, 201);
    EXPECT_EQ(music.wantedTrack(), ZoneMusic::nightTrack);
    EXPECT_EQ(music.currentKind(), 3);
    // Morning on the surface: the kind's own track.
    clock.setDayFraction(0.3f);
    run(3, 201);
    EXPECT_EQ(music.wantedTrack(), "bgm/mountain.ogg");
}

TEST_F(ZoneMusicTest, DungeonsPlayTheirZoneAndUnknownKindsAreSilent)
{
    clock.setDayFraction(0.9f);
    run(8, 100);
    EXPECT_EQ(music.wantedTrack(), "bgm/donjon1.ogg") << "no night track underground";
    EXPECT_EQ(music.currentZone(), 0);
    run(0, 201);
    EXPECT_EQ(music.wantedTrack(), "") << "a kind without music";
    EXPECT_EQ(music.status(), 0) << "and the old track does not play instead";
    run(0, 300);
    EXPECT_EQ(music.status(), 0);
}

} // namespace
