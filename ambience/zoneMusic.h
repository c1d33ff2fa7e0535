// The background music of the zone under the player: one streamed track per biome kind, the
// night track on the surface at night, and a fade-out of the old track before a new one starts.
#pragma once

#include "sound/music.h"

#include <cstdint>
#include <string>

class GameTime;

class ZoneMusic : public amb::Music {
public:
    // Frame units between two decisions; also the longest fade.
    static constexpr float holdTime = 100.f;
    static constexpr const char* nightTrack = "bgm/night.ogg";

    explicit ZoneMusic(const GameTime& clock);

    void update(std::uint16_t kind, std::int32_t zone, float dt);

    // The track of a biome kind by day, or null when the kind has none (dungeon zones but 0 too).
    static const char* trackForKind(std::uint16_t kind, std::int32_t zone);

    // The track chosen last; empty before the first choice and for a zone without music.
    const std::string& wantedTrack() const { return m_wantedTrack; }
    // The chosen track's file is loaded in the stream.
    bool trackLoaded() const { return m_loaded; }
    std::uint16_t currentKind() const { return m_currentKind; }
    std::int32_t currentZone() const { return m_currentZone; }
    bool playingNightTrack() const { return m_nightTrack; }
    float holdTimer() const { return m_hold; }
    float volume() const { return m_volume; }

private:
    void start(const char* track);
    void loadAndPlay();

    std::uint16_t m_currentKind = 0;
    std::int32_t m_currentZone = 0;
    const GameTime* m_clock;
    float m_hold = holdTime;
    float m_volume = 0.f;
    bool m_nightTrack = false;
    std::string m_wantedTrack;
    bool m_loaded = false;
};
