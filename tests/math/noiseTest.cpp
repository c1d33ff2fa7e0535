// 1D and 2D noise of the game's build: the permutation and world generation's shuffle of it,
// exact noise values, and the fractal sums that world generation reproduces.
// Expected values come from a separate float32 model of the same formulas.
#include "core/random.h"
#include "math/perlin.h"
#include "math/simplex.h"
#include "terra/generation/terrainProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Checks the 512-entry table: the first 256 entries hold each byte value exactly once, and entry i
// + 256 equals entry i, so any index up to 511 reads the same as its low byte.
template <class Permutation> void expectValidPermutation(const Permutation& perm)
{
    // Counts each value: a duplicate shows as 2 and a missing value as 0.
    std::array<int, 256> seen{};
    for (int i = 0; i < 256; ++i) {
        ++seen[perm[i]];
        ASSERT_EQ(perm[i + 256], perm[i]) << "upper copy out of step at " << i;
    }
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(seen[v], 1) << "value " << v;
}

TEST(Permutation, FreshGeneratorsHoldTheReferencePermutationTwice)
{
    // Spot checks plus the count below confirm the default table is a permutation of 0..255.
    const std::uint8_t* def = amb::NoiseGeneratorBase::defaultPermutation;
    EXPECT_EQ(def[0], 151);
    EXPECT_EQ(def[1], 160);
    EXPECT_EQ(def[2], 137);
    EXPECT_EQ(def[3], 91);
    EXPECT_EQ(def[255], 180);
    std::array<int, 256> seen{};
    for (int i = 0; i < 256; ++i)
        ++seen[def[i]];
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));

    amb::Simplex1 s1;
    amb::Simplex2 s2;
    amb::Perlin1 p1;
    amb::Perlin2 p2;
    // All four generator types start from the same default table, copied into both halves.
    for (const auto* perm : {&s1.permutation(), &s2.permutation(), &p1.permutation(), &p2.permutation()}) {
        EXPECT_TRUE(std::equal(def, def + 256, perm->begin()));
        expectValidPermutation(*perm);
    }
}

TEST(Permutation, PermuteSwapsAndKeepsTheUpperCopy)
{
    amb::Simplex1 g;
    const auto& p = g.permutation();
    const int e3 = p[3], e7 = p[7];
    // permute swaps two entries and updates the upper copy too: 259 and 263 mirror 3 and 7.
    g.permute(3, 7);
    EXPECT_EQ(p[3], e7);
    EXPECT_EQ(p[7], e3);
    EXPECT_EQ(p[259], e7);
    EXPECT_EQ(p[263], e3);
    // Arguments are taken modulo 256: this swaps them back.
    g.permute(259, 7);
    // 259 reduces to 3, so the second swap of 3 and 7 restores the default order.
    EXPECT_EQ(p[3], e3);
    EXPECT_EQ(p[7], e7);
    EXPECT_EQ(p[259], e3);
    // Swapping an entry with itself changes nothing.
    g.permute(5, 5);
    // After the two swaps cancel and the self-swap, the table equals the default again.
    EXPECT_TRUE(std::equal(p.begin(), p.begin() + 256, amb::NoiseGeneratorBase::defaultPermutation));
    expectValidPermutation(p);
}

TEST(Permutation, NegativeArgumentsStayInsideTheTable)
{
    amb::Perlin1 g;
    const auto& p = g.permutation();
    const int e255 = p[255], e0 = p[0];
    // -1 is entry 255 once masked to a byte.
    g.permute(-1, 0);
    // -1 masked to a byte is 255, so entries 255 and 0 trade places.
    EXPECT_EQ(p[255], e0);
    EXPECT_EQ(p[0], e255);
    // -256 masks to 0 and -1000 masks to 24 (-1000 + 1024). The table must still be a valid
    // permutation.
    g.permute(-256, -1000);
    expectValidPermutation(p);
}

TEST(Permutation, WorldGenerationShuffleIsReproducible)
{
    // The shuffle draws on the sequence amb::srand seeds, so a fixed seed makes both shuffled
    // tables repeatable.
    amb::srand(12345);
    amb::Simplex1 one;
    amb::Simplex2 two;
    terra::shuffleTerrainNoise(one, two);
    const int first1[] = {151, 217, 72, 68, 75, 174, 244, 150};
    const int first2[] = {254, 54, 137, 5, 153, 231, 52, 85};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(one.permutation()[i], first1[i]) << i;
        EXPECT_EQ(two.permutation()[i], first2[i]) << i;
    }
    expectValidPermutation(one.permutation());
    expectValidPermutation(two.permutation());
}

