// The player's screen: the items bar, the item held by the pointer, the windows (the inventory
// that I shows, the skills panel, the craft and spell windows), the Escape menu with "Exit and
// save" and the hover texts.
#pragma once

#include "gui/hudPanels.h"
#include "gui/inventoryWindow.h"
#include "gui/playerGuiItemsBar.h"
#include "gui/screenWindows.h"
#include "living/itemSlot.h"
#include "living/stationWindows.h"

#include <memory>
#include <thread>
#include <vector>

class CraftWindow;
class Inventory;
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
    PlayerInventoryGui& backpackWindow() { return m_inventory->backpack(); }
    PlayerEquipmentGui& equipmentWindow() { return m_inventory->equipment(); }
    ItemSlot& cursorItem() { return m_cursorItem; }
    bool inventoryShown() const { return m_inventory->isOpen(); }
    bool menuOpen() const { return m_menuOpen; }
    bool craftWindowOpen() const { return m_craft->isOpen(); }
    const CraftWindow* craftWindow() const { return m_craft->window(); }
    bool spellEditorOpen() const { return m_spellEditor->isOpen(); }
    // "Exit and save" was chosen; the game saves and ends.
    bool exitAndSave() const { return m_exitAndSave; }
    // The save failed: the game goes on, back in the menu.
    void cancelExit() { m_exitAndSave = false; }
    // The item on the pointer goes where a pick-up would put it, in the bar or the backpack; false
    // when some of it found no room (that stays on the pointer).
    bool stowCursorItem();

private:
    // Adds a window on top of those listed before it.
    template <class Window, class... Args> Window* addWindow(Args&&... args);
    bool mayOpenWindows() const;
    bool anyWindowOpen() const;
    // The keys that open and close the windows; Escape closes every open one.
    void windowKeys();
    // The windows' pointer steps; false when one closed itself, which ends the frame's input.
    bool windowsPointer(const amb::View& view, float frameFactor);
    void menuInput(const amb::View& view);
    void drawHoverText(const amb::View& view) const;
    // With the pointer at (px, py) on the window: the slot's item text, or the caption of an
    // empty slot when it has one; false when the pointer is elsewhere.
    bool drawSlotText(const InventoryUi& window, int px, int py, float x, float y, const char* (*caption)(int)) const;
    void drawItemText(float x, float y, const ItemSlot& item) const;

    PlayerHudPanel m_hudPanel;
    PlayerGuiItemsBar m_itemsBar;
    ItemSlot m_cursorItem;
    // The windows bottom to top, as they are drawn; the constructor lists them.
    std::vector<std::unique_ptr<ScreenWindow>> m_windows;
    // Those of them that are opened from outside or looked at.
    InventoryWindow* m_inventory;
    CraftScreenWindow* m_craft;
    SpellEditorWindow* m_spellEditor;
    bool m_menuOpen = false;
    bool m_exitAndSave = false;
    int m_playerId;
    // Windows are opened on this thread only (the loading thread uses stations while placing).
    std::thread::id m_thread;
};
