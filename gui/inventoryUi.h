// A window that shows one inventory as a grid of 28-pixel cells fixed to the screen: which slot
// lies under the pointer, the visible page of slots, and clicks turned into the inventory's moves
// with the item the pointer holds (the cursor item).
#pragma once

#include "living/itemSlot.h"

class Inventory;
namespace amb {
class View;
}

class InventoryUi {
public:
    // (x, y): the top-left corner as an offset from the view's top-left corner. The inventory is
    // not owned.
    InventoryUi(Inventory* inventory, int x, int y);
    InventoryUi(const InventoryUi&) = delete;
    InventoryUi& operator=(const InventoryUi&) = delete;
    virtual ~InventoryUi() = default;

    // The new cursor item after a click at the view-relative pixel (px, py).
    virtual ItemSlot click(ItemSlot cursor, int px, int py, bool right);
    // The new cursor item after a click on the inventory's slot index (-1: none).
    virtual ItemSlot clickSlot(ItemSlot cursor, int index, bool right);
    virtual void step(float frameFactor);
    // The visible page, with the cell pictures when cells is set.
    virtual void draw(const amb::View& view, bool cells) const;
    // Inventory index of the first visible cell.
    virtual int firstSlot() const;
    virtual int columns() const;
    // Visible rows.
    virtual int rows() const;

    bool contains(int px, int py) const;
    // The inventory index under the pixel, -1 off the grid or past the inventory's last slot.
    int slotAt(int px, int py) const;
    // The slot under the pixel, null where slotAt gives -1.
    const ItemSlot* slotUnder(int px, int py) const;

    // With the pointer on the window, the interface holds it this frame (guiHasMouse): a left
    // press is a left click into the cursor item, else a right press a right click when the
    // window takes them. False, and nothing done, when the pointer is elsewhere.
    bool takePointer(const amb::View& view, ItemSlot& cursor, bool rightClicks = true);

    Inventory* inventory() const { return m_inventory; }
    int x() const { return m_x; }
    int y() const { return m_y; }
    void setPosition(int x, int y);

private:
    Inventory* m_inventory;
    int m_x;
    int m_y;
};

// The chest window: a plain inventory window at its fixed place.
class ChestGui : public InventoryUi {
public:
    explicit ChestGui(Inventory* chest) : InventoryUi(chest, 240, 128) {}
};
