// Decorations: their stable variants, hourly growth of plants, the tiles and loot their
// destruction gives back, platforms taking their riders along, and their light points.
#include "worldObjectsFixture.h"

#include "game/game.h"
#include "living/worldEditing.h"
#include "living/soul.h"
#include "living/stationWindows.h"
#include "assets_api/craftDefinition.h"
#include "terra/render/lighting.h"
#include "terra/slopeShape.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Converts a tile index to its pixel coordinate at 16 pixels a tile, so px(3) is 48 and px(20) is
// 320.
constexpr float px(int tile) { return static_cast<float>(tile * 16); }

// Fixture on WorldObjects that adds one helper for defining a growing plant; every test below
// registers its own definitions through define.
struct Decorations : WorldObjects {
    // A plant of five growth frames standing on dirt: 0.4 a step plus up to 0.6 more.
    unsigned plant(const std::vector<DecorationDefinition::HarvestStage>& stages = {})
    {
        // The lambda sets the growth fields on the one-tile definition, and the helper returns the
        // index that define gives back, for use in instanceCreate and placeDecoration.
        return define("D", 1, 1, [&](DecorationDefinition& d) {
            d.grow = true;
            d.frames = 5;
            d.soil = AssetId(AssetCategory::Block, 6);
            // A growth step adds growSpeedMin plus a random fraction of growSpeedRange, which the
            // step helper below recomputes as 0.4 + r × 0.6 / 32767; a draw of 16383 gives about
            // 0.7.
            d.growSpeedMin = 0.4f;
            d.growSpeedRange = 0.6f;
            // With no stages given, destroying the plant drops only its definition's own drops,
            // since no harvest stage matches.
            d.harvestStages = stages;
        });
    }
};

} // namespace

// The variant comes from the tile position and the definition alone, so the same tile gives the
// same index each time and neighbouring tiles give different ones.
TEST_F(Decorations, APlainDecorationShowsAStableVariantOfItsTile)
{
    const unsigned rock = define("");
    auto* a = amb::instanceCreate<Decoration>(px(3), px(5), rock, false, false);
    auto* b = amb::instanceCreate<Decoration>(px(4), px(5), rock, false, false);
    auto* c = amb::instanceCreate<Decoration>(px(3), px(6), rock, false, false);
    // These three values pin the variant derived from each position; any change to that derivation
    // changes them.
    EXPECT_EQ(a->frameIndex(), 21791);
    EXPECT_EQ(b->frameIndex(), 126298);
    EXPECT_EQ(c->frameIndex(), 15839);
    // Destroying and re-creating at (3, 5) must give the first index again, which shows that no
    // per-instance state feeds the variant.
    a->instanceDestroy();
    EXPECT_EQ(amb::instanceCreate<Decoration>(px(3), px(5), rock, false, false)->frameIndex(), 21791);

    // An animated decoration takes its frame from the shared elapsed time instead of from its
    // tile.
    const unsigned flame = define("", 1, 1, [](DecorationDefinition& d) { d.animationSpeed = 0.25f; });
    const float before = elapsedTime();
    // Moves the shared clock to exactly 40, so the frame is 40 × 0.25 = 10.
    advanceElapsedTime(40.f - before);
    EXPECT_EQ(amb::instanceCreate<Decoration>(px(8), px(8), flame, false, false)->frameIndex(), 10);
    // Puts the shared clock back to where it was, so later tests see the elapsed time they started
    // with.
    advanceElapsedTime(before - 40.f);
}

