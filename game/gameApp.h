// The game program's life cut into calls: start-up, one loading frame, the end of loading, one
// frame of the main loop, shut-down. main runs them in order; tests run them in-process with a
// fixed frame factor and messages posted to the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace amb {
class InstanceContext;
class Texture;
class View;
class Window;
} // namespace amb

namespace terra {
class RegionGrid;
class World;
} // namespace terra

class Game;
class LoadingScreen;

class GameApp {
public:
    struct Options {
        // The frame factor (amb::deltaTime) is exactly 1.0 instead of the measured one.
        bool fixedFrameFactor = false;
        // Seed of the random generator; none: the time.
        std::optional<unsigned> seed;
        // Seed of a newly generated world; none: world generation seeds from the time.
        std::optional<std::uint32_t> worldSeed;
        // Makes the new world in place of the generator (a small hand-made world for tests).
        std::function<void(terra::World&, terra::RegionGrid&)> makeWorld;
        // Test seam: no player is ever spawned (the arrow keys steer the view).
        bool withoutPlayer = false;
        // Test seam: runs on the loading thread after each save file is read (the folder changes there).
        std::function<void(std::size_t file)> afterSaveFileRead = {};
    };

    GameApp();
    explicit GameApp(const Options& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Start-up up to the loading thread's start. False, after the error naming the file is
    // printed, when the sprite lists, the definitions or the game's own files could not be
    // loaded: no save has been read then, and the run must end.
    [[nodiscard]] bool startUp();
    // One pass of the loading loop; false when the loop ends (world loaded or window closed).
    bool loadingFrame();
    // Joins the loading thread and prepares the player; the frame clock restarts.
    void finishLoading();
    // One frame of the main loop (or one pass of the welcome or help picture shown inside it);
    // false when the loop has ended.
    bool frame();
    // Destroys the loading screen, the Game, the instance context and the window.
    void shutDown();
    // The whole run: what main does. Returns main's exit code.
    int run();

    amb::Window& window() { return *m_window; }
    amb::View& view() { return *m_view; }
    Game& game() { return *m_game; }
    LoadingScreen& loadingScreen() { return *m_loadingScreen; }
    // Frames of the main loop completed (welcome and help passes not counted).
    long framesRun() const { return m_framesRun; }
    // The picture shown over the game, if any.
    enum class Picture { None, Welcome, Help };
    Picture picture() const { return m_picture; }
    int frameCounter() const { return m_frameCounter; }
    bool fullscreen() const { return m_fullscreen; }

private:
    double frameFactor() const;
    // The sprite lists and the definitions; false, after the error naming the file is printed.
    bool loadGameData();
    void openPicture(Picture picture);
    // One pass of the picture loop; false when the picture closes.
    bool picturePass();
    // The rest of the main frame after the pictures: fullscreen switch, timing, swap.
    void endFrame();
    void switchFullscreen();

    Options m_options;
    std::unique_ptr<amb::Window> m_window;
    std::unique_ptr<amb::View> m_view;
    std::unique_ptr<amb::InstanceContext> m_context;
    std::unique_ptr<Game> m_game;
    std::unique_ptr<LoadingScreen> m_loadingScreen;
    std::thread m_loader;
    std::unique_ptr<amb::Texture> m_pictureTexture;
    Picture m_picture = Picture::None;
    int m_frameCounter = 0;
    bool m_fullscreen = false;
    bool m_ended = false;
    long m_framesRun = 0;
};
