// The backpack window of the player's screen: 8 columns by 11 visible rows of the 512-slot
// backpack, scrolled by whole rows.
#pragma once

#include "gui/inventoryUi.h"

class PlayerInventoryGui : public InventoryUi {
public:
    // (screenX, screenY): the player's screen origin; the window sits at (+247, +50).
    PlayerInventoryGui(Inventory* backpack, int screenX, int screenY);

    int firstSlot() const override { return m_scrollRow * columns(); }
    int columns() const override { return 8; }
    int rows() const override { return 11; }

    // The inventory's rows of 8 slots (64 for the backpack).
    int totalRows() const;
    // Clamped so that the page stays inside the inventory: row 0 at the least, and the last full
    // page at the most.
    void scrollTo(int row);
    int scrollRow() const { return m_scrollRow; }

private:
    int m_scrollRow = 0;
};
