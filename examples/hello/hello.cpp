// A first program on Ambrel: a window with a ship that the arrow keys move, a beep on Space,
// text drawn with a font, and a text fetched over HTTP while the window runs.
//
//   hello [--url http://host:port/path] [--font file.ttf] [--assets folder] [--frames n]
//
// Escape or closing the window ends it; with --frames it also ends after that many frames.
#include "graphics/font.h"
#include "network/http.h"
#include "sound/sound.h"
#include "sprite/draw.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "sprite/texturePacker.h"
#include "window/framerate.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <string>

// The build points this at the assets beside this source; --assets overrides it.
#ifndef HELLO_ASSETS
#define HELLO_ASSETS "assets"
#endif

namespace {

constexpr int width = 640;
constexpr int height = 360;

struct Options {
    std::string url;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string assets = HELLO_ASSETS;
    long frames = 0; // 0: until Escape or the window closes
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--url")
            options.url = value;
        else if (name == "--font")
            options.font = value;
        else if (name == "--assets")
            options.assets = value;
        else if (name == "--frames")
            options.frames = std::stol(value);
        else
            return false;
    }
    return argc % 2 == 1;
}

// The download blocks until the server answers, so it runs beside the frame loop.
std::future<std::string> fetch(const std::string& url)
{
    return std::async(std::launch::async, [url] {
        amb::Http http;
        return http.download(url);
    });
}

int run(const Options& options)
{
    // The window comes first: it makes the OpenGL context that textures and fonts need.
    amb::Window window(width, height, "Ambrel example");
    window.setSynchronization(true);
    amb::framerateSetDelta(60); // deltaTime() is 1.0 per frame at 60 frames a second
    amb::View view(0, 0, width, height);

    // Sprites live in atlases. A sheet's file name gives its sprite name and frame count
    // ("ship_1.png": sprite "ship", one frame); the origin (12, 12) is the ship's centre.
    amb::TexturePacker packer;
    packer << amb::SpriteLoader(options.assets + "/ship_1.png", 12, 12, 0);
    if (!packer.build(256)) {
        std::fprintf(stderr, "hello: the ship does not fit in its atlas\n");
        return 1;
    }
    amb::metatextureAdd("hello", new amb::MetaTexture(packer)); // the registry owns it

    amb::Font font(options.font, 16, true);
    amb::Sound beep(options.assets + "/beep.wav", 0); // opens the default audio device

    std::future<std::string> download;
    std::string fetched = "no --url given";
    if (!options.url.empty()) {
        download = fetch(options.url);
        fetched = "fetching " + options.url;
    }

    double x = width / 2.0, y = height / 2.0;
    bool quit = false;
    for (long frame = 1; !quit; ++frame) {
        // One pump a frame: key and button state for this frame, and the events that came.
        window.ioHandle();
        if (!window.open())
            break; // closed by the window system
        amb::Event event;
        while (window.pollEvent(event)) {
            if (event.type == amb::Event::KeyPressed && event.code == amb::vk_escape)
                quit = true;
            if (event.type == amb::Event::KeyPressed && event.code == amb::vk_space) {
                beep.play(false, 0);
                std::printf("beep\n");
            }
        }

        // Held keys move the ship by the same distance a second at any frame rate.
        const double step = 3.0 * amb::deltaTime();
        x += step * (amb::keyCheck(amb::vk_right) - amb::keyCheck(amb::vk_left));
        y += step * (amb::keyCheck(amb::vk_down) - amb::keyCheck(amb::vk_up));
        x = std::clamp(x, 12.0, width - 12.0);
        y = std::clamp(y, 12.0, height - 12.0);

        if (download.valid() && download.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            const std::string body = download.get();
            fetched = body.empty() ? "the fetch failed" : "fetched: " + body.substr(0, body.find('\n'));
            std::printf("%s\n", fetched.c_str());
        }

        window.updateView(view);
        amb::drawClear(0x402818); // 0xBBGGRR: a dark blue
        glColor4f(1, 1, 1, 1);
        amb::drawSprite("ship", 0, x, y);
        font.draw(10, 10, "Arrows move the ship, Space beeps, Escape quits.");
        font.draw(10, height - 30, fetched);
        amb::framerateUpdate();
        window.screenRefresh();

        if (frame == 1)
            std::printf("running\n");
        std::fflush(stdout); // a reader on a pipe sees each line as it happens
        if (frame == options.frames)
            quit = true;
    }

    std::printf("ship at %.0f %.0f\n", x, y);
    // Atlases hold OpenGL textures: they go before the window and its context.
    amb::metatextureClear();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    try {
        if (!parse(argc, argv, options)) {
            std::fprintf(stderr, "usage: %s [--url URL] [--font FILE] [--assets FOLDER] [--frames N]\n", argv[0]);
            return 2;
        }
        return run(options);
    } catch (const std::exception& e) {
        // A sprite sheet that cannot be read, for one.
        std::fprintf(stderr, "hello: %s\n", e.what());
        return 1;
    }
}
