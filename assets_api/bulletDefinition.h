// The Bullet definitions: projectiles of traps, monsters and magic, with
// their sprites, damage, explosions and light.
#pragma once

#include "assets_api/damageRecord.h"
#include "assets_api/definitionLoader.h"

#include <cstdint>
#include <string>

namespace amb {
class MetaTextureData;
}

struct BulletDefinition {
    std::string name;
    std::int32_t spriteIndex = 0; // "bullets" atlas, by name
    float animSpeed = 0;
    std::int32_t dieSpriteIndex = 0; // "bullets" atlas, by name + "_die"
    float dieAnimSpeed = 0;          // 0 or below: no death animation
    std::int32_t dieFrames = 1;      // from the die sheet's file name
    float originX = 0;
    float originY = 0;
    float dieOriginX = 0;
    float dieOriginY = 0;
    std::int32_t blockExplosionRadiusValue = 0; // pixels; 0 none
    std::int32_t blockExplosionEdgePowerValue = 0;
    std::int32_t blockExplosionCentrePowerValue = 0;
    DamageRecord damageValue;
    DamageRecord explosionDamageValue;
    std::int32_t explosionRadiusValue = 0; // 0 none
    std::uint32_t lightColorValue = 0;     // red + green x 256 + blue x 65536

    std::int32_t sprite() const { return spriteIndex; }
    std::int32_t dieSprite() const { return dieSpriteIndex; }
    DamageRecord damage() const { return damageValue; }
    std::int32_t blockExplosionRadius() const { return blockExplosionRadiusValue; }
    std::int32_t blockExplosionEdgePower() const { return blockExplosionEdgePowerValue; }
    std::int32_t blockExplosionCentrePower() const { return blockExplosionCentrePowerValue; }
    std::int32_t explosionRadius() const { return explosionRadiusValue; }
    DamageRecord explosionDamage() const { return explosionDamageValue; }
    float animationSpeed() const { return animSpeed; }
    float dieAnimationSpeed() const { return dieAnimSpeed; }
    float dieFrameCount() const { return static_cast<float>(dieFrames); }
    std::uint32_t lightColor() const { return lightColorValue; }
};

DefinitionLoader loadBulletDefinition;

// Post-pack hook of "bullets": both sprites by name, origins as offsets.
void linkBulletSprites(amb::MetaTextureData& atlas);
