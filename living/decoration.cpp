// Decorations: their tile marks, support letters, growth, frame choice and the effects of their
// destruction. Drawing is in decorationDraw.cpp.
#include "living/decoration.h"

#include "common/gameWide.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "core/random.h"
#include "common/gameHost.h"
#include "common/objectType.h"
#include "living/loot.h"
#include "living/stationWindows.h"
#include "living/worldEditing.h"
#include "terra/regionGrid.h"
#include "terra/render/lighting.h"
#include "terra/world.h"

#include <algorithm>

namespace {

// Pixel size of one tile; a position divided by it gives the tile column and row.
constexpr int tile = terra::World::tileSize;

// True when the placement bit mask has any bit of letter set.
bool hasLetter(const DecorationDefinition& d, std::uint32_t letter) { return (d.placement & letter) != 0; }

// At least 1, so the modulo in randomizeFrame and the clamp in grow stay valid when frames is 0.
int frameCount(const DecorationDefinition& d) { return std::max(1, static_cast<int>(d.frames)); }

// Handed to the lighting fill by connectDecorationLights; an entity whose base is not a Decoration
// yields null.
const std::vector<DecorationDefinition::LightPoint>* lightPointsOf(const amb::Entity2d& entity)
{
    const auto* decoration = dynamic_cast<const Decoration*>(entity.basePointer());
    return decoration ? &decoration->lightPoints() : nullptr;
}

} // namespace

Decoration::Decoration(float x, float y, unsigned definition, bool flipX, bool flipY)
    : amb::Object(x, y, ObjectType::Decoration, &m_rect), m_definition(static_cast<std::uint16_t>(definition)),
      m_flipX(flipX ? 1 : 0), m_flipY(flipY ? 1 : 0)
{
    const DecorationDefinition& d = StaticContainer<DecorationDefinition>::at(definition);
    m_rect = amb::Rect(0, 0, static_cast<float>(tile * d.width - 1), static_cast<float>(tile * d.height - 1));
    // A platform marks only its anchor tile, whatever its width, while eventDestroyed clears its
    // whole footprint.
    if (d.platform)
        terra::World::instance->tileAt(column(), row()).frontId = 4;
    else
        markFootprint(2);
}

const DecorationDefinition& Decoration::def() const { return StaticContainer<DecorationDefinition>::at(m_definition); }

// The cast truncates toward zero, so a position of -0.5 tiles gives column 0.
int Decoration::column() const { return static_cast<int>(position.x / tile); }
int Decoration::row() const { return static_cast<int>(position.y / tile); }

void Decoration::markFootprint(std::uint16_t frontId) const
{
    const DecorationDefinition& d = def();
    for (int j = 0; j < d.height; ++j)
        for (int i = 0; i < d.width; ++i)
            terra::World::instance->tileAt(column() + i, row() + j).frontId = frontId;
}

void Decoration::step(float) {}

bool Decoration::use(int)
{
    const DecorationDefinition& d = def();
    const float w = static_cast<float>(tile * d.width), h = static_cast<float>(tile * d.height);
    // The station gets the inclusive pixel box of the footprint, ending one pixel short of the
    // next tile.
    return useStation(d, {position.x, position.y, position.x + w - 1.f, position.y + h - 1.f});
}

bool Decoration::strikes(const amb::Shape&, float, float) const { return false; }

// Flips swap the letters: a vertically flipped piece whose definition has Up needs support below.
bool Decoration::needsSupportBelow() const
{
    return hasLetter(def(), m_flipY ? DecorationDefinition::Up : DecorationDefinition::Down);
}

bool Decoration::needsSupportAbove() const
{
    return hasLetter(def(), m_flipY ? DecorationDefinition::Down : DecorationDefinition::Up);
}

bool Decoration::needsSupportLeft() const
{
    return hasLetter(def(), m_flipX ? DecorationDefinition::Right : DecorationDefinition::Left);
}

bool Decoration::needsSupportRight() const
{
    return hasLetter(def(), m_flipX ? DecorationDefinition::Left : DecorationDefinition::Right);
}

void Decoration::randomizeFrame()
{
    const DecorationDefinition& d = def();
    // A piece that does not grow draws 0..254 whatever its frame count; frameIndex ignores m_frame
    // for it.
    m_frame = static_cast<float>(amb::rand() % (d.grow ? frameCount(d) : 255));
}

void Decoration::grow()
{
    const GameHost* host = GameHost::current();
    grow(host != nullptr && host->rainyDay());
}

