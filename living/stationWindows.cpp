// The station openers and the guard that keeps their windows on the interface's thread.
#include "living/stationWindows.h"

#include "assets_api/craftDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "common/gameHost.h"

#include <thread>

namespace {

// Installed by setStationWindows. Its std::function members stay empty until then and after
// clearStationWindows, and useStation calls none that is empty.
StationWindows openers;
// Set to the installing thread. Clearing resets it to a default id, which matches no running
// thread, so mayOpen refuses every caller until openers are set again.
std::thread::id openersThread;

bool mayOpen()
{
    if (std::this_thread::get_id() != openersThread)
        return false;
    const GameHost* host = GameHost::current();
    // With no host at all opening is allowed; with a host, only once its world has loaded.
    return host == nullptr || host->worldLoaded();
}

} // namespace

void setStationWindows(StationWindows windows)
{
    openers = std::move(windows);
    openersThread = std::this_thread::get_id();
}

void clearStationWindows()
{
    openers = {};
    openersThread = {};
}

bool useStation(const DecorationDefinition& d, const StationArea& area)
{
    if (!mayOpen())
        return false;
    bool opened = false;
    const AssetId station = d.craftStation;
    // Four tests must all pass: the id is not void, it is of the Craft category, the table finds
    // it, and a craft opener is installed.
    if (!station.isVoid() && station.category == AssetCategory::Craft &&
        StaticContainer<CraftDefinition>::find(station.index) != nullptr && openers.openCraftWindow) {
        openers.openCraftWindow(station.index, area);
        opened = true;
    }
    // This is checked apart from the craft window, so one use can open both windows.
    if (d.craftSpellBullet && openers.openSpellEditor) {
        openers.openSpellEditor();
        opened = true;
    }
    return opened;
}
