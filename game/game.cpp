// The Game's own core: world load, object step, view, and the world draw order. Members and
// calls supplied by other areas join at their places in update and the draw passes.
#include "game/game.h"

#include "ambience/background.h"
#include "common/gameSoundBank.h"
#include "common/uiSoundBank.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/biomeKind.h"
#include "assets_api/staticContainer.h"
#include "collision/collisionGrid.h"
#include "core/truncation.h"
#include "common/messageLog.h"
#include "common/objectType.h"
#include "terra/chunk.h"
#include "terra/generation/worldGenerator.h"
#include "terra/render/terrainRenderer.h"
#include "graphics/glExtensions.h"
#include "living/aliveObject.h"
#include "living/character.h"
#include "living/input.h"
#include "living/playerAction.h"
#include "monsters/createMonster.h"
#include "monsters/monsterSoundBank.h"
#include "living/effects/fireEffects.h"
#include "living/effects/simpleParticles.h"
#include "living/decoration.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "scene/object.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "stream/streamData.h"
#include "window/input.h"
#include "window/framerate.h"
#include "window/view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// Set by the constructor. The destructor clears it only while it still points at that game, so one
// game's destruction never unregisters another.
Game* gameInstance = nullptr;

// One chunk's side in pixels: tiles per chunk times pixels per tile.
constexpr int chunkPixels = terra::Chunk::size * terra::World::tileSize;

// A colour and an alpha blend; on a driver without the separate function, the colour blend
// alone (the alpha channel of the world surface is then not kept apart).
void blendSeparate(GLenum srcColor, GLenum dstColor, GLenum srcAlpha, GLenum dstAlpha)
{
    // The separate function is a pointer loaded at run time. It is null when the driver lacks it.
    if (amb::glBlendFuncSeparate)
        amb::glBlendFuncSeparate(srcColor, dstColor, srcAlpha, dstAlpha);
    else
        glBlendFunc(srcColor, dstColor);
}

} // namespace

Game* Game::instance() { return gameInstance; }

Game::Game(amb::InstanceContext& context, amb::View& view)
    : m_context(&context), m_view(&view), m_world(), m_regionGrid(0, 0), m_lighting(m_world, view),
      m_worldSurface(
          std::make_unique<amb::Surface>(static_cast<int>(view.width()), static_cast<int>(view.height()), 0)),
      m_sky(std::make_unique<BackgroundPlain>()), m_zoneMusic(m_time), m_spawner(context, m_world, view, m_time),
      m_targetSelector(context), m_populator(m_world, m_regionGrid), m_targetX(view.width() / 2.f),
      m_targetY(view.height()), m_playerSaveFile(&m_dictionary, &m_backpack, &m_itemsBar, &m_equipment),
      m_worldSaveFile(&m_dictionary, &m_world, &m_regionGrid, &context, &m_time), m_dictionary(&m_world),
      m_lightingWidth(view.width()), m_lightingHeight(view.height())
{
    // These three registrations are global. The destructor undoes each only if it still refers to
    // this game.
    terra::RegionGrid::instance = &m_regionGrid;
    gameInstance = this;
    setCurrent(this);
    connectDecorationLights();
    // The item on the pointer belongs to no inventory, yet a save must not lose it.
    m_playerSaveFile.setHeldItem(&m_hud.gui().cursorItem());
}

// Summoned monsters are always created at level 0.
void Game::summonMonster(std::uint16_t type, float x, float y) { createMonster(type, 0, x, y, false); }

Game::~Game()
{
    // Destroy effects are turned off before every instance is purged. They are not turned back on
    // here.
    setDestroyEffectsSuppressed(true);
    m_context->purge();
    if (terra::RegionGrid::instance == &m_regionGrid)
        terra::RegionGrid::instance = nullptr;
    if (gameInstance == this)
        gameInstance = nullptr;
    if (current() == this)
        setCurrent(nullptr);
}

