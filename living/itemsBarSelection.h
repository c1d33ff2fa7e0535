// The player's bar as the hands use it: the 12-slot bar inventory and its selected place. The
// interface's bar window is the one the game hands the player.
#pragma once

class Inventory;

class ItemsBarSelection {
public:
    virtual Inventory* inventory() const = 0;
    // Exchanges the primary hand (slot 0) and the selected place (slot selected + 1), spell
    // lists included; a selection outside the bar changes nothing.
    virtual void swapSelectedWithPrimary() = 0;

    // The selected place, 0 to 9.
    int selected = 0;

protected:
    ~ItemsBarSelection() = default;
};
