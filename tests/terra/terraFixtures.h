// Shared test fixtures: a fresh global instance context holding one world.
#pragma once

#include "scene/instanceContext.h"
#include "terra/world.h"

#include "slopeFixture.h"

#include <gtest/gtest.h>

#include <memory>

struct WorldTest : ::testing::Test {
    void SetUp() override
    {
        terraTest::useTestSlopeMasks();
        amb::InstanceContext::setGlobal(*context);
        world = std::make_unique<terra::World>();
    }
    void TearDown() override
    {
        world.reset();
        context.reset();
    }

    // Front block id 6 with the given shape at a tile.
    void put(int column, int row, int shape = terra::fullSquareShape, int id = 6)
    {
        terra::Tile& t = world->tileAt(column, row);
        t.frontId = static_cast<std::uint16_t>(id);
        t.frontShape = static_cast<terra::SlopeShape>(shape);
    }

    std::unique_ptr<amb::InstanceContext> context = std::make_unique<amb::InstanceContext>();
    std::unique_ptr<terra::World> world;
};