TEST(Weights, DefaultIsLightExponentNineTenthsBaseTwo)
{
    const float expected[10] = {0x1p+0f, 0x1.125fcp-1f, 0x1.26111ap-2f, 0x1.3b2c48p-3f, 0x1.51cb46p-4f, 0x1.6a09e8p-5f,
        0x1.840602p-6f, 0x1.9fdf8ep-7f, 0x1.bdb8d2p-8f, 0x1.ddb684p-9f};
    amb::Simplex1 g;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(g.weights()[i], expected[i]) << i;
    // The default weight i is 2^(-0.9 i): 2^-0.9 ≈ 0.5359 and 2^-8.1 ≈ 0.0036.
    EXPECT_NEAR(g.weights()[1], 0.5359f, 5e-5f);
    EXPECT_NEAR(g.weights()[9], 0.0036f, 5e-5f);

    // With exponent 1 and base 2 the weights become exactly 1, 0.5, 0.25 and so on, which ldexp
    // builds without rounding.
    g.setLightExponent(1.0f, 2.0f);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(g.weights()[i], std::ldexp(1.0f, -i)) << i;
}

TEST(Simplex1, ExactValuesOnAFreshGenerator)
{
    struct Case {
        float x, expected;
    } cases[] = {
        {0.5f, 0.27685546875f},
        {1.5f, 0.11865234375f},
        {0.25f, 0x1.84794p-2f},
        {2.75f, 0x1.6f5fp-3f},
        {-0.3f, -0x1.68b556p-2f},
        {100.37f, 0x1.f9dc02p-4f},
        {255.6f, -0x1.1703d6p-2f},
        {256.4f, 0x1.7e172ep-2f},
    };
    amb::Simplex1 g;
    for (const Case& c : cases)
        EXPECT_EQ(g.noise(c.x), c.expected) << c.x;
    // 1D simplex is 0 at every integer, including far from the origin.
    for (float x : {-3.0f, -1.0f, 0.0f, 1.0f, 2.0f, 255.0f, 256.0f, 1000.0f})
        EXPECT_EQ(g.noise(x), 0.0f) << x;
}

TEST(Simplex1, StaysInRangeAndRepeatsEvery256Cells)
{
    amb::Simplex1 g;
    for (float x = -300.0f; x < 300.0f; x += 0.0371f) {
        const float v = g.noise(x);
        // Every sample over [-300, 300) with this step must stay within the bound.
        ASSERT_LE(std::fabs(v), 0.6328125f) << x;
    }
    // Far below zero the cell is still the floor of the coordinate.
    EXPECT_EQ(g.noise(-40000.25f), g.noise(191.75f));
    EXPECT_LE(std::fabs(g.noise(-40000.25f)), 0.6328125f);
    // 257.25 - 1.25 = 256, one full table period.
    EXPECT_EQ(g.noise(1.25f), g.noise(257.25f));
    // Either side of -32768, where the cell computation changes method.
    EXPECT_EQ(g.noise(-32767.75f), g.noise(0.25f));
    EXPECT_EQ(g.noise(-32768.25f), g.noise(255.75f));
    EXPECT_EQ(g.noise(-0.75f), g.noise(255.25f));
}

TEST(Simplex1, NonFiniteCoordinatesAreHarmless)
{
    amb::Simplex1 g;
    // NaN input gives NaN out.
    EXPECT_TRUE(std::isnan(g.noise(std::numeric_limits<float>::quiet_NaN())));
    // Far out of the int range: no undefined conversion; the result is whatever the float math gives.
    (void)g.noise(1e30f);
    (void)g.noise(-std::numeric_limits<float>::infinity());
    // After the non-finite inputs the generator still returns its usual value, so no state was
    // disturbed.
    EXPECT_EQ(g.noise(0.5f), 0.27685546875f);
}

