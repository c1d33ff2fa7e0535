// Atlas packing as the game does it at every start: 500 PNG sheets of mixed
// frame counts and sizes, measured (crop on and off), packed and assembled.
#include "image/image.h"
#include "sprite/binPacker.h"
#include "sprite/metaTextureData.h"
#include "sprite/texturePacker.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int sheetCount = 500;

// The sheets, written once per process into a scratch directory.
class SheetSet {
public:
    SheetSet()
    {
        m_dir = std::filesystem::temp_directory_path() / ("amb_bench_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        unsigned seed = 2024;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
        };
        for (int i = 0; i < sheetCount; ++i) {
            const int frames = 1 + next(12);
            const int w = 8 + next(89);
            const int h = 8 + next(89);
            amb::Image sheet(frames * w, h);
            // A filled ellipse per frame, so cropping has something to measure.
            for (int f = 0; f < frames; ++f)
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const float dx = (x - w * 0.5f) / (w * 0.4f), dy = (y - h * 0.5f) / (h * 0.4f);
                        if (dx * dx + dy * dy < 1.0f)
                            sheet.setpixel(f * w + x, y, 0xFF000000u | static_cast<unsigned>(i * 7919 + f));
                    }
            const std::string file =
                (m_dir / ("sheet" + std::to_string(i) + "_" + std::to_string(frames) + ".png")).string();
            sheet.save(file, "png");
            m_files.push_back(file);
        }
    }
    ~SheetSet() { std::filesystem::remove_all(m_dir); }

    const std::vector<std::string>& files() const { return m_files; }

    static const SheetSet& get()
    {
        static SheetSet set;
        return set;
    }

private:
    std::filesystem::path m_dir;
    std::vector<std::string> m_files;
};

amb::TexturePacker filledPacker(bool crop)
{
    amb::TexturePacker packer;
    packer.setCrop(crop);
    for (const std::string& file : SheetSet::get().files())
        packer << amb::SpriteLoader(file, 0, 0, 0);
    packer.setMargin(1);
    return packer;
}

// Only the rectangle packing, on the frames of the whole set.
void BM_BinPack(benchmark::State& state)
{
    amb::TexturePacker packer = filledPacker(false);
    packer.build(2048);
    const std::vector<amb::PackRect> frames = packer.rects();
    for (auto _ : state) {
        std::vector<amb::PackRect> list = frames;
        amb::BinPacker bin;
        bin.setMaxSize(2048, 2048);
        benchmark::DoNotOptimize(bin.pack(list));
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["atlas_w"] = packer.width();
    state.counters["atlas_h"] = packer.height();
}
BENCHMARK(BM_BinPack)->Unit(benchmark::kMillisecond);

// Listing the sheets (PNG headers) and building the layout.
void BM_PackSheets(benchmark::State& state)
{
    const bool crop = state.range(0) != 0;
    for (auto _ : state) {
        amb::TexturePacker packer = filledPacker(crop);
        benchmark::DoNotOptimize(packer.build(2048));
    }
}
BENCHMARK(BM_PackSheets)->Arg(0)->Arg(1)->ArgNames({"crop"})->Unit(benchmark::kMillisecond);

// The whole start-up path: list, build, then decode and copy every frame into
// the atlas picture (all but the texture upload).
void BM_PackAndAssemble(benchmark::State& state)
{
    const bool crop = state.range(0) != 0;
    for (auto _ : state) {
        amb::TexturePacker packer = filledPacker(crop);
        packer.build(2048);
        amb::MetaTextureData data;
        amb::Image picture;
        benchmark::DoNotOptimize(packer.assemble(data, picture));
    }
}
BENCHMARK(BM_PackAndAssemble)->Arg(0)->Arg(1)->ArgNames({"crop"})->Unit(benchmark::kMillisecond);

} // namespace
