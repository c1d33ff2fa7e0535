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

// A scratch directory removed with the object.
class ScratchDir {
public:
    ScratchDir()
    {
        char pattern[] = "/tmp/defs_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = made;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }

    // relative begins without '/'; sub-directories are made as needed.
    void write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path p = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    // An opaque picture of w by h pixels.
    void picture(const std::string& relative, int w, int h) const
    {
        const std::filesystem::path p = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(p.parent_path());
        amb::Image image(w, h);
        image.fill(0xFF336699u);
        image.save(p.string(), "png");
    }

private:
    std::string m_path;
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
