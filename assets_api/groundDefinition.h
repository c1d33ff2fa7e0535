// The Ground definition record (category "Ground"): grass and the like drawn
// on block surfaces from the overlay grid. Its table is
// StaticContainer<GroundDefinition>.
#pragma once

#include <string>

// The overlay grid reads only the table's length; the definition loader
// completes the record.
struct GroundDefinition {
    std::string name;
};
