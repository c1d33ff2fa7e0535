// Names of the timed effects of living objects (alterations) as the
// definition files write them; ids 1 to 36, 0 for none.
#pragma once

#include <cstdint>
#include <string>

using AlterationId = std::uint16_t;

// Case-insensitive: the name's position in the list + 1, or 0 when unknown.
AlterationId alterationIdByName(const std::string& name);
