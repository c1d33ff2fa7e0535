// A one-chunk world with the decoration grid attached, the overlay grid, and a few blocks and
// decorations defined by each test: the ground for world editing, decorations, chests and doors.
#pragma once

#include "collision/collisionGrid.h"
#include "core/random.h"
#include "common/objectType.h"
#include "common/playerSkills.h"
#include "living/decoration.h"
#include "living/droppedItem.h"
#include "scene/instanceCreate.h"
#include "terra/regionGrid.h"

#include "../terra/terraFixtures.h"
#include "itemFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Units of the item lying in the world as dropped items.
inline int droppedUnits(const amb::InstanceContext& context, AssetId item)
{
    int units = 0;
    for (amb::ObjectBase* o : context.instances(ObjectType::DroppedItem))
        if (auto* d = dynamic_cast<DroppedItem*>(o); d->item().id() == item)
            units += d->item().count();
    return units;
}

struct WorldObjects : WorldTest {
    void SetUp() override
    {
        WorldTest::SetUp();
        itemtest::resetDefinitions();
        world->resize(1, 1);
        grid.resize(1, 1);
        terra::RegionGrid::instance = &grid;
        context->setSpacePartitioning(
            static_cast<unsigned>(ObjectType::Decoration), std::make_unique<amb::CollisionGrid>(2048, 2048, 2, 2));
        dirtItem = itemtest::drop("dirt_item");
        woodItem = itemtest::drop("wood");
        auto& blocks = StaticContainer<BlockDefinition>::_elements;
        blocks.emplace_back().hitPoints = 200; // 5
        blocks.emplace_back().hitPoints = 10;  // 6: dirt
        blocks.back().drops = {{1.f, dirtItem, 1, 1}};
        blocks.emplace_back().hitPoints = 12; // 7: wall planks
        blocks.back().drops = {{1.f, woodItem, 1, 1}};
        amb::srand(1);
        playerSouls = 0;
    }
    void TearDown() override
    {
        terra::RegionGrid::instance = nullptr;
        WorldTest::TearDown();
        testdefs::resetDefinitions();
    }

    // A decoration definition of w x h tiles with placement letters, adjusted by the caller.
    unsigned define(
        const std::string& letters, int w = 1, int h = 1, const std::function<void(DecorationDefinition&)>& more = {})
    {
        DecorationDefinition d;
        d.name = "deco" + std::to_string(StaticContainer<DecorationDefinition>::_elements.size());
        for (char c : letters)
            d.placement |= c == 'L' ? DecorationDefinition::Left
                : c == 'R'          ? DecorationDefinition::Right
                : c == 'U'          ? DecorationDefinition::Up
                : c == 'D'          ? DecorationDefinition::Down
                : c == 'H'          ? DecorationDefinition::FlipH
                : c == 'V'          ? DecorationDefinition::FlipV
                                    : 0u;
        d.width = d.spriteWidth = w;
        d.height = d.spriteHeight = h;
        if (more)
            more(d);
        StaticContainer<DecorationDefinition>::_elements.push_back(d);
        return static_cast<unsigned>(StaticContainer<DecorationDefinition>::_elements.size() - 1);
    }

    // A row of front blocks (dirt unless told), full squares.
    void floor(int row, int from = 0, int to = 127, int id = 6)
    {
        for (int c = from; c <= to; ++c)
            put(c, row, terra::fullSquareShape, id);
    }

    terra::Tile& at(int column, int row) { return world->tileAt(column, row); }
    int count(int index) const { return context->instanceNumber(index); }
    int decorations() const { return count(ObjectType::Decoration); }

    int dropped(AssetId item) const { return droppedUnits(*context, item); }

    terra::RegionGrid grid{0, 0};
    AssetId dirtItem, woodItem;
};
