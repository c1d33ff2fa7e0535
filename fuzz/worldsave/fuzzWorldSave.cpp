// Feeds arbitrary bytes to the world save file's reader over a one-chunk world: a file is either
// refused whole or applied, and what it built (tiles, overlay grid, decorations, chests, doors,
// trees, biomes) is then used as the game would. The tile block of a one-chunk world is 128 KB and
// a file without one is refused, so the input follows a good tile block: the seeds stay small, and
// a tile block in the input is read after it.
#include "../fuzzDefinitions.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/groundDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/assetDictionary.h"
#include "game/game.h"
#include "common/objectType.h"
#include "game/saveBlocks.h"
#include "common/time.h"
#include "game/worldSaveFile.h"
#include "living/chest.h"
#include "living/decoration.h"
#include "living/tree.h"
#include "scene/instanceContext.h"
#include "sound/audioContext.h"
#include "stream/streamData.h"
#include "terra/chunk.h"
#include "terra/regionGrid.h"
#include "terra/world.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

using fuzzdefs::define;

struct Scene {
    amb::InstanceContext context;
    terra::World world;
    terra::RegionGrid grid{1, 1};
    AssetDictionary dictionary{&world};
};

Scene* setUp()
{
    if (!fuzzdefs::quietStart())
        return nullptr;
    define<OreDefinition>(AssetCategory::Ore, "copper");
    StaticContainer<GroundDefinition>::_elements.emplace_back();
    define<DecorationDefinition>(AssetCategory::Decoration, "plant");
    DecorationDefinition& chest = define<DecorationDefinition>(AssetCategory::Decoration, "chest");
    chest.chest = true;
    chest.width = 2;
    DecorationDefinition& door = define<DecorationDefinition>(AssetCategory::Decoration, "door");
    door.door = true;
    door.height = 3;
    define<DecorationDefinition>(AssetCategory::Decoration, "trap").trap = true;

    static Scene scene;
    amb::InstanceContext::setGlobal(scene.context);
    scene.world.resize(1, 1);
    // Saved and read back: every table maps each index to itself.
    amb::StreamData dico;
    scene.dictionary.write(dico);
    dico.rewind();
    scene.dictionary.read(dico, "dico.bin");
    return &scene;
}

// What the run computed, kept so the uses are not optimised away.
volatile std::uint64_t sink = 0;

void use(Scene& s, const GameTime& time)
{
    std::uint64_t sum = static_cast<std::uint64_t>(time.dayCount()) + static_cast<std::uint64_t>(time.dayFraction());
    for (amb::ObjectBase* o : s.context.instances(ObjectType::Decoration))
        if (auto* d = dynamic_cast<Decoration*>(o)) {
            sum += static_cast<std::uint64_t>(d->frameIndex()) + d->def().width;
            if (auto* c = dynamic_cast<Chest*>(d))
                for (unsigned i = 0; i < Chest::slots; ++i)
                    sum += static_cast<std::uint64_t>(c->inventory().slot(static_cast<int>(i)).count());
        }
    for (amb::ObjectBase* o : s.context.instances(ObjectType::TreePlain))
        sum += static_cast<std::uint64_t>(dynamic_cast<TreePlain*>(o)->trunkLength());
    for (const BiomeDefinition& b : StaticContainer<BiomeDefinition>::_elements)
        sum += static_cast<std::uint64_t>(b.zoneAt(0, 0)) + b.groundFor(5).index;
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c)
            sum += s.world.tileAt(c, r).frontId + s.grid.groundAt(c, r).groundIndex +
                static_cast<std::uint64_t>(s.grid.oreAt(c, r).oreIndex);
    sink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Scene* scene = setUp();
    if (!scene)
        return 0;
    static const amb::StreamData tiles = [] {
        amb::StreamData out;
        {
            SaveBlockWriter block(out, saveTag("BLOC"));
            terra::Chunk(0, 0).write(out);
        }
        return out;
    }();
    amb::StreamData file = tiles;
    file.seek(0, amb::StreamData::End);
    file.write(data, 1, static_cast<std::uint32_t>(size));
    file.rewind();

    GameTime time;
    WorldSaveFile reader(&scene->dictionary, &scene->world, &scene->grid, &scene->context, &time);
    const std::vector<BiomeDefinition> biomes = StaticContainer<BiomeDefinition>::_elements;
    if (reader.read(file, "world.bin"))
        use(*scene, time);

    setDestroyEffectsSuppressed(true);
    scene->context.purge();
    setDestroyEffectsSuppressed(false);
    scene->world.resize(1, 1);
    scene->grid.resize(1, 1);
    StaticContainer<BiomeDefinition>::_elements = biomes;
    return 0;
}
