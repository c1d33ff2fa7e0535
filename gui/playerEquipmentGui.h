// The equipment window of the player's screen: the 20 equipment slots as 4 columns by 5 rows,
// each place taking only what may be worn there.
#pragma once

#include "gui/inventoryUi.h"

class PlayerEquipmentGui : public InventoryUi {
public:
    // Worn pieces (resistances and look) and the places that only change the look.
    enum Place { Head = 4, HeadLook = 7, Body = 8, BodyLook = 11, Legs = 12, LegsLook = 15 };

    // (screenX, screenY): the player's screen origin; the window sits at (+18, +32).
    PlayerEquipmentGui(Inventory* equipment, int screenX, int screenY);

    int columns() const override { return 4; }
    int rows() const override { return 5; }

    // A refused click returns the cursor item unchanged and moves nothing.
    ItemSlot clickSlot(ItemSlot cursor, int index, bool right) override;
};
