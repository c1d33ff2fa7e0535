// A placed piece of furniture, plant, torch, platform or station: it reserves the tiles it covers,
// draws itself from the "decoration" atlas, grows hourly when it is a plant, and gives its tiles
// back with its loot and souls when it goes. Chests, doors and traps derive from it.
#pragma once

#include "assets_api/decorationDefinition.h"
#include "collision/rect.h"
#include "scene/object.h"

#include <cstdint>
#include <vector>

class Decoration : public amb::Object {
public:
    // Registers under the decorations' index with rect as its mask and marks its tiles: the anchor
    // tile of a platform gets front id 4, every footprint tile of anything else front id 2.
    Decoration(float x, float y, unsigned definition, bool flipX, bool flipY);

    // Tiles back, platform riders, loot and souls (nothing but the rectangle while destroy effects
    // are suppressed).
    void eventDestroyed() override;
    void step(float dt) override;
    void draw() const override;
    // The crafting and spell stations are opened here; false: nothing happened.
    virtual bool use(int mode);
    virtual int frameIndex() const;
    virtual bool isRemovable() const { return true; }
    virtual bool isArmed() const { return def().trap; }
    // A pressure plate stepped on.
    virtual void touched() {}
    // A moving blade meeting the mask placed at (x, y).
    virtual bool strikes(const amb::Shape& mask, float x, float y) const;

    bool isChest() const { return def().chest; }
    bool isDoor() const { return def().door; }
    const std::vector<DecorationDefinition::LightPoint>& lightPoints() const { return def().lightPoints; }
    // The neighbour each placement letter leans on, the flips taken into account.
    bool needsSupportBelow() const;
    bool needsSupportAbove() const;
    bool needsSupportLeft() const;
    bool needsSupportRight() const;

    // The torch picture its surroundings choose: the frame, mirrored when it leans on its right.
    struct TorchPose {
        unsigned frame = 0;
        bool mirrored = false;
    };
    TorchPose torchPose() const;

    // One draw: the growth frame of a plant that grows, else a value in 0..254.
    void randomizeFrame();
    // One hourly step of a plant that grows: the game clock's rainy day doubles it.
    void grow();
    void grow(bool rainyDay);

    const DecorationDefinition& def() const;
    unsigned definition() const { return m_definition; }
    bool flippedX() const { return m_flipX != 0; }
    bool flippedY() const { return m_flipY != 0; }
    float frame() const { return m_frame; }
    void setFrame(float frame) { m_frame = frame; }
    // The top-left footprint tile.
    int column() const;
    int row() const;

protected:
    // Front id written into every footprint tile.
    void markFootprint(std::uint16_t frontId) const;

    // The mask: the footprint less one pixel on the right and bottom.
    amb::Rect m_rect;
    std::uint16_t m_definition;
    std::uint8_t m_flipX;
    std::uint8_t m_flipY;
    // Growth frame of a plant.
    float m_frame = 0;
};

// The decorations' light points reach the lighting fill through this; the game calls it once.
void connectDecorationLights();
