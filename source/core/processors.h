// How many processors this process may run on (its affinity), for work split over threads.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

// At least 1.
unsigned usableProcessors();

} // namespace amb
#pragma GCC visibility pop
