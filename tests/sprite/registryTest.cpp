// The atlas registry and the sprite functions' checks, on atlases without
// textures: every failure comes before any drawing, so no display is needed.
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Runs f and returns the runtime_error text, or a marker text so that a call that does not throw
// shows up as a mismatch. Other exception types are not caught.
std::string message(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

// An atlas with sprite 1 "hero" (4 frames of 16 by 24, origin 8, 24).
amb::MetaTexture* heroAtlas()
{
    // The atlas is returned raw; the caller owns it until metatextureAdd takes it, or must delete
    // it itself.
    auto* atlas = new amb::MetaTexture();
    amb::TexturePacker::TextureInfo info;
    info.name = "hero";
    info.frames = 4;
    info.frameWidth = 16;
    info.frameHeight = 24;
    info.xOrigin = 8;
    info.yOrigin = 24;
    for (int i = 0; i < 4; ++i) {
        info.bounds.push_back({0, 0, 16, 24});
        // The frames lie side by side at x = 16 * i on a 64 by 32 sheet, which the texture
        // coordinates below depend on.
        atlas->addFrame(16 * i, 0, 16, 24);
    }
    atlas->addAnimation(info);
    atlas->setSize(64, 32);
    return atlas;
}

class RegistryTest : public testing::Test {
protected:
    // The registry is global, so clearing it after each test keeps every test starting with no
    // atlas.
    void TearDown() override { amb::metatextureClear(); }
};

TEST_F(RegistryTest, NoCurrentAtlas)
{
    const char* none = "Try to use a non existing metatexture.";
    const struct {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[] { amb::spriteIndex("hero"); }, none},
        {[] { amb::spriteGetWidth(1); }, none},
        {[] { amb::drawSprite(1, 0, 0, 0); }, none},
        {[] { amb::drawSprite("hero", 0, 0, 0); }, none},
        {[] { amb::spritesGet(); }, none},
        {[] { amb::metatextureGet(); }, "Current Metatexture is empty."},
        {[] { amb::metatextureUse("ui"); }, "Metatexture ui doesn't exists."},
        {[] { amb::metatextureFind("ui"); }, "Metatexture ui doesn't exists."},
        {[] { amb::metatextureBind("ui"); }, "Metatexture ui doesn't exists."},
    };
    // Each sprite call fails with the same message when there is no current atlas, and name
    // lookups name the missing atlas.
    for (const auto& c : cases)
        EXPECT_EQ(message(c.call), c.text);
    // With no argument and no atlas, bind reports false instead of throwing.
    EXPECT_FALSE(amb::metatextureBind());
    amb::metatextureRemove("ui"); // nothing to remove
}

TEST_F(RegistryTest, FirstAtlasBecomesCurrentAndRemovalLeavesNone)
{
    amb::MetaTexture* first = heroAtlas();
    amb::MetaTexture* second = new amb::MetaTexture();
    // Only the first atlas added becomes current; later adds and find leave the current one alone.
    amb::metatextureAdd("first", first);
    amb::metatextureAdd("second", second);
    EXPECT_EQ(amb::metatextureGet(), first);
    EXPECT_EQ(amb::metatextureFind("second"), second);
    EXPECT_EQ(amb::metatextureGet(), first);
    // A duplicate name is refused, and second stays registered under its own name only.
    EXPECT_EQ(message([&] { amb::metatextureAdd("first", second); }), "Metatexture first already exists.");

    amb::metatextureUse("second");
    EXPECT_EQ(amb::metatextureGet(), second);
    // The current atlas decides lookups, and second has no sprites.
    EXPECT_EQ(amb::spriteIndex("hero"), -1);
    amb::metatextureUse("first");
    // Removing the current atlas leaves none current.
    amb::metatextureRemove("first");
    EXPECT_EQ(message([] { amb::metatextureGet(); }), "Current Metatexture is empty.");
    EXPECT_EQ(message([] { amb::drawSprite(1, 0, 0, 0); }), "Try to use a non existing metatexture.");
    // Removal does not destroy: the holder deletes it.
    EXPECT_EQ(first->spriteIndex("hero"), 1);
    delete first;
    // The remaining one is destroyed by metatextureClear in TearDown.
}

