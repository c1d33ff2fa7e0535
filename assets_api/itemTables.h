// Where a loaded inventory finds its saved item indices translated to the current ones: the save
// files' dictionary is one.
#pragma once

#include "assets_api/assetId.h"

#include <cstddef>
#include <string>
#include <vector>

class ItemTables {
public:
    // Saved index to current index for an item category; null for a category without a table.
    virtual const std::vector<int>* itemTable(AssetCategory c) const = 0;
    // The name the entry saved under that index had; empty when none is known.
    virtual std::string savedItemName(AssetCategory c, std::size_t saved) const = 0;

protected:
    ~ItemTables() = default;
};
