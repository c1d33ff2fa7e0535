// Where crafting and spell stations open their windows: the player's screen installs its two
// openers; a station used off that screen's thread, or while the world is still loading (world
// generation settles every decoration it places), opens nothing. A station's craft window knows
// where the station stands, so that walking away from it closes the window.
#pragma once

#include <functional>

struct DecorationDefinition;

// A station's footprint in world pixels, edges included.
struct StationArea {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
};

struct StationWindows {
    // Opens the craft window of a Craft table index for the station standing there.
    std::function<void(int station, const StationArea& area)> openCraftWindow;
    std::function<void()> openSpellEditor;
};

// Called by the screen on the main thread, which becomes the only thread stations open windows on.
void setStationWindows(StationWindows windows);
void clearStationWindows();

// The station part of a decoration's use: its craft window when its craft id names a loaded recipe
// book (a station naming anything else opens none), then its spell editor when it has the flag.
// True when a window opened.
bool useStation(const DecorationDefinition& definition, const StationArea& area);
