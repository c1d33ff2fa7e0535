// The BulletSpawn definitions: firing patterns (one shot, or a ring of shots)
// that a dart trap combines with a Bullet.
#pragma once

#include "assets_api/definitionLoader.h"

#include <array>
#include <cstdint>
#include <string>

struct BulletSpawnDefinition {
    enum Pattern : std::int32_t { Directional = 0, Radial = 1 };

    std::string name;
    std::int32_t patternValue = Directional;
    // 0: shot speed; 1: number of shots of a radial pattern.
    std::array<float, 2> parameters{};

    std::int32_t pattern() const { return patternValue; }
    // 0 for an index other than 0 or 1.
    float parameter(int i) const { return i >= 0 && i < 2 ? parameters[static_cast<std::size_t>(i)] : 0.0f; }
};

DefinitionLoader loadBulletSpawnDefinition;