TEST_F(RegistryTest, SpriteQueriesAndTheirErrors)
{
    amb::metatextureAdd("atlas", heroAtlas());
    EXPECT_EQ(amb::spriteIndex("hero"), 1);
    EXPECT_TRUE(amb::spriteExists("hero"));
    EXPECT_FALSE(amb::spriteExists("ghost"));
    EXPECT_EQ(amb::spriteIndex("ghost"), -1);
    EXPECT_EQ(amb::spritesGet().size(), 1u);
    EXPECT_EQ(amb::spriteGetWidth("hero"), 16);
    EXPECT_EQ(amb::spriteGetHeight(1), 24);
    EXPECT_EQ(amb::spriteGetNumber("hero"), 4);
    // Sprite 0 exists but has no frames, so its count is 0, while unknown indices throw below.
    EXPECT_EQ(amb::spriteGetNumber(0), 0);
    EXPECT_EQ(amb::spriteGetXOffset("hero"), 8);
    EXPECT_EQ(amb::spriteGetYOffset(1), 24);

    // Offsets are read back as integers: 2.75 and 3.5 become 2 and 3.
    amb::spriteSetOffset("hero", 2.75f, 3.5f);
    EXPECT_EQ(amb::spriteGetXOffset(1), 2); // truncated
    EXPECT_EQ(amb::spriteGetYOffset(1), 3);

    // Named positions: centre and middle are half the cell, others 0.
    const struct {
        amb::Sprite::Offset x, y;
        float ox, oy;
    } named[] = {
        {amb::Sprite::Right, amb::Sprite::Bottom, 16, 24},
        {amb::Sprite::Center, amb::Sprite::Middle, 8, 12},
        {amb::Sprite::Left, amb::Sprite::Top, 0, 0},
        {amb::Sprite::Top, amb::Sprite::Left, 0, 0},
        {amb::Sprite::Middle, amb::Sprite::Right, 8, 0},
    };
    for (const auto& n : named) {
        // The named positions are read per axis: Right on x gives the full width 16, but Right
        // passed as y gives 0.
        amb::spriteSetOffset(1, n.x, n.y);
        EXPECT_EQ(amb::metatextureGet()->getXOffset(1), n.ox);
        EXPECT_EQ(amb::metatextureGet()->getYOffset(1), n.oy);
    }

    float uv[4];
    // Frame 2 starts at x 32 on the 64-wide sheet: u from 32/64 = 0.5 to 48/64 = 0.75, v up to
    // 24/32 = 0.75.
    amb::spriteGetTexCoords(1, 2, uv);
    EXPECT_FLOAT_EQ(uv[0], 0.5f);
    EXPECT_FLOAT_EQ(uv[2], 0.75f);
    EXPECT_FLOAT_EQ(uv[3], 0.75f);
    // The part at (4, 8) in frame 0 maps to 4/64 and 8/32.
    amb::spritePartGetTexCoords(1, 0, 4, 8, 4, 8, uv);
    EXPECT_FLOAT_EQ(uv[0], 4.0f / 64);
    EXPECT_FLOAT_EQ(uv[1], 8.0f / 32);

    const struct {
        std::function<void()> call;
        const char* text;
    } errors[] = {
        {[] { amb::drawSprite("ghost", 0, 0, 0); }, "Sprite -1 doesn't exists."},
        {[] { amb::drawSpriteExt("ghost", 0, 0, 0, 1, 1, 0); }, "Sprite -1 doesn't exists."},
        {[] { amb::drawSprite(0, 0, 0, 0); }, "Sprite 0 have no frames."},
        {[] { amb::drawSpriteRotated(0, 0, 0, 0, 90); }, "Sprite 0 have no frames."},
        {[] { amb::drawSpritePart(2, 0, 0, 0, 1, 1, 0, 0); }, "Sprite 2 doesn't exists."},
        {[] { amb::drawSpriteReversed(5, 0, 0, 0, true, false); }, "Sprite 5 doesn't exists."},
        {[] { amb::drawSpriteScaled(-3, 0, 0, 0, 2.0); }, "Sprite -3 doesn't exists."},
        {[] { amb::drawSpriteNumber("ghost", 12, 0, 0, 1, true, 0, 0); }, "Sprite -1 doesn't exists."},
        {[] { amb::spriteGetWidth("ghost"); }, "Sprite -1 doesn't exists."},
        {[] { amb::spriteSetXOffset(9, 1); }, "Sprite 9 doesn't exists."},
        {[] { amb::spriteSetOffset("ghost", amb::Sprite::Center, amb::Sprite::Center); }, "Sprite -1 doesn't exists."},
        {[] {
             float t[4];
             amb::spriteGetTexCoords(1, 4, t);
         },
            "Sprite 1 has no frame 4."},
    };
    // Names that are not found become -1 in the message; index 0 gets a separate no-frames
    // message; frame 4 is past frames 0 to 3.
    for (const auto& e : errors)
        EXPECT_EQ(message(e.call), e.text);
}

TEST_F(RegistryTest, RenderAutoFlag)
{
    amb::metatextureAdd("atlas", heroAtlas());
    // A new atlas renders automatically until spritesRenderAuto changes the current one.
    EXPECT_TRUE(amb::metatextureGet()->renderAuto());
    amb::spritesRenderAuto(false);
    EXPECT_FALSE(amb::metatextureGet()->renderAuto());
}

} // namespace
