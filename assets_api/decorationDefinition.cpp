// Reading of Decoration and Plant nodes, the "decoration" atlas hook, the
// tooltip text and the anchor rule of placement.
#include "assets_api/decorationDefinition.h"

#include "assets_api/assetRegistry.h"
#include "assets_api/staticContainer.h"
#include "assets_api/treeReaders.h"
#include "files/fileSystem.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

namespace {

// Builds the placement mask by OR-ing one bit per recognised letter; other letters are skipped and
// a repeated letter changes nothing. For example, "DH" gives Down | FlipH = 8 | 32 = 40, and an
// empty string gives 0.
std::uint32_t placementBits(const std::string& letters)
{
    std::uint32_t bits = 0;
    for (char c : letters) {
        switch (c) {
        case 'L':
            bits |= DecorationDefinition::Left;
            break;
        case 'R':
            bits |= DecorationDefinition::Right;
            break;
        case 'U':
            bits |= DecorationDefinition::Up;
            break;
        case 'D':
            bits |= DecorationDefinition::Down;
            break;
        case 'B':
            bits |= DecorationDefinition::Back;
            break;
        case 'H':
            bits |= DecorationDefinition::FlipH;
            break;
        case 'V':
            bits |= DecorationDefinition::FlipV;
            break;
        default:
            break;
        }
    }
    return bits;
}

// Reads up to count integers from the node's own children into values.
template <std::size_t N> void readUpTo(amb::StringTree* node, std::array<std::int32_t*, N> values)
{
    // The loop stops at the first missing child, so any later targets keep their earlier values.
    // For example, a "size" option with two children sets width and height and leaves both offsets
    // at 0.
    amb::StringTreeLayerIterator sub = node->layerIterator();
    for (std::int32_t* v : values) {
        if (!sub)
            return;
        sub >> *v;
    }
}

// Each light reads three children in turn: x, y and a colour. Only the colour's r, g and b enter
// the packed value. For example, r 255, g 128, b 0 packs to 255 + 128 × 256 = 33023.
void readLights(amb::StringTree* node, std::vector<DecorationDefinition::LightPoint>& lights)
{
    amb::StringTreeLayerIterator sub = node->layerIterator();
    while (sub) {
        DecorationDefinition::LightPoint light;
        amb::Color c;
        sub >> light.x >> light.y >> c;
        light.color = static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
            static_cast<std::uint32_t>(c.b) << 16;
        lights.push_back(light);
    }
}

// Reads the soil and the two grow speeds. It then reads each stage (first frame, last frame,
// drops) from the block that follows, through the block's own iterator.
void readGrow(amb::StringTree* node, DecorationDefinition& deco)
{
    amb::StringTreeLayerIterator sub = node->layerIterator();
    sub >> deco.soil >> deco.growSpeedMin >> deco.growSpeedRange;
    amb::StringTreeLayerIterator stages = amb::detail::enterBlock(sub);
    while (stages) {
        DecorationDefinition::HarvestStage stage;
        stages >> stage.firstFrame >> stage.lastFrame >> stage.drops;
        deco.harvestStages.push_back(stage);
    }
    // Steps the outer iterator once more after the stage block has been read.
    sub.forward();
}

} // namespace

// Starts from descriptionText and adds one marker line per feature in a fixed order. For example,
// a lit trap gives "text\n(Lighting)\n(Trap)". Regen counts as present if either of its two values
// is non-zero.
std::string DecorationDefinition::description() const
{
    std::string text = descriptionText;
    if (!craftStation.isVoid())
        text += "\n(Craft)";
    if (craftSpellBullet)
        text += "\n(Craft Spell)";
    if (!lightPoints.empty())
        text += "\n(Lighting)";
    if (platform)
        text += "\n(Platform)";
    if (trap)
        text += "\n(Trap)";
    if (regen[0] != 0 || regen[1] != 0)
        text += "\n(Regen)";
    return text;
}

