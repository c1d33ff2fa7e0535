// Frames of the whole game in-process, in the window (960 x 540) and full screen (the display's
// size, 1920 x 1080 under the CI's Xvfb): standing still in daylight with nothing moving, paced as
// the game paces itself, and a busy view (night, rain, 50 monsters in view, magic bullets and
// fire) as fast as it draws. Main-thread CPU (the thread's own clock), the whole process's CPU
// and the peak resident memory are counters; the 46 MB copy into fresh memory is the same-run
// reference that figures are given against. Needs a display; run from anywhere.
#include "common/objectType.h"
#include "core/random.h"
#include "game/game.h"
#include "game/gameApp.h"
#include "graphics/texture.h"
#include "living/aliveObject.h"
#include "living/character.h"
#include "living/effects/fireEffects.h"
#include "magic/spell.h"
#include "magic/spellList.h"
#include "monsters/createMonster.h"
#include "assets_api/monsterType.h"
#include "platform/platform.h"
#include "scene/instanceContext.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include "../inProcessGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

std::unique_ptr<GameApp> app;
bool busy = false;

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void post(unsigned message, int vk)
{
    amb::platform::postMessage(
        app->window().platformRecord()->window, message, static_cast<amb::platform::WParam>(vk), 0);
}

void tap(int vk)
{
    post(amb::platform::WM_KEYDOWN, vk);
    app->frame();
    post(amb::platform::WM_KEYUP, vk);
    app->frame();
}

// Start-up, loading and the welcome picture closed; the same world and draws every run.
bool startGame(benchmark::State& state)
{
    if (chdir(AMB_SOURCE_DIR) != 0) {
        state.SkipWithError("project root not found");
        return false;
    }
    GameApp::Options options;
    options.fixedFrameFactor = true;
    options.seed = 1u;
    options.worldSeed = 1u;
    if (!launchGame(state, app, options))
        return false;
    while (app->frameCounter() < 10)
        app->frame();
    tap(amb::vk_escape);
    if (app->picture() != GameApp::Picture::None || !app->game().player()) {
        state.SkipWithError("the game did not reach its loop with a player");
        return false;
    }
    return true;
}

bool showFullscreen(benchmark::State& state, bool fullscreen)
{
    if (app->fullscreen() != fullscreen)
        tap(amb::vk_f2);
    if (app->fullscreen() != fullscreen) {
        state.SkipWithError("the full-screen switch did not happen");
        return false;
    }
    state.counters["width"] = app->window().width();
    state.counters["height"] = app->window().height();
    return true;
}

// The player cannot die nor run out of stamina: the scene stays as it was set.
void keepPlayerUp(Character& player)
{
    player.life = static_cast<float>(player.maxLife());
    player.stamina = 1e6f;
}

int monstersInView()
{
    const amb::View& view = app->view();
    int count = 0;
    for (const AliveObject* o : AliveObject::livingObjects())
        if (o != app->game().player() && o->position.x >= view.left() && o->position.x < view.right() &&
            o->position.y >= view.top() && o->position.y < view.bottom())
            ++count;
    return count;
}

// Monsters of the night, the plains and the air, on the ground or in the sky across the view,
// until 50 are in it.
void fillWithMonsters()
{
    static constexpr MonsterType kinds[] = {MonsterTypes::Zombi, MonsterTypes::Skeleton, MonsterTypes::Slime,
        MonsterTypes::Bat, MonsterTypes::Wisp, MonsterTypes::Repty, MonsterTypes::Spirit, MonsterTypes::Headcrab};
    const amb::View& view = app->view();
    const terra::World& world = app->game().world();
    for (int missing = 50 - monstersInView(), n = 0; n < missing; ++n) {
        const float x = view.left() + 40.f + static_cast<float>(amb::rand() % static_cast<int>(view.width() - 80.f));
        int row = static_cast<int>(view.top() / 16) + 2;
        while (row < world.rows() - 1 && !world.tileSolid(static_cast<int>(x / 16), row))
            ++row;
        const float ground = static_cast<float>(row * 16) - 48.f;
        const MonsterType kind = kinds[amb::rand() % std::size(kinds)];
        const bool flies = kind == MonsterTypes::Bat || kind == MonsterTypes::Wisp || kind == MonsterTypes::Spirit;
        const float y = flies ? view.top() + 60.f + static_cast<float>(amb::rand() % 200) : ground;
        createMonster(kind, 1, x, std::max(view.top() + 16.f, y), false);
    }
}

