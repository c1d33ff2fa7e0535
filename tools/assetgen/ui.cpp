// The interface atlas "userInterface": windows, cells, gauges, HUD icons and the
// alteration, skill and monster icons, laid out where the interface draws into them.
#include "canvas.h"
#include "controls.h"
#include "glyphs.h"
#include "paint.h"
#include "sheets.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// All sheets here go to this folder, which assets.xml below lists as "sprites".
const std::string kDir = "assets/ui/sprites";
const Rgba kPanel = rgba(52, 58, 88, 240);
const Rgba kCellBg = rgba(28, 30, 48, 220);
// Passed as rim where a sheet must stay without the dark outline.
const Rgba kNone = 0;

// One item cell: fill, frame and a darker line one pixel above the bottom edge.
void cellAt(Canvas& c, int x, int y, int size = 28)
{
    c.fillRect(x, y, size, size, kCellBg);
    c.frameRect(x, y, size, size, rgba(110, 118, 160));
    c.fillRect(x + 1, y + size - 2, size - 2, 1, rgba(70, 76, 110));
}

// A 15-pixel strip inset 3 pixels from the top and sides, with the title in the regular font.
void titleBar(Canvas& c, int w, const std::string& title)
{
    GridText t(regularFontGrid());
    c.fillRect(3, 3, w - 6, 15, rgba(80, 88, 130));
    t.draw(c, 8, 3, title, rgba(255, 230, 150));
}

// A 10-wide triangle in rows y + 2 to y + 8, pointing up or down.
void arrow(Canvas& c, float x, float y, bool up, Rgba col)
{
    if (up)
        c.fillPoly({{x, y + 8}, {x + 5, y + 2}, {x + 10, y + 8}}, col);
    else
        c.fillPoly({{x, y + 2}, {x + 5, y + 8}, {x + 10, y + 2}}, col);
}

// A round badge with one or two letters, for the icon rows.
void badge(Canvas& f, int size, Rgba col, const std::string& text)
{
    // A darker disc under a slightly smaller one shifted half a pixel up-left, then the text
    // twice: a dark copy one pixel right and down as its shadow, and white on top.
    float c = size / 2.0f;
    f.fillCircle(c, c, c - 1, shade(col, 0.6f));
    f.fillCircle(c - 0.5f, c - 0.5f, c - 2.5f, col);
    GridText t(smallFontGrid());
    t.drawCentred(f, static_cast<int>(c) + 1, static_cast<int>(c) - 5, text, rgba(20, 20, 30));
    t.drawCentred(f, static_cast<int>(c), static_cast<int>(c) - 6, text, rgba(255, 255, 255));
}

