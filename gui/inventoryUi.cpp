// Inventory window grid, hit tests, clicks and drawing.
#include "gui/inventoryUi.h"

#include "common/playerSkills.h"
#include "gui/viewPointer.h"
#include "living/inventory.h"
#include "window/input.h"
#include "window/view.h"

InventoryUi::InventoryUi(Inventory* inventory, int x, int y) : m_inventory(inventory), m_x(x), m_y(y) {}

ItemSlot InventoryUi::click(ItemSlot cursor, int px, int py, bool right)
{
    // Off the grid, slotAt gives -1 and clickSlot hands the cursor back unchanged.
    return clickSlot(std::move(cursor), slotAt(px, py), right);
}

ItemSlot InventoryUi::clickSlot(ItemSlot cursor, int index, bool right)
{
    if (index == -1)
        return cursor;
    return Inventory::click(*m_inventory, std::move(cursor), index, right);
}

// The base window does nothing per frame.
void InventoryUi::step(float) {}

void InventoryUi::draw(const amb::View& view, bool cells) const
{
    // The first visible row: firstSlot 16 with 8 columns is row 2.
    m_inventory->draw(view.x() + static_cast<float>(m_x), view.y() + static_cast<float>(m_y), columns(), rows(),
        firstSlot() / columns(), cells);
}

int InventoryUi::firstSlot() const { return 0; }
int InventoryUi::columns() const { return 8; }
int InventoryUi::rows() const { return 4; }

bool InventoryUi::contains(int px, int py) const { return inventoryGridContains(px, py, m_x, m_y, columns(), rows()); }

int InventoryUi::slotAt(int px, int py) const
{
    if (!contains(px, py))
        return -1;
    // With 28-pixel cells, a pixel 60 right of and 30 below the corner is column 2, row 1: index 0
    // + 2 + 8 = 10.
    const int index = firstSlot() + (px - m_x) / Inventory::cellSize + ((py - m_y) / Inventory::cellSize) * columns();
    // A page scrolled past the end of an inventory that has since shrunk shows no slot there.
    return index >= 0 && index < static_cast<int>(m_inventory->size()) ? index : -1;
}

const ItemSlot* InventoryUi::slotUnder(int px, int py) const
{
    const int index = slotAt(px, py);
    return index < 0 ? nullptr : &m_inventory->slot(index);
}

bool InventoryUi::takePointer(const amb::View& view, ItemSlot& cursor, bool rightClicks)
{
    const ViewPointer p = viewPointer(view);
    if (!contains(p.x, p.y))
        return false;
    // This is set on hover alone, whether or not a button is pressed.
    guiHasMouse = true;
    // A left press wins over a right press in the same frame.
    if (amb::mousePressed(amb::mb_left))
        cursor = click(cursor, p.x, p.y, false);
    else if (rightClicks && amb::mousePressed(amb::mb_right))
        cursor = click(cursor, p.x, p.y, true);
    return true;
}

void InventoryUi::setPosition(int x, int y)
{
    m_x = x;
    m_y = y;
}
