// A chest: a decoration holding 32 item slots. World generation fills and closes it; the player
// opens it for its price in souls, it plays its opening animation and spills its contents.
#pragma once

#include "living/decoration.h"
#include "living/inventory.h"

class Chest : public Decoration {
public:
    static constexpr unsigned slots = 32;

    // Open and empty, showing its last frame: what a player places.
    Chest(float x, float y, unsigned definition);

    void step(float dt) override;
    void draw() const override;
    // Mode 2 fills and closes it from its loot lists (no souls, no sound); any other mode opens it
    // when it is closed and the player can pay.
    bool use(int mode) override;
    // Only an empty chest may be mined or built over.
    bool isRemovable() const override { return m_inventory.isEmpty(); }

    // Front id 3 on the footprint: the block under it cannot be dug.
    void lockTiles() const { markFootprint(3); }
    const Inventory& inventory() const { return m_inventory; }
    // After a load: the contents, closed.
    void setInventory(const Inventory& inventory);
    float animation() const { return m_animation; }
    bool opened() const { return m_opened; }

private:
    bool fill();
    bool open();
    void spill();
    float lastFrame() const;

    Inventory m_inventory{slots};
    float m_animation;
    bool m_opened = true;
};