void Game::makeNewWorld()
{
    // A custom maker takes precedence, then a fixed seed, then plain generation.
    if (m_worldMaker)
        m_worldMaker(m_world, m_regionGrid);
    else if (m_worldSeed)
        terra::generateWorld(m_world, m_regionGrid, *m_worldSeed);
    else
        terra::generateWorld(m_world, m_regionGrid);
}

void Game::preparePlayer()
{
    // One cell per chunk plus a spare row and column, for the decorations.
    int columns = m_world.columns() / terra::Chunk::size + 1;
    int rows = m_world.rows() / terra::Chunk::size + 1;
    m_context->setSpacePartitioning(static_cast<unsigned>(ObjectType::Decoration),
        std::make_unique<amb::CollisionGrid>(chunkPixels, chunkPixels, columns, rows));
    // Slots 8 and 12 get their armour by name whether or not a player is spawned.
    m_equipment.setSlot(8, ItemSlot(assetIdFromName("hv_armor_body_tin"), 1));
    m_equipment.setSlot(12, ItemSlot(assetIdFromName("hv_armor_legs_tin"), 1));
    if (!m_spawnsPlayer)
        return;
    spawnPlayer();
    // Centres the view on the new player.
    m_view->setView(m_player->position.x - m_view->width() / 2.f, m_player->position.y - m_view->height() / 2.f,
        m_view->width(), m_view->height());
}

void Game::spawnPlayer()
{
    auto* action = new PlayerAction(&m_hud.gui().itemsBar(), &m_backpack, &m_equipment, 0);
    auto* brain = new CharacterBrainPlayer;
    // The spawn column is 55% of the world's width in pixels. For example, 10 chunks of 2048
    // pixels give 11264.
    const float x = static_cast<float>(static_cast<double>(m_world.chunksX()) * chunkPixels * 0.55);
    m_player = amb::instanceCreate<Character>(x, 256.f, brain, action);
    m_playerId = static_cast<int>(m_player->id());
    m_hud.setPlayerId(m_playerId);
    m_playerSaveFile.setPlayer(m_player);
    // Straight down to the first ground under the spawn column.
    const float limit = static_cast<float>(static_cast<int>(m_world.chunksY()) * chunkPixels / 3);
    // Each pass steps the physics once and moves the spawn point along, so the spawn point ends
    // where the fall stopped.
    while (!m_player->onGround() && m_player->position.y < limit) {
        m_player->stepPhysics(1.f, 0.f, 0.f, 16.f, 0.f, 0.f, 4.f, true);
        m_player->setSpawnPoint(m_player->position.x, m_player->position.y);
    }
}

Character* Game::player() const
{
    // Once the id no longer exists in the context, null is returned instead of the stale pointer.
    return m_playerId >= 0 && m_context->instanceExists(static_cast<unsigned>(m_playerId)) ? m_player : nullptr;
}