// Reads the positional values first: sprite file, icon file, an unread file, display name,
// description and placement letters. It then reads option keys until the iterator runs out. A
// non-zero variant marks the definition as a plant.
bool loadDecorationDefinition(amb::StringTree* asset, amb::TexturePacker& categoryPacker, amb::TexturePacker& icons,
    const std::string& directory, bool withSprites, int variant)
{
    DecorationDefinition deco;
    deco.name = asset->name();
    // The default loot is the decoration itself, with chance 1 and a count of 1 to 1.
    deco.drops.push_back({1.0f, assetIdFromName(deco.name), 1, 1});
    deco.plant = variant != 0;

    std::string spriteFile, iconFile, unusedFile, letters;
    amb::StringTreeLayerIterator it = asset->layerIterator();
    it >> spriteFile >> iconFile >> unusedFile;
    it >> deco.displayName >> deco.descriptionText;
    it >> letters;
    // This frame count comes from the sprite file's name. linkDecorationSprites replaces it with
    // the atlas count once the sprite is linked.
    deco.frames = static_cast<float>(amb::TexturePacker::fnameGetInfos(amb::filenameName(spriteFile)).first);
    deco.placement = placementBits(letters);

    // Keys such as animated, container, trap_*, craft and drop_souls read their values from the
    // following siblings through it. Block options (torch, size, chest, regen, drops, grow, light)
    // read from the option node's own children.
    while (it) {
        std::string key;
        amb::StringTree* option = readOptionKey(it, key);
        if (key == "light") {
            readLights(option, deco.lightPoints);
        } else if (key == "animated") {
            it >> deco.animationSpeed;
        } else if (key == "torch") {
            deco.torch = true;
            auto& t = deco.torchValues;
            // Any torch value that is not given stays 0.
            readUpTo<6>(option, {&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]});
        } else if (key == "size") {
            readUpTo<4>(option, {&deco.width, &deco.height, &deco.offsetX, &deco.offsetY});
        } else if (key == "door") {
            deco.door = true;
        } else if (key == "container") {
            it >> deco.container;
        } else if (key == "chest") {
            deco.chest = true;
            amb::StringTreeLayerIterator sub = option->layerIterator();
            sub >> deco.chestSound >> deco.chestPrice >> deco.chestDrops;
        } else if (key == "trap") {
            deco.trap = true;
        } else if (key == "trap_periodic") {
            // Each trap_* kind also sets trap, so the tooltip shows "(Trap)" for every kind.
            deco.trap = deco.trapPeriodic = true;
            it >> deco.trapValue;
        } else if (key == "trap_pressure") {
            deco.trap = deco.trapPressure = true;
            it >> deco.trapValue;
        } else if (key == "trap_dart") {
            deco.trap = deco.trapDart = true;
            it >> deco.dartSpawn >> deco.dartBullet >> deco.trapValue;
        } else if (key == "trap_move") {
            deco.trap = deco.trapMove = true;
        } else if (key == "craft") {
            it >> deco.craftStation;
        } else if (key == "craft_spell_bullet") {
            deco.craftSpellBullet = true;
        } else if (key == "regen") {
            amb::StringTreeLayerIterator sub = option->layerIterator();
            sub >> deco.regen[0] >> deco.regen[1];
        } else if (key == "platform") {
            deco.platform = true;
        } else if (key == "drops") {
            // Clearing first makes an explicit "drops" list replace the default self-drop instead
            // of adding to it.
            deco.drops.clear();
            readDropsOf(option, deco.drops);
        } else if (key == "drop_souls") {
            it >> deco.dropSoulsMin >> deco.dropSoulsMax;
        } else if (key == "weak") {
            deco.weak = 1;
        } else if (key == "grow") {
            deco.grow = true;
            readGrow(option, deco);
        }
    }

    // The decoration's index in the container follows load order, and decorationAnchorOffset looks
    // it up by that index.
    StaticContainer<DecorationDefinition>::_elements.push_back(deco);

    // The category atlas receives the sprite under the name and the icon under name + "_ico". The
    // icons atlas receives the icon under the plain name.
    if (withSprites) {
        categoryPacker << amb::SpriteLoader(directory + spriteFile, deco.name, 0, 0, 0);
        categoryPacker << amb::SpriteLoader(directory + iconFile, deco.name + "_ico", 0, 0, 0);
        icons << amb::SpriteLoader(directory + iconFile, deco.name, 0, 0, 0);
    }
    return true;
}

// Runs after packing. A decoration whose sprite link is negative is skipped and keeps its read
// sizes. Sizes are in 16-pixel tiles: a 48×32 sprite gives w 3 and h 2, which fill width and
// height only where those were left at 0.
void linkDecorationSprites(amb::MetaTextureData& atlas)
{
    for (DecorationDefinition& deco : StaticContainer<DecorationDefinition>::_elements) {
        deco.sprite = linkSprite(atlas, "decoration", deco.name, deco.name);
        if (deco.sprite < 0)
            continue;
        const int w = static_cast<int>(atlas.getWidth(deco.sprite)) / 16;
        const int h = static_cast<int>(atlas.getHeight(deco.sprite)) / 16;
        if (deco.width == 0)
            deco.width = w;
        if (deco.height == 0)
            deco.height = h;
        deco.spriteWidth = w;
        deco.spriteHeight = h;
        deco.frames = static_cast<float>(atlas.frames(deco.sprite));
        atlas.setOffset(deco.sprite, static_cast<float>(deco.offsetX), static_cast<float>(deco.offsetY));
    }
}

// Centres the decoration horizontally. Width 3 gives dx = 0 − 1 = −1, and width 4 gives dx = 1 − 2
// = −1. Standing (Down) decorations move up by height − 1, so the placed tile becomes the bottom
// row; height 3 gives dy −2. Hanging (Up) decorations keep dy 0.
std::pair<int, int> decorationAnchorOffset(unsigned index, bool flipped)
{
    const DecorationDefinition& deco = StaticContainer<DecorationDefinition>::at(index);
    const std::uint32_t p = deco.placement;
    const bool up = (p & DecorationDefinition::Up) != 0;
    const bool down = (p & DecorationDefinition::Down) != 0;
    int dy = 0;
    // If the decoration is flipped and FlipV is allowed, Up and Down swap roles. If neither bit
    // applies, the result is (0, 0) with no horizontal centring.
    if (flipped && (p & DecorationDefinition::FlipV) != 0) {
        if (up)
            dy = 1 - deco.height;
        else if (!down)
            return {0, 0};
    } else {
        if (down)
            dy = 1 - deco.height;
        else if (!up)
            return {0, 0};
    }
    const int dx = (deco.width % 2 == 0 ? 1 : 0) - deco.width / 2;
    return {dx, dy};
}