// Covers the three growth factors in turn (none, rain, a ground tile under the soil), then the
// clamp at the last frame, then decorations that do not grow.
TEST_F(Decorations, PlantsGrowHourlyFasterInRainSlowerOnGroundAndStopAtTheirLastFrame)
{
    // Lays a floor on row 21, so the plant placed on row 20 has soil under it and placeDecoration
    // can succeed.
    floor(21);
    auto* p = static_cast<Decoration*>(placeDecoration(*world, px(10), px(20), plant(), false, false));
    ASSERT_NE(p, nullptr);
    // Reseeds amb::rand with 7 and reads the draw that grow will use, then reseeds again so grow
    // consumes the same draw; returns the frame gained and the dry base gain for that draw.
    const auto step = [&](bool rainy) {
        amb::srand(7);
        const float r = static_cast<float>(amb::rand());
        amb::srand(7);
        const float before = p->frame();
        p->grow(rainy);
        return std::pair{p->frame() - before, 0.4f + r * 0.6f / 32767.f};
    };
    auto [gained, base] = step(false);
    // Dry and with nothing under it, the gain is exactly one base step.
    EXPECT_FLOAT_EQ(gained, base);
    p->setFrame(0);
    std::tie(gained, base) = step(true);
    // Rain doubles the step; the frame is reset first so the cap at frame 4 cannot cut the gain
    // short.
    EXPECT_FLOAT_EQ(gained, 2 * base);

    // Adds a ground tile in row 21 under column 10, the plant's soil tile, which triggers the
    // slowdown.
    grid.addGroundTile(10, 21, 0, terra::GroundTile::sideTop);
    p->setFrame(0);
    std::tie(gained, base) = step(false);
    EXPECT_FLOAT_EQ(gained, 0.5f * base) << "a ground decoration under it slows it";
    p->setFrame(0);
    std::tie(gained, base) = step(true);
    // With rain and the ground tile together the gain is 2 × base and not 2 × 0.5 × base, so rain
    // overrides the ground factor.
    EXPECT_FLOAT_EQ(gained, 2 * base) << "rain wins over the ground";

    p->setFrame(3.9f);
    p->grow(false); // at least 0.2 more: 4.1 to 4.7, below the frame count
    // frameIndex is the whole part of the fractional frame: 4.1 to 4.7 all give 4.
    EXPECT_EQ(p->frameIndex(), 4);
    p->setFrame(4.8f);
    // From 4.8, rain adds at least 0.8, which would pass frame 5; grow clamps the frame to 4, the
    // last of the five frames.
    p->grow(true);
    EXPECT_EQ(p->frame(), 4.f) << "stops at the last frame";

    // Only plants that grow take the step; the others draw nothing.
    const unsigned rock = define("D");
    // A definition that does not grow, placed away from the plant.
    auto* still = amb::instanceCreate<Decoration>(px(30), px(20), rock, false, false);
    // grow on a decoration that does not grow must take no draw: the first draw after the call
    // must equal the first draw after reseeding with 3.
    amb::srand(3);
    still->grow(true);
    EXPECT_EQ(still->frame(), 0.f);
    const int next = amb::rand();
    amb::srand(3);
    EXPECT_EQ(next, amb::rand());
}

// randomizeFrame makes one draw: a plant keeps draw % frames (0 to 4 here), and any other
// decoration keeps draw % 255, which gives 0 to 254.
TEST_F(Decorations, AFirstFrameIsDrawnForPlantsFromTheirFramesAndFromZeroTo254Otherwise)
{
    const unsigned grower = plant();
    const unsigned rock = define("");
    // Fifty seeds cover many remainders; each seed is set again before each of the two calls so
    // both see the same draw.
    for (int i = 0; i < 50; ++i) {
        auto* p = amb::instanceCreate<Decoration>(px(i), px(10), grower, false, false);
        auto* r = amb::instanceCreate<Decoration>(px(i), px(12), rock, false, false);
        amb::srand(static_cast<std::uint32_t>(i));
        const int draw = amb::rand();
        amb::srand(static_cast<std::uint32_t>(i));
        p->randomizeFrame();
        EXPECT_EQ(p->frame(), static_cast<float>(draw % 5));
        amb::srand(static_cast<std::uint32_t>(i));
        r->randomizeFrame();
        EXPECT_EQ(r->frame(), static_cast<float>(draw % 255));
    }
}