void Decoration::grow(bool rainyDay)
{
    const DecorationDefinition& d = def();
    if (!d.grow)
        return;
    const amb::Rect box = boundingBox();
    // The tile row just under the bottom pixel of the bounding box.
    const int underRow = static_cast<int>(box.y2 / tile + 1);
    float factor = 1.f;
    terra::RegionGrid* grid = terra::RegionGrid::instance;
    // Ground with sides under the centre column halves growth; without a region grid the factor
    // stays 1.
    if (grid != nullptr && grid->groundAt(static_cast<int>(box.center().x / tile), underRow).hasSides())
        factor = 0.5f;
    // Rain overrides the halving, so a rainy day always doubles growth.
    if (rainyDay)
        factor = 2.f;
    // Adds growSpeedMin plus a share of growSpeedRange set by the draw over 32767: min 0.2, range
    // 0.4, a draw of half 32767 and factor 2 add 0.8.
    m_frame += (d.growSpeedMin + static_cast<float>(amb::rand()) * d.growSpeedRange / 32767.f) * factor;
    const float count = static_cast<float>(frameCount(d));
    // Growth stops at the last frame, so a full-grown plant stays at count - 1.
    if (m_frame >= count)
        m_frame = count - 1;
}

int Decoration::frameIndex() const
{
    const DecorationDefinition& d = def();
    if (d.grow)
        return static_cast<int>(m_frame);
    // Animated pieces follow the elapsed time; the index is not wrapped to the frame count here.
    if (d.animationSpeed != 0)
        return static_cast<int>(elapsedTime() * d.animationSpeed);
    // A stable variant per tile.
    const auto mix = [](std::uint32_t v) {
        std::uint32_t u = v ^ 61u ^ (v >> 16);
        u *= 8u;
        u ^= u >> 4;
        u *= 0x27D4EB2Du;
        return u >> 15;
    };
    const auto a = static_cast<std::uint32_t>(static_cast<int>(position.x / tile));
    const auto b = static_cast<std::uint32_t>(static_cast<int>(position.y / tile));
    // a * b is 0 in column 0 or row 0, so there the variant follows the column alone.
    return static_cast<int>(mix(a * b) + mix(a));
}

void Decoration::eventDestroyed()
{
    const DecorationDefinition& d = def();
    m_rect = amb::Rect(0, 0, static_cast<float>(tile * d.width - 1), static_cast<float>(tile * d.height - 1));
    if (destroyEffectsSuppressed())
        return;
    terra::World& world = *terra::World::instance;
    const auto& blocks = StaticContainer<BlockDefinition>::_elements;
    for (int j = 0; j < d.height; ++j) {
        for (int i = 0; i < d.width; ++i) {
            terra::Tile& t = world.tileAt(column() + i, row() + j);
            t.frontId = 0;
            // Each freed tile takes the back block's hit points scaled by its front fill; a back
            // id beyond the block table gives 0.
            const float health = t.backId < blocks.size() ? static_cast<float>(blocks[t.backId].hitPoints) : 0.f;
            t.health = static_cast<std::uint8_t>(static_cast<int>(health * t.frontFill()));
        }
    }
    if (d.platform) {
        // What stands on the platform falls with it.
        for (int i = 0; i < d.width; ++i) {
            // Only tiles marked 2 above the platform can hold a resting decoration, which
            // decorationAt finds by pixel position.
            if (world.tileAt(column() + i, row() - 1).frontId != 2)
                continue;
            Decoration* rider = decorationAt(world, position.x + static_cast<float>(tile * i), position.y - tile);
            // Riders that do not lean on the tile below stay, and the platform itself is skipped
            // if the lookup returns it.
            if (rider != nullptr && rider != this && rider->needsSupportBelow())
                rider->instanceDestroy();
        }
    }
    // Loot goes 8 pixels per footprint tile in from the corner, less 12: a piece 2 wide and 1 high
    // drops at (x + 4, y - 4).
    const float lootX = position.x + static_cast<float>(8 * d.width) - 12;
    const float lootY = position.y + static_cast<float>(8 * d.height) - 12;
    if (d.grow) {
        const int stage = static_cast<int>(m_frame);
        // Only the first stage whose frame range holds the current growth frame drops its harvest.
        for (const DecorationDefinition::HarvestStage& s : d.harvestStages) {
            if (stage >= s.firstFrame && stage <= s.lastFrame) {
                dropLoot(lootX, lootY, s.drops);
                break;
            }
        }
    }
    // The base drops and souls follow every unsuppressed destruction, harvested or not.
    dropLoot(lootX, lootY, d.drops);
    spawnSoulsRange(position.x + static_cast<float>(8 * d.width), position.y + static_cast<float>(8 * d.height),
        d.dropSoulsMin, d.dropSoulsMax);
}

// Calling it again only points the hook at the same function.
void connectDecorationLights() { decorationLightPoints = &lightPointsOf; }
