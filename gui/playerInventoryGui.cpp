// Backpack window scrolling.
#include "gui/playerInventoryGui.h"

#include "living/inventory.h"

#include <algorithm>

PlayerInventoryGui::PlayerInventoryGui(Inventory* backpack, int screenX, int screenY)
    : InventoryUi(backpack, screenX + 247, screenY + 50)
{
}

int PlayerInventoryGui::totalRows() const { return static_cast<int>(inventory()->capacity()) / columns(); }

void PlayerInventoryGui::scrollTo(int row)
{
    m_scrollRow = std::max(row, 0);
    if (m_scrollRow + rows() >= totalRows())
        m_scrollRow = totalRows() - rows();
    // An inventory shorter than one page shows from its first row.
    m_scrollRow = std::max(m_scrollRow, 0);
}
