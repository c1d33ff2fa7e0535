// Drives the game program in-process: start-up, loading, frames with a frame factor of exactly
// 1.0, input posted to the window as messages, and the window's pixels read back.
#pragma once

#include "game/gameApp.h"

#include <cstdint>
#include <vector>

namespace hvtest {

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool operator==(const Pixel&) const = default;
    bool operator<(const Pixel& o) const { return (r << 16 | g << 8 | b) < (o.r << 16 | o.g << 8 | o.b); }
};

class GameHarness {
public:
    // Start-up with a fixed seed, then the loading loop to its end; counts the loading frames.
    explicit GameHarness(unsigned seed = 1);
    ~GameHarness();

    GameApp& app() { return m_app; }
    int loadingFrames() const { return m_loadingFrames; }

    // Runs frames; false as soon as the loop ends.
    bool frames(int count);
    // Posts a key-down message (pressed in the next frame) or a key-up.
    void keyDown(int vk);
    void keyUp(int vk);
    // A key pressed for one frame and released in the next: two frames.
    bool tap(int vk);
    // What the close box does: a WM_CLOSE to the window.
    void closeWindow();

    // The picture of the last frame presented (or the back buffer being drawn), rows from the top.
    std::vector<Pixel> readWindow(bool backBuffer = false) const;
    // The frame's draw passes once more over the view as it stands (placed by hand, since the
    // camera moves it only in a frame), read back from the back buffer before any swap.
    std::vector<Pixel> drawPasses();

private:
    GameApp m_app;
    int m_loadingFrames = 0;
};

} // namespace hvtest
