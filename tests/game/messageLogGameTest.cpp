// The message log in the running game: a message wider than the log goes on over the rows above
// its last, in the default window and in the narrow view of the fullscreen switch on a small
// display, with every word on screen and nothing drawn past the log's right margin.
#include "gameHarness.h"

#include "common/guiFonts.h"
#include "common/messageLog.h"
#include "graphics/font.h"
#include "sprite/draw.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Many words, and a folder path wider than the narrow view's log.
const std::string warning =
    "The save folder holds files this run did not load: they were kept as userdata/player.bin.kept-1, "
    "world.bin.kept-1 and dico.bin.kept-1 before this run saves; a copy of them stays in "
    "/home/player/.local/share/halvane/userdata/kept-before-the-run-of-today/ until it is removed.";
const std::string older = "Game saved.";

struct Screen {
    const char* name;
    int windowWidth, windowHeight;
    float viewWidth, viewHeight;
    bool pathCut; // the path is wider than the log
};

// The window opens at 960 x 540 and is never resized; the fullscreen switch makes the view half the
// display, so a small display gives the narrowest log.
constexpr Screen screens[] = {
    {"the 960 x 540 window", 960, 540, 960.f, 540.f, false},
    {"fullscreen on a 640 x 480 display", 640, 480, 320.f, 240.f, true},
};

struct Picture {
    std::vector<hvtest::Pixel> pixels;
    int width = 0, height = 0;
    const hvtest::Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture picture(hvtest::GameHarness& h)
{
    Picture p{h.readWindow(), h.app().window().width(), 0};
    p.height = static_cast<int>(p.pixels.size()) / p.width;
    return p;
}

bool lit(const hvtest::Pixel& p) { return p.r + p.g + p.b > 0; }

// The text's pixels over black: the font drawn by the test itself, where the log writes its last
// row, in the view as the frame left it.
int inkOf(hvtest::GameHarness& h, const std::string& text)
{
    const amb::View& view = h.app().view();
    h.app().window().updateView(view);
    amb::drawClear(0);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    GuiFonts::instance().small().draw(view.left() + 16.f, view.bottom() - 16.f, text);
    const Picture p = picture(h);
    return static_cast<int>(std::count_if(p.pixels.begin(), p.pixels.end(), lit));
}

// What one 16-unit row of the log holds (0 the bottom one): a band around where its glyphs stand.
struct Row {
    int lit = 0;
    int brightest = 0;  // the red level of its brightest pixel
    int pastMargin = 0; // lit pixels right of the log's right margin
};

Row rowOf(const Picture& p, const amb::View& view, int k)
{
    const float sx = static_cast<float>(p.width) / view.width(), sy = static_cast<float>(p.height) / view.height();
    // A row's glyphs stand from 17 to 5 units above the bottom of its 16 (the font's cells are 12
    // high, drawn a unit up); two units more each way.
    const int top = std::max(0, p.height - static_cast<int>((16.f * k + 19.f) * sy));
    const int bottom = p.height - static_cast<int>((16.f * k + 3.f) * sy);
    const int margin = static_cast<int>((view.width() - 16.f) * sx);
    Row row;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < p.width; ++x) {
            const hvtest::Pixel& pixel = p.at(x, y);
            if (!lit(pixel))
                continue;
            ++row.lit;
            row.brightest = std::max(row.brightest, pixel.r);
            row.pastMargin += x >= margin;
        }
    return row;
}

} // namespace

// The warning, newest, over rows of its own at full opacity from the bottom up; the older line
// right above it at its own opacity; the warning's ink, counted pixel by pixel, is all its
// characters' ink; no pixel right of the margin.
TEST(MessageLogGame, ALongWarningTakesTheRowsItNeedsAndNothingPassesTheRightMargin)
{
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        const bool passed = hvtest::inChildProcess([&screen] {
            hvtest::HarnessSetup setup;
            setup.makeWorld = hvtest::smallWorld();
            setup.withoutPlayer = true;
            hvtest::GameHarness h(setup);
            ASSERT_TRUE(h.closeWelcome());
            amb::Window& window = h.app().window();
            amb::View& view = h.app().view();
            if (window.width() != screen.windowWidth) {
                window.setSize(screen.windowWidth, screen.windowHeight, false);
                view.setViewport(0, 0, screen.windowWidth, screen.windowHeight);
                view.setView(view.left(), view.top(), screen.viewWidth, screen.viewHeight);
            }
            // Down into the rock (the surface is 640 units down), where no light reaches the rows
            // the log writes on.
            h.keyDown(amb::vk_down);
            for (int i = 0; i < 300 && view.top() < 1000.f; ++i)
                ASSERT_TRUE(h.frame());
            h.keyUp(amb::vk_down);
            ASSERT_TRUE(h.frames(2));
            ASSERT_EQ(window.width(), screen.windowWidth);
            ASSERT_EQ(view.width(), screen.viewWidth);
            const Picture before = picture(h);

            MessageLog::instance().addMessage(older);
            MessageLog::instance().addWarning(warning);
            ASSERT_TRUE(h.frame());
            const Picture after = picture(h);

            const amb::Font& font = GuiFonts::instance().small();
            const int logWidth = static_cast<int>(screen.viewWidth) - 32;
            int wordsWidth = 0, widestWord = 0;
            for (std::size_t at = 0; at < warning.size();) {
                const std::size_t end = std::min(warning.find(' ', at), warning.size());
                const int width = font.getLineWidth(warning.substr(at, end - at), 0);
                wordsWidth += width;
                widestWord = std::max(widestWord, width);
                at = end + 1;
            }
            EXPECT_EQ(widestWord > logWidth, screen.pathCut) << "the path is cut inside";

            // A row at 0.8 opacity over black has no pixel above 0.8 of white; the warning's rows,
            // at full opacity, have.
            constexpr int olderBrightest = 204;
            int rows = 0, warningInk = 0;
            std::vector<Row> found;
            for (int k = 0; 16 * k + 19 <= static_cast<int>(screen.viewHeight); ++k) {
                found.push_back(rowOf(after, view, k));
                ASSERT_EQ(rowOf(before, view, k).lit, 0) << "row " << k << " was not black before the messages";
                if (found.back().brightest <= olderBrightest)
                    break;
                ++rows;
                warningInk += found.back().lit;
            }
            // Each row holds at most the log's width of the words.
            EXPECT_GE(rows, (wordsWidth + logWidth - 1) / logWidth) << "rows of the warning";
            ASSERT_LT(static_cast<std::size_t>(rows), found.size()) << "the view has no row left above the warning";
            const Row& olderRow = found[static_cast<std::size_t>(rows)];
            EXPECT_GT(olderRow.lit, 0) << "the older line right above the warning";
            // The font's white is 247: 198 at 0.8.
            EXPECT_GT(olderRow.brightest, olderBrightest - 20) << "at 0.8 opacity";
            const Row above = rowOf(after, view, rows + 1);
            EXPECT_EQ(rowOf(before, view, rows + 1).lit, 0);
            EXPECT_EQ(above.lit, 0) << "nothing above the older line";
            for (const Row& row : found)
                EXPECT_EQ(row.pastMargin, 0);

            // Ink adds up glyph by glyph (spaces have none): the text is drawn in pieces narrow
            // enough for any view.
            int expectedInk = 0;
            for (std::size_t at = 0; at < warning.size(); at += 16)
                expectedInk += inkOf(h, warning.substr(at, 16));
            EXPECT_EQ(warningInk, expectedInk) << "every character of the warning on screen";
        });
        EXPECT_TRUE(passed);
    }
}
