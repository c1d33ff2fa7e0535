// What the objects below the game ask of the running game. The Game registers itself for its
// lifetime; with no game running (unit tests) current() is null and the callers fall back.
#pragma once

#include <cstdint>

class GameHost {
public:
    // Null while no game runs.
    static GameHost* current();

    // False while the loading thread still fills the world.
    virtual bool worldLoaded() const = 0;
    virtual bool rainyDay() const = 0;
    // A monster of the type at (x, y), level 0, as an eaten item summons it.
    virtual void summonMonster(std::uint16_t type, float x, float y) = 0;

protected:
    GameHost() = default;
    ~GameHost() = default;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;
    // The running game sets itself once built and clears itself before it goes.
    static void setCurrent(GameHost* host);
};
