// The game's update step with many live monsters (their brains, physics and damage zones, and
// everything else the step runs), without drawing: 100 and 300 monsters of every built class
// over a small flat world, around a foe that stands in for the player. Needs a display for the
// game's start-up; run from anywhere (it changes to the project's root).
#include "assets_api/assetRegistry.h"
#include "collision/rect.h"
#include "game/game.h"
#include "game/gameApp.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "monsters/createMonster.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "terra/chunk.h"
#include "terra/world.h"

#include "../flatWorld.h"
#include "../inProcessGame.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <vector>
#include <unistd.h>

namespace {

using bench::surfaceRow;
constexpr float surface = surfaceRow * 16.f;

// Holds still on the ground and never dies: what the monsters hunt.
class Foe : public AliveObject {
public:
    Foe(float x, float y) : terra::DynamicObject(x, y, ObjectType::Character, &box) { life = 1e9f; }
    std::uint32_t team() const override { return 1; }
    float baseMaxLife() const override { return 1e9f; }
    static inline const amb::Rect box{0, 0, 20, 40};
};

// One game for both counts: definitions and atlases are loaded once per process.
std::unique_ptr<GameApp> app;
constexpr int largest = 300;

void BM_UpdateWithMonsters(benchmark::State& state)
{
    if (!app) {
        if (chdir(AMB_SOURCE_DIR) != 0) {
            state.SkipWithError("project root not found");
            return;
        }
        if (!launchGame(state, app, GameApp::Options{true, 1u, 1u, bench::flatWorld}))
            return;
    }
    Game& game = app->game();
    amb::InstanceContext& context = *amb::InstanceContext::getGlobal();

    const float middle = static_cast<float>(game.world().columns() * 16) / 2;
    Foe* foe = amb::instanceCreate<Foe>(middle, surface - 40);
    static const int types[] = {1, 2, 3, 4, 0, 16, 17, 7, 8, 9, 15, 5, 6, 5};
    const int wanted = static_cast<int>(state.range(0));
    std::vector<unsigned> ids;
    for (int i = 0; i < wanted; ++i) {
        // Spread over 1800 pixels each side of the foe, up to 300 pixels above the ground.
        const float x = middle - 1800.f + static_cast<float>((i * 1237) % 3600);
        const float y = surface - 60.f - static_cast<float>((i * 71) % 300);
        ids.push_back(
            createMonster(static_cast<std::uint16_t>(types[i % static_cast<int>(std::size(types))]), i % 3, x, y, false)
                ->id());
    }
    // Landed and spread out before the measure.
    for (int i = 0; i < 120; ++i)
        game.update(1.f);
    for (auto _ : state)
        game.update(1.f);

    int alive = 0;
    for (unsigned id : ids)
        if (amb::ObjectBase* o = context.instanceFind(static_cast<int>(id))) {
            ++alive;
            o->instanceDestroy();
        }
    foe->instanceDestroy();
    state.counters["monsters"] = alive;
    if (wanted == largest) {
        app->shutDown();
        app.reset();
    }
}
BENCHMARK(BM_UpdateWithMonsters)->Arg(100)->Arg(largest)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