// Checks that the footprint tiles are restored, a wall tile's health against a sloped one, and
// that loot and souls drop once, including a plant's stage harvest.
TEST_F(Decorations, DestroyingGivesTheTilesBackAndDropsTheLootOnce)
{
    floor(21, 0, 10, 7);
    for (int c = 0; c < 5; ++c)
        at(c, 18).backId = 7; // planks behind the top row
    at(1, 19).frontShape = 5; // a footprint over a slope: part of a block's health
    // A 2 × 3 footprint with a certain drop of exactly three wood and exactly two souls.
    const unsigned bookcase = define("D", 2, 3, [&](DecorationDefinition& d) {
        d.drops = {{1.f, woodItem, 3, 3}};
        d.dropSoulsMin = d.dropSoulsMax = 2;
    });
    // Anchored at tile (0, 18), the bookcase covers columns 0 to 1 and rows 18 to 20 and rests on
    // the floor in row 21.
    Decoration* shelf = placeDecoration(*world, px(0), px(18), bookcase, false, false);
    ASSERT_NE(shelf, nullptr);
    // While the bookcase stands, each of its six tiles carries front id 2.
    for (int j = 18; j <= 20; ++j)
        for (int i = 0; i <= 1; ++i)
            ASSERT_EQ(at(i, j).frontId, 2);
    // A single destroy must clear all six tiles and spawn the loot; the checks that follow count
    // one item stack and one soul.
    shelf->instanceDestroy();
    for (int j = 18; j <= 20; ++j)
        for (int i = 0; i <= 1; ++i)
            EXPECT_EQ(at(i, j).frontId, 0) << i << "," << j;
    EXPECT_EQ(at(0, 18).health, 12) << "the wall's health";
    // The slope tile has no wall behind it, so its health is block 0's health scaled by the fill
    // of shape 5, and that product is 0.
    EXPECT_EQ(at(1, 19).health, static_cast<int>(0 * terra::shapeFill(5))) << "no wall: block 0's";
    const auto& items = context->instances(ObjectType::DroppedItem);
    ASSERT_EQ(items.size(), 1u);
    const auto* item = dynamic_cast<const DroppedItem*>(items[0]);
    EXPECT_EQ(item->item().count(), 3);
    // Dropped at (8 x 2 - 12, 18 x 16 + 8 x 3 - 12), then pushed out of nothing.
    EXPECT_EQ(item->position.x, 4.f);
    EXPECT_EQ(item->position.y, px(18) + 12);
    // Both souls come as one Soul instance that carries the amount 2.
    ASSERT_EQ(count(ObjectType::Soul), 1);
    EXPECT_EQ(static_cast<const Soul*>(context->instances(ObjectType::Soul)[0])->amount, 2);

    // A plant drops its stage's harvest first.
    const unsigned crop = plant({{0, 2, {{1.f, dirtItem, 1, 1}}}, {3, 4, {{1.f, woodItem, 5, 5}}}});
    // Placed on the floor at (8, 20), away from the bookcase's stack, which still lies on the
    // ground.
    auto* ripe = static_cast<Decoration*>(placeDecoration(*world, px(8), px(20), crop, false, false));
    ASSERT_NE(ripe, nullptr);
    // Frame 3.5 falls in the stage that covers frames 3 to 4, so that stage's five wood drop; the
    // stage for frames 0 to 2 gives nothing.
    ripe->setFrame(3.5f);
    ripe->instanceDestroy();
    // Three wood are still left from the bookcase, plus the five from the harvest.
    EXPECT_EQ(dropped(woodItem), 3 + 5);
    EXPECT_EQ(dropped(dirtItem), 0);
}

// With destroy effects suppressed, the instance is still removed, but its tiles keep front id 2
// and no loot spawns.
TEST_F(Decorations, SuppressedEffectsLeaveTilesAndLootAlone)
{
    floor(21);
    const unsigned pot = define("D", 1, 1, [&](DecorationDefinition& d) { d.drops = {{1.f, woodItem, 1, 1}}; });
    Decoration* p = placeDecoration(*world, px(5), px(20), pot, false, false);
    // The flag is set only around this one destroy, so later code destroys with the normal
    // effects.
    setDestroyEffectsSuppressed(true);
    p->instanceDestroy();
    setDestroyEffectsSuppressed(false);
    EXPECT_EQ(at(5, 20).frontId, 2);
    EXPECT_EQ(dropped(woodItem), 0);
    EXPECT_EQ(decorations(), 0);
}