// A burst of magic bullets around the player, as a radial spell casts it.
class Burst {
public:
    Burst() : m_list(std::make_shared<SpellList>())
    {
        auto spell = std::make_unique<SpellBullet>();
        spell->damage.elemental[0] = 10;
        spell->life = 120;
        spell->size = 1.5f;
        spell->patternKind = SpellBullet::Radial;
        spell->patternParameters = {2, 16.f};
        spell->motionType = SpellBullet::Directional;
        spell->motionParameters = {0};
        m_spell = spell.get();
        m_list->spells.push_back(std::move(spell));
    }
    void cast(Character& caster) { m_spell->cast(m_list, caster); }

private:
    std::shared_ptr<SpellList> m_list;
    SpellBullet* m_spell = nullptr;
};

// Night, a rainy day in the plain the player starts in, the clock held at 22:48.
bool makeBusy(benchmark::State& state)
{
    Game& game = app->game();
    for (int day = 0; day < 200 && !game.time().isRainyDay(); ++day) {
        game.time().setDayFraction(0.99999f);
        app->frame();
    }
    game.time().setDayFraction(0.95f);
    game.time().setSpeed(0.f);
    for (int i = 0; i < 120; ++i)
        app->frame();
    if (!game.rain() || !game.time().isNight()) {
        state.SkipWithError("no rain at night where the player stands");
        return false;
    }
    busy = true;
    return true;
}

// The quiet view: daylight where the player spawned, nothing moving, the game's own pacing.
void BM_StandingStill(benchmark::State& state)
{
    if (busy) {
        state.SkipWithError("select it before the busy view");
        return;
    }
    if ((!app && !startGame(state)) || !showFullscreen(state, state.range(0) != 0))
        return;
    app->window().setSynchronization(true);
    for (int i = 0; i < 30; ++i)
        app->frame();
    const double wall0 = clockSeconds(CLOCK_MONOTONIC), thread0 = clockSeconds(CLOCK_THREAD_CPUTIME_ID),
                 process0 = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state)
        app->frame();
    const double wall = clockSeconds(CLOCK_MONOTONIC) - wall0;
    state.counters["main_cores"] = (clockSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0) / wall;
    state.counters["process_cores"] = (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0) / wall;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    app->window().setSynchronization(false);
}
BENCHMARK(BM_StandingStill)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_BusyFrame(benchmark::State& state)
{
    if ((!app && !startGame(state)) || !showFullscreen(state, state.range(0) != 0))
        return;
    app->window().setSynchronization(false);
    if (!busy && !makeBusy(state))
        return;
    Character* player = app->game().player();
    Burst burst;
    FireEffects& fire = FireEffects::instance();
    double mainCpu = 0, processCpu = 0, inView = 0, bullets = 0;
    long frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame % 30 == 0) {
            player = app->game().player();
            if (!player) {
                state.SkipWithError("the player is gone");
                break;
            }
            fillWithMonsters();
        }
        if (frame % 10 == 0) {
            keepPlayerUp(*player);
            burst.cast(*player);
        }
        keepPlayerUp(*player);
        const amb::View& view = app->view();
        for (int k = 0; k < 4; ++k)
            fire.emit(view.left() + view.width() * (0.2f + 0.2f * static_cast<float>(k)), view.bottom() - 120.f, 2.f);
        state.ResumeTiming();
        const double thread0 = clockSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
        app->frame();
        mainCpu += clockSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
        processCpu += clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        state.PauseTiming();
        inView += monstersInView();
        bullets += amb::InstanceContext::getGlobal()->instanceNumber(ObjectType::MagicBullet);
        ++frame;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(std::max(frame, 1L));
    state.counters["main_cpu_ms"] = mainCpu * 1e3 / frames;
    state.counters["process_cpu_ms"] = processCpu * 1e3 / frames;
    state.counters["monsters_in_view"] = inView / frames;
    state.counters["magic_bullets"] = bullets / frames;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    state.counters["textures_MB"] = static_cast<double>(amb::Texture::globalVramUsage()) / (1 << 20);
}
BENCHMARK(BM_BusyFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

// The reference: 46 MB (a world's blocks) copied into memory just taken from the system.
void BM_Copy46MegabytesToFreshMemory(benchmark::State& state)
{
    constexpr std::size_t size = 46u << 20;
    std::vector<char> source(size, 7);
    for (auto _ : state) {
        std::unique_ptr<char[]> fresh(new char[size]);
        std::memcpy(fresh.get(), source.data(), size);
        benchmark::DoNotOptimize(fresh.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Copy46MegabytesToFreshMemory)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runGameBenchmarks(argc, argv, app); }
