// The always visible items bar of the player's screen: the 12-slot bar inventory in one row
// centred near the top of the view, with the selected place that the secondary hand uses.
#pragma once

#include "gui/inventoryUi.h"
#include "living/itemsBarSelection.h"

class PlayerGuiItemsBar : public InventoryUi, public ItemsBarSelection {
public:
    // Placed on the view at once; the owner places it again each frame before handling input.
    PlayerGuiItemsBar(Inventory* bar, const amb::View& view);

    int columns() const override { return 12; }
    int rows() const override { return 1; }

    // (int(view width x 0.5 - 168 + 3), 20): the bar follows the view's width.
    void placeOn(const amb::View& view);
    Inventory* inventory() const override { return InventoryUi::inventory(); }
    void swapSelectedWithPrimary() override;

    using InventoryUi::draw;
    // The bar picture, the icons a few pixels off the click grid, and the selection mark.
    void draw(const amb::View& view) const;
};
