// The composition root of the game: owns the world and its companions, fills the world on the
// loading thread, and gives the frame loop one step and its draw passes.
#pragma once

#include "ambience/rain.h"
#include "ambience/sky.h"
#include "ambience/zoneMusic.h"
#include "common/gameHost.h"
#include "common/gameWide.h"
#include "game/targetSelector.h"
#include "common/time.h"
#include "game/assetDictionary.h"
#include "game/monsterSpawner.h"
#include "game/playerSaveFile.h"
#include "game/saveFolder.h"
#include "game/saveSet.h"
#include "game/saveWorker.h"
#include "game/worldSaveFile.h"
#include "graphics/surface.h"
#include "gui/gameHud.h"
#include "living/camera.h"
#include "living/inventory.h"
#include "core/pt2.h"
#include "stream/streamData.h"
#include "terra/generation/worldPopulator.h"
#include "terra/regionGrid.h"
#include "terra/render/lighting.h"
#include "terra/world.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace amb {
class InstanceContext;
class View;
} // namespace amb

class Character;

class Game final : public GameHost {
public:
    // Builds the members in declaration order; reads nothing from disk.
    Game(amb::InstanceContext& context, amb::View& view);
    // Deletes every object (destroy effects suppressed), then the members in reverse order.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    static Game* instance();

    // Loading thread: the saved world when "userdata/world.bin" exists, else a new one; sets the
    // world-loaded flag last.
    void loadWorld();
    // A new world is then generated from this seed instead of the time (reproducible runs).
    void setWorldSeed(std::uint32_t seed) { m_worldSeed = seed; }
    // A new world is then made by this instead of the generator (tests: a small world).
    using WorldMaker = std::function<void(terra::World&, terra::RegionGrid&)>;
    void setWorldMaker(WorldMaker maker) { m_worldMaker = std::move(maker); }
    // Test seam: the game then never spawns a player, so the arrow keys keep steering the view.
    void setPlayerSpawning(bool spawns) { m_spawnsPlayer = spawns; }
    // Main thread, after the loading thread is joined.
    void loadPlayer();
    void preparePlayer();
    // A new player at the spawn column, dropped to the first ground under it.
    void spawnPlayer();

    // One game step with the frame factor; false once exit-and-save has been done.
    bool update(float dt);
    void updateView(amb::View& view);
    void updateLighting();
    void drawWorld();
    void drawInterface();

    bool worldLoaded() const override { return m_worldLoaded.load(std::memory_order_acquire); }
    bool rainyDay() const override { return m_time.isRainyDay(); }
    void summonMonster(std::uint16_t type, float x, float y) override;

    terra::World& world() { return m_world; }
    terra::RegionGrid& regionGrid() { return m_regionGrid; }
    Lighting& lighting() { return m_lighting; }
    const amb::Surface& worldSurface() const { return *m_worldSurface; }
    Sky& sky() { return m_sky; }
    ZoneMusic& zoneMusic() { return m_zoneMusic; }
    MonsterSpawner& spawner() { return m_spawner; }
    // Null while it does not rain.
    Rain* rain() { return m_rain.get(); }
    TargetSelector& targetSelector() { return m_targetSelector; }
    GameHud& hud() { return m_hud; }
    GameTime& time() { return m_time; }
    WorldPopulator& populator() { return m_populator; }
    Inventory& backpack() { return m_backpack; }
    Inventory& itemsBar() { return m_itemsBar; }
    Inventory& equipment() { return m_equipment; }
    PlayerGuiItemsBar& itemsBarWindow() { return m_hud.gui().itemsBar(); }
    // The current player, null while none lives; its instance id, -1 before the first spawn.
    Character* player() const;
    int playerId() const { return m_playerId; }
    AssetDictionary& dictionary() { return m_dictionary; }
    PlayerSaveFile& playerSaveFile() { return m_playerSaveFile; }
    WorldSaveFile& worldSaveFile() { return m_worldSaveFile; }
    // Ctrl+S: the save files taken in memory in this frame and handed to the save worker, which
    // writes them as one set; false when this run may not save, saveError() then saying why.
    bool startSave();
    const std::string& saveError() const { return m_saveError; }
    // A save is being written, or its result is still to be told.
    bool saving() const { return m_saveWorker.busy(); }
    // Waits for the save being written and tells its result as the next frame would.
    void finishSave();
    // Test seam: runs on the loading thread after each save file is read.
    void setAfterSaveFileRead(std::function<void(std::size_t file)> hook) { m_afterSaveFileRead = std::move(hook); }
    // Test seam: runs on the save worker before the files are written.
    void setBeforeSaveWrite(std::function<void()> hook) { m_saveWorker.setBeforeWrite(std::move(hook)); }
    bool terrainDrawOption() const { return m_terrainDrawOption; }
    bool backgroundsShown() const { return m_backgroundsShown; }
    bool slopeShadowsShown() const { return m_slopeShadowsShown; }

private:
    // Where the zone under the player is looked up: the centre of the player's box, or the
    // centre of the view while there is no player.
    amb::Pt2 pointOfInterest() const;
    // The sky and the rain follow the kind of the biome under the point of interest.
    void followZone(int kind);
    // The saved world, or false with the files kept aside when they cannot be read.
    bool loadSavedWorld();
    // The saved player, kept aside when it cannot be read (or its world was not loaded).
    void loadSavedPlayer();
    void makeNewWorld();
    // Tells the result of a save the worker finished; an exit's save ends the run or is called off.
    void collectSave();
    // "Exit and save": true while the run waits for its last save (drawn, not stepped).
    bool exitAndSave();
    // Holds the folder's lock for a save: taken again when start-up could not take it or its file
    // went meanwhile, and then what start-up does with it held is done first. False with why set.
    bool holdSaveLock(std::string& why);
    // Before a save puts its files in place: a save cut short is finished, the copies due are made,
    // and what stands at the save's names that this run neither loaded nor saved is kept. False,
    // with why set, when this save must not go on; the next save decides again.
    bool clearForSave(std::string& why);
    bool makeCopiesDue(std::string& why);
    // Gives the set at the save's names second names "<name>.kept-<n>" when any of it is not what
    // this run loaded or saved there.
    bool keepUnknown(std::string& why);
    void forgetSeen();
    // Moves the files aside, refused, and says where they went; without the folder's lock nothing
    // is moved: what stays is kept when this run saves.
    std::string setAside(const std::vector<std::size_t>& files);
    // Copies of the bytes of files a load had to change, so the originals outlast the next save;
    // what cannot be copied now is copied before the next save.
    void keepAsLoaded(
        const std::vector<std::size_t>& files, const std::vector<std::string>& warnings, const char* what);
    // Makes the copy, told then saying where it is.
    bool copyAsLoaded(const std::vector<std::size_t>& files, std::string& told, std::string& why);

