// The block names the terrain looks up are Blocks of the shipped definition
// files, so a new world is never built of empty tiles.
#include "text/stringTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

TEST(ShippedDefinitions, TerrainBlockNamesAreBlocks)
{
    const std::unique_ptr<amb::StringTree> root(amb::StringTreeParser().parseFile("assets/moddable/blocks/blocks.txt"));
    ASSERT_NE(root, nullptr);
    std::set<std::string> blocks;
    for (const amb::StringTree* category : root->childs())
        if (category->name() == "Block")
            for (const amb::StringTree* block : category->childs())
                blocks.insert(block->name());
    for (const char* name : {"hv_block_rock1", "hv_block_sand", "hv_block_snow", "hv_block_dirt"})
        EXPECT_TRUE(blocks.count(name)) << name;
}
