// The player's inventory screen: the items bar, the backpack and equipment windows that I shows,
// the item held by the pointer, the windows opened on request, the skills panel keys, the Escape
// menu with "Exit and save", the hover texts and the player's portrait.
#pragma once

#include "gui/hudPanels.h"
#include "gui/playerEquipmentGui.h"
#include "gui/playerGuiItemsBar.h"
#include "gui/playerInventoryGui.h"
#include "living/characterRenderer.h"
#include "living/itemSlot.h"
#include "living/stationWindows.h"

#include <memory>
#include <optional>
#include <thread>

class CraftWindow;
class Inventory;
class SpellBulletEditor;
namespace amb {
class Font;
class InstanceContext;
class View;
} // namespace amb

class PlayerGui {
public:
    // The screen's offset from the view's top-left corner.
    static constexpr int originX = 34, originY = 80;

    // The context is where the player is looked up; the inventories are the Game's.
    PlayerGui(
        const amb::InstanceContext& context, Inventory* backpack, Inventory* bar, Inventory* equipment, int playerId);
    ~PlayerGui();
    PlayerGui(const PlayerGui&) = delete;
    PlayerGui& operator=(const PlayerGui&) = delete;

    // The last screen built; null once it is gone.
    static PlayerGui* instance();
    // The screen's bitmap font.
    static const amb::Font& font();

    void setPlayerId(int id);
    int playerId() const { return m_playerId; }

    // Before the world steps: keys, windows and clicks; sets guiHasMouse when the interface
    // holds the pointer, and then a press it took does not reach the world.
    void update(const amb::View& view, float frameFactor);
    void draw(const amb::View& view) const;

    // The spell-bullet editor; replaces an open one. False when none was opened: off the main
    // thread, or while the world is still loading.
    bool openSpellEditor();
    // The craft window of a Craft table index (O opens the default book); replaces an open one.
    // False when none was opened, as for the editor.
    bool openCraftWindow(int station);
    // The same for a station standing in the world: the window closes once the station is out of
    // the view, when the player has walked away from it.
    bool openCraftWindow(int station, const StationArea& area);

    // Pointer (view-relative) inside the screen rectangle (x1, y1)-(x2, y2), edges included.
    static bool pointerIn(const amb::View& view, int x1, int y1, int x2, int y2);

    PlayerGuiItemsBar& itemsBar() { return m_itemsBar; }
    PlayerInventoryGui& backpackWindow() { return m_backpack; }
    PlayerEquipmentGui& equipmentWindow() { return m_equipment; }
    ItemSlot& cursorItem() { return m_cursorItem; }
    bool inventoryShown() const { return m_inventoryShown; }
    bool menuOpen() const { return m_menuOpen; }
    bool craftWindowOpen() const { return m_craftWindow != nullptr; }
    const CraftWindow* craftWindow() const { return m_craftWindow.get(); }
    bool spellEditorOpen() const { return m_spellEditor != nullptr; }
    // "Exit and save" was chosen; the game saves and ends.
    bool exitAndSave() const { return m_exitAndSave; }
    // The save failed: the game goes on, back in the menu.
    void cancelExit() { m_exitAndSave = false; }
    // The item on the pointer goes where a pick-up would put it, in the bar or the backpack; false
    // when some of it found no room (that stays on the pointer).
    bool stowCursorItem();

private:
    bool mayOpenWindows() const;
    // The open craft window's station is still in the view (always, for a window without one).
    bool stationInSight(const amb::View& view) const;
    void menuInput(const amb::View& view);
    void inventoryInput(const amb::View& view, float frameFactor);
    void drawHoverText(const amb::View& view) const;
    // The player in the armour it shows, without its weapon; nothing while there is no player.
    void drawPortrait(const amb::View& view) const;
    // With the pointer at (px, py) on the window: the slot's item text, or the caption of an
    // empty slot when it has one; false when the pointer is elsewhere.
    bool drawSlotText(const InventoryUi& window, int px, int py, float x, float y, const char* (*caption)(int)) const;
    void drawItemText(float x, float y, const ItemSlot& item) const;

    const amb::InstanceContext* m_context;
    PlayerHudPanel m_hudPanel;
    PlayerGuiItemsBar m_itemsBar;
    PlayerInventoryGui m_backpack;
    PlayerEquipmentGui m_equipment;
    // Empty while no craft window is open; every path that closes one resets it.
    std::unique_ptr<CraftWindow> m_craftWindow;
    // Where the open craft window's station stands; empty for the book that O opens.
    std::optional<StationArea> m_stationArea;
    std::unique_ptr<SpellBulletEditor> m_spellEditor;
    // The portrait's own pose: standing still, whatever the player does.
    CharacterRenderer m_portrait;
    ItemSlot m_cursorItem;
    bool m_inventoryShown = false;
    bool m_menuOpen = false;
    bool m_exitAndSave = false;
    int m_playerId;
    // Windows are opened on this thread only (the loading thread uses stations while placing).
    std::thread::id m_thread;
};