// Destroying a platform also destroys a decoration standing on its anchor tile; one beside it on
// the platform's second tile stays.
TEST_F(Decorations, APlatformTakesWhatStandsOnItAlong)
{
    const unsigned platform = define("", 2, 1, [](DecorationDefinition& d) { d.platform = true; });
    const unsigned flower = define("D");
    const unsigned lantern = define("");
    at(10, 20).backId = 7;
    Decoration* shelf = placeDecoration(*world, px(10), px(20), platform, false, false);
    ASSERT_NE(shelf, nullptr);
    // The platform's second tile is not given id 4, so only decorations over column 10 count as
    // standing on it.
    EXPECT_EQ(at(10, 20).frontId, 4) << "only the anchor tile is a platform";
    ASSERT_NE(placeDecoration(*world, px(10), px(19), flower, false, false), nullptr);
    ASSERT_NE(placeDecoration(*world, px(11), px(19), lantern, false, false), nullptr);
    shelf->instanceDestroy();
    EXPECT_EQ(at(10, 19).frontId, 0) << "the flower fell";
    // The lantern keeps front id 2 after the platform goes, and it is the one decoration left.
    EXPECT_EQ(at(11, 19).frontId, 2) << "the lantern does not stand on anything";
    EXPECT_EQ(decorations(), 1);
}

// decorationLightPoints is a function pointer that stays null until connectDecorationLights sets
// it; it then returns the definition's points for a decoration and null for any other instance.
TEST_F(Decorations, LightPointsReachTheLightingOnceConnected)
{
    const unsigned lamp = define("", 1, 1, [](DecorationDefinition& d) {
        d.lightPoints = {{8, 4, 0x00ffaa}, {2, 2, 0x0000ff}};
    });
    auto* d = amb::instanceCreate<Decoration>(px(2), px(2), lamp, false, false);
    connectDecorationLights();
    ASSERT_NE(decorationLightPoints, nullptr);
    // Both points come back in the order they were defined.
    const auto* points = decorationLightPoints(*d);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->size(), 2u);
    EXPECT_EQ((*points)[0].color, 0x00ffaau);
    // A dropped item is an instance that is not a decoration, so the lookup returns null for it.
    auto* other = amb::instanceCreate<DroppedItem>(10.f, 10.f, ItemSlot(woodItem, 1), 0.f, 0.f);
    EXPECT_EQ(decorationLightPoints(*other), nullptr);
}

TEST_F(Decorations, ATorchLeansOnWhatHoldsIt)
{
    // Standing frames 0-1, wall frames 10-13, free frames 20-22; not animated, so the variant of
    // the tile picks the frame within each pair.
    const unsigned torch = define("", 1, 1, [](DecorationDefinition& d) {
        d.torch = true;
        // Pairs of first frame and frame count, for the standing, wall and free poses in that
        // order.
        d.torchValues = {0, 2, 10, 4, 20, 3};
    });
    // Finds the first shape below 47 whose top is not full, for the slope case; if every shape has
    // a full top, the search stops at 47.
    int slope = 0;
    while (slope < 47 && terra::shapeFullTop(slope))
        ++slope;
    struct Case {
        const char* what;
        // Each offset is in tiles from the torch at (40, 40); dy = 1 is the tile below.
        std::vector<std::pair<int, int>> blocks; // offsets from the torch
        int shape;
        int first, count;
        bool mirrored;
    } cases[] = {
        {"a block below, a wall beside", {{0, 1}, {-1, 0}}, 38, 0, 2, false},
        {"a wall on its left", {{-1, 0}}, 38, 10, 4, false},
        {"a block below-left", {{-1, 1}}, 38, 10, 4, false},
        {"a wall on its right", {{1, 0}}, 38, 10, 4, true},
        {"nothing", {}, 38, 20, 3, false},
        {"a slope below with no full top", {{0, 1}}, slope, 20, 3, false},
    };
    // Clears every instance and resizes the world before each case, so blocks from one case do not
    // carry into the next.
    for (const Case& c : cases) {
        context->clear();
        world->resize(1, 1);
        for (auto [dx, dy] : c.blocks)
            put(40 + dx, 40 + dy, c.shape);
        auto* t = amb::instanceCreate<Decoration>(px(40), px(40), torch, false, false);
        const Decoration::TorchPose pose = t->torchPose();
        // The expected frame is first + variant % count; a variant of 21 against a wall gives 10 +
        // 21 % 4 = 11. Only a wall on the right mirrors the sprite.
        EXPECT_EQ(pose.frame, static_cast<unsigned>(c.first + t->frameIndex() % c.count)) << c.what;
        EXPECT_EQ(pose.mirrored, c.mirrored) << c.what;
    }
}

