// The figures a player can give a spell bullet in the spell editor: its sliders span these
// ranges, and a stored spell is held within them when it is read back.
#pragma once

struct SpellFigureRange {
    float min;
    float max;
};

namespace spellRanges {
constexpr SpellFigureRange fanShots{1, 30};
constexpr SpellFigureRange fanArc{1, 180};
constexpr SpellFigureRange radialShots{1, 40};
constexpr SpellFigureRange speed{1, 10};
constexpr SpellFigureRange size{1, 3.5f};
constexpr SpellFigureRange power{1, 50};
constexpr SpellFigureRange life{40, 400};
constexpr SpellFigureRange directionIncrement{0, 10};
constexpr SpellFigureRange speedIncrement{0, 1};
constexpr SpellFigureRange directionWiggle{0, 90};
constexpr SpellFigureRange speedWiggle{0, 10};
constexpr SpellFigureRange gravity{0, 1};
constexpr SpellFigureRange minimumVx{1, 10};
constexpr SpellFigureRange minimumVy{1, 10};
} // namespace spellRanges
