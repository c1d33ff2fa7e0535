// Reading of Bullet nodes and the sprite links of the "bullets" atlas.
#include "assets_api/bulletDefinition.h"

#include "assets_api/staticContainer.h"
#include "assets_api/treeReaders.h"
#include "files/fileSystem.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

// The fixed values come first (sprite with origin and speed, die sprite with origin and speed,
// light, damage), then the optional explode_blocks and explosion keys; the icons packer is not
// used.
bool loadBulletDefinition(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker&,
    const std::string& directory, bool withSprites, int)
{
    BulletDefinition bullet;
    bullet.name = asset->name();
    std::string spriteFile, dieSpriteFile;
    amb::Color light;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> spriteFile >> bullet.originX >> bullet.originY >> bullet.animSpeed;
    it >> dieSpriteFile >> bullet.dieOriginX >> bullet.dieOriginY >> bullet.dieAnimSpeed;
    it >> light;
    it >> bullet.damageValue;
    while (it) {
        std::string key;
        readOptionKey(it, key);
        if (key == "explode_blocks")
            it >> bullet.blockExplosionRadiusValue >> bullet.blockExplosionEdgePowerValue >>
                bullet.blockExplosionCentrePowerValue;
        else if (key == "explosion")
            it >> bullet.explosionRadiusValue >> bullet.explosionDamageValue;
    }
    // Alpha is dropped: light (255, 128, 0) packs to 255 + 128 x 256 = 33023.
    bullet.lightColorValue = static_cast<std::uint32_t>(light.r) | static_cast<std::uint32_t>(light.g) << 8 |
        static_cast<std::uint32_t>(light.b) << 16;
    // The frame count is taken from the die sheet's file name without its directory, not from the
    // image itself.
    bullet.dieFrames = amb::TexturePacker::fnameGetInfos(amb::filenameName(dieSpriteFile)).first;

    // The record is stored before its sprites are queued; the sprite indices are filled in later,
    // by linkBulletSprites.
    StaticContainer<BulletDefinition>::_elements.push_back(bullet);
    if (withSprites) {
        categoryPacker << amb::SpriteLoader(directory + spriteFile, bullet.name, 0, 0, 0);
        // The die sprite is queued under the bullet's name plus _die, the name that
        // linkBulletSprites looks up.
        categoryPacker << amb::SpriteLoader(directory + dieSpriteFile, bullet.name + "_die", 0, 0, 0);
    }
    return true;
}

void linkBulletSprites(amb::MetaTextureData& atlas)
{
    for (BulletDefinition& bullet : StaticContainer<BulletDefinition>::_elements) {
        bullet.spriteIndex = linkSprite(atlas, "bullets", bullet.name, bullet.name);
        bullet.dieSpriteIndex = linkSprite(atlas, "bullets", bullet.name, bullet.name + "_die");
        // A negative index gets no offset; the origin is negated, so origin (8, 4) becomes offset
        // (-8, -4).
        if (bullet.spriteIndex >= 0)
            atlas.setOffset(bullet.spriteIndex, -bullet.originX, -bullet.originY);
        if (bullet.dieSpriteIndex >= 0)
            atlas.setOffset(bullet.dieSpriteIndex, -bullet.dieOriginX, -bullet.dieOriginY);
    }
}
