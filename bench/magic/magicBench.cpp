// 200 magic bullets in flight, stepped as the game steps them: their motions, the shared damage zone
// against a ring of monsters they pierce, the tile test and the fire they shed, then the fire's own
// update. Run from anywhere: it reads the fire pictures from the project's root.
#include "collision/rect.h"
#include "core/random.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "living/effects/fireEffects.h"
#include "magic/spell.h"
#include "magic/spellList.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "terra/world.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <unistd.h>

namespace {

const amb::Rect box{0, 0, 20, 40};

// A living object that never dies, of the player's team (the caster) or another (the targets).
class Body : public AliveObject {
public:
    Body(float x, float y, std::uint32_t team) : terra::DynamicObject(x, y, ObjectType::Character, &box), m_team(team)
    {
        life = 1e9f;
        stamina = 1e9f;
    }
    float baseMaxLife() const override { return 1e9f; }
    float baseMaxStamina() const override { return 1e9f; }
    std::uint32_t team() const override { return m_team; }

private:
    std::uint32_t m_team;
};

void BM_MagicBulletsInFlight(benchmark::State& state)
{
    if (chdir(AMB_SOURCE_DIR) != 0) {
        state.SkipWithError("project root not found");
        return;
    }
    const int shots = static_cast<int>(state.range(0));
    amb::srand(1);
    auto context = std::make_unique<amb::InstanceContext>();
    amb::InstanceContext::setGlobal(*context);
    auto world = std::make_unique<terra::World>();
    world->resize(4, 2);
    const float cx = 2048, cy = 1024;
    Body* caster = amb::instanceCreate<Body>(cx, cy, 1u);
    // Twenty monsters on a ring the bullets cross.
    for (int i = 0; i < 20; ++i)
        amb::instanceCreate<Body>(cx + 300.f * std::cos(i * 0.314f), cy + 300.f * std::sin(i * 0.314f), 16u);

    auto list = std::make_shared<SpellList>();
    auto spell = std::make_unique<SpellBullet>();
    spell->damage.elemental[0] = 10;
    spell->life = 400;
    spell->pierce = true;
    spell->size = 1.5f;
    spell->patternKind = SpellBullet::Radial;
    spell->patternParameters = {2, static_cast<float>(shots)};
    spell->motionType = SpellBullet::Directional;
    spell->motionParameters = {0};
    SpellBullet& bullet = *spell;
    list->spells.push_back(std::move(spell));

    FireEffects& fire = FireEffects::instance();
    auto frame = [&] {
        if (context->instanceNumber(ObjectType::MagicBullet) == 0)
            bullet.cast(list, *caster);
        context->step(1.f, true);
        fire.update(1.f);
    };
    for (int i = 0; i < 60; ++i)
        frame(); // the fire reaches its steady size
    long inFlight = 0;
    for (auto _ : state) {
        frame();
        inFlight += context->instanceNumber(ObjectType::MagicBullet);
    }
    state.counters["bullets"] = benchmark::Counter(static_cast<double>(inFlight), benchmark::Counter::kAvgIterations);
    context->purge();
    world.reset();
    context.reset();
    FireEffects::release();
}
BENCHMARK(BM_MagicBulletsInFlight)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
