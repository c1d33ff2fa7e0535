// Choosing, fading and restarting the zone's track.
#include "ambience/zoneMusic.h"

#include "assets_api/biomeKind.h"
#include "common/time.h"

ZoneMusic::ZoneMusic(const GameTime& clock) : m_clock(&clock) {}

const char* ZoneMusic::trackForKind(std::uint16_t kind, std::int32_t zone)
{
    switch (kind) {
    case BiomeKinds::Plain:
        return "bgm/plain.ogg";
    case BiomeKinds::SnowPlain:
        return "bgm/snowplain.ogg";
    case BiomeKinds::Mountain:
        return "bgm/mountain.ogg";
    case BiomeKinds::Desert:
        return "bgm/desert.ogg";
    case BiomeKinds::Cave1:
        return "bgm/cave1.ogg";
    case BiomeKinds::Cave2:
        return "bgm/cave2.ogg";
    case BiomeKinds::Cave3:
        return "bgm/cave3.ogg";
    case BiomeKinds::Dungeon:
        // Only dungeon zone 0 has a track. Other dungeon zones get null, which plays nothing.
        return zone == 0 ? "bgm/donjon1.ogg" : nullptr;
    default:
        return nullptr;
    }
}

void ZoneMusic::start(const char* track)
{
    stop();
    // Null becomes an empty name, which loadAndPlay ignores.
    m_wantedTrack = track ? track : "";
    m_loaded = false;
    loadAndPlay();
    // Until the hold ends, update neither changes nor restarts the track.
    m_hold = holdTime;
    m_volume = 100.f;
}

void ZoneMusic::loadAndPlay()
{
    if (m_wantedTrack.empty())
        return;
    // A file that does not open leaves the previous one loaded: that one must not play instead.
    if (!m_loaded)
        m_loaded = load(m_wantedTrack);
    if (m_loaded)
        play(false);
}

void ZoneMusic::update(std::uint16_t kind, std::int32_t zone, float dt)
{
    if (m_hold > 0.f)
        m_hold -= dt;
    // The night track applies only to surface biomes.
    const bool night = surfaceBiome(kind) && m_clock->isNight();
    // At night, only the switch to night counts as a change. By day, leaving the night track or a
    // new kind or zone does.
    const bool change = night ? !m_nightTrack : m_nightTrack || kind != m_currentKind || zone != m_currentZone;
    if (m_hold > 0.f)
        return;
    if (change) {
        // The volume falls by dt per frame unit from 100, so a fade lasts 100 frame units before
        // the new track starts.
        if (m_volume > 0.f) {
            setVolume(m_volume / 100.f);
            m_volume -= dt;
            return;
        }
        m_currentKind = kind;
        m_currentZone = 0;
        m_nightTrack = night;
        if (night) {
            start(nightTrack);
        } else {
            // Only a dungeon's zone is remembered.
            if (kind == BiomeKinds::Dungeon)
                m_currentZone = zone;
            start(trackForKind(kind, zone));
        }
        return;
    }
    if (status() != 1) {
        // The track ended, or never started: from the beginning again.
        loadAndPlay();
        m_hold = holdTime;
    }
}
