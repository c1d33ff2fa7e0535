// Ambience costs per frame: a full rain over a view of the game's size (falling, collision with
// the ground, rebirth) and the choice of the colours of the sky for an hour.
#include "ambience/rain.h"
#include "ambience/skyColorRamps.h"

#include "core/random.h"
#include "image/image.h"
#include "scene/instanceContext.h"
#include "terra/world.h"
#include "window/view.h"

#include "../../tests/terra/slopeFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void rainAtFullIntensity(benchmark::State& state)
{
    terraTest::useTestSlopeMasks();
    amb::InstanceContext context;
    amb::InstanceContext::setGlobal(context);
    terra::World world;
    world.resize(4, 2);
    // Ground 30 tiles under the view's top, so drops live about 50 frames.
    for (int column = 0; column < world.columns(); ++column)
        world.tileAt(column, 30).frontId = 6;
    const amb::View view(1024, 0, 960, 540);
    amb::srand(3);
    Rain rain;
    // Swell to full intensity and let the drops settle.
    for (int frame = 0; frame < 300; ++frame)
        rain.update(world, view, 1.f);
    for (auto _ : state)
        rain.update(world, view, 1.f);
    state.counters["drops"] = static_cast<double>(rain.live());
}
BENCHMARK(rainAtFullIntensity);

void skyColourOfTheHour(benchmark::State& state)
{
    char pattern[] = "/tmp/skyBenchXXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(pattern) + "/day.png";
    amb::Image picture(24, 7);
    for (int hour = 0; hour < 24; ++hour)
        for (int row = 0; row < 7; ++row)
            picture.setpixel(hour, row, 0xFF000000u | static_cast<std::uint32_t>(hour * 10));
    picture.save(path, "png");
    SkyColorRamps ramps;
    ramps.loadFile(path);
    std::remove(path.c_str());
    rmdir(pattern);
    float t = 0.f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ramps.sky().color(t));
        t += 0.0001f;
        if (t > 1.f)
            t = 0.f;
    }
}
BENCHMARK(skyColourOfTheHour);

} // namespace
