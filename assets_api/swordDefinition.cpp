// Reading of Sword and Tossing nodes and their links in the "weapons" atlas.
#include "assets_api/swordDefinition.h"

#include "assets_api/definitionBounds.h"
#include "assets_api/staticContainer.h"
#include "assets_api/tossingDefinition.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

bool loadSwordDefinition(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker& icons,
    const std::string& directory, bool withSprites, int)
{
    SwordDefinition sword;
    sword.name = asset->name();
    std::string spriteFile, iconFile;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    // The fields come in fixed order: sprite file, icon file, display name and description, then
    // the damage record, then the six numbers.
    it >> spriteFile >> iconFile >> sword.displayName >> sword.description;
    it >> sword.damage;
    it >> sword.number1 >> sword.useAnimationSpeed;
    it >> sword.useValue >> sword.digPower >> sword.value3 >> sword.cutPower;
    // A swing that never ends, or a cooldown that never runs out, would leave the player unable to
    // use anything in hand until death.
    sword.useAnimationSpeed = boundDefinitionValue(sword.useAnimationSpeed, 0.1f, 100.f, "the swing speed");
    // The swing speed is passed through boundDefinitionValue with limits 0.1 to 100, and the
    // cooldown with limits 0 to 600.
    sword.useValue = boundDefinitionValue(sword.useValue, 0, 600, "the cooldown");
    // The record is appended before its sprites are queued, so its table index follows the load
    // order of Sword nodes.
    StaticContainer<SwordDefinition>::_elements.push_back(sword);
    if (withSprites) {
        categoryPacker << amb::SpriteLoader(directory + spriteFile, sword.name, 0, 0, 0);
        // Both pictures are packed under sword.name. The "weapons" sprite and the "icons" entry
        // are therefore found by the same name.
        icons << amb::SpriteLoader(directory + iconFile, sword.name, 0, 0, 0);
    }
    return true;
}

bool loadTossingDefinition(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker& icons,
    const std::string& directory, bool withSprites, int)
{
    TossingDefinition tossing;
    tossing.name = asset->name();
    std::string spriteFile, iconFile;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> spriteFile >> iconFile >> tossing.displayName >> tossing.description;
    it >> tossing.damage;
    while (it) {
        std::string key;
        readOptionKey(it, key);
        // Only the boomerang key is used. Its speed, flag and range follow the key in the same
        // layer, and any non-zero flag is stored as 1.
        if (key == "boomerang") {
            int flag = 0;
            it >> tossing.speed >> flag >> tossing.range;
            tossing.boomerangFlag = flag != 0 ? 1 : 0;
        }
    }
    StaticContainer<TossingDefinition>::_elements.push_back(tossing);
    if (withSprites) {
        categoryPacker << amb::SpriteLoader(directory + spriteFile, tossing.name, 0, 0, 0);
        icons << amb::SpriteLoader(directory + iconFile, tossing.name, 0, 0, 0);
    }
    return true;
}

void linkSwordSprites(amb::MetaTextureData& atlas)
{
    for (SwordDefinition& sword : StaticContainer<SwordDefinition>::_elements) {
        sword.sprite = linkSprite(atlas, "weapons", sword.name, sword.name);
        // An index of -1 marks a missing sprite, and no offset is set for it.
        if (sword.sprite < 0)
            continue;
        const int height = static_cast<int>(atlas.getHeight(sword.sprite));
        // Integer division applies here: a sprite 15 pixels high gets the offset (-7, -7).
        atlas.setOffset(sword.sprite, -7.0f, static_cast<float>(-(height / 2)));
    }
}

void linkTossingSprites(amb::MetaTextureData& atlas)
{
    for (TossingDefinition& tossing : StaticContainer<TossingDefinition>::_elements) {
        tossing.sprite = linkSprite(atlas, "weapons", tossing.name, tossing.name);
        if (tossing.sprite < 0)
            continue;
        const int width = static_cast<int>(atlas.getWidth(tossing.sprite));
        const int height = static_cast<int>(atlas.getHeight(tossing.sprite));
        // This centres the sprite. A 9 × 16 sprite gets (-4, -8), because 9 / -2 truncates toward
        // zero.
        atlas.setOffset(tossing.sprite, static_cast<float>(width / -2), static_cast<float>(height / -2));
    }
}