bool Game::update(float dt)
{
    advanceElapsedTime(dt);
    std::fflush(stdout);
    // Collecting a finished save runs first, so a completed exit save ends the run by returning
    // false.
    collectSave();
    if (m_exitSaved)
        return false;
    if (amb::keyCheck(amb::vk_control) && amb::keyPressed('S')) {
        // One save at a time: the set being written is the game of an earlier moment.
        if (saving()) {
            MessageLog::instance().addMessage("A save is still being written.");
        } else if (!startSave()) {
            std::printf("error: the save could not be written: %s\n", m_saveError.c_str());
            MessageLog::instance().addMessage("The game could not be saved: " + m_saveError + ".");
        }
        amb::framerateSetDelta(60);
    }
    // While the run waits for its last save it is drawn but not stepped.
    if (m_hud.gui().exitAndSave() && exitAndSave())
        return true;
    // Only plain biomes are populated, over their area truncated to whole pixels.
    for (const BiomeDefinition& biome : StaticContainer<BiomeDefinition>::_elements) {
        if (biome.kind != BiomeKinds::Plain)
            continue;
        m_populator.populateGround(biome, *m_view, dt);
        const amb::Rect a = biome.area();
        m_populator.populateObjects(biome.groundObjects, biome.groundObjectBlock, amb::truncToInt(a.x1),
            amb::truncToInt(a.y1), amb::truncToInt(a.x2), amb::truncToInt(a.y2), *m_view, dt);
    }
    MessageLog::instance().update(dt);
    m_hud.update(*m_view, dt);
    m_context->step(dt, true);
    m_sky.update(m_world, *m_view, dt);
    FireEffects::instance().update(dt);
    // These checks run before m_time.update, so they see the change made by the previous step's
    // update.
    if (m_time.hourChanged()) {
        // Growth may destroy nothing today, but the walk is over a copy all the same.
        const std::vector<amb::ObjectBase*> decorations = m_context->instances(ObjectType::Decoration);
        for (amb::ObjectBase* o : decorations)
            if (auto* d = dynamic_cast<Decoration*>(o))
                d->grow();
    }
    if (m_time.dayChanged()) {
        // A new day empties the spawn queue and restores its budget.
        m_spawner.queue().clear();
        m_spawner.queue().resetBudget();
    }
    m_time.update(dt);
    // F5, F6 and F4 toggle slope shadows, the terrain draw option and backgrounds. F12 reloads the
    // three sound banks.
    if (amb::keyPressed(amb::vk_f5))
        m_slopeShadowsShown = !m_slopeShadowsShown;
    if (amb::keyPressed(amb::vk_f6))
        m_terrainDrawOption = !m_terrainDrawOption;
    if (amb::keyPressed(amb::vk_f4))
        m_backgroundsShown = !m_backgroundsShown;
    if (amb::keyPressed(amb::vk_f12)) {
        MonsterSoundBank::instance().reload();
        UiSoundBank::instance().reload();
        GameSoundBank::instance().reload();
    }
    SimpleParticles::instance().update(dt);
    // Rain stops on a day that is not rainy and is freed once it has finished.
    if (m_rain) {
        m_rain->update(m_world, *m_view, dt);
        if (!m_time.isRainyDay())
            m_rain->stop();
        if (m_rain->finished())
            m_rain.reset();
    }

    if (m_spawnsPlayer) {
        // When the player is gone, the target is cleared and a new player spawned. The rest of
        // this step is skipped.
        if (!player()) {
            m_targetSelector.clear();
            m_hud.setTarget(nullptr);
            spawnPlayer();
            return true;
        }
        m_targetSelector.update(m_player);
        m_hud.setTarget(m_targetSelector.target());
    }

    const amb::Pt2 point = pointOfInterest();
    const int biome = biomeIndexAt(point.x, point.y);
    // Outside every biome there is no zone change, spawner step or music update.
    if (biome < 0)
        return true;
    const BiomeDefinition& record = StaticContainer<BiomeDefinition>::_elements[static_cast<std::size_t>(biome)];
    const int kind = record.kind;
    followZone(kind);
    // Only dungeons have zones. Every other kind uses zone 0.
    const int zone = kind == BiomeKinds::Dungeon ? record.zoneAt(point.x, point.y) : 0;
    // One spawner step per game step, whatever the frame factor.
    m_spawner.update(record, 1.f);
    m_zoneMusic.update(static_cast<std::uint16_t>(kind), zone, dt);
    return true;
}

amb::Pt2 Game::pointOfInterest() const
{
    // The player's centre is used when there is a player, otherwise the view's centre.
    if (const Character* p = player())
        return p->boundingBox().center();
    return {m_view->x() + m_view->width() / 2.f, m_view->y() + m_view->height() / 2.f};
}

void Game::followZone(int kind)
{
    // Rain can start before the transition check below, so it begins even while the sky changes.
    if (!m_rain && m_time.isRainyDay() && kind == BiomeKinds::Plain)
        m_rain = std::make_unique<Rain>();
    // A new landscape is queued only when none is fading in and the shown one is of another kind.
    if (m_sky.isTransitioning() || m_sky.currentZone() == kind)
        return;
    if (kind != BiomeKinds::Plain && m_rain)
        m_rain->stop();
    // Caves and dungeons keep the landscape already shown.
    if (std::unique_ptr<Background> next = landscapeForKind(kind)) {
        // The next landscape starts fully transparent.
        next->setAlpha(0.f);
        m_sky.setNext(std::move(next));
    }
}