    amb::InstanceContext* m_context;
    amb::View* m_view;
    terra::World m_world;
    terra::RegionGrid m_regionGrid;
    Lighting m_lighting;
    // Rebuilt when the view changes size.
    std::unique_ptr<amb::Surface> m_worldSurface;
    Sky m_sky;
    ZoneMusic m_zoneMusic;
    MonsterSpawner m_spawner;
    // The player's inventories; bar slot 0 is the primary hand.
    Inventory m_backpack{512};
    Inventory m_itemsBar{12};
    Inventory m_equipment{20};
    TargetSelector m_targetSelector;
    // No player yet: the spawn gives the HUD its id.
    GameHud m_hud{*m_context, &m_backpack, &m_itemsBar, &m_equipment, -1, m_targetSelector.targetIdPtr()};
    GameTime m_time;
    WorldPopulator m_populator;
    std::unique_ptr<Rain> m_rain;
    CameraFollows m_camera;
    // Where the arrow keys steer the camera while there is no player.
    float m_targetX;
    float m_targetY;
    // Owned by the instance context; checked by id before use.
    Character* m_player = nullptr;
    int m_playerId = -1;
    PlayerSaveFile m_playerSaveFile;
    WorldSaveFile m_worldSaveFile;
    AssetDictionary m_dictionary;
    // Display switches: F6, F4, F5.
    bool m_terrainDrawOption = true;
    bool m_backgroundsShown = true;
    bool m_slopeShadowsShown = true;
    // The view size the light map was made for.
    float m_lightingWidth;
    float m_lightingHeight;
    std::optional<std::uint32_t> m_worldSeed;
    bool m_spawnsPlayer = true;
    WorldMaker m_worldMaker;
    // Set by the loading thread when a saved world could not be read; shown once the player is.
    std::vector<std::string> m_loadMessages;
    // Taken on the loading thread, or at a later save when it could not be then: another copy of
    // the game on the same folder does not save.
    SaveFolderLock m_saveLock;
    std::string m_saveError;
    // The start could not take the lock: its work on the folder waits until a save takes it.
    bool m_lockedLate = false;
    // Each file of the set as the start read it, at its path or at a save cut short's temporary;
    // the bytes are kept while a copy of them is due.
    std::array<ReadFile, 3> m_seen;
    // What stands at each save file's name that this run loaded or saved: a save replaces only
    // these, and keeps anything else first.
    std::array<std::optional<amb::FileIdentity>, 3> m_known;
    // Copies of what a load changed that are still to be made, with what the player was told.
    struct CopyDue {
        std::vector<std::size_t> files;
        std::string what;
        std::string told;
    };
    std::vector<CopyDue> m_copiesDue;
    std::function<void(std::size_t file)> m_afterSaveFileRead;
    // A save's notes (a link replaced) are told once a run.
    bool m_saveNotesTold = false;
    // The world came from its file, so the dictionary that translates the player's items is loaded.
    bool m_worldFromFile = false;
    // Written by the loading thread, polled by the main thread before it joins.
    std::atomic<bool> m_worldLoaded{false};
    // The save being written is the one "Exit and save" waits for; it was written.
    bool m_exitSaving = false;
    bool m_exitSaved = false;
    // Last, so that it is destroyed first: the set being written is finished before anything goes.
    SaveWorker m_saveWorker;
};