// Opening needs an interface callback and the interface's thread; a craft station also needs a
// loaded definition behind its index.
TEST_F(Decorations, StationsOpenTheirWindowsOnlyOnTheInterfacesThreadAndOnlyForALoadedBook)
{
    // Three loaded craft definitions make indices 0 to 2 valid, so index 3 counts as a book that
    // is not loaded.
    StaticContainer<CraftDefinition>::_elements.resize(3);
    std::string opened;
    // The first callback gets the craft station's index and the second handles the spell-bullet
    // station; each appends to opened, so the order of calls shows in the text.
    setStationWindows({[&](int station, const StationArea&) { opened += "craft " + std::to_string(station) + ";"; },
        [&] { opened += "spell;"; }});
    struct Case {
        const char* name;
        AssetId craft;
        bool spell;
        const char* opens;
    } cases[] = {
        {"plain", AssetId(), false, ""},
        {"bench", AssetId(AssetCategory::Craft, 2), false, "craft 2;"},
        {"both", AssetId(AssetCategory::Craft, 1), true, "craft 1;spell;"},
        {"spell only", AssetId(), true, "spell;"},
        {"book not loaded", AssetId(AssetCategory::Craft, 3), false, ""},
        {"not a book", AssetId(AssetCategory::Block, 1), true, "spell;"},
    };
    // Each station takes every second column, so no two of them share a tile.
    int column = 0;
    for (const Case& c : cases) {
        const unsigned def = define("", 1, 1, [&](DecorationDefinition& d) {
            d.craftStation = c.craft;
            d.craftSpellBullet = c.spell;
        });
        auto* station = amb::instanceCreate<Decoration>(px(column), px(5), def, false, false);
        column += 2;
        opened.clear();
        // use returns true exactly when some window opened; a plain decoration, or one naming an
        // unloaded book, returns false.
        EXPECT_EQ(station->use(1), std::string(c.opens) != "") << c.name;
        EXPECT_EQ(opened, c.opens) << c.name;

        // World generation settles its decorations on the loading thread: nothing opens there.
        opened.clear();
        bool used = true;
        // The same station used from another thread must open nothing and return false, whatever
        // it would open on the interface's thread.
        std::thread([&] { used = station->use(2); }).join();
        EXPECT_FALSE(used) << c.name;
        EXPECT_EQ(opened, "") << c.name;
    }
    // With the callbacks cleared, even a bench whose book is loaded (index 0) opens nothing.
    clearStationWindows();
    opened.clear();
    auto* bench = amb::instanceCreate<Decoration>(px(20), px(5),
        define("", 1, 1, [](DecorationDefinition& d) { d.craftStation = AssetId(AssetCategory::Craft, 0); }), false,
        false);
    EXPECT_FALSE(bench->use(1)) << "no screen to open it on";
    EXPECT_EQ(opened, "");
}