// Each writeSheet here has one frame and plain true, so the files are e.g. inventory.png, not
// inventory_1.png; their layouts must match where the interface draws into them.
void makePanels(const std::string& root)
{
    // Inventory: equipment 4 x 5 at (18, 32), backpack 8 x 11 at (247, 50), scroll
    // bar x 471-480, y 19-358 (the screen draws it at (34, 80)).
    writeSheet(
        root, kDir, "inventory", 485, 370, 1,
        [](Canvas& c, int, int) {
            c.panel(0, 0, 485, 370, kPanel, 3);
            titleBar(c, 485, "Inventory");
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 4; ++i)
                    cellAt(c, 18 + 28 * i, 32 + 28 * j);
            // Box under the equipment as wide as its grid, 4 x 28 = 112 pixels.
            c.fillRect(18, 182, 112, 120, rgba(36, 40, 64));
            c.frameRect(18, 182, 112, 120, rgba(110, 118, 160));
            for (int j = 0; j < 11; ++j)
                for (int i = 0; i < 8; ++i)
                    cellAt(c, 247 + 28 * i, 50 + 28 * j);
            GridText t(smallFontGrid());
            t.draw(c, 250, 32, "Backpack", rgba(220, 225, 255));
            c.fillRect(471, 19, 10, 340, rgba(30, 32, 50));
            c.frameRect(471, 19, 10, 340, rgba(110, 118, 160));
        },
        kNone, true);
    // Items bar: slot 0 at +2, slots 1-10 at +33 + 28 i, slot 11 at +316.
    writeSheet(
        root, kDir, "selectbar", 350, 32, 1,
        [](Canvas& c, int, int) {
            c.panel(0, 0, 350, 32, kPanel, 2);
            // Slot 0 spans x 2 to 30, slots 1 to 10 x 33 to 313, slot 11 x 316 to 344, inside the
            // 350-wide bar.
            cellAt(c, 2, 2);
            for (int i = 0; i < 10; ++i)
                cellAt(c, 33 + 28 * i, 2);
            cellAt(c, 316, 2);
            // Drawn after the cells so these colours replace their frames and mark slots 0 and 11.
            c.frameRect(2, 2, 28, 28, rgba(230, 200, 110));
            c.frameRect(316, 2, 28, 28, rgba(150, 220, 120));
        },
        kNone, true);
    writeSheet(
        root, kDir, "selectcursor", 28, 28, 1,
        [](Canvas& c, int, int) {
            // A 2-pixel outer frame with a faint white inner one, transparent inside so the cell
            // shows through.
            c.frameRect(0, 0, 28, 28, rgba(255, 230, 120), 2);
            c.frameRect(2, 2, 24, 24, rgba(255, 255, 255, 90));
        },
        kNone, true);
    writeSheet(
        root, kDir, "invCell", 28, 28, 1, [](Canvas& c, int, int) { cellAt(c, 0, 0); }, kNone, true);
    // Craft window: the list (11 rows of 28) at (5, 21), scroll arrows on the right.
    writeSheet(
        root, kDir, "craft", 265, 330, 1,
        [](Canvas& c, int, int) {
            c.panel(0, 0, 265, 330, kPanel, 3);
            titleBar(c, 265, "Craft");
            for (int r = 0; r < 11; ++r)
                c.fillRect(5, 21 + 28 * r, 250, 27, r % 2 ? rgba(40, 44, 70) : rgba(46, 50, 80));
            // Both arrows sit at x 253 on top of the rows' right end.
            arrow(c, 253, 21, true, rgba(230, 230, 250));
            arrow(c, 253, 319, false, rgba(230, 230, 250));
        },
        kNone, true);
    // Spell editor; the create button at (72-191, 407-434).
    writeSheet(
        root, kDir, "craftBullet", 265, 440, 1,
        [](Canvas& c, int, int) {
            c.panel(0, 0, 265, 440, kPanel, 3);
            titleBar(c, 265, "Spell editor");
            for (int r = 0; r < 4; ++r) {
                // Four boxes 62 high at a pitch of 70 from y 30; the last ends at y 302, above the
                // button.
                c.fillRect(8, 30 + 70 * r, 249, 62, rgba(40, 44, 70));
                c.frameRect(8, 30 + 70 * r, 249, 62, rgba(80, 86, 124));
            }
            // 120 x 28 at (72, 407) covers x 72 to 191 and y 407 to 434, where the button is
            // tested.
            c.panel(72, 407, 120, 28, rgba(70, 120, 80), 2);
            GridText t(regularFontGrid());
            // x 132 is the button's middle, 72 + 60.
            t.drawCentred(c, 132, 412, "Create", rgba(255, 255, 255));
        },
        kNone, true);
    // Player panel: gauges at (22, 1) and (22, 11), 109 long, caps at 131.
    writeSheet(
        root, kDir, "playerUi", 140, 44, 1,
        [](Canvas& c, int, int) {
            c.fillRect(0, 0, 140, 44, rgba(30, 32, 50, 190));
            c.frameRect(0, 0, 140, 44, rgba(110, 118, 160));
            // Gauge troughs 109 long from x 22 end at x 131, where the caps go; red on row 1,
            // green on row 11.
            c.fillRect(22, 1, 109, 8, rgba(60, 20, 24));
            c.fillRect(22, 11, 109, 8, rgba(20, 50, 30));
            // Icons to the left of each gauge, and a pale circle below them.
            c.fillCircle(10, 5, 4, rgba(220, 50, 60));
            c.fillRect(6, 12, 8, 6, rgba(90, 200, 110));
            c.fillCircle(9, 31, 5, rgba(170, 210, 255));
            c.fillCircle(9, 31, 2.5f, rgba(240, 250, 255));
        },
        kNone, true);
    writeSheet(
        root, kDir, "monster", 225, 45, 1,
        [](Canvas& c, int, int) {
            c.fillRect(0, 0, 225, 45, rgba(50, 26, 30, 200));
            c.frameRect(0, 0, 225, 45, rgba(170, 110, 110));
            // A 30-pixel cell near the right end; the 120-wide trough from x 40 ends at x 160,
            // before it.
            cellAt(c, 171, 1, 30);
            c.fillRect(40, 4, 120, 8, rgba(60, 20, 24));
        },
        kNone, true);
    writeSheet(
        root, kDir, "skillback", 205, 50, 1,
        [](Canvas& c, int, int) {
            c.panel(0, 0, 205, 50, kPanel, 2);
            GridText t(smallFontGrid());
            t.draw(c, 6, 3, "Skills", rgba(255, 230, 150));
            // Seven cells at pitch 28 from x 3 end at x 199, inside the 205 width.
            for (int i = 0; i < 7; ++i)
                cellAt(c, 3 + 28 * i, 19, 28);
        },
        kNone, true);
    writeSheet(
        root, kDir, "buffCell", 28, 28, 1,
        [](Canvas& c, int, int) {
            cellAt(c, 0, 0);
            c.frameRect(1, 1, 26, 26, rgba(150, 130, 200));
        },
        kNone, true);
    // Outlined (the rim is not kNone), unlike the other panels.
    writeSheet(
        root, kDir, "soulIcon", 10, 10, 1,
        [](Canvas& c, int, int) {
            c.fillCircle(5, 6, 3.5f, rgba(170, 215, 255));
            c.fillPoly({{2, 6}, {5, 0.5f}, {8, 6}}, rgba(170, 215, 255));
            c.fillCircle(5, 6.5f, 1.5f, rgba(255, 255, 255));
        },
        rgba(30, 50, 90), true);
}

