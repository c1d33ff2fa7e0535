// Shared fixtures of the lighting and terrain tests: a global instance
// context with one world of 2 x 2 chunks, and a block table whose records
// carry known light absorptions and draw priorities.
#pragma once

#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "scene/instanceContext.h"
#include "terra/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace lightingTest {

// Block ids used by the tests; 0-4 are the reserved records.
constexpr int stone = 6;  // absorption (64, 32, 16)
constexpr int dirt = 7;   // absorption (40, 40, 40)
constexpr int wood = 9;   // absorption (100, 100, 100)
constexpr int brick = 12; // absorption (70, 35, 7)
constexpr int blockCount = 13;

inline std::vector<BlockDefinition> testBlocks()
{
    std::vector<BlockDefinition> blocks(blockCount);
    for (int id = 0; id < blockCount; ++id) {
        blocks[id].name = "block" + std::to_string(id);
        blocks[id].lightAbsorption = amb::Color(30, 30, 30, 255);
        blocks[id].drawPriority = 1;
    }
    blocks[5].lightAbsorption = amb::Color(50, 60, 70, 255);
    blocks[stone].lightAbsorption = amb::Color(64, 32, 16, 255);
    blocks[dirt].lightAbsorption = amb::Color(40, 40, 40, 255);
    blocks[wood].lightAbsorption = amb::Color(100, 100, 100, 255);
    blocks[brick].lightAbsorption = amb::Color(70, 35, 7, 255);
    return blocks;
}

struct LightWorldTest : ::testing::Test {
    void SetUp() override
    {
        savedBlocks = std::exchange(StaticContainer<BlockDefinition>::_elements, testBlocks());
        amb::InstanceContext::setGlobal(*context);
        world = std::make_unique<terra::World>();
        world->resize(2, 2);
    }
    void TearDown() override
    {
        world.reset();
        context.reset();
        StaticContainer<BlockDefinition>::_elements = std::move(savedBlocks);
    }

    terra::Tile& tile(int column, int row) { return world->tileAt(column, row); }
    void put(int column, int row, int id, int shape = terra::fullSquareShape)
    {
        tile(column, row).frontId = static_cast<std::uint16_t>(id);
        tile(column, row).frontShape = static_cast<terra::SlopeShape>(shape);
    }
    void putWall(int column, int row, int id, int shape = terra::fullSquareShape)
    {
        tile(column, row).backId = static_cast<std::uint16_t>(id);
        tile(column, row).backShape = static_cast<terra::SlopeShape>(shape);
    }

    std::vector<BlockDefinition> savedBlocks;
    std::unique_ptr<amb::InstanceContext> context = std::make_unique<amb::InstanceContext>();
    std::unique_ptr<terra::World> world;
};

} // namespace lightingTest
