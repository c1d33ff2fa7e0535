// The start-up load of the definition files: two passes over the parsed
// files (registration, then loading), then the atlases and icon passes.
#include "assets_api/assetsLoader.h"

#include "assets_api/armorDefinition.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/bulletDefinition.h"
#include "assets_api/bulletSpawnDefinition.h"
#include "assets_api/chestDropDefinition.h"
#include "assets_api/craftDefinition.h"
#include "assets_api/definitionBounds.h"
#include "assets_api/definitionFiles.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/donjonDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/groundDefinition.h"
#include "assets_api/monsterDefinition.h"
#include "assets_api/monsterType.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/soundDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/swordDefinition.h"
#include "assets_api/templateObjectsDefinition.h"
#include "assets_api/templateSpawnsDefinition.h"
#include "assets_api/templateTilesDefinition.h"
#include "assets_api/tossingDefinition.h"
#include "files/dir.h"
#include "files/fileSystem.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "text/stringTree.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// What an exception says, without the line feed some messages end with.
std::string reason(const std::exception& error)
{
    std::string text = error.what();
    // Strips every trailing line feed, so "bad value\n\n" becomes "bad value" and fits the
    // one-line error format.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

bool isDefinitionAtlasName(const std::string& name)
{
    // The comparison is exact and case-sensitive, so "Icons" is not treated as taken.
    for (const char* atlas : {"blocks", "bullets", "decoration", "grounds", "ores", "weapons", "helmets", "icons"})
        if (name == atlas)
            return true;
    return false;
}

AssetPackers::AssetPackers()
{
    // Each hook resolves sprite names in its packed atlas. For "weapons", the sword hook runs
    // before the tossing hook. "helmets" and "icons" are not in this map and are built separately.
    atlases["blocks"].hooks = {linkBlockSprites};
    atlases["bullets"].hooks = {linkBulletSprites};
    atlases["decoration"].hooks = {linkDecorationSprites};
    atlases["grounds"].hooks = {linkGroundSprites};
    atlases["ores"].hooks = {linkOreSprites};
    atlases["weapons"].hooks = {linkSwordSprites, linkTossingSprites};
    // Among the category atlases, only weapons are cropped.
    atlases["weapons"].packer.setCrop(true);
}

std::map<std::string, CategoryLoader> AssetPackers::dispatchTable()
{
    // These pointers go into map nodes, which std::map does not move on insertion. The table is
    // valid only while this AssetPackers lives.
    amb::TexturePacker* blocks = &atlases.at("blocks").packer;
    amb::TexturePacker* bullets = &atlases.at("bullets").packer;
    amb::TexturePacker* decoration = &atlases.at("decoration").packer;
    amb::TexturePacker* grounds = &atlases.at("grounds").packer;
    amb::TexturePacker* ores = &atlases.at("ores").packer;
    amb::TexturePacker* weapons = &atlases.at("weapons").packer;
    // Categories without an atlas all share the scratch packer. "Plant" is the decoration loader
    // with variant 1.
    return {
        {"Drop", {loadDropDefinition, &scratch, 0}},
        {"Edible", {loadEdibleDefinition, &scratch, 0}},
        {"Block", {loadBlockDefinition, blocks, 0}},
        {"Decoration", {loadDecorationDefinition, decoration, 0}},
        {"Plant", {loadDecorationDefinition, decoration, 1}},
        {"Ground", {loadGroundDefinition, grounds, 0}},
        {"Ore", {loadOreDefinition, ores, 0}},
        {"Sword", {loadSwordDefinition, weapons, 0}},
        {"ArmorLegs", {loadArmorDefinition, &helmets, 0}},
        {"ArmorBody", {loadArmorDefinition, &helmets, 1}},
        {"ArmorHead", {loadArmorDefinition, &helmets, 2}},
        {"Tossing", {loadTossingDefinition, weapons, 0}},
        {"Craft", {loadCraftDefinition, &scratch, 0}},
        {"Monster", {loadMonsterDefinition, &scratch, 0}},
        {"ChestDrop", {loadChestDropDefinition, &scratch, 0}},
        {"Biome", {loadBiomeDefinition, &scratch, 0}},
        {"Sound", {loadSoundDefinition, &scratch, 0}},
        {"TemplateTiles", {loadTemplateTilesDefinition, &scratch, 0}},
        {"TemplateObjects", {loadTemplateObjectsDefinition, &scratch, 0}},
        {"TemplateSpawns", {loadTemplateSpawnsDefinition, &scratch, 0}},
        {"BulletSpawn", {loadBulletSpawnDefinition, &scratch, 0}},
        {"Donjon", {loadDonjonDefinition, &scratch, 0}},
        {"Bullet", {loadBulletDefinition, bullets, 0}},
    };
}

namespace {

// Pass 1: every definition name gets the next index of its category.
bool registerNames(const std::vector<DefinitionFile>& files)
{
    // Stops at the first unknown keyword or repeated name; names registered before the stop
    // remain.
    const auto& keywords = categoryKeywords();
    for (const DefinitionFile& file : files) {
        for (const amb::StringTree* category : file.tree->childs()) {
            const auto keyword = keywords.find(category->name());
            if (keyword == keywords.end()) {
                std::printf("Error: %s\n\tClass %s doesn't exists.\n\n", file.path.c_str(), category->name().c_str());
                return false;
            }
            // Indices follow file order, then order within each file, so the same files in another
            // order get other indices.
            for (const amb::StringTree* definition : category->childs()) {
                if (!registerAssetName(definition->name(), keyword->second)) {
                    std::printf(
                        "Error: %s\n\tSubclass %s already exists.\n\n", file.path.c_str(), definition->name().c_str());
                    return false;
                }
            }
        }
    }
    return true;
}

// The tables whose size other code relies on whatever the files hold: tile
// ids 0 to 4 and one monster record per type.
void padFixedTables()
{
    // Runs only on the early exits before any loader, giving default records for tile ids 0 to 4
    // and for every monster type.
    auto& blocks = StaticContainer<BlockDefinition>::_elements;
    while (blocks.size() < 5)
        blocks.emplace_back();
    auto& monsters = StaticContainer<MonsterDefinition>::_elements;
    while (monsters.size() < static_cast<std::size_t>(monsterTypeCount))
        monsters.emplace_back();
}

} // namespace

bool loadDefinitions(const std::string& directory, AssetPackers& packers)
{
    return loadDefinitions(directory, parseDefinitionFiles(directory), packers);
}

bool loadDefinitions(const std::string& directory, const std::vector<DefinitionFile>& files, AssetPackers& packers)
{
    // Counters are prepared first, so file blocks start at 5 and file monsters after the built-in
    // types.
    prepareAssetCounters();
    registerReservedBlockNames();

    // Every file is checked before any name is registered. An unreadable file abandons the load
    // while the registry holds only the reserved names.
    for (const DefinitionFile& file : files) {
        // A listed file that cannot be read would leave its names unnumbered.
        if (!file.tree) {
            std::printf("Error: %s\n\tUnable to read the file.\n\n", file.path.c_str());
            padFixedTables();
            return false;
        }
        // What follows the fault is not read: say so, or definitions go missing unseen.
        if (file.problem.line > 0)
            std::printf("warning: %s:%d: %s; the rest of the file is not read\n", file.path.c_str(), file.problem.line,
                file.problem.message.c_str());
    }

    if (!registerNames(files)) {
        padFixedTables();
        return false;
    }
    // Runs after pass 1, so a definition named like a built-in monster resolves to the built-in
    // id; the index pass 1 gave it is still used up.
    registerBuiltinMonsterNames();

    std::map<std::string, CategoryLoader> dispatch = packers.dispatchTable();
    for (const DefinitionFile& file : files) {
        // Pictures are looked up relative to the folder of the definition file itself.
        const std::string fileDirectory = amb::filenamePath(directory + file.path);
        std::printf("-> %s\n", file.path.c_str());
        for (amb::StringTree* category : file.tree->childs()) {
            const auto entry = dispatch.find(category->name());
            if (entry == dispatch.end()) {
                // Pass 1 accepted only known keywords, and every one has a loader.
                std::printf("%s does'nt exists (%s)\n", category->name().c_str(), file.path.c_str());
                std::fflush(stdout);
                // Reachable only if the dispatch table and the category keywords list different
                // keywords.
                failAssertion("false", __FILE__, __LINE__, __PRETTY_FUNCTION__);
            }
            const CategoryLoader& loader = entry->second;
            for (amb::StringTree* definition : category->childs()) {
                // Names the file and definition while its loader runs. It is cleared before an
                // error is printed and after the last definition.
                setDefinitionBeingLoaded(file.path, definition->name());
                try {
                    // Sprites are always requested here, and every loader shares the one icons
                    // packer.
                    loader.loader(definition, *loader.packer, packers.icons, fileDirectory, true, loader.variant);
                } catch (const std::exception& error) {
                    setDefinitionBeingLoaded({}, {});
                    std::printf("Error: %s\n\t%s %s: %s\n\n", file.path.c_str(), category->name().c_str(),
                        definition->name().c_str(), reason(error).c_str());
                    // The first failing definition ends the load. Definitions loaded before it
                    // stay in their tables, and no atlas is built.
                    return false;
                }
            }
        }
    }
    setDefinitionBeingLoaded({}, {});
    return true;
}

namespace {

// Packs an atlas and hands it to the registry, which owns it from then on.
amb::MetaTexture* registerAtlas(const std::string& name, amb::TexturePacker& packer)
{
    packer.build(2048);
    auto atlas = std::make_unique<amb::MetaTexture>(packer);
    amb::metatextureAdd(name, atlas.get());
    // After release, the pointer stays usable only while the registry keeps the atlas.
    return atlas.release();
}

} // namespace

namespace {

// Steps 9 to 11: the category atlases with their hooks, "helmets" and "icons".
amb::MetaTexture& buildAtlases(AssetPackers& packers)
{
    // In name order; each atlas is current while its hooks resolve names in it.
    for (auto& [name, category] : packers.atlases) {
        // Map order is by name: blocks, bullets, decoration, grounds, ores, weapons.
        amb::MetaTexture* atlas = registerAtlas(name, category.packer);
        // Made current before its hooks run, so their name look-ups land in this atlas.
        amb::metatextureUse(name);
        for (const auto& hook : category.hooks)
            hook(*atlas);
    }
    // Built after all loaders have added helmets, and never made current here.
    registerAtlas("helmets", packers.helmets);

    // The icons are packed last so that every loader's icons are in. The three UI pictures are
    // added by path, and "soul_small" with origin (5, 16).
    packers.icons << std::string("assets/ui/digits_10.png") << std::string("assets/ui/star.png")
                  << std::string("assets/ui/magic_4.png");
    packers.icons << amb::SpriteLoader("assets/ui/soul_small_7.png", "soul_small", 5, 16, 0);
    amb::MetaTexture* icons = registerAtlas("icons", packers.icons);
    // "icons" is left as the current atlas for the icon passes that follow.
    amb::metatextureUse("icons");
    return *icons;
}

} // namespace

bool loadAssets(const std::string& directory) { return loadAssets(directory, parseDefinitionFiles(directory)); }

bool loadAssets(const std::string& directory, const std::vector<DefinitionFile>& files)
{
    // Local packers: the atlases already handed to the registry outlive them.
    AssetPackers packers;
    if (!loadDefinitions(directory, files, packers))
        return false;

    amb::MetaTexture* icons = nullptr;
    // Only atlas building is guarded here; the link passes and initEdibles run outside this try.
    try {
        icons = &buildAtlases(packers);
    } catch (const std::exception& error) {
        std::printf("Error: %s\n\tThe atlases could not be made: %s\n\n", directory.c_str(), reason(error).c_str());
        return false;
    }

    // The icon passes need the built icons atlas. The drop-icon passes of blocks and drops run
    // before the plain icon passes.
    StaticContainer<BlockDefinition>::linkDropIcons(*icons);
    StaticContainer<DropDefinition>::linkDropIcons(*icons);
    StaticContainer<ArmorDefinition>::linkIcons(*icons);
    StaticContainer<BlockDefinition>::linkIcons(*icons);
    StaticContainer<DropDefinition>::linkIcons(*icons);
    StaticContainer<EdibleDefinition>::linkIcons(*icons);
    StaticContainer<DecorationDefinition>::linkIcons(*icons);
    StaticContainer<SwordDefinition>::linkIcons(*icons);
    StaticContainer<TossingDefinition>::linkIcons(*icons);

    // Runs last, after every icon is linked.
    initEdibles();
    return true;
}
