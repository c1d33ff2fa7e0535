// The hook that closes a batch of draws left open between calls (the sprite batcher's): every
// graphics call that changes GL state or draws on its own calls it first, so that no such call
// lands between glBegin and glEnd.
#pragma once

#pragma GCC visibility push(default)
namespace amb {

// Set by whoever leaves a batch open, cleared when it closes.
inline void (*openBatchCloser)() = nullptr;

inline void closeOpenBatch()
{
    if (openBatchCloser)
        openBatchCloser();
}

} // namespace amb
#pragma GCC visibility pop