void makeWidgets(const std::string& root)
{
    // Cell row: first, middle, last, selection mark.
    writeSheet(
        root, kDir, "cell", 28, 28, 4,
        [](Canvas& c, int i, int) {
            // Frame 3 is only a border and returns before cellAt, so its inside stays transparent.
            if (i == 3) {
                c.frameRect(0, 0, 28, 28, rgba(255, 220, 110), 2);
                return;
            }
            cellAt(c, 0, 0);
            // The first and last frames get a light 2-pixel edge on their outer side.
            if (i == 0)
                c.fillRect(0, 0, 2, 28, rgba(150, 160, 210));
            if (i == 2)
                c.fillRect(26, 0, 2, 28, rgba(150, 160, 210));
        },
        kNone);
    writeSheet(
        root, kDir, "slider", 46, 8, 46,
        [](Canvas& c, int i, int) {
            c.fillRect(0, 3, 46, 2, rgba(120, 126, 170));
            // Frame i puts a 3-pixel knob from column i - 1; max keeps frame 0's knob at column 0.
            c.fillRect(std::max(0, i - 1), 0, 3, 8, rgba(255, 220, 120));
        },
        kNone);
    writeSheet(
        root, kDir, "life", 34, 6, 25,
        [](Canvas& c, int i, int) {
            c.fillRect(0, 0, 34, 6, rgba(20, 16, 20, 220));
            // Frame i shows 32 * (24 - i) / 24 pixels: frame 0 full, frame 12 half (16), frame 24
            // empty.
            int w = 32 * (24 - i) / 24;
            // Colour shifts from green at frame 0 to red at frame 24.
            Rgba col = mix(rgba(90, 220, 80), rgba(230, 50, 40), i / 24.0f);
            c.fillRect(1, 1, w, 4, col);
            c.fillRect(1, 1, w, 1, shade(col, 1.3f));
        },
        kNone);
    writeSheet(
        root, kDir, "cursor", 12, 8, 1,
        [](Canvas& c, int, int) {
            c.fillPoly({{0, 0}, {12, 0}, {6, 8}}, rgba(255, 220, 80));
        },
        rgba(60, 40, 0), true);
    writeSheet(
        root, kDir, "gauges", 2, 8, 2,
        [](Canvas& c, int i, int) {
            // Frame 0 red, frame 1 green, the colours of the player panel's icons.
            Rgba col = i == 0 ? rgba(220, 50, 60) : rgba(90, 200, 110);
            c.fillRect(0, 0, 2, 8, col);
            c.fillRect(0, 0, 2, 2, shade(col, 1.35f));
            c.fillRect(0, 6, 2, 2, shade(col, 0.7f));
        },
        kNone);
    // Caps narrow from 8 to 4 rows over their last two columns, and darken.
    writeSheet(
        root, kDir, "gaugesEnd", 4, 8, 2,
        [](Canvas& c, int i, int) {
            Rgba col = i == 0 ? rgba(220, 50, 60) : rgba(90, 200, 110);
            c.fillRect(0, 0, 2, 8, col);
            c.fillRect(2, 1, 1, 6, shade(col, 0.7f));
            c.fillRect(3, 2, 1, 4, shade(col, 0.5f));
        },
        kNone);
    // Captured by reference; it outlives the writeSheet call.
    GridText big(regularFontGrid());
    writeSheet(
        root, kDir, "damageDigits", 10, 14, 10,
        [&](Canvas& c, int i, int) {
            // Frame i holds the digit i, '0' to '9'.
            std::string s(1, static_cast<char>('0' + i));
            big.drawCentred(c, 5, 0, s, rgba(255, 255, 255));
        },
        rgba(30, 10, 10));
    // Elapsed time of an alteration: a pie that fills clockwise.
    writeSheet(
        root, kDir, "timer", 28, 28, 101,
        [](Canvas& c, int i, int) {
            // Frame i fills i percent of the pie, so 101 frames run from empty to full.
            float end = i / 100.0f * 2 * kPi;
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < 28; ++x) {
                    // Angle measured clockwise from straight up: a pixel above the centre gives 0,
                    // one to its right π/2. No pixel centre lies on the vertical through (14, 14),
                    // so frame 0 stays empty.
                    float a = std::atan2(x + 0.5f - 14, -(y + 0.5f - 14));
                    if (a < 0)
                        a += 2 * kPi;
                    if (a <= end)
                        c.put(x, y, rgba(0, 0, 0, 255));
                }
        },
        kNone);
    // One colour per rarity level, indexed by frame.
    const Rgba rarity[7] = {rgba(150, 150, 150), rgba(240, 240, 240), rgba(90, 210, 90), rgba(80, 150, 250),
        rgba(190, 90, 240), rgba(250, 170, 40), rgba(250, 70, 60)};
    writeSheet(
        root, kDir, "rarity", 28, 28, 7,
        [&](Canvas& c, int i, int) {
            c.frameRect(0, 0, 28, 28, rarity[i], 2);
            // Frame i adds i pips of 3 x 3 at a pitch of 4; level 6 ends at x 26, inside the
            // frame.
            for (int k = 0; k < i; ++k)
                c.fillRect(3 + k * 4, 23, 3, 3, rarity[i]);
        },
        kNone);
}