void Game::updateView(amb::View& view)
{
    if (const Character* p = player()) {
        m_targetX = p->position.x;
        m_targetY = p->position.y;
    } else {
        // With no player the arrow keys steer the camera's target.
        if (amb::keyCheck(amb::vk_right))
            m_targetX += 16.f;
        if (amb::keyCheck(amb::vk_left))
            m_targetX -= 16.f;
        if (amb::keyCheck(amb::vk_up))
            m_targetY -= 16.f;
        if (amb::keyCheck(amb::vk_down))
            m_targetY += 16.f;
    }
    const float worldRight = static_cast<float>(m_world.chunksX() * chunkPixels) - 32.f;
    const float worldBottom = static_cast<float>(m_world.chunksY() * chunkPixels) - 32.f;
    // The target stays where the camera can follow it: held past an edge it would have to come
    // all the way back before the view moved again.
    const float halfWidth = view.width() / 2.f, halfHeight = view.height() / 2.f;
    // For example, a view 800 wide and a world 4096 wide give worldRight 4064, so the target's x
    // stays in 416..3664.
    m_targetX = std::max(16.f + halfWidth, std::min(m_targetX, worldRight - halfWidth));
    m_targetY = std::max(
        16.f + halfHeight - m_camera.offset(), std::min(m_targetY, worldBottom - halfHeight - m_camera.offset()));
    // The camera receives the top-left corner the target asks for.
    m_camera.update(view, 1.f, 16.f, 16.f, worldRight, worldBottom, m_targetX - halfWidth, m_targetY - halfHeight);
    // A view that changed size (the fullscreen switch) takes the light map along.
    if (view.width() != m_lightingWidth || view.height() != m_lightingHeight) {
        m_lightingWidth = view.width();
        m_lightingHeight = view.height();
        m_lighting.setView(view);
        // The old surface is released before the new one is made.
        m_worldSurface.reset();
        m_worldSurface =
            std::make_unique<amb::Surface>(static_cast<int>(view.width()), static_cast<int>(view.height()), 0);
    }
}

void Game::updateLighting()
{
    const amb::Color sky = m_sky.skyColor(m_time.dayFraction());
    // The sky colour is passed fully opaque.
    m_lighting.setSkyColor(amb::Color(sky.r, sky.g, sky.b, 255).toRgba());
    m_lighting.update(2, 12);
}

