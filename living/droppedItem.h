// An item stack lying in the world: it falls and slides under tile physics until the player pulls
// it in and picks it up.
#pragma once

#include "living/itemSlot.h"
#include "terra/dynamicForSlopes.h"

#include <cstdint>

namespace amb {
class Rect;
}

// A velocity drawn for loot: two amb::rand draws, vertical first, each component in [-2, 2].
struct DropVelocity {
    float vx = 0;
    float vy = 0;
};
DropVelocity randomDropVelocity();

class DroppedItem : public terra::DynamicForSlopes, public ItemSlot {
public:
    // The item is copied (a spell list is shared). Created inside something solid, the object moves
    // to the nearest free place around and flies away from it.
    DroppedItem(float x, float y, const ItemSlot& item, float vx, float vy);
    // One unit of (category, index).
    DroppedItem(float x, float y, std::uint16_t category, std::uint16_t index, float vx, float vy);
    // One unit with a random velocity, each component in [-2, 2].
    DroppedItem(float x, float y, std::uint16_t category, std::uint16_t index);

    // The instance id, not the item's.
    using amb::ObjectBase::id;
    const ItemSlot& item() const { return *this; }
    ItemSlot& item() { return *this; }

    // Pulls the item toward (px, py) when it lies within radius; true once it is within 32 pixels.
    bool attract(float px, float py, float strength, float radius);

    void step(float dt) override;
    void draw() const override;
    bool placeFree(float x, float y) const override;
    amb::ObjectBase* finalChildInstancePtr() override { return this; }
    const amb::ObjectBase* finalChildInstancePtr() const override { return this; }

    // The collision box an item of this id lies in.
    static const amb::Rect& maskFor(AssetId id);

private:
    DroppedItem(float x, float y, const ItemSlot& item, DropVelocity v) : DroppedItem(x, y, item, v.vx, v.vy) {}
    void leaveSolidPlace();
};

// The attraction shared by dropped items and souls: nothing happens beyond radius or at distance 0;
// returns the distance, or -1 when nothing happened.
float attractToward(float& x, float& y, float& vx, float& vy, float px, float py, float strength, float radius);
