// 3D noise of the engine library: exact values, lattice behaviour, periodic
// wrapping and the 3D fractal sums. Expected values come from a separate
// float32 model of the same formulas.
#include "math/perlin.h"
#include "math/simplex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Noise3, ExactValuesOnFreshGenerators)
{
    struct Case {
        float x, y, z, perlin, simplex;
    } cases[] = {
        {0.5f, 0.25f, 0.75f, 0x1.978a8p-4f, 0x1.ee026ap-2f},
        {1.3f, -2.7f, 4.1f, -0x1.ed9666p-3f, -0x1.894d0ep-23f},
        {10.1f, 3.3f, -7.9f, 0x1.52ffaep-3f, 0x1.d7a6bp-2f},
    };
    // EXPECT_EQ is bit-exact, so any change in the order of float operations inside the formulas
    // changes these values.
    amb::Perlin3 perlin;
    amb::Simplex3 simplex;
    for (const Case& c : cases) {
        EXPECT_EQ(perlin.noise(c.x, c.y, c.z), c.perlin) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(simplex.noise(c.x, c.y, c.z), c.simplex) << c.x << "," << c.y << "," << c.z;
    }
    // Simplex is 0 at the origin. Perlin is 0 whenever all three coordinates are integers.
    EXPECT_EQ(simplex.noise(0, 0, 0), 0.0f);
    for (float v : {-3.0f, 0.0f, 2.0f, 300.0f})
        EXPECT_EQ(perlin.noise(v, 1.0f, -7.0f), 0.0f) << v;
}

TEST(Noise3, StaysBounded)
{
    amb::Perlin3 perlin;
    amb::Simplex3 simplex;
    for (float x = -6.0f; x < 6.0f; x += 0.37f)
        for (float y = -6.0f; y < 6.0f; y += 0.41f)
            for (float z = -6.0f; z < 6.0f; z += 0.53f) {
                // ASSERT stops at the first sample outside the bound instead of reporting
                // thousands. The bounds are below 1 for simplex and below 1.1 for Perlin.
                ASSERT_LT(std::fabs(simplex.noise(x, y, z)), 1.0f);
                ASSERT_LT(std::fabs(perlin.noise(x, y, z)), 1.1f);
            }
}

TEST(Noise3, PeriodicPerlinWrapsEachAxis)
{
    amb::Perlin3 perlin;
    // Shifting one coordinate by its own period must give the identical value, with the other two
    // periods held at 3 and 5.
    for (int p : {1, 4, 9}) {
        const float s = static_cast<float>(p);
        EXPECT_EQ(
            perlin.periodicNoise(0.25f + s, 1.5f, 2.75f, p, 3, 5), perlin.periodicNoise(0.25f, 1.5f, 2.75f, p, 3, 5));
        EXPECT_EQ(
            perlin.periodicNoise(0.25f, 1.5f + s, 2.75f, 3, p, 5), perlin.periodicNoise(0.25f, 1.5f, 2.75f, 3, p, 5));
        EXPECT_EQ(
            perlin.periodicNoise(0.25f, 1.5f, 2.75f + s, 3, 5, p), perlin.periodicNoise(0.25f, 1.5f, 2.75f, 3, 5, p));
    }
    // A period of 256 matches plain noise, and so does a period of 0, which leaves the axes
    // unwrapped.
    EXPECT_EQ(perlin.periodicNoise(3.3f, 100.7f, 5.5f, 256, 256, 256), perlin.noise(3.3f, 100.7f, 5.5f));
    EXPECT_EQ(perlin.periodicNoise(3.3f, 100.7f, 5.5f, 0, 0, 0), perlin.noise(3.3f, 100.7f, 5.5f));
    amb::Simplex3 simplex;
    // Simplex3 has no periodic form: the periodic noise is 0, so the periodic multifractal product
    // of (1 + 0 * weight) is 1.
    EXPECT_EQ(simplex.periodicNoise(0.3f, 0.4f, 0.5f, 2, 2, 2), 0.0f);
    EXPECT_EQ(simplex.perdiodicMultifractal(0.3f, 0.4f, 0.5f, 2, 2, 2, 6, 2.0f), 1.0f);
}

TEST(Noise3, FractalSums)
{
    amb::Simplex3 g;
    // Zero octaves sum to 0 and one octave is plain noise. Two octaves add noise at doubled
    // coordinates times the persistence 0.5.
    EXPECT_EQ(g.fractal(0.5f, 0.25f, 0.75f, 0, 0.5f), 0.0f);
    EXPECT_EQ(g.fractal(0.5f, 0.25f, 0.75f, 1, 0.5f), g.noise(0.5f, 0.25f, 0.75f));
    EXPECT_EQ(g.fractal(0.5f, 0.25f, 0.75f, 2, 0.5f), g.noise(0.5f, 0.25f, 0.75f) + g.noise(1.0f, 0.5f, 1.5f) * 0.5f);
    // Zero octaves of a product give 1.
    EXPECT_EQ(g.multifractal(0.5f, 0.25f, 0.75f, 0, 2.0f), 1.0f);
    // Ridged is (offset - |noise|) squared, and noise at the origin is 0, so 0.5 squared = 0.25.
    EXPECT_EQ(g.ridged(0, 0, 0, 0.5f), 0.25f);
    EXPECT_EQ(g.ridgedMultifractal(0.1f, 0.2f, 0.3f, 1, 2.0f, 2.0f, 1.0f), g.ridged(0.1f, 0.2f, 0.3f, 1.0f));
    // Equal results at 30 and 10 octaves show the sums stop after ten octaves.
    EXPECT_EQ(g.ridgedMultifractal(0.1f, 0.2f, 0.3f, 30, 1.01f, 2.0f, 1.0f),
        g.ridgedMultifractal(0.1f, 0.2f, 0.3f, 10, 1.01f, 2.0f, 1.0f));
    EXPECT_EQ(g.hybridMultifractal(0.1f, 0.2f, 0.3f, 30, 1.01f, 2.0f, 1.0f),
        g.hybridMultifractal(0.1f, 0.2f, 0.3f, 10, 1.01f, 2.0f, 1.0f));
    // Multifractal: the product of (1 + noise * weight) over the octaves.
    const float first = 1.0f + g.noise(0.5f, 0.25f, 0.75f) * g.weights()[0];
    // Octave i is scaled by weights()[i], and the second octave samples coordinates doubled by the
    // lacunarity 2.
    const float second = 1.0f + g.noise(1.0f, 0.5f, 1.5f) * g.weights()[1];
    EXPECT_EQ(g.multifractal(0.5f, 0.25f, 0.75f, 2, 2.0f), first * second);

    amb::Perlin3 p;
    EXPECT_EQ(p.perdiodicMultifractal(0.5f, 0.25f, 0.75f, 4, 4, 4, 0, 2.0f), 1.0f);
    // One octave of the Perlin periodic multifractal is 1 plus the periodic noise times the first
    // weight.
    EXPECT_EQ(p.perdiodicMultifractal(0.5f, 0.25f, 0.75f, 4, 4, 4, 1, 2.0f),
        1.0f + p.periodicNoise(0.5f, 0.25f, 0.75f, 4, 4, 4) * p.weights()[0]);
}

} // namespace
