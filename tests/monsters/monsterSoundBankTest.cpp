// The monster bank over a copy of its files: one entry per file, positional play, and a reload
// that takes every file as it is now except the two ghost sounds.
#include "monsters/monsterSoundBank.h"

#include "../sound/soundFixtures.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace soundtest;

// Writes a mono 16-bit 8000 Hz WAV at each of the bank's relative paths, creating the directories
// first. The ramp is sized at two bytes per sample, so 100 samples make the 200-byte buffers and
// 300 make the 600-byte ones that the test reads back.
void writeBank(int samples)
{
    for (const char* file : MonsterSoundBank::files) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        writeFile(file, plainWav(Format{1, 16, 8000}, ramp(static_cast<std::size_t>(samples) * 2)));
    }
}

TEST(MonsterSoundBank, ReloadSkipsOnlyTheGhostAndPlayAtPlacesTheSound)
{
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The bank's file paths are relative, so moving into the temporary directory makes the bank
    // load the copies written here. The earlier directory is restored at the end.
    std::filesystem::current_path(dir.path(""));
    writeBank(100);
    MonsterSoundBank& bank = MonsterSoundBank::instance();
    ASSERT_EQ(bank.size(), 49u);
    EXPECT_EQ(bank[MonsterSoundBank::BatHurt].file(), "assets/sfx/monsters/bat/hurt.wav");
    EXPECT_EQ(bank[MonsterSoundBank::SlimeCrash].file(), "assets/sfx/monsters/slime/crash.wav");

    // The files are rewritten larger before the reload. Every entry is expected to grow to 600
    // bytes except the two ghost entries, which keep their first 200.
    writeBank(300);
    testing::internal::CaptureStdout();
    bank.reload();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reload Sounds\n");
    for (std::size_t i = 0; i < bank.size(); ++i) {
        const bool ghost = i == MonsterSoundBank::GhostHurt || i == MonsterSoundBank::GhostDie;
        EXPECT_EQ(bufferSize(bank[i].buffer()), ghost ? 200 : 600) << MonsterSoundBank::files[i];
    }

    bank.playAt(MonsterSoundBank::BatHurt, 120.f, 340.f);
    const unsigned source = bank[MonsterSoundBank::BatHurt].source();
    ASSERT_NE(source, 0u);
    ALfloat x = 0, y = 0, z = 0, reference = 0, rolloff = 0;
    // The game's y comes back as OpenAL's z, and OpenAL's y stays 0: playAt puts the point (120,
    // 340) at (120, 0, 340).
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    alGetSourcef(source, AL_REFERENCE_DISTANCE, &reference);
    alGetSourcef(source, AL_ROLLOFF_FACTOR, &rolloff);
    EXPECT_EQ(x, 120.f);
    EXPECT_EQ(y, 0.f);
    EXPECT_EQ(z, 340.f);
    EXPECT_EQ(reference, soundMinDistance);
    EXPECT_EQ(rolloff, soundAttenuation);

    MonsterSoundBank::release();
    std::filesystem::current_path(previous);
}

} // namespace
