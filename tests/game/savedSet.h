// A set of save files the game wrote, made once per test program by a run in a child process of
// its own, and the message log as the save cases read it.
#pragma once

#include "gameHarness.h"
#include "saveBlocks.h"

#include "assets_api/assetRegistry.h"
#include "common/messageLog.h"
#include "game/game.h"
#include "living/itemSlot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace hvtest {

struct SavedSet {
    PlayDirectory scratch;
    std::filesystem::path dir = scratch.path() / "saved";
    Bytes player, world, dico;

    SavedSet()
    {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(inChildProcess([this] {
            GameHarness h(savedWorldSetup());
            EXPECT_TRUE(h.closeWelcome());
            h.app().game().itemsBar().setSlot(5, ItemSlot(assetIdFromName("hv_edible_bread"), 4));
            EXPECT_TRUE(h.save());
            for (const char* name : {"player.bin", "world.bin", "dico.bin"})
                std::filesystem::copy_file(h.play().userdata() / name, dir / name);
        })) << "the saving run failed";
        player = readFileBytes(dir / "player.bin");
        world = readFileBytes(dir / "world.bin");
        dico = readFileBytes(dir / "dico.bin");
    }
    UserFiles files() const { return {{"player.bin", player}, {"world.bin", world}, {"dico.bin", dico}}; }
};

inline SavedSet& savedSet()
{
    static SavedSet set;
    return set;
}

// The saved player with its souls out of range, so that loading brings them into it; the STAT
// block's offset goes to statOffset when given.
inline Bytes clampedPlayer(const Bytes& player, std::size_t* statOffset = nullptr)
{
    Bytes clamped = player;
    const SaveBlocks blocks = splitSaveBlocks(clamped);
    const SaveBlock* stat = blocks.find("STAT");
    if (!stat) {
        ADD_FAILURE() << "the saved player has no STAT block";
        return clamped;
    }
    if (statOffset)
        *statOffset = stat->offset;
    const std::uint32_t huge = 0x7FFFFFFF;
    std::memcpy(&clamped[stat->offset + 8 + 8], &huge, 4);
    return clamped;
}

// Whether a line of the log from line from on holds text.
inline bool logHas(const std::string& text, std::size_t from = 0)
{
    const std::vector<std::string>& lines = MessageLog::instance().lines();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return true;
    return false;
}

inline std::size_t logMark() { return MessageLog::instance().lines().size(); }

inline std::string logText()
{
    std::string all;
    for (const std::string& line : MessageLog::instance().lines())
        all += line + "\n";
    return all;
}

} // namespace hvtest
