// A busy game step on the CPU: the player digging beside its feet with the tin pickaxe (swings,
// debris bursts, dirt flying out and picked up), 200 fireballs in flight each shedding fire, and
// everything else the step runs; no drawing. Needs a display for the game's start-up; run from
// anywhere (it changes to the project's root).
#include "assets_api/assetRegistry.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "game/gameApp.h"
#include "common/objectType.h"
#include "living/bullet.h"
#include "living/bulletMotion.h"
#include "living/character.h"
#include "living/effects/fireEffects.h"
#include "living/effects/simpleParticles.h"
#include "living/input.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "terra/world.h"
#include "window/view.h"

#include "../flatWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

using bench::surfaceRow;
constexpr int bulletsInFlight = 200;

// Button 2 held: the selected place (the tin pickaxe) swings on and on.
class DiggingBrain : public CharacterBrain {
public:
    void readInput(float) override { advance(InputBits::Secondary); }
    void postUpdate(float) override { recordPresses(); }
};

void BM_DiggingWithFireballs(benchmark::State& state)
{
    if (chdir(AMB_SOURCE_DIR) != 0) {
        state.SkipWithError("project root not found");
        return;
    }
    GameApp app(GameApp::Options{true, 1u, 1u, bench::flatWorld});
    if (!app.startUp()) {
        state.SkipWithError("the game's start-up failed");
        return;
    }
    while (app.loadingFrame()) {}
    app.finishLoading();
    Game& game = app.game();
    for (int i = 0; i < 10 && !game.player(); ++i)
        game.update(1.f);
    Character* player = game.player();
    if (!player) {
        state.SkipWithError("no player");
        app.shutDown();
        return;
    }
    delete player->m_brain;
    player->m_brain = new DiggingBrain;

    terra::World& world = game.world();
    const std::uint16_t dirt = assetIdFromName("hv_block_dirt").index;
    const unsigned fireball = assetIdFromName("hv_bullet_fireball").index;
    const int column = static_cast<int>(player->position.x / 16) + 2;
    const float skyY = (surfaceRow - 12) * 16.f;
    amb::InstanceContext& context = *amb::InstanceContext::getGlobal();
    std::uint64_t digs = 0;
    // One new fireball a frame while warming up, so that their lifetimes end one by one.
    int newPerFrame = 1;
    auto frame = [&] {
        // The ground beside the feet grows back as soon as it breaks: digging never ends.
        terra::Tile& target = world.tileAt(column, surfaceRow);
        if (target.frontId == 0) {
            target.frontId = dirt;
            target.health = static_cast<std::uint8_t>(StaticContainer<BlockDefinition>::at(dirt).hitPoints);
            ++digs;
        }
        amb::View::m_mouse_x = column * 16.f + 8;
        amb::View::m_mouse_y = surfaceRow * 16.f + 8;
        // Fireballs fly both ways high above the player; the dead are replaced.
        const int flying = context.instanceNumber(ObjectType::Bullet);
        for (int i = flying; i < bulletsInFlight && i < flying + newPerFrame; ++i)
            amb::instanceCreate<Bullet>(std::make_unique<BulletDirectional>(i % 2 ? 0.f : 180.f, 3.f), fireball,
                player->position.x - 800.f + static_cast<float>((i * 37) % 1600),
                skyY - static_cast<float>(i % 8) * 20.f, ObjectType::Bullet,
                std::make_unique<amb::Rect>(-4.f, -4.f, 4.f, 4.f));
        for (amb::ObjectBase* o : context.instances(ObjectType::Bullet))
            if (auto* b = dynamic_cast<Bullet*>(o))
                FireEffects::instance().emit(b->position.x, b->position.y, 1.f);
        game.update(1.f);
    };
    for (int i = 0; i < 250; ++i)
        frame(); // bullets, debris and fire reach their steady counts
    newPerFrame = bulletsInFlight;
    const std::uint64_t digsBefore = digs;
    for (auto _ : state)
        frame();
    state.counters["bullets"] = static_cast<double>(context.instanceNumber(ObjectType::Bullet));
    state.counters["debris"] = SimpleParticles::instance().aliveCount();
    state.counters["tilesBroken"] = static_cast<double>(digs - digsBefore);
    app.shutDown();
}
BENCHMARK(BM_DiggingWithFireballs)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