TEST(Simplex2, ExactValuesOnAFreshGenerator)
{
    struct Case {
        float x, y, expected;
    } cases[] = {
        {0.5f, 0.25f, 0x1.3365aap-1f},
        {1.3f, -2.7f, 0x1.b05576p-2f},
        {10.1f, 3.3f, -0x1.66ca2ep-1f},
        {-0.6f, -0.2f, -0x1.63ecdcp-2f},
        {200.9f, 77.7f, -0x1.47e12ap-1f},
    };
    amb::Simplex2 g;
    for (const Case& c : cases)
        EXPECT_EQ(g.noise(c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(g.noise(0.0f, 0.0f), 0.0f);
}

TEST(Simplex2, MagnitudeStaysBelowOne)
{
    amb::Simplex2 g;
    // ASSERT stops at the first failing sample.
    for (float x = -20.0f; x < 20.0f; x += 0.173f)
        for (float y = -20.0f; y < 20.0f; y += 0.219f)
            ASSERT_LT(std::fabs(g.noise(x, y)), 1.0f) << x << "," << y;
}

TEST(SimplexNoise, HasNoPeriodicForm)
{
    amb::Simplex1 one;
    amb::Simplex2 two;
    // Simplex has no periodic form: periodic noise returns 0, and the periodic multifractal is a
    // product of (1 + 0 * weight), which is 1.
    EXPECT_EQ(one.periodicNoise(0.37f, 4), 0.0f);
    EXPECT_EQ(two.periodicNoise(0.37f, 1.1f, 4, 0), 0.0f);
    for (float x : {0.1f, 0.5f, 3.7f, -12.25f}) {
        EXPECT_EQ(one.perdiodicMultifractal(x, 4, 6, 2.0f), 1.0f);
        EXPECT_EQ(two.perdiodicMultifractal(x, 1.5f, 4, 8, 6, 2.0f), 1.0f);
    }
}

TEST(Perlin, ExactValuesOnAFreshGenerator)
{
    amb::Perlin1 one;
    // Perlin1 at 0.5 is exactly -0.5.
    EXPECT_EQ(one.noise(0.5f), -0.5f);
    EXPECT_EQ(one.noise(0.25f), -0x1.35p-2f);
    EXPECT_EQ(one.noise(3.7f), -0x1.75ff5ap-2f);
    EXPECT_EQ(one.noise(-1.2f), -0x1.22fadp-3f);
    amb::Perlin2 two;
    EXPECT_EQ(two.noise(0.5f, 0.25f), -0x1.a8p-6f);
    EXPECT_EQ(two.noise(1.3f, -2.7f), 0x1.0f13fp-2f);
    EXPECT_EQ(two.noise(10.1f, 3.3f), 0x1.9174b6p-3f);
    // Gradient noise is 0 on the lattice.
    for (float v : {-4.0f, 0.0f, 1.0f, 17.0f}) {
        // Integer x with integer y = 3 is a lattice point in both 1D and 2D.
        EXPECT_EQ(one.noise(v), 0.0f);
        EXPECT_EQ(two.noise(v, 3.0f), 0.0f);
    }
}

TEST(Perlin, PeriodicNoiseWrapsTheLattice)
{
    amb::Perlin1 one;
    amb::Perlin2 two;
    EXPECT_EQ(one.periodicNoise(1.37f, 5), 0x1.c1f826p-2f);
    EXPECT_EQ(one.periodicNoise(-2.3f, 3), -0x1.75ff5ap-2f);
    for (int period : {1, 3, 7, 20}) {
        for (float x : {0.25f, 0.5f, 1.75f, 2.125f}) {
            const float shift = static_cast<float>(period);
            // In 1D, x shifts by one period. In 2D, y shifts by twice its period. Both must return
            // identical bits.
            EXPECT_EQ(one.periodicNoise(x + shift, period), one.periodicNoise(x, period)) << x << " p " << period;
            EXPECT_EQ(two.periodicNoise(x + shift, 0.625f, period, 9), two.periodicNoise(x, 0.625f, period, 9));
            EXPECT_EQ(two.periodicNoise(0.375f, x + 2 * shift, 5, period), two.periodicNoise(0.375f, x, 5, period));
        }
    }
    // A period of 256 is the table's own period.
    for (float x : {0.3f, 100.6f, 255.5f}) {
        // A period of 256 must match plain noise for these inputs.
        EXPECT_EQ(one.periodicNoise(x, 256), one.noise(x)) << x;
        EXPECT_EQ(two.periodicNoise(x, 7.25f, 256, 256), two.noise(x, 7.25f)) << x;
    }
}

TEST(Perlin, ZeroPeriodLeavesTheAxisUnwrapped)
{
    amb::Perlin1 one;
    amb::Perlin2 two;
    for (float x : {0.3f, 5.6f, -7.25f}) {
        // A period of 0 must match plain noise on each axis.
        EXPECT_EQ(one.periodicNoise(x, 0), one.noise(x)) << x;
        EXPECT_EQ(two.periodicNoise(x, 2.5f, 0, 0), two.noise(x, 2.5f)) << x;
    }
    // A lacunarity below 1 shrinks a period of 1 to 0 after one octave.
    EXPECT_TRUE(std::isfinite(one.perdiodicMultifractal(3.3f, 1, 4, 0.5f)));
    // The second octave runs with period 0, which the checks above show means unwrapped, and the
    // sum must stay finite.
    EXPECT_TRUE(std::isfinite(two.perdiodicMultifractal(3.3f, 1.7f, 1, 1, 4, 0.5f)));
}

// The three surface curves of the terrain profile: fractal sums of the shuffled 1D noise.
TEST(Fractal, TerrainCurvesOfAShuffledGenerator)
{
    // Seeds and shuffles the same way as the permutation test before reading fractal sums.
    amb::srand(12345);
    amb::Simplex1 one;
    amb::Simplex2 two;
    terra::shuffleTerrainNoise(one, two);
    struct Case {
        float a, mountain, plain, desert;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {0x1.a4p-2f, 0x1.51c9dcp-3f, 0x1.0a8e3ap-1f, 0x1.cbe3f6p-4f},
        {0x1.86p-1f, 0x1.7b0a5ap-4f, 0x1.311264p-3f, 0x1.a2f2d4p-3f},
        {0x1.ffccccp-1f, -0x1.0c937ep-9f, 0x1.1fc26ep-10f, -0x1.ea4bc8p-9f},
        {0x1.4ap+0f, -0x1.4e17bap-2f, -0x1.9e6274p-2f, -0x1.85af28p-4f},
        {0x1.a64p+0f, 0x1.1ef1a8p-3f, 0x1.ed6bd6p-4f, -0x1.17509p-2f},
    };
    for (const Case& c : cases) {
        // Mountain uses 5 octaves at 2a with persistence 0.6, plain uses 3 at a with 0.7, and
        // desert uses 4 at 4a with 0.6. At a = 0 every octave sits on integers, so all three are
        // 0.
        EXPECT_EQ(one.fractal(2 * c.a, 5, 0.6f), c.mountain) << c.a;
        EXPECT_EQ(one.fractal(c.a, 3, 0.7f), c.plain) << c.a;
        EXPECT_EQ(one.fractal(4 * c.a, 4, 0.6f), c.desert) << c.a;
    }
}

TEST(Fractal, TwoDimensionalSumOfAShuffledGenerator)
{
    amb::srand(12345);
    amb::Simplex1 one;
    amb::Simplex2 two;
    terra::shuffleTerrainNoise(one, two);
    // Four octaves with persistence 0.5 of the shuffled 2D generator.
    EXPECT_EQ(two.fractal(0.37f, 1.91f, 4, 0.5f), -0x1.9982p-1f);
    EXPECT_EQ(two.fractal(5.5f, 2.25f, 4, 0.5f), -0x1.6514ap-1f);
    EXPECT_EQ(two.fractal(12.3f, 40.6f, 4, 0.5f), -0x1.3d659ep-1f);
}

TEST(Fractal, OctaveCountsAndWeights)
{
    amb::Simplex1 g;
    amb::Simplex2 g2;
    for (int octaves : {0, -3}) {
        // Zero or negative octave counts give the empty sum 0 and the empty product 1.
        EXPECT_EQ(g.fractal(0.3f, octaves, 0.5f), 0.0f);
        EXPECT_EQ(g2.fractal(0.3f, 0.6f, octaves, 0.5f), 0.0f);
        EXPECT_EQ(g.multifractal(0.3f, octaves, 2.0f), 1.0f);
        EXPECT_EQ(g2.multifractal(0.3f, 0.6f, octaves, 2.0f), 1.0f);
        amb::Perlin1 p;
        EXPECT_EQ(p.perdiodicMultifractal(0.3f, 4, octaves, 2.0f), 1.0f);
    }
    EXPECT_EQ(g.fractal(0.3f, 1, 0.5f), g.noise(0.3f));
    // The frequency doubles whatever the weights hold.
    const float before = g.fractal(0.41f, 6, 0.55f);
    g.setLightExponent(0.2f, 3.0f);
    // fractal scales octaves by the persistence argument, not the weights table, so changing the
    // light exponent leaves it unchanged.
    EXPECT_EQ(g.fractal(0.41f, 6, 0.55f), before);
}

TEST(Fractal, MultifractalSumsOnFreshGenerators)
{
    amb::Simplex1 one;
    amb::Simplex2 two;
    amb::Perlin1 perlin;
    // Exact values pin the ridged, plain and hybrid multifractals and the periodic form on
    // unshuffled generators.
    EXPECT_EQ(one.ridgedMultifractal(0.37f, 6, 2.0f, 2.0f, 1.0f), 0x1.3bc414p+0f);
    EXPECT_EQ(one.ridgedMultifractal(0.37f, 10, 1.7f, 2.0f, 1.0f), 0x1.358dd6p+0f);
    EXPECT_EQ(one.multifractal(0.37f, 5, 2.0f), 0x1.71fe5ap+0f);
    EXPECT_EQ(one.hybridMultifractal(0.37f, 6, 2.0f, 1.0f, 0.7f), 0x1.927102p+0f);
    EXPECT_EQ(two.ridgedMultifractal(0.37f, 1.91f, 4, 2.0f, 2.0f, 1.0f), 0x1.494914p-1f);
    EXPECT_EQ(two.multifractal(0.37f, 1.91f, 4, 2.0f), 0x1.7c0836p-2f);
    EXPECT_EQ(two.hybridMultifractal(0.37f, 1.91f, 4, 2.0f, 1.0f, 0.7f), 0x1.3f5e18p-2f);
    EXPECT_EQ(perlin.perdiodicMultifractal(1.37f, 5, 4, 2.0f), 0x1.8dbafap+0f);
    EXPECT_EQ(perlin.perdiodicMultifractal(2.6f, 7, 3, 1.5f), 0x1.0e8652p+0f);
}

TEST(Fractal, RidgedAndHybridStopAtTenOctaves)
{
    amb::Simplex1 one;
    amb::Simplex2 two;
    amb::Perlin1 perlin;
    // Ridged: offset squared where the noise is 0, and one octave is ridged itself.
    EXPECT_EQ(one.ridged(3.0f, 1.5f), 2.25f);
    EXPECT_EQ(two.ridged(0.0f, 0.0f, 0.75f), 0.5625f);
    // One octave equals ridged with offset 1, and a negative count still yields that single
    // octave.
    EXPECT_EQ(one.ridgedMultifractal(0.63f, 1, 2.0f, 2.0f, 1.0f), one.ridged(0.63f, 1.0f));
    EXPECT_EQ(one.ridgedMultifractal(0.63f, -2, 2.0f, 2.0f, 1.0f), one.ridged(0.63f, 1.0f));
    // A lacunarity of 1.01 keeps sampling new points well past ten octaves.
    for (float x : {0.13f, 0.77f, 5.31f}) {
        // A lacunarity of 1.01 keeps shifting the sample point, so equal results at 40 and 10
        // octaves show the loop stops at ten.
        EXPECT_EQ(one.ridgedMultifractal(x, 40, 1.01f, 2.0f, 1.0f), one.ridgedMultifractal(x, 10, 1.01f, 2.0f, 1.0f));
        EXPECT_EQ(one.hybridMultifractal(x, 40, 1.01f, 2.0f, 1.0f), one.hybridMultifractal(x, 10, 1.01f, 2.0f, 1.0f));
        EXPECT_EQ(one.multifractal(x, 40, 1.01f), one.multifractal(x, 10, 1.01f));
        EXPECT_EQ(perlin.perdiodicMultifractal(x, 9, 40, 1.01f), perlin.perdiodicMultifractal(x, 9, 10, 1.01f));
        EXPECT_EQ(two.ridgedMultifractal(x, 0.4f, 40, 1.01f, 2.0f, 1.0f),
            two.ridgedMultifractal(x, 0.4f, 10, 1.01f, 2.0f, 1.0f));
        EXPECT_EQ(two.hybridMultifractal(x, 0.4f, 40, 1.01f, 2.0f, 1.0f),
            two.hybridMultifractal(x, 0.4f, 10, 1.01f, 2.0f, 1.0f));
    }
    // ...and an eleventh octave would have changed them.
    EXPECT_NE(
        one.ridgedMultifractal(0.77f, 10, 1.01f, 2.0f, 1.0f), one.ridgedMultifractal(0.77f, 9, 1.01f, 2.0f, 1.0f));
}

TEST(Fractal, SumsReachEveryGeneratorThroughItsVirtualNoise)
{
    amb::Perlin1 perlin;
    amb::Simplex1 simplex;
    // Called through the NoiseGenerator1 base, fractal and ridged reach each type's own noise. One
    // octave equals noise, and ridged with offset 1 is (1 - |noise|) squared.
    const amb::NoiseGenerator1* generators[] = {&perlin, &simplex};
    for (const amb::NoiseGenerator1* g : generators) {
        EXPECT_EQ(g->fractal(0.7f, 1, 0.5f), g->noise(0.7f));
        const float s = 1.0f - std::fabs(g->noise(0.7f));
        EXPECT_EQ(g->ridged(0.7f, 1.0f), s * s);
    }
    // Perlin and simplex sums differ at the same point, so neither falls back to a shared default
    // noise.
    EXPECT_NE(perlin.fractal(0.7f, 3, 0.5f), simplex.fractal(0.7f, 3, 0.5f));
}

} // namespace
