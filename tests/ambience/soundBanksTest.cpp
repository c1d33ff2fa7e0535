// The game and interface sound banks over a copy of their files: each entry holds its own file,
// a bank is read once, and reload takes the files as they are on disk now.
#include "common/gameSoundBank.h"
#include "common/uiSoundBank.h"
#include "common/programWide.h"

#include "../sound/soundFixtures.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>

namespace {

using namespace soundtest;

// A 16-bit mono file of the given number of samples, so each entry's buffer size tells it apart.
void writeSound(const std::string& path, int samples)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeFile(path, plainWav(Format{1, 16, 8000}, ramp(static_cast<std::size_t>(samples) * 2)));
}

// Every file of a bank, entry i with (i + 1) x step samples.
void writeBank(std::span<const char* const> files, int step)
{
    for (std::size_t i = 0; i < files.size(); ++i)
        writeSound(files[i], static_cast<int>(i + 1) * step);
}

class SoundBanksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path(""));
    }
    void TearDown() override
    {
        GameSoundBank::release();
        UiSoundBank::release();
        std::filesystem::current_path(previous);
    }
    TempDir dir;
    std::filesystem::path previous;
};

template <class Bank> void expectSizes(const Bank& bank, int step)
{
    ASSERT_EQ(bank.size(), static_cast<std::size_t>(Bank::Count));
    for (std::size_t i = 0; i < bank.size(); ++i) {
        EXPECT_EQ(bank[i].file(), Bank::files[i]);
        EXPECT_EQ(bufferSize(bank[i].buffer()), static_cast<ALint>(i + 1) * step * 2) << Bank::files[i];
    }
}

TEST_F(SoundBanksTest, BanksLoadTheirListsOnceAndReloadEveryEntryInPlace)
{
    writeBank(GameSoundBank::files, 100);
    writeBank(UiSoundBank::files, 300);
    EXPECT_FALSE(ProgramWide<GameSoundBank>::built());
    GameSoundBank& game = GameSoundBank::instance();
    UiSoundBank& ui = UiSoundBank::instance();
    expectSizes(game, 100);
    expectSizes(ui, 300);

    // Later uses read nothing: the files changed on disk are not seen until a reload.
    writeBank(GameSoundBank::files, 50);
    writeBank(UiSoundBank::files, 70);
    EXPECT_EQ(&GameSoundBank::instance(), &game);
    EXPECT_EQ(&UiSoundBank::instance(), &ui);
    expectSizes(game, 100);

    unsigned blockPut = game[GameSoundBank::BlockPut].buffer();
    game.reload();
    ui.reload();
    expectSizes(game, 50);
    expectSizes(ui, 70);
    // Same buffer, new data: sources that hold it play the new sound.
    EXPECT_EQ(game[GameSoundBank::BlockPut].buffer(), blockPut);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);

    // Released, the bank is built again from the files on the next use.
    GameSoundBank::release();
    EXPECT_FALSE(ProgramWide<GameSoundBank>::built());
    writeBank(GameSoundBank::files, 20);
    expectSizes(GameSoundBank::instance(), 20);
}

TEST_F(SoundBanksTest, AMissingFileLeavesThatEntrySilentAndTheRestLoaded)
{
    writeBank(UiSoundBank::files, 300);
    std::filesystem::remove(UiSoundBank::files[UiSoundBank::Pick]);
    testing::internal::CaptureStdout();
    UiSoundBank& ui = UiSoundBank::instance();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        std::string("Failed to open the file, ") + UiSoundBank::files[UiSoundBank::Pick] + "\n");
    EXPECT_EQ(bufferSize(ui[UiSoundBank::Pick].buffer()), 0);
    EXPECT_EQ(bufferSize(ui[UiSoundBank::Drop].buffer()), 3 * 300 * 2);
    ui[UiSoundBank::Pick].play(true, 1);

    // Put back, a reload brings it in.
    writeSound(UiSoundBank::files[UiSoundBank::Pick], 10);
    ui.reload();
    EXPECT_EQ(bufferSize(ui[UiSoundBank::Pick].buffer()), 20);
}

} // namespace
