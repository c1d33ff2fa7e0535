// The Ore definition record (category "Ore"): an ore deposit that rock tiles
// carry in the overlay grid. Its table is StaticContainer<OreDefinition>.
#pragma once

#include <cstdint>

// The fields the overlay grid reads; the definition loader completes the record.
struct OreDefinition {
    // Hits a deposit takes before it breaks; copied into each new OreTile.
    std::int32_t hitPoints = 0;
};