void makeIcons(const std::string& root)
{
    // Alterations in id order: bonuses green, resistances blue, immunities gold,
    // movement and states violet, harmful ones red.
    const char* names[36] = {"Gi", "St", "Li", "Dm", "Rc", "Cr", "CD", "SR", "LR", "Fi", "Ic", "Rk", "Th", "Lt", "Sh",
        "Fi", "Ic", "Rk", "Th", "Lt", "Sh", "Bl", "Sb", "Cu", "Ex", "El", "Ha", "Sl", "Go", "Gh", "In", "Bu", "Po",
        "Fr", "So", "NR"};
    writeSheet(
        root, kDir, "suffixes", 26, 26, 36,
        [&](Canvas& f, int i, int) {
            // Colour by id range: 0 to 8 green, 9 to 14 blue, 15 to 20 gold, 21 to 25 light blue,
            // 26 to 30 violet, 31 to 35 red.
            Rgba col = i < 9 ? rgba(90, 190, 90)
                : i < 15     ? rgba(80, 140, 230)
                : i < 21     ? rgba(230, 180, 50)
                : i < 26     ? rgba(90, 170, 210)
                : i < 31     ? rgba(170, 110, 220)
                             : rgba(220, 70, 60);
            badge(f, 26, col, names[i]);
        },
        kNone);
    const Rgba skillCol[7] = {rgba(90, 180, 240), rgba(120, 220, 140), rgba(240, 160, 80), rgba(230, 90, 90),
        rgba(220, 220, 100), rgba(170, 120, 240), rgba(100, 220, 210)};
    writeSheet(
        root, kDir, "skills", 24, 24, 7, [&](Canvas& f, int i, int) { badge(f, 24, skillCol[i], skillBadge(i)); },
        kNone);
    // Spell editor options.
    writeSheet(
        root, kDir, "magic_burst", 24, 24, 3,
        [](Canvas& f, int i, int) {
            // Frame 0 is one arrow, frame 1 three lines fanning 7 pixels up and down, frame 2
            // eight spokes 45° apart.
            f.fillRect(0, 0, 24, 24, rgba(40, 44, 70));
            Rgba c = rgba(255, 200, 90);
            if (i == 0)
                f.line(4, 12, 20, 12, 3, c), f.fillPoly({{20, 7}, {23, 12}, {20, 17}}, c);
            else if (i == 1)
                for (int k = -1; k <= 1; ++k)
                    f.line(4, 12, 20, 12 + 7.0f * k, 2, c);
            else
                for (int k = 0; k < 8; ++k)
                    f.line(12, 12, 12 + 9 * std::cos(k * kPi / 4), 12 + 9 * std::sin(k * kPi / 4), 2, c);
        },
        kNone);
    writeSheet(
        root, kDir, "magic_icons", 24, 24, 2,
        [](Canvas& f, int i, int) {
            f.fillRect(0, 0, 24, 24, rgba(40, 44, 70));
            // The same flame in both frames; frame 1 adds a pale diagonal stroke across it.
            softBlob(f, 12, 13, 10, rgba(255, 120, 30));
            f.fillPoly({{7, 18}, {12, 4}, {17, 18}}, rgba(255, 190, 60));
            f.fillCircle(12, 15, 3, rgba(255, 250, 200));
            if (i == 1)
                f.line(2, 21, 22, 3, 2, rgba(220, 230, 255));
        },
        kNone);
    writeSheet(
        root, kDir, "magic_motion", 24, 24, 4,
        [](Canvas& f, int i, int) {
            f.fillRect(0, 0, 24, 24, rgba(40, 44, 70));
            Rgba c = rgba(140, 220, 255);
            // Frame 0 a thin line, frame 1 a thick beam with a white core.
            if (i == 0)
                f.line(3, 12, 21, 12, 2, c);
            else if (i == 1)
                f.line(3, 12, 21, 12, 4, c), f.line(3, 12, 21, 12, 1.5f, rgba(255, 255, 255));
            else if (i == 2)
                for (int k = 0; k < 9; ++k)
                    f.line(3 + k * 2.0f, 6 + 0.2f * k * k, 5 + k * 2.0f, 6 + 0.2f * (k + 1) * (k + 1), 2, c);
            else
                for (int k = 0; k < 18; ++k) {
                    // Arcs of |sin(x π / 9)| touch y 20 at x 9 and 18 and reach 14 pixels above it
                    // between them.
                    float x0 = 3 + k, x1 = 4 + k;
                    f.line(x0, 20 - 14 * std::fabs(std::sin(x0 * kPi / 9)), x1,
                        20 - 14 * std::fabs(std::sin(x1 * kPi / 9)), 2, c);
                }
        },
        kNone);
    // Monster portraits by type: colour and a silhouette hint of each class.
    struct Face {
        Rgba col;
        int shape; // 0 round, 1 blob, 2 humanoid head, 3 skull, 4 winged, 5 worm, 6 claw
    };
    // One entry per icon frame, indexed in monster type order.
    const Face faces[24] = {{rgba(140, 210, 255), 0}, {rgba(110, 220, 100), 1}, {rgba(235, 200, 110), 1},
        {rgba(210, 230, 250), 1}, {rgba(160, 110, 230), 1}, {rgba(118, 168, 96), 2}, {rgba(232, 228, 208), 3},
        {rgba(120, 200, 90), 4}, {rgba(220, 170, 100), 4}, {rgba(200, 220, 245), 4}, {rgba(210, 170, 110), 5},
        {rgba(120, 118, 128), 5}, {rgba(170, 70, 50), 6}, {rgba(130, 90, 60), 6}, {rgba(236, 240, 250), 2},
        {rgba(120, 160, 200), 4}, {rgba(140, 110, 120), 4}, {rgba(140, 220, 70), 4}, {rgba(214, 190, 150), 6},
        {rgba(110, 80, 140), 2}, {rgba(210, 240, 245), 0}, {rgba(160, 105, 55), 1}, {rgba(226, 170, 150), 2},
        {rgba(230, 110, 40), 2}};
    writeSheet(
        root, kDir, "monstersIcon", 24, 24, 24,
        [&](Canvas& f, int i, int) {
            // Each shape draws its body before the eyes so the eyes stay on top.
            const Face& fc = faces[i];
            switch (fc.shape) {
            case 0:
                // A soft halo at alpha 200 with a solid core.
                softBlob(f, 12, 12, 11, withAlpha(fc.col, 200)), f.fillCircle(12, 12, 6, fc.col);
                break;
            case 1:
                f.fillEllipse(12, 15, 10, 7, fc.col);
                break;
            case 2:
                f.fillCircle(12, 12, 8, fc.col), f.fillRect(6, 19, 12, 5, shade(fc.col, 0.7f));
                break;
            case 3:
                f.fillCircle(12, 10, 8, fc.col), f.fillRect(8, 16, 8, 5, fc.col);
                break;
            case 4:
                // Two darker wing triangles from the centre, then the body over their roots.
                f.fillPoly({{12, 12}, {1, 5}, {4, 16}}, shade(fc.col, 0.7f));
                f.fillPoly({{12, 12}, {23, 5}, {20, 16}}, shade(fc.col, 0.7f));
                f.fillCircle(12, 13, 6, fc.col);
                break;
            case 5:
                f.fillEllipse(12, 14, 7, 10, fc.col);
                // A dark oval near the top, in the mouth position of the worm shape.
                f.fillEllipse(12, 7, 5, 3, rgba(90, 20, 30));
                break;
            default:
                f.fillEllipse(12, 14, 9, 6, fc.col);
                f.line(4, 12, 1, 6, 2, shade(fc.col, 0.7f));
                f.line(20, 12, 23, 6, 2, shade(fc.col, 0.7f));
                break;
            }
            // Types 5 and 23 get red and yellow eyes; all others dark ones.
            Rgba eye = i == 5 ? rgba(230, 40, 30) : i == 23 ? rgba(255, 220, 60) : rgba(20, 20, 30);
            f.fillRect(9, 11, 2, 2, eye);
            f.fillRect(14, 11, 2, 2, eye);
            // Type 23 alone gets an orange stroke below the eyes.
            if (i == 23)
                f.line(6, 17, 18, 15, 1, rgba(255, 150, 40));
        },
        rgba(20, 18, 26));
}

} // namespace

// Writes all sprite files first, then the list that names their folder.
void makeUiSheets(const std::string& root)
{
    makePanels(root);
    makeWidgets(root);
    makeIcons(root);
    // The HUD draws at fixed offsets from each sprite's top-left corner, so frames
    // are kept whole; life bar and target cursor hang above a monster's box.
    writeFile(root, "assets/ui/assets.xml",
        "<metatexture name=\"userInterface\" crop=\"0\">\n"
        "<folder path=\"sprites\"/>\n"
        "<sprite name=\"life\" offset=\"middle bottom\"/>\n"
        "<sprite name=\"cursor\" offset=\"middle bottom\"/>\n"
        "</metatexture>\n");
}

} // namespace assetgen