void Game::drawWorld()
{
    const amb::View& view = *m_view;
    // clear() targets the surface itself; nested targets would leave the window bound.
    m_worldSurface->clear(255, 255, 255);
    m_worldSurface->setTarget();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Translating by the integer view position puts the world on whole pixels.
    glTranslatef(static_cast<float>(-static_cast<int>(view.x())), static_cast<float>(-static_cast<int>(view.y())), 0.f);

    // This is the first terrain pass (flag false). The second pass (flag true) comes after the
    // objects, so objects sit between the two.
    terra::drawTerrain(m_world, view, false, m_terrainDrawOption);
    if (m_slopeShadowsShown) {
        // The shadows darken colour while (GL_ZERO, GL_ONE) leaves the surface's alpha unchanged.
        blendSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glColor4f(1.f, 1.f, 1.f, 0.25f);
        // The pixel view is divided by 16 to give the range of tiles.
        terra::drawSlopeShadows(m_world, static_cast<int>(view.left() / 16), static_cast<int>(view.top() / 16),
            static_cast<int>(view.right() / 16), static_cast<int>(view.bottom() / 16));
        // Restores the ordinary blend and an opaque white colour.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1.f, 1.f, 1.f, 1.f);
    }

    {
        amb::SpriteBatch treesBatch;
        m_context->render(ObjectType::TreePlain);
    }

    blendSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    // Objects draw sprites of a few atlases in long runs: inside a batch scope each run is one draw
    // call instead of one per sprite. Raw GL calls stay outside these scopes.
    {
        amb::SpriteBatch objectsBatch;
        amb::metatextureUse("decoration");
        if (amb::SpacePartitioning* grid = m_context->getSpacePartitioning(ObjectType::Decoration)) {
            // Each decoration is drawn once, even if the grid returns it more than once.
            std::unordered_set<const amb::Entity2d*> drawn;
            for (const amb::Entity2d* entity :
                grid->retrieve(view.left(), view.top(), view.right(), view.bottom(), 1)) {
                if (!drawn.insert(entity).second)
                    continue;
                if (auto* object = dynamic_cast<const amb::Object*>(entity->basePointer()))
                    object->draw();
            }
        }

        // Types draw in this list's order, each over those before it.
        for (int type : {ObjectType::DroppedItem, ObjectType::Character, ObjectType::SandWormPart, ObjectType::SandWorm,
                 ObjectType::Scorpion, ObjectType::Fourmilion, ObjectType::Wesh, ObjectType::Headcrab, ObjectType::Yeti,
                 ObjectType::Batfrog, ObjectType::Zombi, ObjectType::Skeleton, ObjectType::Bat, ObjectType::Slime,
                 ObjectType::SlimeParticle, ObjectType::GolemHell, ObjectType::Butcher, ObjectType::Mimic,
                 ObjectType::Eagle, ObjectType::SeedHarvest, ObjectType::GroundMagma, ObjectType::MagicBullet,
                 ObjectType::Bullet, ObjectType::BulletDeath, ObjectType::DamageZone})
            m_context->render(type);
    }

    blendSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    {
        amb::SpriteBatch wispsBatch;
        m_context->render(ObjectType::Wisp);
    }
    blendSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);

    terra::drawTerrain(m_world, view, true, m_terrainDrawOption);
    // Ground and ore overlays from the region grid go on top of the second terrain pass.
    terra::drawGroundTiles(m_world, m_regionGrid, view);
    terra::drawOreTiles(m_world, m_regionGrid, view);

    {
        amb::SpriteBatch soulsBatch;
        m_context->render(ObjectType::Soul);
        m_context->render(ObjectType::Boomerang);
    }
    SimpleParticles::instance().draw();

    // Fire uses the destination alpha as its colour factor.
    blendSeparate(GL_SRC_ALPHA, GL_DST_ALPHA, GL_ONE, GL_ONE);
    FireEffects::instance().draw();
    glColor4f(1.f, 1.f, 1.f, 1.f);

    // The light map multiplies the world; it is laid on whole tiles.
    blendSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_DST_ALPHA);
    // The light map is placed at the view position rounded down to a tile. For example, view.x
    // 1000 gives 992.
    m_lighting.target().draw(static_cast<int>(view.x() / 16) * 16, static_cast<int>(view.y() / 16) * 16);

    // Rain and the overlays below go back to ordinary alpha blending.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (m_rain)
        m_rain->draw(view);

    m_context->render(ObjectType::SonicWave);
    {
        amb::SpriteBatch overlaysBatch;
        m_context->render(ObjectType::Spirit);
        m_context->render(ObjectType::DamageDigits);

        amb::metatextureUse("userInterface");
        for (const AliveObject* o : AliveObject::livingObjects()) {
            // The targeted object shows a cursor and every other living object a life bar.
            if (static_cast<int>(o->id()) == m_targetSelector.targetId())
                o->drawCursor();
            else
                o->drawLifeBar();
        }
    }

    // The window is bound again before drawInterface draws this surface.
    m_worldSurface->resetTarget();
}

void Game::drawInterface()
{
    // The sky is drawn first, then the world surface over it at the view's position.
    m_sky.draw(*m_view, m_time.dayFraction(), m_backgroundsShown, true);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    m_worldSurface->draw(m_view->x(), m_view->y());
    m_spawner.draw();
    // The interface draws sprites and text only, through the engine's calls.
    amb::SpriteBatch interfaceBatch;
    m_hud.draw(*m_view);
    MessageLog::instance().draw();
}
