// Jump launches of the walking monsters.
#include "monsters/leap.h"

#include "monsters/monster.h"

amb::Vec2 leapVelocity(const Monster& self, const amb::Rect& box, float dir, float wallRise, float acrossSpeed)
{
    // With nothing solid one box width ahead, the leap is a flat one across, rising at 5.
    if (!self.wallAhead(box, dir))
        return amb::Vec2(acrossSpeed * dir, -5.f);
    const std::int32_t n = self.wallHeight(box, dir, 6);
    // Example: a 3-row wall gives (3 x dir, wallRise - 3.6); the integer halving drops odd rows.
    return amb::Vec2(static_cast<float>(n / 2 + 2) * dir, wallRise - 1.2f * static_cast<float>(n));
}
