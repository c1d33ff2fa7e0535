// Helpers of the definition tests: a clean registry and clean tables, a
// scratch directory of definition files and pictures, parsed definition text.
#pragma once

#include "assets_api/armorDefinition.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/bulletDefinition.h"
#include "assets_api/bulletSpawnDefinition.h"
#include "assets_api/chestDropDefinition.h"
#include "assets_api/craftDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/donjonDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/groundDefinition.h"
#include "assets_api/monsterDefinition.h"
#include "assets_api/oreDefinition.h"
#include "assets_api/soundDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/swordDefinition.h"
#include "assets_api/templateObjectsDefinition.h"
#include "assets_api/templateSpawnsDefinition.h"
#include "assets_api/templateTilesDefinition.h"
#include "assets_api/tossingDefinition.h"
#include "image/image.h"
#include "tempDir.h"
#include "text/stringTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace testdefs {

template <class... T> void clearTables() { (StaticContainer<T>::_elements.clear(), ...); }

// Every program-wide table and the registry back to their start-up state.
inline void resetDefinitions()
{
    assetRegistry().clear();
    assetCounters().clear();
    clearTables<ArmorDefinition, BlockDefinition, BiomeDefinition, GroundDefinition, OreDefinition,
        DecorationDefinition, SwordDefinition, TossingDefinition, DropDefinition, EdibleDefinition, BulletDefinition,
        BulletSpawnDefinition, CraftDefinition, ChestDropDefinition, MonsterDefinition, SoundDefinition,
        DonjonDefinition, TemplateTilesDefinition, TemplateObjectsDefinition, TemplateSpawnsDefinition>();
    edibleEaten.clear();
    playerMaxHp = 50;
    playerMaxSp = 20;
}

// A scratch directory removed with the object, with pictures on demand.
class ScratchDir : public amb::test::TempDir {
public:
    // An opaque picture of w by h pixels.
    void picture(const std::string& relative, int w, int h) const
    {
        amb::Image image(w, h);
        image.fill(0xFF336699u);
        image.save(write(relative), "png");
    }
};

// One definition node parsed from "{ Category : { name : { ... } } }".
struct Definition {
    explicit Definition(const std::string& category, const std::string& name, const std::string& values)
        : root(amb::StringTreeParser().parseString("{ " + category + " : { " + name + " : { " + values + " } } }"))
    {
    }
    amb::StringTree* node() const { return root->childs().at(0)->childs().at(0); }
    std::unique_ptr<amb::StringTree> root;
};

} // namespace testdefs
