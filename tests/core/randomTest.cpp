#include "core/random.h"

#include <gtest/gtest.h>

// The first draws after srand(1) and srand(42) of the Windows runtime: world
// generation reproduces its worlds from these sequences.
TEST(Random, SequenceMatchesTheWindowsRuntime)
{
    amb::srand(1);
    const int fromOne[] = {41, 18467, 6334, 26500, 19169};
    for (int v : fromOne)
        EXPECT_EQ(amb::rand(), v);

    amb::srand(42);
    const int fromFortyTwo[] = {175, 400, 17869, 30056, 16083};
    for (int v : fromFortyTwo)
        EXPECT_EQ(amb::rand(), v);
}

TEST(Random, StaysInFifteenBits)
{
    amb::srand(0xDEADBEEF);
    int lo = 32767, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        int v = amb::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, amb::RAND_MAX_15);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
}

// Passing over draws lands where drawing them one by one does, for counts using every leap.
TEST(Random, ASkipLandsWhereTheDrawsDo)
{
    for (std::uint32_t draws : {0u, 1u, 2u, 7u, 400u, 65537u, 1000003u}) {
        amb::srand(1234);
        for (std::uint32_t i = 0; i < draws; ++i)
            amb::rand();
        amb::RandomSequence skipped(1234);
        skipped.skip(draws);
        EXPECT_EQ(skipped.state(), amb::randState()) << draws << " draws";
        EXPECT_EQ(skipped(), amb::rand()) << "the draw after " << draws;
    }
}

// A sequence started from rand's state draws what rand would; set back into rand, rand goes on
// after the sequence's draws.
TEST(Random, ASequenceReplaysTheGeneratorsDraws)
{
    amb::srand(42);
    amb::RandomSequence sequence(amb::randState());
    const int fromFortyTwo[] = {175, 400, 17869, 30056, 16083};
    for (int v : fromFortyTwo)
        EXPECT_EQ(sequence(), v);
    amb::srand(sequence.state());
    amb::RandomSequence after(42);
    after.skip(5);
    EXPECT_EQ(amb::rand(), after());
}
