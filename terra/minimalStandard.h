// The minimal standard generator of Park and Miller (x' = 16807 x mod 2^31 - 1), state 1 at
// construction: the small streams kept apart from amb::rand (object choice, tree spacing, chest
// spill), so that they never move the shared one.
#pragma once

#include <cstdint>

class MinimalStandard {
public:
    std::uint32_t next()
    {
        m_state = static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_state) * 16807u % 2147483647u);
        return m_state;
    }

private:
    std::uint32_t m_state = 1;
};
