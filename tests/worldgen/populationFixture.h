// A small definition set for the population: the terrain's blocks and the border brick, ground,
// hanging and fixed decorations, a chest loot list, grounds and ores, with an instance context.
#pragma once

#include "assets_api/chestDropDefinition.h"
#include "collision/collisionGrid.h"
#include "game/game.h"
#include "common/objectType.h"
#include "living/chest.h"
#include "living/tree.h"
#include "scene/instanceContext.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include "../living/itemFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Fixture for the population tests. SetUp installs this fixture's context and grid as the
// process-wide ones and fills the definition tables that TearDown clears again, so every object a
// test creates lives in `context` and must be gone before the grid pointer is reset.
struct Population : ::testing::Test {
    void SetUp() override
    {
        itemtest::resetDefinitions();
        amb::InstanceContext::setGlobal(*context);
        terra::RegionGrid::instance = &grid;
        // Read in step with the names below: rock 300, sand 40, snow 20, dirt 30, brick 255. The
        // brick's 255 is the health the border checks expect.
        int hitPoints[] = {300, 40, 20, 30, 255};
        int i = 0;
        for (const char* name :
            {"hv_block_rock1", "hv_block_sand", "hv_block_snow", "hv_block_dirt", "hv_brick_invincible"})
            blocks.push_back(itemtest::block(name));
        // `i` walks `hitPoints` in the order `blocks` was filled, so blockId(4), the brick, gets
        // the last value, 255.
        for (AssetId b : blocks)
            StaticContainer<BlockDefinition>::_elements[b.index].hitPoints = hitPoints[i++];
        coin = itemtest::drop("coin");
        gem = itemtest::drop("gem");
        loot = define<ChestDropDefinition>(AssetCategory::ChestDrop, "loot");
        StaticContainer<ChestDropDefinition>::_elements[loot.index].drops = {{1.f, coin, 1, 5}, {0.5f, gem, 1, 1}};
        // A two-by-two chest resting on the ground, filled from `loot`.
        chest = decoration("chest", 'D', 2, 2, [&](DecorationDefinition& d) {
            d.chest = true;
            d.chestDrops = {loot};
        });
        tuft = decoration("tuft", 'D', 1, 1, [](DecorationDefinition& d) {
            d.grow = true;
            d.frames = 4;
        });
        bush = decoration("bush", 'D', 2, 1);
        // 'U' selects Up placement, so the vine hangs from a ceiling instead of standing.
        vine = decoration("vine", 'U', 1, 2);
        grass = itemtest::define<GroundDefinition>(AssetCategory::Ground, "grass");
        snowGround = itemtest::define<GroundDefinition>(AssetCategory::Ground, "snow_ground");
        copper = itemtest::ore("copper");
        iron = itemtest::ore("iron");
    }
    void TearDown() override
    {
        // Objects go without their loot and the tiles they free.
        setDestroyEffectsSuppressed(true);
        context->purge();
        // Turned back on right after the purge so the suppression covers only the removal of
        // leftover objects.
        setDestroyEffectsSuppressed(false);
        // Cleared because `grid` is destroyed with the fixture; otherwise the pointer would dangle
        // into the next test.
        terra::RegionGrid::instance = nullptr;
        testdefs::resetDefinitions();
    }

    template <class T> static AssetId define(AssetCategory c, const std::string& name)
    {
        return itemtest::define<T>(c, name);
    }
    // Only 'D' gives Down placement; any other letter gives Up. `more` runs last, so it may
    // overwrite width, height or placement.
    static AssetId decoration(
        const std::string& name, char letter, int w, int h, const std::function<void(DecorationDefinition&)>& more = {})
    {
        const AssetId id = itemtest::decoration(name);
        DecorationDefinition& d = StaticContainer<DecorationDefinition>::_elements[id.index];
        d.placement = letter == 'D' ? DecorationDefinition::Down : DecorationDefinition::Up;
        d.width = w;
        d.height = h;
        if (more)
            more(d);
        return id;
    }
    // Appends to the global biome table and returns a reference into it. Every caller here
    // finishes one biome before adding the next.
    BiomeDefinition& biome(amb::Rect area, BiomeKind kind = 0)
    {
        BiomeDefinition& b = StaticContainer<BiomeDefinition>::_elements.emplace_back();
        b.areaRect = area;
        b.kind = kind;
        return b;
    }

    // Keeps the instances under `index` in the context's own order, skipping any whose dynamic
    // type is not `T`.
    template <class T> std::vector<const T*> objects(int index) const
    {
        std::vector<const T*> out;
        for (amb::ObjectBase* o : context->instances(index))
            if (const T* t = dynamic_cast<const T*>(o))
                out.push_back(t);
        return out;
    }
    // Index 0 is rock, 1 sand, 2 snow, 3 dirt, 4 the invincible brick.
    std::uint16_t blockId(int i) const { return blocks[static_cast<std::size_t>(i)].index; }

    std::unique_ptr<amb::InstanceContext> context = std::make_unique<amb::InstanceContext>();
    terra::World world;
    // Starts with zero regions; tests that need cells resize it.
    terra::RegionGrid grid{0, 0};
    std::vector<AssetId> blocks; // rock, sand, snow, dirt, brick
    AssetId coin, gem, loot, chest, tuft, bush, vine, grass, snowGround, copper, iron;
};
