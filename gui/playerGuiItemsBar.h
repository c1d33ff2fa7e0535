// The always visible items bar of the player's screen: the 12-slot bar inventory in one row
// centred near the top of the view, with the selected place that the secondary hand uses.
#pragma once

#include "gui/inventoryUi.h"

class PlayerGuiItemsBar : public InventoryUi {
public:
    // Placed on the view at once; the owner places it again each frame before handling input.
    PlayerGuiItemsBar(Inventory* bar, const amb::View& view);

    int columns() const override { return 12; }
    int rows() const override { return 1; }

    // (int(view width x 0.5 - 168 + 3), 20): the bar follows the view's width.
    void placeOn(const amb::View& view);
    // Exchanges the primary hand (slot 0) and the selected place (slot selected + 1), spell
    // lists included; a selection outside the bar changes nothing.
    void swapSelectedWithPrimary();

    using InventoryUi::draw;
    // The bar picture, the icons a few pixels off the click grid, and the selection mark.
    void draw(const amb::View& view) const;

    // The selected place, 0 to 9.
    int selected = 0;
};
