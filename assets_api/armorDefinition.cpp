// Reading of armour nodes: helmets go to the helmets packer, legs and bodies
// are packed into an atlas of their own registered under their name.
#include "assets_api/armorDefinition.h"

#include "assets_api/assetsLoader.h"
#include "assets_api/staticContainer.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "sprite/texturePacker.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using PartTable = std::map<std::string, std::vector<std::string>>;

// Per animation, the sprite names a body armour's files receive. The k-th file under an animation
// node is named by the k-th entry of that animation.
const PartTable& bodyParts()
{
    static const PartTable parts = {
        {"idle", {"idleArmL", "idleArmR", "idleBody"}},
        {"run", {"runArm", "runBody"}},
        {"walk", {"walkArm", "walkBody"}},
        {"jump", {"jumpArmL", "jumpArmR", "jumpBody"}},
        {"dashBack", {"dashBackArmL", "dashBackArmR", "dashBackBody"}},
        {"dashFront", {"dashFrontArmL", "dashFrontArmR", "dashFrontBody"}},
        {"sliceTop", {"sliceTopArmL", "sliceTopArmR", "sliceTopBody"}},
        {"sliceDownUp", {"sliceDUArmL", "sliceDUArmR", "sliceDUBody"}},
        {"doubleSlice", {"doubleSliceArmL", "doubleSliceArmR", "doubleSliceBody"}},
        {"thrust", {"arm", "thrustArmL", "thrustArmR", "thrustBody"}},
        {"dive", {"diveTeleport", "diveArmL", "diveArmR", "diveBody"}},
        {"gun", {"armGun"}},
    };
    return parts;
}

// The same for legs. There is no "sliceTop" or "gun" entry, so those animation nodes of a leg
// armour are skipped.
const PartTable& legParts()
{
    static const PartTable parts = {
        {"idle", {"idleLegL", "idleLegR"}},
        {"run", {"runLeg"}},
        {"walk", {"walkLeg"}},
        {"jump", {"jumpLegL", "jumpLegR"}},
        {"dashBack", {"dashBackLegL", "dashBackLegR"}},
        {"dashFront", {"dashFrontLegL", "dashFrontLegR"}},
        {"sliceDownUp", {"sliceDULegL", "sliceDULegR"}},
        {"doubleSlice", {"doubleSliceLegL", "doubleSliceLegR"}},
        {"thrust", {"thrustLegL", "thrustLegR"}},
        {"dive", {"diveLegL", "diveLegR"}},
    };
    return parts;
}

// A helmet reads everything from its own layer, in this order: sprite file, icon file, display
// name, description, origin, head number, resistances.
void loadHead(
    amb::StringTree* asset, amb::TexturePacker& helmets, amb::TexturePacker& icons, const std::string& directory)
{
    ArmorDefinition armor;
    armor.name = asset->name();
    armor.kind = ArmorDefinition::Head;
    std::string spriteFile, iconFile;
    int originX = 0, originY = 0;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> spriteFile >> iconFile >> armor.displayName >> armor.description;
    it >> originX >> originY >> armor.headNumber >> armor.resistances;
    // Each helmet is appended in load order, so its table position stays in step with the Armor
    // index pass 1 gave its name.
    StaticContainer<ArmorDefinition>::_elements.push_back(armor);
    // Helmets are packed whatever the with-sprites flag.
    helmets << amb::SpriteLoader(directory + spriteFile, armor.name, originX, originY, 0);
    // The icon is named after the armour, with origin (0, 0).
    icons << amb::SpriteLoader(directory + iconFile, armor.name, 0, 0, 0);
}

void loadLegsOrBody(
    amb::StringTree* asset, amb::TexturePacker& icons, const std::string& directory, bool withSprites, int kind)
{
    ArmorDefinition armor;
    armor.name = asset->name();
    armor.kind = kind;
    // Without sprites, only the name and kind are kept: the icon, display name, description and
    // resistances are not read.
    if (withSprites) {
        const auto& children = asset->childs();
        // The "sprites" node must be the first child; any other first child counts as missing
        // sprites.
        if (children.empty() || children[0]->name() != "sprites") {
            // Still appended, so that the ids of the armours after it keep
            // matching their places in the table.
            std::printf("warning: %s has no sprites\n", armor.name.c_str());
            StaticContainer<ArmorDefinition>::_elements.push_back(armor);
            return;
        }
        // This packer holds this armour's pictures alone, with cropping on.
        amb::TexturePacker packer;
        packer.setCrop(true);
        buildArmourAtlas(children[0], kind, packer, directory);

        std::string iconFile;
        amb::StringTreeLayerIterator it = asset->layerIterator();
        // The first child is the sprites node handled above, so the iterator is moved on before
        // the icon file is read.
        it.forward();
        it >> iconFile;
        icons << amb::SpriteLoader(directory + iconFile, armor.name, 0, 0, 0);
        it >> armor.displayName >> armor.description >> armor.resistances;

        // The load's own atlases come later: a name taken from them would clash then.
        if (isDefinitionAtlasName(armor.name))
            throw std::runtime_error("the atlas name \"" + armor.name + "\" is taken by the game");
        // The atlas is added under the armour's name and released, as registerAtlas does. Its
        // origins are set after it is added.
        packer.build(2048);
        auto atlas = std::make_unique<amb::MetaTexture>(packer);
        amb::metatextureAdd(armor.name, atlas.get());
        setArmourOrigins(*atlas.release());
    }
    StaticContainer<ArmorDefinition>::_elements.push_back(armor);
}

} // namespace

void buildArmourAtlas(amb::StringTree* sprites, int kind, amb::TexturePacker& packer, const std::string& directory)
{
    // Every kind but Body uses the leg table; heads never reach here.
    const PartTable& parts = kind == ArmorDefinition::Body ? bodyParts() : legParts();
    for (const amb::StringTree* animation : sprites->childs()) {
        // Animations the kind does not have, and files past its parts, are
        // outside the format and left out.
        const auto found = parts.find(animation->name());
        if (found == parts.end())
            continue;
        const auto& files = animation->childs();
        // Example: a "run" node with three files under a body armour packs only the first two, as
        // "runArm" and "runBody".
        for (std::size_t k = 0; k < files.size() && k < found->second.size(); ++k)
            packer << amb::SpriteLoader(directory + files[k]->name(), found->second[k], 0, 0, 0);
    }
}

void setArmourOrigins(amb::MetaTextureData& atlas)
{
    // Offsets are negative. A 20 by 30 sprite gets (-10, -30), which puts its origin at the middle
    // of its bottom edge.
    for (const auto& [name, sprite] : atlas.getNames()) {
        if (name == "arm" || name == "armGun")
            atlas.setOffset(sprite, -6.0f, -4.0f);
        else
            atlas.setOffset(sprite, -atlas.getWidth(sprite) * 0.5f, -atlas.getHeight(sprite));
    }
}

// The category packer is the helmets packer for every armour entry, but only heads use it.
// Failures are reported by throwing; the return is always true.
bool loadArmorDefinition(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker& icons,
    const std::string& directory, bool withSprites, int variant)
{
    if (variant == ArmorDefinition::Head)
        loadHead(asset, categoryPacker, icons, directory);
    else
        loadLegsOrBody(asset, icons, directory, withSprites, variant);
    return true;
}
